// Gamepad layer: the joysticks and game controllers attached to the machine,
// read for the engine's pad slots, over SDL2's joystick and game-controller
// subsystems.
//
// Design principles
// - Devices are named by their instance id, which stays the same while the
//   device is attached; a detached device reads as false and is never reused.
// - Controllers (devices SDL's game-controller layer recognises) are read in
//   the 16-button, 2-trigger, 4-thumb-stick layout of the engine's first
//   four slots; every other joystick is read raw (buttons, axes, hats).
// - The engine validates and keeps every value it derives; this layer only
//   answers with false / 0 / nothing when it cannot, never throws, never
//   writes to a console and never calls upward.
// - Main thread only. Start opens the subsystems, Stop closes every open
//   device and the subsystems.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PadDeviceInfo {
    int32_t instanceId = -1;
    uint8_t guid[16] = {};
    std::string name;
    bool isController = false;
    uint16_t vendor = 0;
    uint16_t product = 0;
};

// Button bits of the controller layout (bit n is button n of the record).
constexpr uint16_t PAD_DPAD_UP = 0x0001;
constexpr uint16_t PAD_DPAD_DOWN = 0x0002;
constexpr uint16_t PAD_DPAD_LEFT = 0x0004;
constexpr uint16_t PAD_DPAD_RIGHT = 0x0008;
constexpr uint16_t PAD_START = 0x0010;
constexpr uint16_t PAD_BACK = 0x0020;
constexpr uint16_t PAD_LEFT_THUMB = 0x0040;
constexpr uint16_t PAD_RIGHT_THUMB = 0x0080;
constexpr uint16_t PAD_LEFT_SHOULDER = 0x0100;
constexpr uint16_t PAD_RIGHT_SHOULDER = 0x0200;
constexpr uint16_t PAD_A = 0x1000;
constexpr uint16_t PAD_B = 0x2000;
constexpr uint16_t PAD_X = 0x4000;
constexpr uint16_t PAD_Y = 0x8000;

struct PadControllerState {
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;  // 0-255
    uint8_t rightTrigger = 0;
    // Left X, left Y, right X, right Y; -32768..32767, Y positive up.
    int16_t thumb[4] = {};
};

// Raw joystick values: buttons 0/1, axes -32768..32767, hats as direction
// bits (1 up, 2 right, 4 down, 8 left).
struct PadRawState {
    std::vector<uint8_t> buttons;
    std::vector<int16_t> axes;
    std::vector<uint8_t> hats;
};

bool PadSystem_Start();
void PadSystem_Stop();
bool PadSystem_Started();
// Brings the device states up to date (once a frame).
void PadSystem_Update();
void PadSystem_ListDevices(std::vector<PadDeviceInfo>* out);
// Opens a listed device as a controller or as a raw joystick.
bool PadSystem_Open(int32_t instanceId, bool asController);
void PadSystem_Close(int32_t instanceId);
bool PadSystem_ReadController(int32_t instanceId, PadControllerState* out);
bool PadSystem_ReadRaw(int32_t instanceId, PadRawState* out);
// Motor speeds 0-65535.
void PadSystem_Rumble(int32_t instanceId, uint16_t low, uint16_t high);
// The mapping lines of SDL's own database.
void PadSystem_BuiltinMappings(std::vector<std::string>* out);
// The mapping SDL's database holds for a GUID, or "".
std::string PadSystem_MappingForGuid(const uint8_t guid[16]);

// --- virtual devices (tests and tools; no hardware needed) ---------------------------
// A raw joystick (not a controller) of those counts, or a controller when
// `controller`; returns its instance id, -1 on failure.
int32_t PadSystem_AttachVirtual(bool controller, int32_t axes, int32_t buttons, int32_t hats);
bool PadSystem_DetachVirtual(int32_t instanceId);
void PadSystem_SetVirtualAxis(int32_t instanceId, int32_t axis, int16_t value);
void PadSystem_SetVirtualButton(int32_t instanceId, int32_t button, bool down);
void PadSystem_SetVirtualHat(int32_t instanceId, int32_t hat, uint8_t bits);
