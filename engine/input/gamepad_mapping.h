// Controller mappings: lines of "GUID,name,key:value,..." that turn a raw
// joystick's buttons, axes and hats into the engine's 17-button, 4-axis
// layout; the global mapping list (newest first) and its text form.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CGamepad;

constexpr int32_t GAMEPAD_MAPPING_TARGETS = 29;
constexpr int32_t GAMEPAD_PLATFORM_WINDOWS = 0;
constexpr int32_t GAMEPAD_PLATFORM_MAC = 1;
constexpr int32_t GAMEPAD_PLATFORM_ANDROID = 4;
constexpr int32_t GAMEPAD_PLATFORM_LINUX = 6;
// The platform this build runs on.
constexpr int32_t GAMEPAD_PLATFORM_RUNNING = GAMEPAD_PLATFORM_LINUX;
// Mapping files larger than this are refused.
constexpr size_t GAMEPAD_MAPPING_FILE_MAX = 1024 * 1024;

enum GamepadEntryKind : int32_t { GAMEPAD_ENTRY_NONE = 0, GAMEPAD_ENTRY_AXIS, GAMEPAD_ENTRY_BUTTON, GAMEPAD_ENTRY_HAT };
constexpr int32_t GAMEPAD_ENTRY_POSITIVE = 1;
constexpr int32_t GAMEPAD_ENTRY_NEGATIVE = 2;
constexpr int32_t GAMEPAD_ENTRY_INVERTED = 4;

struct GamepadMappingEntry {
    int32_t kind = GAMEPAD_ENTRY_NONE;
    int32_t index = -1;
    int32_t hatMask = -1;
    int32_t flags = 0;
};

struct GamepadMapping {
    std::string guid;
    std::string name;
    int32_t platform = GAMEPAD_PLATFORM_RUNNING;
    bool inList = false;  // owned by the global list
    GamepadMappingEntry entries[GAMEPAD_MAPPING_TARGETS];
};

// One line into a new mapping the caller owns; null when the line lacks two commas.
GamepadMapping* GamepadMapping_Parse(const char* line);
// Every line of a text, each pushed on the front of the list; returns the count.
int32_t GamepadMapping_ParseText(const char* text, size_t length);
// Adds a mapping to the front of the list (the list takes it).
void GamepadMapping_Add(GamepadMapping* mapping);
// From the save area, else the game's own files; 0 when absent or refused.
int32_t GamepadMapping_LoadFile(const char* name);
// The first mapping of the running platform for the GUID; null when none.
GamepadMapping* GamepadMapping_Find(const uint8_t guid[16]);
std::string GamepadMapping_ToString(const GamepadMapping& mapping);
// The text form of every listed mapping, newest first, each with "\n".
std::string GamepadMapping_ListText();
void GamepadMapping_FreeAll();
// Mappings in the list.
size_t GamepadMapping_Count();
// The list's mapping at an index (0 is the newest); null past the end.
const GamepadMapping* GamepadMapping_Listed(size_t index);

// The value of one target from raw values.
float GamepadMapping_TargetValue(const GamepadMapping& mapping, int32_t target, const float* axes, int32_t axisCount,
                                 const float* buttons, int32_t buttonCount, const int32_t* hats, int32_t hatCount);
// Mapped layout from raw values: 17 buttons then the unused raw buttons, 4
// axes then the unused raw axes; resizes and updates the pad (hats untouched).
void GamepadMapping_Apply(const GamepadMapping& mapping, CGamepad* pad, const float* axes, int32_t axisCount,
                          const float* buttons, int32_t buttonCount, const int32_t* hats, int32_t hatCount);
