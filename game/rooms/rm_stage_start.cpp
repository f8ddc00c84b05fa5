// rm_stage_start: the first stage. Its creation code hands over a Medkit S
// (item 7) with loot id 1 a little right of the player's arrival, before the
// crate; the room places ten energy orbs on the way.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

constexpr int32_t kMedkitS = 7;

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_start_Create", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_scrItemCreate, 140, 536, kMedkitS, 0, 1);
    return frame.ret();
}

GameRoomCode g_create("rm_stage_start", &Create);

}  // namespace
