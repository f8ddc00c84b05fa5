// rm_stage_techroad: Center Road. The room code brings thunder without rain
// under a darkness of 0.4; the instance codes give the terminals their numbers,
// keep the arrival of the way the player came (from the Energy Hub or not), set
// the teleporter's target, the exits (one of them invisible), the plate
// puzzle and its number plates, the flags of switch, lever, doors and barrier,
// the breakable blocks, the loot and the note, and keep three enemies for the
// harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_techroad";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_techroad_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_thunder) = 1;
    frame.line(3);
    Global(gv_darkness) = 0.4;
    frame.line(4);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The arrival for every way in but the Energy Hub.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_bossroom)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from the Energy Hub.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_bossroom)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_tarx) = 3232;
    frame.line(2);
    Var(self, v_tary) = 80;
    return frame.ret();
}

// The invisible way down to the Recycler.
UNIT(31) {
    FRAME(31);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_destination) = rm::rm_stage_ionCorridor;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 19, false, &Code19);
        GameInstanceCode(kRoom, 6, false, &Code6);
        GameInstanceCode(kRoom, 31, false, &Code31);
    }
};
const Registration g_registration;

}  // namespace
