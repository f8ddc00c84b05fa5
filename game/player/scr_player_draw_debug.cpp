// scr_player_draw_debug: the player's depth printed 48 px above it, for the debug view.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Reads depth and position from the calling instance at each call, so the number follows the
// player and shows depth changes at once. scr_player_draw calls it while zdebug is above 0, after
// drawing the instance itself. FileInit also publishes Script through a global.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_draw_debug, self, other, argc, args);
    frame.line(1);
    frame.call(fn_draw_text_pixel, Builtin(self, b_depth).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get() - CValue(48), 1, 1, 16777215, 1, 0, 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_draw_debug, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_draw_debug) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_draw_debug", &Script);
GameGlobalScript g_file("scr_player_draw_debug", 10, &FileInit);

}  // namespace
