// scr_draw_self(): draws the calling instance as draw_self does, only when
// its sprite exists; otherwise it notes the object in the debug log.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Checks the caller's sprite_index with sprite_exists before drawing, so an instance without a
// valid sprite is skipped instead of reaching draw_self. The log text is built only while the
// debug log is switched on.
RValue ScrDrawSelf(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_draw_self, self, other, argc, args);
    frame.line(1);
    if (frame.call(fn_sprite_exists, Builtin(self, b_sprite_index).get()).truth()) {
        frame.line(2);
        frame.call(fn_draw_self);
    } else if (DebugLog_On()) {
        frame.line(4);
        CValue text = "****** DRAW NON-EXISTING SPRITE! ";
        // The name comes from object_index, so two instances of the same object give the same
        // text.
        text += frame.call(fn_string, frame.call(fn_object_get_name, Builtin(self, b_object_index).get()));
        // This goes directly to scr_debug_message, so the global.zdebug level that scr_debugmsg
        // tests plays no part.
        frame.call(fn_scr_debug_message, text);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_draw_self, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_draw_self) = Method_New(&ScrDrawSelf);
    return frame.ret();
}

GameScript g_script("scr_draw_self", &ScrDrawSelf);
GameGlobalScript g_file("scr_draw_self", 10, &FileInit);

}  // namespace
