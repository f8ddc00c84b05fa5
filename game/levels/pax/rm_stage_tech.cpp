// rm_stage_tech: the Cybercomplex. The room code clears rain and snow; the
// instance codes set the flags of the doors, barriers, switches, the plate
// puzzle and the two levers that wake the tech boss, the teleporters'
// targets, the terminals, the two exits, the lifts (which start at once in
// homerun mode), the loot and the ladders, keep the one arrival of the room the
// player comes from, and take away three consoles on a console platform.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_tech";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_tech_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The long lifts: they wait for the player, but not in homerun mode.
UNIT_T(Lift, int32_t Distance) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_wait) = 1;
    frame.line(2);
    if (Global(gv_homerun).get() > CValue(0)) Var(self, v_wait) = 0;
    frame.line(3);
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_dir) = 1;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 1;
    return frame.ret();
}

// The short lifts, waiting for the player in every mode.
UNIT_T(ShortLift, bool Unused = false) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_wait) = 1;
    Var(self, v_mo_dist_max) = 64;
    Var(self, v_dir) = -1;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    return frame.ret();
}

// The consoles that a console platform does without.
UNIT_T(NotOnConsoles, bool Unused = false) {
    FRAME(Number);
    frame.line(1);
    if (Global(gv_switch_os).get() > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Changes nothing.
UNIT(26) {
    FRAME(26);
    return frame.ret();
}

// The arrival for every way in but the Ion Corridor, Logistics and the virtual world.
UNIT(39) {
    FRAME(39);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionCorridor))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_platforms))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_vrx))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterNotOnConsoles() {
    (GameInstanceCode(kRoom, Numbers, false, &NotOnConsoles<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetTwo<v_tarx, 486, v_tary, 123, 6>();
        Units::RegisterSetTwo<v_tarx, 550, v_tary, 122, 7>();
        Units::RegisterSetTwo<v_tarx, 550, v_tary, 377, 8>();
        Units::RegisterSetTwo<v_tarx, 480, v_tary, 377, 9>();
        GameInstanceCode(kRoom, 26, false, &Code26);
        GameInstanceCode(kRoom, 29, false, &Lift<29, 368>);
        GameInstanceCode(kRoom, 30, false, &Lift<30, 384>);
        GameInstanceCode(kRoom, 31, false, &ShortLift<31>);
        GameInstanceCode(kRoom, 32, false, &ShortLift<32>);
        GameInstanceCode(kRoom, 39, false, &Code39);
        RegisterNotOnConsoles<44, 45, 53>();
        Units::RegisterSetTwo<v_tarx, 180, v_tary, 288, 46>();
    }
};
const Registration g_registration;

}  // namespace
