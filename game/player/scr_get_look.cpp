// scr_get_look: the sum of the four look inputs while the player may move, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Folds the four look inputs into one number, which scr_player_body compares with 0 to learn
// whether the look controls are in use.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_get_look, self, other, argc, args);
    frame.line(1);
    // When player_move is 0 or below, held look inputs do not count, and scr_player_body then lets
    // pmov_up and pmov_down aim the body instead.
    if (Global(gv_player_move).get() > CValue(0))
        return frame.ret(Global(gv_look_up).get() + Global(gv_look_down).get() + Global(gv_look_left).get() +
                         Global(gv_look_right).get());
    return frame.ret(0);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_get_look, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_get_look) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_get_look", &Script);
GameGlobalScript g_file("scr_get_look", 10, &FileInit);

}  // namespace
