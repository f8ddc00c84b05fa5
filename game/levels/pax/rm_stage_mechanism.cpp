// rm_stage_mechanism: Mechanism. The room code clears darkness, rain and snow;
// the instance codes keep the arrival of the way the player came (from CereLab
// C or not), give the exits, the flags of the doors, switches, ladders, lasers
// and counter, the crumbling and breakable blocks, the block spawners' blocks,
// the platforms and the two shuttles, the terminals, the teleporters' targets,
// the notes and the loot, and keep the enemies each difficulty admits.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_mechanism";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_mechanism_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The arrival for every way in but CereLab C.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionPaxBrun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from CereLab C.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionPaxBrun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
        Units::RegisterSetTwo<v_tarx, 480, v_tary, 56, 40>();
        Units::RegisterSetTwo<v_tarx, 24, v_tary, 304, 41>();
        GameInstanceCode(kRoom, 57, false, &Units::RandomLoot<57, 4>);
        GameInstanceCode(kRoom, 93, false, &Units::RandomLoot<93, 9>);
    }
};
const Registration g_registration;

}  // namespace
