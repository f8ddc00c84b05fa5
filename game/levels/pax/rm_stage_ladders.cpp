// rm_stage_ladders: the Waste Slopes. The room code clears rain and snow; the
// instance codes start the hammers, number the terminals and loot, link the
// switches, doors, barriers and ladder spawners, set the gliding blocks, the
// crumbling bridges, the toxic pit's surface, the unhurtable turrets and their
// fire interval, the teleporters, the sideways lift, the trader's stock and the
// three exits, keep the harder modes' enemies and one arrival by the room the
// player came from.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ladders";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ladders_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The gear: its slot, then an item of the quality range.
UNIT_T(Gear, int32_t Slot, int32_t MinQuality, int32_t MaxQuality) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, MinQuality, MaxQuality, 2);
    return frame.ret();
}

// The turrets: firing every 60 steps after their first shot, unhurtable.
ROOM_UNIT(Turret) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_firecd_init) = 60;
    frame.line(2);
    Var(self, v_takeDamage) = 0;
    return frame.ret();
}

// The arrival for every way in but Mechanism and the Desert Zone.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_mechanism, rm::rm_stage_desert});
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_mechanism;
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_tower;
    return frame.ret();
}

// The block under the ceiling: to the right, 100 px, without a platform.
UNIT(24) {
    FRAME(24);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_mo_dist_max) = 100;
    Var(self, v_move) = 1;
    Var(self, v_noplatform) = 1;
    return frame.ret();
}

// The arrival from Mechanism.
UNIT(78) {
    FRAME(78);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_mechanism});
    return frame.ret();
}

// The sideways lift: 240 px to the right of where it stands.
UNIT(79) {
    FRAME(79);
    frame.line(1);
    Var(self, v_end_x) = Builtin(self, b_x).get() + CValue(240);
    return frame.ret();
}

// The trader's four stock slots.
UNIT(81) {
    FRAME(81);
    frame.line(1);
    Var(self, v_lid1) = 9;
    Var(self, v_lid2) = 10;
    Var(self, v_lid3) = 11;
    Var(self, v_lid4) = 12;
    return frame.ret();
}

UNIT(82) {
    FRAME(82);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_desert;
    return frame.ret();
}

// The arrival from the Desert Zone.
UNIT(83) {
    FRAME(83);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_desert});
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterTurrets() {
    (GameInstanceCode(kRoom, Numbers, false, &Turret<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{3, &Code3}, {6, &Code6}, {7, &Code7}, {24, &Code24}, {78, &Code78}, {79, &Code79},
                              {81, &Code81}, {82, &Code82}, {83, &Code83}});
        GameInstanceCode(kRoom, 13, false, &Units::Empty<13>);
        GameInstanceCode(kRoom, 14, false, &Units::Empty<14>);
        // Hammers, the toxic pit, terminals.
        // Blocks.
        // Links and ladder spawners.
        // Loot.
        GameInstanceCode(kRoom, 11, false, &Gear<11, 1, 1, 2>);
        GameInstanceCode(kRoom, 33, false, &Gear<33, 4, 2, 3>);
        GameInstanceCode(kRoom, 70, false, &Gear<70, 7, 2, 2>);
        // Enemies and teleporters.
        RegisterTurrets<25, 26, 27, 28>();
        Units::RegisterSetTwo<v_tarx, 1000, v_tary, 470, 39>();
        Units::RegisterSetTwo<v_tarx, 1260, v_tary, 700, 40>();
    }
};
const Registration g_registration;

}  // namespace
