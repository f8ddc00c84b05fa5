// rm_stage_forest: the Dark Forest between the Main Gate, the Gaea Bunker and the Blind Alley.
// The room code darkens the room, sets the rain and stops the snow; the instance codes give
// the three exits their rooms, keep one arrival by the room the player comes from, set the
// uplink terminal, the rising pool, the travelling blocks, the hatch blocks, the chests and
// items, the teleporters' targets, the folded ladder, the sliding jump pads, the six link
// groups and the hard-mode enemy.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_forest";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_forest_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 96;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The chest whose pick-up is drawn from the random drops.
UNIT(18) {
    FRAME(18);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    frame.line(2);
    Var(self, v_lid) = 3;
    return frame.ret();
}

// Item 75 whose strength follows the difficulty.
UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_myid) = 75;
    frame.line(2);
    Var(self, v_lid) = 9;
    frame.line(3);
    Var(self, v_myStrength) =
        frame.call(fn_clamp, CValue(1) + Global(gv_hardmode).get() + Global(gv_hardcore).get(), 1, 4);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 18, false, &Code18);
        GameInstanceCode(kRoom, 21, false, &Units::SetTwo<21, v_tarx, 1232, v_tary, 160>);
        GameInstanceCode(kRoom, 22, false, &Units::SetTwo<22, v_tarx, 1080, v_tary, 256>);
        GameInstanceCode(kRoom, 23, false, &Units::SetTwo<23, v_tarx, 1080, v_tary, 256>);
        GameInstanceCode(kRoom, 42, false, &Code42);
    }
};
const Registration g_registration;

}  // namespace
