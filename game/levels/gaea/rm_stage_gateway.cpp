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
    ScriptFrame frame("tsk_Room_rm_stage_gateway_Create", self, other, argc, args);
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

// Kept from difficulty 1 up; spawns kamikaze drones.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_ienemy) = obj::o_enemy_kamika;
    return frame.ret();
}

// Spawns kamikaze drones; kept from difficulty 1 up.
UNIT(22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_ienemy) = obj::o_enemy_kamika;
    frame.line(2);
    StageCode_HardModeFilter(frame, 1);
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

// Kept only for a player who comes from the Toxic Pit.
UNIT(40) {
    FRAME(40);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_park});
    return frame.ret();
}

// Kept only for a player who comes from the Wastelands.
UNIT(65) {
    FRAME(65);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_wasteland});
    return frame.ret();
}

// Kept only for a player who comes back from the virtual world.
UNIT(68) {
    FRAME(68);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_vr2});
    return frame.ret();
}

// Item 49 of strength 3.
UNIT(81) {
    FRAME(81);
    frame.line(1);
    Var(self, v_lid) = 9;
    frame.line(2);
    Var(self, v_myid) = 49;
    frame.line(3);
    Var(self, v_myStrength) = 3;
    return frame.ret();
}

// Gone for a player who comes from the Toxic Pit, the virtual world or the Wastelands.
UNIT(84) {
    FRAME(84);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_park, rm::rm_stage_vr2, rm::rm_stage_wasteland});
    return frame.ret();
}

template <int32_t Dx, int32_t... Numbers>
void RegisterPatrols() {
    (GameInstanceCode(kRoom, Numbers, false, &Patrol<Numbers, Dx>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetTwo<v_myid, 1, v_unlockid, 1, 0>();
        Units::RegisterSetTwo<v_myid, 2, v_unlockid, 1, 1>();
        Units::RegisterSetTwo<v_myid, 3, v_unlockid, 1, 2>();
        Units::RegisterSetTwo<v_myid, 4, v_unlockid, 1, 3>();
        Units::RegisterSetOne<v_ladderkill, 1, 4, 27, 66, 75, 76>();
        GameInstanceCode(kRoom, 5, false, &Units::SetTwo<5, v_tarx, 400, v_tary, 670>);
        GameInstanceCode(kRoom, 6, false, &Units::SetTwo<6, v_tarx, 728, v_tary, 134>);
        GameInstanceCode(kRoom, 69, false, &Units::SetTwo<69, v_tarx, 728, v_tary, 134>);
        Units::RegisterSetOne<v_destination, rm::rm_stage_wasteland, 7>();
        Units::RegisterSetOne<v_tid, 2, 8>();
        Units::RegisterSetOne<v_unlockid, 2, 9, 52>();
        GameInstanceCode(kRoom, 10, false, &Units::SetTwo<10, v_tarx, 1300, v_tary, 240>);
        GameInstanceCode(kRoom, 11, false, &Units::SetTwo<11, v_tarx, 1334, v_tary, 940>);
        Units::RegisterSetTwo<v_lid, 1, v_myid, 15, 12>();
        GameInstanceCode(kRoom, 13, false, &RolledChest<13, 3, 3, 4, 2>);
        GameInstanceCode(kRoom, 14, false, &RolledChest<14, 2, 1, 2, 0>);
        Units::RegisterSetOne<v_tid, 3, 15>();
        Units::RegisterHardMode<1, 16, 18, 53, 54, 56, 78, 83>();
        Units::RegisterHardMode<2, 17, 42>();
        GameInstanceCode(kRoom, 19, false, &Code19);
        Units::RegisterSetOne<v_ienemy, obj::o_enemy_kamika, 20, 21, 23>();
        GameInstanceCode(kRoom, 22, false, &Code22);
        Units::RegisterSetOne<v_lid, 6, 24>();
        Units::RegisterSetOne<v_unlockid, 3, 25>();
        Units::RegisterSetTwo<v_unlockid, 3, v_spawn, 2, 26>();
        Units::RegisterSetOne<v_lid, 4, 28>();
        RegisterPatrols<128, 29, 33, 37, 43>();
        RegisterPatrols<-128, 30, 31, 32, 34, 35>();
        RegisterPatrols<-208, 36>();
        Units::RegisterSetOne<v_destination, rm::rm_stage_forest, 38>();
        Units::RegisterSetOne<v_destination, rm::rm_stage_park, 39>();
        GameInstanceCode(kRoom, 40, false, &Code40);
        GameInstanceCode(kRoom, 41, false, &Units::SetTwo<41, v_tarx, 280, v_tary, 400>);
        Units::RegisterSetTwo<v_spawn, 1, v_unlockid, 4, 44>();
        GameInstanceCode(kRoom, 45, false, &Units::SetTwo<45, v_tarx, 1250, v_tary, 970>);
        Units::RegisterSetOne<v_destroyable, 1, 46, 47, 48>();
        GameInstanceCode(kRoom, 49, false, &Units::Note<49, 73>);
        Units::RegisterSetOne<v_unlockid, 1, 50, 51, 55, 70, 71, 72, 74>();
        GameInstanceCode(kRoom, 57, false, &Units::Note<57, 72>);
        Units::RegisterSetOne<v_platform, 1, 58, 59, 60>();
        GameInstanceCode(kRoom, 61, false, &Units::Note<61, 79>);
        Units::RegisterSetOne<v_tid, 4, 62>();
        Units::RegisterSetOne<v_lid, 5, 63, 64>();
        GameInstanceCode(kRoom, 65, false, &Code65);
        Units::RegisterSetOne<v_unlockid, 5, 67>();
        GameInstanceCode(kRoom, 68, false, &Code68);
        Units::RegisterSetOne<v_lid, 7, 73>();
        Units::RegisterSetTwo<v_spawn, 2, v_unlockid, 6, 77>();
        Units::RegisterSetOne<v_hideMe, 1, 79>();
        Units::RegisterSetTwo<v_lid, 8, v_myid, 49, 80>();
        GameInstanceCode(kRoom, 81, false, &Code81);
        Units::RegisterSetOne<v_unlockid, 6, 82>();
        GameInstanceCode(kRoom, 84, false, &Code84);
        Units::RegisterSetTwo<v_unlockid, 8, v_noCam, 1, 85, 86>();
        GameInstanceCode(kRoom, 87, false, &Units::SetTwo<87, v_tarx, 330, v_tary, 1090>);
        Units::RegisterSetOne<v_unlockid, 8, 88>();
    }
};
const Registration g_registration;

}  // namespace
