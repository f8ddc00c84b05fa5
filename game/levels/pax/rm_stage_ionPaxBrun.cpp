// rm_stage_ionPaxBrun: CereLab C. The room code darkens the lab and keeps it
// dry; the instance codes give the exit its room, the door and the four puzzle
// plates their flag and numbers, the sale stand its goods and price, and the
// workstation its note.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/script_names.h"

namespace {

GameVariable v_unlockid("unlockid");
GameVariable v_myid("myid");

constexpr char kRoom[] = "rm_stage_ionPaxBrun";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionPaxBrun_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The puzzle plates: the flag they solve and their number.
template <int32_t Number, int32_t Plate>
RValue PuzzlePlate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    frame.line(2);
    Var(self, v_myid) = Plate;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &PuzzlePlate<2, 2>);
        GameInstanceCode(kRoom, 3, false, &PuzzlePlate<3, 1>);
        GameInstanceCode(kRoom, 4, false, &PuzzlePlate<4, 3>);
        GameInstanceCode(kRoom, 5, false, &PuzzlePlate<5, 4>);
    }
};
const Registration g_registration;

}  // namespace
