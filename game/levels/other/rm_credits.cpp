// rm_credits: the credits. Its creation code dims the room, puts the menu cursor on
// no row and clears a dialogue.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_dialog("dialog");
GameVariable v_rido("rido");
GameVariable v_rain("rain");
GameVariable v_thunder("thunder");
GameVariable v_darkness("darkness");

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_credits_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_rido) = 0;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_thunder) = 0;
    frame.line(4);
    Global(v_darkness) = 0.4;
    frame.line(5);
    Global(v_dialog) = "";
    return frame.ret();
}

GameRoomCode g_create("rm_credits", &Create);

}  // namespace
