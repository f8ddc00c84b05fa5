// rm_stage_ionWind: the Ice Ravine between the Icar Portal above and the Dead
// End. The room code dims the ravine and stops rain and snow; the instance
// codes keep one arrival by whether the player comes from the Dead End, give
// the two exits their rooms, fill the chests, set the drones' waypoints, the
// still plants, the kamikaze spawner and the ended turbine, and link the
// switch, the puzzle plates and their door, and the button with its door and
// hint.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionWind";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionWind_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Codes 5 and 6: a waypoint straight above or below the drone's place.
template <int32_t Number, int32_t Offset>
TEMPLATE_UNIT(Waypoint) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_ty) = Builtin(self, b_y).get() + CValue(Offset);
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// The hold-button hint over the button of flag 3.
UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
    Var(self, v_iStay) = 1;
    return frame.ret();
}

UNIT(20) {
    FRAME(20);
    frame.line(1);
    Var(self, v_ienemy) = obj::o_enemy_kamika;
    return frame.ret();
}

// The arrival from the Dead End (21) and by every other way (22).
UNIT(21) {
    FRAME(21);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_deadend});
    return frame.ret();
}

UNIT(22) {
    FRAME(22);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_deadend});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 5, false, &Waypoint<5, -64>);
        GameInstanceCode(kRoom, 6, false, &Waypoint<6, 64>);
        Units::RegisterCodes({{7, &Code7}, {15, &Code15}, {20, &Code20}, {21, &Code21}, {22, &Code22}});
    }
};
const Registration g_registration;

}  // namespace
