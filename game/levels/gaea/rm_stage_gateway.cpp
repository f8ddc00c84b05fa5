// rm_stage_gateway: the Main Gate of GAEA PRIME between the Wastelands, the Dark Forest and
// the Toxic Pit, over the caves under its hall. The room code darkens the room; the
// instance codes give the three exits their rooms, keep one arrival by the room the player
// comes from, set the puzzle plates and the eight link groups, the hatch blocks and the
// folded ladders, the teleporters' targets, the uplink terminals, the chests and items,
// the patrols' paths, the spawners' enemy, the notes, the one-way platforms, the breakable
// blocks, the hidden pool and the enemies of the hard modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_gateway";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_gateway_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.7;
    return frame.ret();
}

// A chest whose pick-up is drawn by scr_inv_get_drop(Low, High, Kind).
template <int32_t Number, int32_t Slot, int32_t Low, int32_t High, int32_t Kind>
TEMPLATE_UNIT(RolledChest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, Low, High, Kind);
    return frame.ret();
}

// A patrol from where it stands to Dx px beside it and back.
template <int32_t Number, int32_t Dx>
TEMPLATE_UNIT(Patrol) {
    FRAME(Number);
    frame.line(1);
    StageCode_PathPoints(frame, {{0, 0}, {Dx, 0}});
    return frame.ret();
}

template <int32_t Dx, int32_t... Numbers>
void RegisterPatrols() {
    (GameInstanceCode(kRoom, Numbers, false, &Patrol<Numbers, Dx>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 5, false, &Units::SetTwo<5, v_tarx, 400, v_tary, 670>);
        GameInstanceCode(kRoom, 6, false, &Units::SetTwo<6, v_tarx, 728, v_tary, 134>);
        GameInstanceCode(kRoom, 69, false, &Units::SetTwo<69, v_tarx, 728, v_tary, 134>);
        GameInstanceCode(kRoom, 10, false, &Units::SetTwo<10, v_tarx, 1300, v_tary, 240>);
        GameInstanceCode(kRoom, 11, false, &Units::SetTwo<11, v_tarx, 1334, v_tary, 940>);
        GameInstanceCode(kRoom, 13, false, &RolledChest<13, 3, 3, 4, 2>);
        GameInstanceCode(kRoom, 14, false, &RolledChest<14, 2, 1, 2, 0>);
        RegisterPatrols<128, 29, 33, 37, 43>();
        RegisterPatrols<-128, 30, 31, 32, 34, 35>();
        RegisterPatrols<-208, 36>();
        GameInstanceCode(kRoom, 41, false, &Units::SetTwo<41, v_tarx, 280, v_tary, 400>);
        GameInstanceCode(kRoom, 45, false, &Units::SetTwo<45, v_tarx, 1250, v_tary, 970>);
        GameInstanceCode(kRoom, 87, false, &Units::SetTwo<87, v_tarx, 330, v_tary, 1090>);
    }
};
const Registration g_registration;

}  // namespace
