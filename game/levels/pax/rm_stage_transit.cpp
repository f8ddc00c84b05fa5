// rm_stage_transit: Scout Rift. The room code lights the rift and stops the
// rain; the instance codes keep the arrival of the way the player came (from
// Mech Deck or not), give the exits, the flags of switches, walls, doors and
// the shortcut ladder, the moving jump pads, the teleporters' targets, the
// loot, sale stands, artifact and containers, and keep the enemies of the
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

constexpr char kRoom[] = "rm_stage_transit";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_transit_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The sale stands: their slot and the slots of their three goods.
UNIT_T(SaleStand, int32_t Slot, int32_t First) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_lid1) = First;
    frame.line(3);
    Var(self, v_lid2) = First + 1;
    frame.line(4);
    Var(self, v_lid3) = First + 2;
    return frame.ret();
}

// The arrival for every way in but Mech Deck.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_mech)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from Mech Deck.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_mech)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The pick-up of random loot, drawn anew on every start.
UNIT(36) {
    FRAME(36);
    frame.line(1);
    Var(self, v_lid) = 10;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 2, false, &Code2);
        Units::RegisterSetTwo<v_tarx, 580, v_tary, 100, 19>();
        Units::RegisterSetTwo<v_tarx, 570, v_tary, 112, 32>();
        Units::RegisterSetTwo<v_tarx, 514, v_tary, 1060, 43>();
        Units::RegisterSetTwo<v_tarx, 2016, v_tary, 1536, 48>();
        Units::RegisterSetTwo<v_tarx, 2024, v_tary, 496, 49>();
        GameInstanceCode(kRoom, 34, false, &SaleStand<34, 6, 4>);
        GameInstanceCode(kRoom, 35, false, &SaleStand<35, 9, 7>);
        GameInstanceCode(kRoom, 36, false, &Code36);
    }
};
const Registration g_registration;

}  // namespace
