// Whether a dialogue is on screen: global `dialog` is anything but the empty
// string. Asked by every enemy every step, so it compares without making a string.
#pragma once

#include "engine/code/script_api.h"

inline bool EnemyDialogShown(const NameSlot& dialog) {
    const CValue text = Global(dialog).get();
    return !(text.isString() && text.text()[0] == '\0');
}
