// rm_intro: the intro room. Until the intro itself exists its creation code
// moves the player straight on to the first stage.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_room_goto("room_goto");

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_intro_Create", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_room_goto, rm::rm_stage_start);
    return frame.ret();
}

GameRoomCode g_create("rm_intro", &Create);

}  // namespace
