// Registration of the input builtins: keyboard and mouse functions, the
// device_mouse family, virtual keys and the input recorder.
#pragma once

#include <cstdint>

// The keyboard and mouse functions, after the dialog functions of the
// "Interaction.." category (the gesture functions follow with the
// data-version-2 flag).
void Input_RegisterInteractionBuiltins();
// device_mouse_*, virtual_key_* and the input recorder functions.
void Input_RegisterDeviceBuiltins();
// The keyboard_check rule on the held flags (compiled game code).
bool F_KeyboardCheck_Direct(int32_t key);
// keyboard_check_direct as a truth value (compiled game code).
bool KeyboardCheckDirect_Bool(int32_t key);
