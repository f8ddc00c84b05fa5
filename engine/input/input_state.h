// The input area's one set of run-time state: keyboard, mouse and touch, the
// raw input file, the gamepad table, its devices and mappings, the input
// events' cursor and joystick state, the input recording and playback, the
// virtual keys, the gesture settings and the gesture step's records.
// Internal to engine/input: included by its .cpp files and by tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/input/gesture.h"
#include "engine/input/gesture_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/input/virtual_keys.h"

// The whole run-time state of the input area; Input_ResetState() brings it
// back to its start-up values.
struct InputState {
    // Keyboard, mouse and touch (keyboard_mouse_state.cpp): written by the window
    // messages and latched by the frame update; main thread only.
    IOState io;

    // The raw input file of -record and -playback (io_update.cpp): opened at
    // input start-up, closed at its end.
    struct RawFile {
        std::FILE* file = nullptr;
        bool playback = false;
        bool recording = false;
    } rawFile;

    // The gamepad table (gamepad.cpp): controller slots first, then the raw
    // slots; filled by the device scan, freed at gamepad shut-down.
    std::vector<std::unique_ptr<CGamepad>> gamepads;

    // The pad devices behind the table (gamepad_backend.cpp): which device
    // each controller slot holds, the raw devices and their records.
    struct PadBackend {
        struct RawDevice {
            int32_t instanceId = -1;
            std::string name;
            CGamepad* record = nullptr;
            bool lost = false;
        };
        bool loaded = false;
        bool warned = false;
        bool initialised = false;
        int32_t controllerIds[GAMEPAD_CONTROLLER_SLOTS] = {-1, -1, -1, -1};
        uint32_t rumbleSent[GAMEPAD_CONTROLLER_SLOTS] = {};  // the motor levels last sent
        std::vector<CGamepad*> rawRecords;   // in creation order (slots 4...)
        std::vector<CGamepad*> freeRecords;  // a stack; the back is the top
        std::vector<RawDevice> devices;
    } padBackend;

    // The controller mappings (gamepad_mapping.cpp), newest first: added by
    // the database and by scripts, freed at gamepad shut-down (connected pads
    // point into the list).
    std::deque<std::unique_ptr<GamepadMapping>> mappings;

    // The mouse events' cursor and the legacy joysticks' detection
    // (input_events.cpp), kept from frame to frame.
    struct Events {
        float cursorX = 0, cursorY = 0;
        float previousX = 0, previousY = 0;
        bool joystickChecked = false;
        bool joysticksUsed = false;
        bool detectRequested = true;
        int32_t joystickIds[2] = {-1, -1};
    } events;

    // The input recording and its playback (input_playback.cpp): set by the
    // builtins, advanced once per frame, dropped at shut-down.
    struct Playback {
        std::string text;
        int32_t reserved = 0;
        bool hasRecord = false;
        std::vector<uint8_t> record;
        bool hasPlayback = false;
        std::vector<uint8_t> playback;
        size_t readPosition = 0;
        int32_t frameCount = 0;
        int32_t flags = 0;
        int32_t currentFrame = 0;
        bool playing = false;
        bool recording = false;
    } playback;

    // The virtual key table (virtual_keys.cpp): made at input start-up,
    // changed by the builtins, freed at its end.
    struct VirtualKeys {
        std::vector<VirtualKey> keys;
        int32_t capacity = 0;
        uint32_t previousMask = 0;
    } virtualKeys;

    // The gesture thresholds the gesture builtins set (gesture.cpp).
    GestureSettings gestureSettings;

    // The gesture step's trackers, gestures and queued events (gesture.cpp),
    // emptied by Gesture_Shutdown.
    GestureState gestures;
};

InputState& Input_State();
// Brings the whole input area back to its start-up state: keyboard, mouse
// and touch, the raw file, the gamepads and their mappings, the events'
// state, the recording and playback, the virtual keys and the gestures.
void Input_ResetState();
