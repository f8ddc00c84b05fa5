// The gamepad builtins, the loading of the controller mappings and the
// start of the pad devices.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/value/value.h"
#include "platform/gamepad/pad_system.h"

namespace {

// Script calls arrive here as a result slot and an argument array; a typical handler looks up the
// pad for the slot in argument 0, asks it one question and stores a number or text, with a fixed
// default when the slot has no pad. Button and axis reads first pass the script's constant through
// the back end, because its meaning depends on the slot. The mapping functions work on the global
// mapping list instead of on a pad. Registration enters the handlers, starts the device layer and
// then fills that list, in that order.
void Real(RValue* result, double value) {
    // The old value is let go before the new one is written over it, so a result that held
    // something to release does not lose it.
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

void Text(RValue* result, const char* text) {
    RValue_FreeIfNeeded(result);
    RValue_SetString(result, text);
}

// The pad of the slot in argument 0, or null (the caller's default).
CGamepad* Pad(RValue* args) { return Gamepad_Get(Arg_GetInt32(args, 0)); }

BUILTIN(F_IsSupported) { Real(result, Gamepad_XInputLoaded() ? 1 : 0); }
BUILTIN(F_GetDeviceCount) { Real(result, Gamepad_Count()); }
// A slot can hold a pad object whose device is gone, so finding the pad is not enough and its own
// state is asked too.
BUILTIN(F_IsConnected) {
    CGamepad* pad = Pad(args);
    Real(result, pad != nullptr && pad->Connected() ? 1 : 0);
}
BUILTIN(F_GetDescription) {
    CGamepad* pad = Pad(args);
    Text(result, pad != nullptr ? pad->Description() : "");
}
BUILTIN(F_GetButtonThreshold) {
    CGamepad* pad = Pad(args);
    Real(result, pad != nullptr ? pad->m_buttonThreshold : 0);
}
BUILTIN(F_SetButtonThreshold) {
    CGamepad* pad = Pad(args);
    // Read ahead of the slot test, so the argument is converted even when the slot has no pad.
    const float value = Arg_GetFloat(args, 1);
    if (pad == nullptr) return;
    // Both ends are accepted. 0.5 is stored, while 1.5 or a NaN, which fails both comparisons,
    // goes to the error and leaves the old threshold in place.
    if (value >= 0.0f && value <= 1.0f) pad->m_buttonThreshold = value;
    else ReportError("Button threshold is outside the accepted range");
}
BUILTIN(F_GetAxisDeadzone) {
    CGamepad* pad = Pad(args);
    Real(result, pad != nullptr ? pad->m_axisDeadZone : 0);
}
BUILTIN(F_SetAxisDeadzone) {
    CGamepad* pad = Pad(args);
    const float value = Arg_GetFloat(args, 1);
    if (pad == nullptr) return;
    // Same inclusive range as the button threshold; a rejected value leaves the dead zone
    // unchanged.
    if (value >= 0.0f && value <= 1.0f) pad->m_axisDeadZone = value;
    else ReportError("Axis dead zone is outside the accepted range");
}
BUILTIN(F_ButtonCount) {
    CGamepad* pad = Pad(args);
    Real(result, pad != nullptr ? pad->ButtonCount() : 0);
}
BUILTIN(F_AxisCount) {
    CGamepad* pad = Pad(args);
    Real(result, pad != nullptr ? pad->AxisCount() : 0);
}
BUILTIN(F_HatCount) {
    CGamepad* pad = Pad(args);
    Real(result, pad != nullptr ? pad->HatCount() : 0);
}

// The button functions: warn once without support, map the constant, ask the pad.
template <double (*Read)(const CGamepad&, int32_t)>
BUILTIN(ButtonRead) {
    Gamepad_WarnNoXInput();
    const int32_t slot = Arg_GetInt32(args, 0);
    const int32_t value = Arg_GetInt32(args, 1);
    CGamepad* pad = Gamepad_Get(slot);
    // The constant is translated for this very slot, since controller slots and raw joystick slots
    // number their inputs differently. The translation is skipped when there is no pad, and the
    // answer is then 0.
    Real(result, pad != nullptr ? Read(*pad, Gamepad_MapButton(slot, value)) : 0);
}
// These four adapters share one signature so that each can be the template argument of ButtonRead.
// The first three turn a yes or no into 1 or 0; Value passes the pad's own figure on.
double Down(const CGamepad& p, int32_t c) { return p.ButtonDown(c) ? 1 : 0; }
double Pressed(const CGamepad& p, int32_t c) { return p.ButtonPressed(c) ? 1 : 0; }
double Released(const CGamepad& p, int32_t c) { return p.ButtonReleased(c) ? 1 : 0; }
double Value(const CGamepad& p, int32_t c) { return p.ButtonValue(c); }

BUILTIN(F_AxisValue) {
    Gamepad_WarnNoXInput();
    const int32_t slot = Arg_GetInt32(args, 0);
    const int32_t value = Arg_GetInt32(args, 1);
    CGamepad* pad = Gamepad_Get(slot);
    Real(result, pad != nullptr ? pad->AxisValue(Gamepad_MapAxis(slot, value)) : 0);
}
BUILTIN(F_HatValue) {
    Gamepad_WarnNoXInput();
    CGamepad* pad = Pad(args);
    const int32_t hat = Arg_GetInt32(args, 1);
    // The hat index goes to the pad as given; unlike buttons and axes, hats have no constants to
    // translate.
    Real(result, pad != nullptr ? pad->HatValue(hat) : 0);
}
BUILTIN(F_RemoveMapping) {
    if (CGamepad* pad = Pad(args)) pad->RemoveMapping();
}
BUILTIN(F_TestMapping) {
    CGamepad* pad = Pad(args);
    const char* text = Arg_GetString(args, 1);
    if (pad != nullptr) pad->SetMappingFromString(text);
}
BUILTIN(F_GetMapping) {
    CGamepad* pad = Pad(args);
    if (pad == nullptr) return Text(result, "device index out of range");
    // Kept in a local so that the pointer from c_str() stays valid until Text has returned.
    // Whether a mapping exists is decided by Mapping(), not by what this text holds.
    const std::string text = pad->GetMappingString();
    Text(result, pad->Mapping() != nullptr ? text.c_str() : "no mapping");
}
BUILTIN(F_GetGuid) {
    CGamepad* pad = Pad(args);
    if (pad == nullptr) return Text(result, "device index out of range");
    Text(result, pad->GetGUID() != nullptr ? pad->GetGUID() : "none");
}
BUILTIN(F_SetVibration) {
    Gamepad_WarnNoXInput();
    CGamepad* pad = Pad(args);
    const float left = Arg_GetFloat(args, 1);
    const float right = Arg_GetFloat(args, 2);
    // The two strengths are handed on as read, with no range check at this level.
    if (pad != nullptr) pad->SetVibration(left, right);
}
BUILTIN(F_AddMappingFromString) {
    const char* text = Arg_GetString(args, 0);
    // The parsed mapping belongs to this function until GamepadMapping_Add takes it. Null means
    // the text was null or lacked two commas; a bad value inside a longer line is logged by the
    // parser and still yields a mapping.
    GamepadMapping* mapping = GamepadMapping_Parse(text);
    if (mapping == nullptr) {
        ReleaseConsole->Output("Unable to parse mapping string - %s\n", text != nullptr ? text : "");
        return;
    }
    GamepadMapping_Add(mapping);
}
// The result is the number of mappings added, so 0 covers an absent file, a refused one and one
// without a usable line.
BUILTIN(F_AddMappingFromFile) { Real(result, GamepadMapping_LoadFile(Arg_GetString(args, 0))); }
BUILTIN(F_GetHardwareMappings) { Text(result, GamepadMapping_ListText().c_str()); }
BUILTIN(F_SetColour) {
    Gamepad_WarnNoXInput();
    Arg_GetInt32(args, 0);
    Arg_GetInt32(args, 1);
}
// No back end creates options: every option lookup fails.
BUILTIN(F_SetOption) {
    Gamepad_WarnNoXInput();
    const int32_t slot = Arg_GetInt32(args, 0);
    // A name that is not a string is replaced by an empty one before the string reader is called,
    // so the message below has text to print.
    const char* name = RValue_Kind(&args[1]) == VALUE_STRING ? Arg_GetString(args, 1) : "";
    // An empty slot gives no message, but the result is false in both cases.
    if (Gamepad_Get(slot) != nullptr)
        ReleaseConsole->Output("Failed to set option '%s' for gamepad %d.\n", name != nullptr ? name : "", slot);
    RValue_FreeIfNeeded(result);
    RValue_InitBool(result, 0);
}
BUILTIN(F_GetOption) {
    Gamepad_WarnNoXInput();
    const int32_t slot = Arg_GetInt32(args, 0);
    const char* name = RValue_Kind(&args[1]) == VALUE_STRING ? Arg_GetString(args, 1) : "";
    if (Gamepad_Get(slot) != nullptr)
        ReleaseConsole->Output("Could not get option '%s' for gamepad %d.\n", name != nullptr ? name : "", slot);
    RValue_FreeIfNeeded(result);
    // Undefined, where the setter answers false, lets a script tell a missing option from one
    // whose value is 0 or false.
    RValue_InitUndefined(result);
}

// The mapping database goes into an empty list only: the list lives until the
// gamepad shut-down (connected pads point into it), so registering again for
// another data file keeps it instead of adding every mapping a second time.
// The device layer's own database is the same on every load of a process:
// it is parsed once, and each load lists copies of the parsed mappings in the
// order parsing the text would give.
void ListBuiltinMappings(const std::string& text) {
    static std::string parsedText;
    static std::vector<GamepadMapping> parsed;
    static bool have = false;
    // The cache is keyed by the whole text, so a different database is parsed afresh. The flag is
    // needed because an empty first text would otherwise look like one already parsed.
    if (!have || text != parsedText) {
        // Needs an empty list, which LoadMappings checks: the loop below copies the whole list and
        // would take foreign mappings into the cache.
        GamepadMapping_ParseText(text.c_str(), text.size());
        parsed.clear();
        // The list (empty before) is newest first: read it backwards.
        for (size_t i = GamepadMapping_Count(); i-- > 0;) parsed.push_back(*GamepadMapping_Listed(i));
        parsedText = text;
        have = true;
        return;
    }
    // Adding pushes to the front, so order matters. Lines A, B, C are listed as C, B, A; the cache
    // holds A, B, C, and adding in that order gives C, B, A again. New copies are made because the
    // list deletes what it holds, while the cache must outlive it.
    for (const GamepadMapping& m : parsed) GamepadMapping_Add(new GamepadMapping(m));
}

void LoadMappings() {
    // Leaving here skips the mapping file and the environment variable as well as the built-in
    // database.
    if (GamepadMapping_Count() > 0) return;
    std::vector<std::string> builtin;
    PadSystem_BuiltinMappings(&builtin);
    std::string text;
    // The parser splits at line ends, so each mapping needs its own.
    for (const std::string& line : builtin) text += line + "\n";
    // The sources run from weakest to strongest. Lookup takes the first match from the front and
    // additions go to the front, so for one GUID the environment variable beats the file, and the
    // file beats the built-in entry.
    ListBuiltinMappings(text);
    GamepadMapping_LoadFile("gamecontrollerdb.txt");
    // Text without two commas parses to null, which GamepadMapping_Add ignores, so a malformed
    // variable adds nothing.
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG"); env != nullptr && env[0] != '\0')
        GamepadMapping_Add(GamepadMapping_Parse(env));
}

}  // namespace

void Gamepad_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"gamepad_is_supported", F_IsSupported, 0},
        {"gamepad_get_device_count", F_GetDeviceCount, 0},
        {"gamepad_is_connected", F_IsConnected, 1},
        {"gamepad_get_description", F_GetDescription, 1},
        {"gamepad_get_button_threshold", F_GetButtonThreshold, 1},
        {"gamepad_set_button_threshold", F_SetButtonThreshold, 2},
        {"gamepad_get_axis_deadzone", F_GetAxisDeadzone, 1},
        {"gamepad_set_axis_deadzone", F_SetAxisDeadzone, 2},
        {"gamepad_button_count", F_ButtonCount, 1},
        {"gamepad_button_check", ButtonRead<Down>, 2},
        {"gamepad_button_check_pressed", ButtonRead<Pressed>, 2},
        {"gamepad_button_check_released", ButtonRead<Released>, 2},
        {"gamepad_button_value", ButtonRead<Value>, 2},
        {"gamepad_axis_count", F_AxisCount, 1},
        {"gamepad_axis_value", F_AxisValue, 2},
        {"gamepad_hat_value", F_HatValue, 2},
        {"gamepad_hat_count", F_HatCount, 1},
        {"gamepad_remove_mapping", F_RemoveMapping, 1},
        {"gamepad_test_mapping", F_TestMapping, 2},
        {"gamepad_get_mapping", F_GetMapping, 1},
        {"gamepad_get_guid", F_GetGuid, 1},
        {"gamepad_set_vibration", F_SetVibration, 3},
        {"gamepad_add_hardware_mapping_from_string", F_AddMappingFromString, 1},
        {"gamepad_add_hardware_mapping_from_file", F_AddMappingFromFile, 1},
        {"gamepad_get_hardware_mappings", F_GetHardwareMappings, 0},
        {"gamepad_set_color", F_SetColour, 2},
        {"gamepad_set_colour", F_SetColour, 2},
        {"gamepad_set_option", F_SetOption, 3},
        {"gamepad_get_option", F_GetOption, 2},
    };
    RegisterBuiltins(kEntries);
    // The device layer first, so SDL's own database can be read.
    Gamepad_XInputLoad();
    // Runs whether or not the device layer started, since the file and the environment variable do
    // not depend on it.
    LoadMappings();
}
