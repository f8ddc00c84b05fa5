// scrLayerVisible(name, visibility): shows or hides a layer of the room by
// name, touching it (and noting it in the debug log) only when its
// visibility changes.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Resolves the name to a layer, reads the layer's present visibility and calls the setter only
// when that differs from the wanted value. A name that leads to no existing layer ends the script
// early, without a value and without a log line.
RValue ScrLayerVisible(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrLayerVisible, self, other, argc, args);
    const CValue& name = frame.arg(0);
    const CValue& visibility = frame.arg(1);
    frame.line(1);
    const CValue layer = frame.call(fn_layer_get_id, name);
    frame.line(2);
    if (!frame.call(fn_layer_exists, layer).truth()) return frame.ret();
    frame.line(3);
    const CValue current = frame.call(fn_layer_get_visible, layer);
    frame.line(4);
    if (current != visibility) {
        // The switch is tested before the text is built, so the string conversions are skipped
        // while the log is off. The text then goes through scr_debugmsg, which also wants
        // global.zdebug above 0, so both conditions must hold for a line to appear.
        if (DebugLog_On()) {
            frame.line(5);
            CValue text = "LAYER ";
            text += frame.call(fn_string, name);
            text += " SET FROM: ";
            text += frame.call(fn_string, current);
            text += " TO: ";
            text += frame.call(fn_string, visibility);
            frame.call(fn_scr_debugmsg, text);
        }
        frame.line(6);
        frame.call(fn_layer_set_visible, layer, visibility);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrLayerVisible, self, other, argc, args);
    frame.line(1);
    Global(gv_scrLayerVisible) = Method_New(&ScrLayerVisible);
    return frame.ret();
}

GameScript g_script("scrLayerVisible", &ScrLayerVisible);
GameGlobalScript g_file("scrLayerVisible", 10, &FileInit);

}  // namespace
