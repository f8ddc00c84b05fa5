// rm_stage_inside: Vulcan Heat between the Spike Canyon, the Outlands and the
// Geo Notch. The room code dims the room and stops rain, snow and thunder; the
// instance codes keep one arrival by the room the player comes from, give the
// three exits their rooms, fill the chests (three rolled from the stage's loot
// level, one at random, one holding item 14), slide the catapult pads, put out
// the lava pools' light, link the levers, switches, doors, lasers, ladders and
// the key insert by their flags, set the teleporters' targets, the eye's gun,
// the floor's reflection and the fire pillars, and keep thirteen enemies for
// the harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_inside";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_inside_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

// The catapult pads: the way they slide and how far.
template <int32_t Number, int32_t Dir, int32_t Dist>
RValue Pad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return Units::SetTwo<Number, v_moveDir, Dir, v_moveDist, Dist>(self, other, argc, args);
}

// Codes 40-42: chests rolling items only up to the stage's loot level.
template <int32_t Number, int32_t Slot>
RValue Roll(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 0, Global(gv_stage_loot).get(), 0);
    return frame.ret();
}

// Codes 51-53: one-way lasers passed from the left, off by flag 7.
template <int32_t Number>
RValue OneWayLaser(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return Units::SetTwo<Number, v_playerpass, 1, v_unlockid, 7>(self, other, argc, args);
}

// The arrival from the Outlands.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_stone});
    return frame.ret();
}

// The arrival from anywhere but the Outlands and the Geo Notch.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_stone, rm::rm_stage_transfer});
    return frame.ret();
}

// The arrival from the Geo Notch.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_transfer});
    return frame.ret();
}

// The chest rolling any drop.
UNIT(43) {
    FRAME(43);
    frame.line(1);
    Var(self, v_lid) = 4;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// The block sliding 96 px to the right.
UNIT(57) {
    FRAME(57);
    frame.line(1);
    Var(self, v_dir) = 1;
    frame.line(2);
    Var(self, v_move) = 1;
    frame.line(3);
    Var(self, v_mo_dist_max) = 96;
    return frame.ret();
}

// The ladder of ten pieces that unfolds by flag 8 without moving the camera.
UNIT(60) {
    FRAME(60);
    frame.line(1);
    Var(self, v_unlockid) = 8;
    frame.line(2);
    Var(self, v_spawn) = 10;
    frame.line(3);
    Var(self, v_noCam) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Pad<2, 1, 64>);
        GameInstanceCode(kRoom, 5, false, &Pad<5, -1, 64>);
        GameInstanceCode(kRoom, 6, false, &Pad<6, 1, 64>);
        GameInstanceCode(kRoom, 7, false, &Pad<7, -1, 64>);
        GameInstanceCode(kRoom, 9, false, &Pad<9, -1, 128>);
        GameInstanceCode(kRoom, 10, false, &Pad<10, 1, 64>);
        GameInstanceCode(kRoom, 13, false, &Pad<13, -1, 200>);
        GameInstanceCode(kRoom, 14, false, &Pad<14, 1, 64>);
        GameInstanceCode(kRoom, 21, false, &Units::SetTwo<21, v_tarx, 168, v_tary, 728>);
        GameInstanceCode(kRoom, 22, false, &Units::SetTwo<22, v_tarx, 528, v_tary, 536>);
        GameInstanceCode(kRoom, 23, false, &Units::SetTwo<23, v_tarx, 968, v_tary, 728>);
        GameInstanceCode(kRoom, 24, false, &Units::SetTwo<24, v_tarx, 818, v_tary, 728>);
        GameInstanceCode(kRoom, 29, false, &Units::SetTwo<29, v_tarx, 1232, v_tary, 120>);
        GameInstanceCode(kRoom, 30, false, &Units::SetTwo<30, v_tarx, 40, v_tary, 46>);
        GameInstanceCode(kRoom, 73, false, &Units::SetTwo<73, v_tarx, 1260, v_tary, 320>);
        GameInstanceCode(kRoom, 40, false, &Roll<40, 1>);
        GameInstanceCode(kRoom, 41, false, &Roll<41, 2>);
        GameInstanceCode(kRoom, 42, false, &Roll<42, 3>);
        GameInstanceCode(kRoom, 51, false, &OneWayLaser<51>);
        GameInstanceCode(kRoom, 52, false, &OneWayLaser<52>);
        GameInstanceCode(kRoom, 53, false, &OneWayLaser<53>);
        Units::RegisterCodes({{0, &Code0}, {3, &Code3}, {4, &Code4}, {43, &Code43}, {57, &Code57}, {60, &Code60}});
    }
};
const Registration g_registration;

}  // namespace
