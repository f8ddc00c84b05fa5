// __background_get_element(slot): the record [element, layer, foreground] of
// an older-interface background slot: the first layer in depth order whose
// name carries a compatibility prefix and the slot's number, and the last
// background element on it. A slot without a layer gets a new invisible
// background layer. Slots other than -1 to 7 resolve to [-1, -1, -1].
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

const char* const kForegroundPrefix = "Compatibility_Foreground_";
const char* const kBackgroundPrefix = "Compatibility_Background_";

// The slot a layer name gives after the prefix, or undefined when the name
// lacks the prefix or ends with it.
CValue SlotOf(ScriptFrame& frame, const CValue& name, const char* prefix) {
    if (!(frame.call(fn_string_pos, prefix, name) > CValue(0))) return CValue();
    const CValue digit = frame.call(fn_string_char_at, name, frame.call(fn_string_length, prefix) + CValue(1));
    if (digit == CValue("")) return CValue();
    return frame.call(fn_real, digit);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___background_get_element, self, other, argc, args);
    const CValue& slot = frame.arg(0);
    frame.line(1);
    CValue record;
    record[2] = -1;
    record[1] = -1;
    record[0] = -1;
    // Only one character of a layer name is read, so only these slots exist.
    const double number = slot.real();
    if (!(number == -1 || (number >= 0 && number <= 7 && number == double(int(number))))) return frame.ret(record);
    frame.line(2);
    const CValue layers = frame.call(fn_layer_get_all);
    CValue layer = -1;
    CValue foreground = false;
    for (int32_t i = 0; i < layers.length(); ++i) {
        frame.line(3);
        const CValue name = frame.call(fn_layer_get_name, layers[i]);
        CValue found;
        bool front = true;
        if (frame.call(fn_string_pos, kForegroundPrefix, name) > CValue(0)) {
            found = SlotOf(frame, name, kForegroundPrefix);
        } else if (frame.call(fn_string_pos, kBackgroundPrefix, name) > CValue(0)) {
            found = SlotOf(frame, name, kBackgroundPrefix);
            front = false;
        } else {
            continue;
        }
        if (found.isUndefined() || found != slot) continue;
        layer = layers[i];
        foreground = front;
        break;
    }
    frame.line(20);
    if (layer == CValue(-1)) {
        const CValue made = frame.call(fn___background_set_element, slot, false, false, -1, 0, 0, true, true, 1, 1,
                                       true, 0, 0, 16777215, 1);
        record[0] = made[0];
        record[1] = made[1];
        record[2] = false;
        return frame.ret(record);
    }
    frame.line(27);
    const CValue elements = frame.call(fn_layer_get_all_elements, layer);
    for (int32_t i = 0; i < elements.length(); ++i) {
        if (frame.call(fn_layer_get_element_type, elements[i]) != CValue(1)) continue;
        record[0] = elements[i];
        record[1] = layer;
        record[2] = foreground;
    }
    return frame.ret(record);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___background_get_element, self, other, argc, args);
    frame.line(1);
    Global(gv___background_get_element) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__background_get_element", &Script);
GameGlobalScript g_file("__background_get_element", 10, &FileInit);

}  // namespace
