// The two pad back ends: controller slots 0-3 (devices the game-controller
// layer recognises, in the 16-button, 4-axis layout) and raw joystick slots
// 4-11 (read raw and passed through their mapping). Start-up, device
// changes, the per-frame read, vibration and the translation of the engine's
// button and axis constants. Main thread only.
#pragma once

#include <cstdint>

constexpr int32_t GAMEPAD_CONTROLLER_SLOTS = 4;
constexpr int32_t GAMEPAD_RAW_RECORDS = 8;

// Starts the device layer (once, at builtin registration); false when it
// cannot start, and gamepad support stays off.
bool Gamepad_XInputLoad();
bool Gamepad_XInputLoaded();
// Once: "!!!!! %s not found. Gamepad support disabled" when support is off.
void Gamepad_WarnNoXInput();
// Creates the table's records and reads the attached devices (start-up).
void Gamepad_Init();
// A device arrived or left.
void Gamepad_Rescan();
// Once a frame, from IO_Update.
void Gamepad_Update();
// Destroys the records, closes the devices, stops the device layer.
void Gamepad_Shutdown();
// Script constants (32769...) to the slot's input codes; smaller values pass.
int32_t Gamepad_MapButton(int32_t slot, int32_t value);
int32_t Gamepad_MapAxis(int32_t slot, int32_t value);
