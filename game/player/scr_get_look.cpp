// scr_get_look: the sum of the four look inputs while the player may move, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_player_move("player_move");
GameVariable v_look_up("look_up");
GameVariable v_look_down("look_down");
GameVariable v_look_left("look_left");
GameVariable v_look_right("look_right");
GameVariable v_scr_get_look("scr_get_look");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_get_look", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_player_move).get() > CValue(0))
        return frame.ret(Global(v_look_up).get() + Global(v_look_down).get() + Global(v_look_left).get() +
                         Global(v_look_right).get());
    return frame.ret(0);
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_get_look", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_get_look) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_get_look", &Script);
GameGlobalScript g_file("scr_get_look", 10, &FileInit);

}  // namespace
