// Keyboard, mouse, device_mouse, virtual key and input recorder builtins.
#include "engine/input/input_builtins.h"

#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process_services.h"
#include "engine/input/gesture.h"
#include "engine/input/input_playback.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/input/virtual_keys.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"
#include "platform/window/window_system.h"

namespace {

// Answers script calls about input from two sources. The held, pressed and released checks, with
// the wheel and position functions, read the state gathered for the frame, while the numlock
// functions, the key posting functions and keyboard_check_direct ask the window system and do
// without it when none is installed. KeyTest and ButtonTest hold the shared rules for the "no" and
// "any" codes. The two registration functions at the end put the builtins into the function table
// under their script names, some of them only for version-2 data.
constexpr int32_t kVkNumLock = 0x90;

// Frees what the result held before writing the number; a value that owns memory would otherwise
// be lost when it is overwritten.
void Real(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// Null when no window system is installed, so each caller tests the pointer before using it.
IWindowSystem* System() { return WindowSystem_IsInstalled() ? &WindowSystem_Get() : nullptr; }

// keyboard_check and its sisters: 0 no key, 1 any key, 2-255 that key.
double KeyTest(int32_t key, const uint8_t* flags) {
    // The scan stops at the first set flag. With one key set, key 1 gives 1 and key 0 gives 0;
    // with none set, (key == 1) == any turns this round, so key 0 gives 1.
    if (key == 0 || key == 1) {
        bool any = false;
        for (int32_t k = 0; k < IO_KEYS && !any; ++k) any = flags[k] != 0;
        return (key == 1) == any ? 1 : 0;
    }
    // The range test comes before the array access, so a negative code or one from IO_KEYS upwards
    // gives 0 without reading outside flags.
    return key >= 2 && key < IO_KEYS && flags[key] ? 1 : 0;
}

// The mouse button test: 0 no button, -1 any button, 1-5 that button.
double ButtonTest(int32_t button, int32_t device, bool (*flag)(int32_t, int32_t)) {
    // Tested before the "no button" case, so a device out of range gives 0 even for button 0, and
    // flag is not called with such a device.
    if (device < 0 || device >= IO_DEVICES) return 0;
    if (button == 0 || button == -1) {
        bool any = false;
        // Buttons are numbered from 1 here, unlike the frame state's button arrays, which start at
        // 0.
        for (int32_t b = 1; b <= IO_BUTTONS && !any; ++b) any = flag(b, device);
        return (button == -1) == any ? 1 : 0;
    }
    return button >= 1 && button <= IO_BUTTONS && flag(button, device) ? 1 : 0;
}

// Reads as off while the Num Lock key itself is held down, even if the lock is on, and also when
// there is no window system.
bool NumLockOn() {
    IWindowSystem* system = System();
    return system != nullptr && system->IsNumLockOn() && !system->IsKeyDown(kVkNumLock);
}

BUILTIN(F_KeyboardGetNumlock) { Real(result, NumLockOn() ? 1 : 0); }
// Posts a press and a release of the key only when the wanted state differs from NumLockOn, since
// the pair toggles the lock: asking for "on" while it is on must not switch it off.
BUILTIN(F_KeyboardSetNumlock) {
    const bool on = Arg_GetBool(args, 0);
    IWindowSystem* system = System();
    if (system == nullptr || on == NumLockOn()) return;
    system->PostKey(kVkNumLock, true);
    system->PostKey(kVkNumLock, false);
}
// Posts the key to the window system and leaves the frame's flags alone here, so keyboard_check
// does not change through this call itself. Codes outside 0 to IO_KEYS - 1 are ignored.
BUILTIN(F_KeyboardKeyPress) {
    const int32_t key = Arg_GetInt32(args, 0);
    if (IWindowSystem* system = System(); system != nullptr && key >= 0 && key < IO_KEYS) system->PostKey(key, true);
}
BUILTIN(F_KeyboardKeyRelease) {
    const int32_t key = Arg_GetInt32(args, 0);
    if (IWindowSystem* system = System(); system != nullptr && key >= 0 && key < IO_KEYS) system->PostKey(key, false);
}
BUILTIN(F_KeyboardSetMap) { IO_SetKeyMap(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }
BUILTIN(F_KeyboardGetMap) { Real(result, IO_MapKey(Arg_GetInt32(args, 0))); }
BUILTIN(F_KeyboardUnsetMap) { IO_ResetKeyMap(); }
BUILTIN(F_KeyboardCheck) { Real(result, KeyTest(Arg_GetInt32(args, 0), IO_Frame().keyHeld)); }
BUILTIN(F_KeyboardCheckPressed) { Real(result, KeyTest(Arg_GetInt32(args, 0), IO_Frame().keyPressed)); }
BUILTIN(F_KeyboardCheckReleased) { Real(result, KeyTest(Arg_GetInt32(args, 0), IO_Frame().keyReleased)); }
// Asks the window system for the key's state at this moment instead of the frame's flags. Code 1
// scans keys 8 to 254 for one that is down. Code 0 has no "no key" meaning here and gives 0,
// unlike in KeyTest.
BUILTIN(F_KeyboardCheckDirect) {
    const int32_t key = Arg_GetInt32(args, 0);
    IWindowSystem* system = System();
    bool down = false;
    if (system != nullptr && key == 1) {
        for (int32_t k = 8; k <= 254 && !down; ++k) down = system->IsKeyDown(k);
    } else if (system != nullptr && key > 0 && key < IO_KEYS) {
        down = system->IsKeyDown(key);
    }
    Real(result, down ? 1 : 0);
}
// The mouse_ functions are the device_mouse_ ones fixed to device 0.
BUILTIN(F_MouseCheckButton) { Real(result, ButtonTest(Arg_GetInt32(args, 0), 0, IO_MouseButtonDown)); }
BUILTIN(F_MouseCheckButtonPressed) {
    Real(result, ButtonTest(Arg_GetInt32(args, 0), 0, IO_MouseButtonPressed));
}
BUILTIN(F_MouseCheckButtonReleased) {
    Real(result, ButtonTest(Arg_GetInt32(args, 0), 0, IO_MouseButtonReleased));
}
BUILTIN(F_MouseWheelUp) { Real(result, IO_WheelUp(0) ? 1 : 0); }
BUILTIN(F_MouseWheelDown) { Real(result, IO_WheelDown(0) ? 1 : 0); }
// Stands behind names that must exist but have no effect: arguments are ignored and the result is
// left as it came in.
BUILTIN(F_Nothing) { }
// Messages are processed before the clear, so that a key press still waiting in the queue is
// cleared too instead of arriving just after it. The mouse and io clears keep the same order.
BUILTIN(F_KeyboardClear) {
    Runner_ProcessMessages();
    IO_ClearKey(Arg_GetInt32(args, 0));
}
BUILTIN(F_MouseClear) {
    Runner_ProcessMessages();
    const int32_t button = Arg_GetInt32(args, 0);
    // Button -1 clears buttons 1 to IO_BUTTONS one by one, matching its "any button" meaning in
    // ButtonTest.
    if (button == -1) {
        for (int32_t b = 1; b <= IO_BUTTONS; ++b) IO_ClearMouseButton(b, 0);
    } else {
        IO_ClearMouseButton(button, 0);
    }
}
BUILTIN(F_IoClear) {
    Runner_ProcessMessages();
    IO_Clear();
}
// Registered without arguments; an argument given is the setting.
BUILTIN(F_DeviceMouseDbclickEnable) {
    if (argc > 0) IO_State().doubleClick = Arg_GetBool(args, 0);
}

// --- device_mouse ---------------------------------------------------------------------------
BUILTIN(F_DeviceMouseCheckButton) {
    // Scripts pass the device first and the button second, while ButtonTest takes the button
    // first, hence argument 1 before argument 0.
    Real(result, ButtonTest(Arg_GetInt32(args, 1), Arg_GetInt32(args, 0), IO_MouseButtonDown));
}
BUILTIN(F_DeviceMouseCheckButtonPressed) {
    Real(result, ButtonTest(Arg_GetInt32(args, 1), Arg_GetInt32(args, 0), IO_MouseButtonPressed));
}
BUILTIN(F_DeviceMouseCheckButtonReleased) {
    Real(result, ButtonTest(Arg_GetInt32(args, 1), Arg_GetInt32(args, 0), IO_MouseButtonReleased));
}
BUILTIN(F_DeviceMouseX) { Real(result, View_DeviceMouseX(Arg_GetInt32(args, 0))); }
BUILTIN(F_DeviceMouseY) { Real(result, View_DeviceMouseY(Arg_GetInt32(args, 0))); }
BUILTIN(F_DeviceMouseRawX) { Real(result, IO_DeviceX(Arg_GetInt32(args, 0))); }
BUILTIN(F_DeviceMouseRawY) { Real(result, IO_DeviceY(Arg_GetInt32(args, 0))); }
// The device's window position through the GUI transform, rounded down; a
// device outside 0 to 9 leaves the result as it was.
void DeviceToGui(RValue* result, RValue* args, bool wantX) {
    const int32_t device = Arg_GetInt32(args, 0);
    // Has to come before the position reads below, which take the device as an index.
    if (device < 0 || device >= IO_DEVICES) return;
    float gx = 0, gy = 0;
    Input_WindowToGui(static_cast<float>(IO_DeviceX(device)), static_cast<float>(IO_DeviceY(device)), &gx, &gy);
    // Floor rounds towards minus infinity, so 12.7 becomes 12 and -0.5 becomes -1, where a cast to
    // an integer would give 0.
    Real(result, std::floor(wantX ? gx : gy));
}
BUILTIN(F_DeviceMouseXToGui) { DeviceToGui(result, args, true); }
BUILTIN(F_DeviceMouseYToGui) { DeviceToGui(result, args, false); }

// --- virtual keys ---------------------------------------------------------------------------
BUILTIN(F_VirtualKeyAdd) {
    Real(result, VirtualKeys_Add(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                 Arg_GetInt32(args, 3), Arg_GetInt32(args, 4)));
}
BUILTIN(F_VirtualKeyDelete) {
    // Delete, show and hide leave the handle check to the virtual key layer; a false return
    // becomes a script error.
    if (!VirtualKeys_Delete(Arg_GetInt32(args, 0))) ReportError("Illegal virtual key handle");
}
BUILTIN(F_VirtualKeyShow) {
    if (!VirtualKeys_SetVisible(Arg_GetInt32(args, 0), true)) ReportError("Illegal virtual key handle");
}
BUILTIN(F_VirtualKeyHide) {
    if (!VirtualKeys_SetVisible(Arg_GetInt32(args, 0), false)) ReportError("Illegal virtual key handle");
}

// --- recorder -------------------------------------------------------------------------------
BUILTIN(F_RecordInputPlayback) { InputPlayback_StartRecording(Arg_GetInt32(args, 0)); }
BUILTIN(F_SaveInputPlayback) { InputPlayback_Save(Arg_GetString(args, 0)); }
// Loading comes first because it sets the buffer and read position that the played frames use;
// starting only switches playback on.
BUILTIN(F_InputPlayback) {
    InputPlayback_Load(Arg_GetString(args, 0));
    InputPlayback_StartPlayback();
}

}  // namespace

// Despite its name this reads the frame's held flags, as keyboard_check does; the live key state
// is KeyboardCheckDirect_Bool's.
bool F_KeyboardCheck_Direct(int32_t key) { return KeyTest(key, IO_Frame().keyHeld) != 0; }

// Calls the builtin with a hand-made argument list, so both ways in share one rule. The two null
// pointers are fine because that builtin does not use them.
bool KeyboardCheckDirect_Bool(int32_t key) {
    RValue arg, result;
    RValue_InitInt32(&arg, key);
    RValue_InitUndefined(&result);
    F_KeyboardCheckDirect(&result, nullptr, nullptr, 1, &arg);
    // The result starts as undefined, so the number is read only if the builtin wrote one.
    const bool down = RValue_Kind(&result) != VALUE_UNDEFINED && result.real != 0;
    RValue_FreeIfNeeded(&result);
    return down;
}

void Input_RegisterInteractionBuiltins() {
    // The number in each row is the argument count and has to cover the highest argument index the
    // function reads: keyboard_set_map reads arguments 0 and 1, so it has 2.
    static const BuiltinEntry kEntries[] = {
        {"keyboard_get_numlock", F_KeyboardGetNumlock, 0},
        {"keyboard_set_numlock", F_KeyboardSetNumlock, 1},
        {"keyboard_key_press", F_KeyboardKeyPress, 1},
        {"keyboard_key_release", F_KeyboardKeyRelease, 1},
        {"keyboard_set_map", F_KeyboardSetMap, 2},
        {"keyboard_get_map", F_KeyboardGetMap, 1},
        {"keyboard_unset_map", F_KeyboardUnsetMap, 0},
        {"keyboard_check", F_KeyboardCheck, 1},
        {"keyboard_check_pressed", F_KeyboardCheckPressed, 1},
        {"keyboard_check_released", F_KeyboardCheckReleased, 1},
        {"keyboard_check_direct", F_KeyboardCheckDirect, 1},
        {"mouse_check_button", F_MouseCheckButton, 1},
        {"mouse_check_button_pressed", F_MouseCheckButtonPressed, 1},
        {"mouse_check_button_released", F_MouseCheckButtonReleased, 1},
        {"mouse_wheel_up", F_MouseWheelUp, 0},
        {"mouse_wheel_down", F_MouseWheelDown, 0},
    };
    // Only with version-2 data, between the two tables.
    static const BuiltinEntry kVirtualKeyboardEntries[] = {
        {"keyboard_virtual_show", F_Nothing, 4},
        {"keyboard_virtual_hide", F_Nothing, 0},
        {"keyboard_virtual_status", F_Nothing, 0},
        {"keyboard_virtual_height", F_Nothing, 0},
    };
    static const BuiltinEntry kClearEntries[] = {
        {"keyboard_clear", F_KeyboardClear, 1},
        {"mouse_clear", F_MouseClear, 1},
        {"io_clear", F_IoClear, 0},
        {"device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 0},
        {"browser_input_capture", F_Nothing, 1},
    };
    // Read once, so that both version-2 steps below agree. The tables are registered in a fixed
    // order, with the virtual keyboard names in the middle and the gestures last.
    const bool version2 = Run_FrameSettings().version2;
    RegisterBuiltins(kEntries);
    if (version2) RegisterBuiltins(kVirtualKeyboardEntries);
    RegisterBuiltins(kClearEntries);
    if (version2) Gesture_RegisterBuiltins();
}

void Input_RegisterDeviceBuiltins() {
    // The functions called with a device and a button have 2 here; virtual_key_add reads arguments
    // 0 to 4 and has 5.
    static const BuiltinEntry kEntries[] = {
        {"device_mouse_check_button", F_DeviceMouseCheckButton, 2},
        {"device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2},
        {"device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2},
        {"device_mouse_x", F_DeviceMouseX, 1},
        {"device_mouse_y", F_DeviceMouseY, 1},
        {"device_mouse_raw_x", F_DeviceMouseRawX, 1},
        {"device_mouse_raw_y", F_DeviceMouseRawY, 1},
        {"device_mouse_x_to_gui", F_DeviceMouseXToGui, 1},
        {"device_mouse_y_to_gui", F_DeviceMouseYToGui, 1},
        {"virtual_key_add", F_VirtualKeyAdd, 5},
        {"virtual_key_delete", F_VirtualKeyDelete, 1},
        {"virtual_key_show", F_VirtualKeyShow, 1},
        {"virtual_key_hide", F_VirtualKeyHide, 1},
        {"kuz_record_input_playback", F_RecordInputPlayback, 1},
        {"kuz_save_input_playback", F_SaveInputPlayback, 1},
        {"kuz_input_playback", F_InputPlayback, 1},
    };
    RegisterBuiltins(kEntries);
}
