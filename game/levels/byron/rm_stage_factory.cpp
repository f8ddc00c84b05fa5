// rm_stage_factory: Core Factory between Excavation, Ring of Fire and Kernel EX.
// The room code darkens the room and clears rain and snow; the instance codes keep
// one arrival by whether the player comes from Ring of Fire or Kernel EX, give the
// exits their rooms, tie the switches, levers, buttons, plates, doors, barriers and
// hatches to the stage's fifteen locks, number the terminals and the uplink counter,
// mark the one-way blocks, set the lift, the catapult pads, the hammers and cabins,
// the loot and the sale stand, aim the teleporters, give the walkers their patrol
// points and set the floor's reflection and the switching laser.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_factory";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_factory_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.6;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Codes 9 and 10: the cabins' pictures.
template <int32_t Number, int32_t Frame>
RValue CabinPicture(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Builtin(self, b_image_index) = Frame;
    return frame.ret();
}

// Codes 83 to 85 and 116: the plates of lock 12's tier puzzle.
template <int32_t Number, int32_t Digit>
RValue TierPlate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = 12;
    Var(self, v_myid) = Digit;
    Var(self, v_tier) = 1;
    return frame.ret();
}

// Codes 87 to 107 (90 aside) and 118: the walkers' patrol point, from their own place.
template <int32_t Number, int32_t Offset>
RValue Waypoint(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(Offset);
    return frame.ret();
}

// Codes 128 and 134: the shortcut hatches and their message.
template <int32_t Number, int32_t Lock>
RValue Hatch(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = Lock;
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// Code 0: the arrival from anywhere but Ring of Fire and Kernel EX.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionByBoss, rm::rm_stage_vrxb});
    return frame.ret();
}

UNIT(8) {
    FRAME(8);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionByBoss, rm::rm_stage_vrxb});
    return frame.ret();
}

// The lift, going up 152 and back.
UNIT(13) {
    FRAME(13);
    frame.line(1);
    Var(self, v_wait) = 1;
    Var(self, v_mo_dist_max) = 152;
    Var(self, v_dir) = -1;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 2;
    return frame.ret();
}

// A walker of the harder modes; its patrol point is set whether or not it stays.
UNIT(90) {
    FRAME(90);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() - CValue(40);
    return frame.ret();
}

UNIT(86) {
    FRAME(86);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// The sale stand's four slots.
UNIT(110) {
    FRAME(110);
    frame.line(1);
    Var(self, v_lid1) = 6;
    Var(self, v_lid2) = 7;
    Var(self, v_lid3) = 8;
    Var(self, v_lid4) = 9;
    return frame.ret();
}

template <int32_t Offset, int32_t... Numbers>
void RegisterWaypoints() {
    (GameInstanceCode(kRoom, Numbers, false, &Waypoint<Numbers, Offset>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_destination, rm::rm_stage_underground, 1>();
        Units::RegisterSetOne<v_destination, rm::rm_stage_ionByBoss, 2>();
        Units::RegisterSetOne<v_destination, rm::rm_stage_vrxb, 115>();
        Units::RegisterSetOne<v_unlockid, 1, 3>();
        Units::RegisterSetOne<v_unlockid, 2, 23, 28, 30>();
        Units::RegisterSetOne<v_unlockid, 3, 24, 29, 31>();
        Units::RegisterSetOne<v_unlockid, 4, 32, 36, 114>();
        Units::RegisterSetOne<v_unlockid, 5, 33, 37, 43>();
        Units::RegisterSetOne<v_unlockid, 6, 34, 38, 113>();
        Units::RegisterSetOne<v_unlockid, 7, 35, 39, 127>();
        Units::RegisterSetOne<v_unlockid, 8, 49, 50>();
        Units::RegisterSetOne<v_unlockid, 9, 57, 59, 129>();
        Units::RegisterSetOne<v_unlockid, 10, 71, 73>();
        Units::RegisterSetOne<v_unlockid, 11, 78, 79>();
        Units::RegisterSetOne<v_unlockid, 12, 82>();
        Units::RegisterSetOne<v_unlockid, 13, 123, 124, 125>();
        Units::RegisterSetOne<v_unlockid, 14, 131, 132>();
        Units::RegisterSetOne<v_unlockid, 15, 133>();
        Units::RegisterSetOne<v_platform, 1, 14, 15, 16, 17, 18, 19, 20, 21, 25, 26, 27, 40, 41, 42, 47, 48, 53, 54, 55,
                              61, 62, 64, 66, 67, 68, 72, 74, 75, 76, 77, 109, 122>();
        Units::RegisterSetOne<v_img, 0, 11>();
        Units::RegisterSetOne<v_img, 18, 12>();
        Units::RegisterSetOne<v_lid, 1, 51>();
        Units::RegisterSetOne<v_lid, 3, 63>();
        Units::RegisterSetOne<v_lid, 6, 119>();
        Units::RegisterSetOne<v_lid, 7, 120>();
        Units::RegisterSetOne<v_lid, 12, 130>();
        Units::RegisterSetOne<v_lid, 13, 135>();
        Units::RegisterSetOne<v_tid, 1, 52>();
        Units::RegisterSetOne<v_tid, 3, 60>();
        Units::RegisterSetOne<v_tid, 4, 65>();
        Units::RegisterSetOne<v_tier, 1, 108>();
        Units::RegisterSetOne<v_xCutR, 980, 126>();
        Units::RegisterSetOne<v_onOff, 1, 136>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_myid, 2, 4>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_myid, 3, 5>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_myid, 4, 6>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_myid, 1, 7>();
        Units::RegisterSetTwoOnOneLine<v_moveDir, 0, v_moveDist, 0, 22>();
        Units::RegisterSetTwoOnOneLine<v_moveDir, -1, v_moveDist, 32, 44>();
        Units::RegisterSetTwoOnOneLine<v_moveDir, 1, v_moveDist, 32, 45, 46>();
        Units::RegisterSetTwoOnOneLine<v_lvlup, 1, v_tid, 2, 56>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 9, v_reverse, 1, 58>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 1050, v_tary, 530, 69>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 250, v_tary, 420, 70>();
        Units::RegisterSetTwoOnOneLine<v_myid, 29, v_lid, 2, 80>();
        Units::RegisterSetTwoOnOneLine<v_lid, 4, v_myid, 30, 81>();
        Units::RegisterSetTwoOnOneLine<v_myid, 44, v_lid, 10, 111>();
        Units::RegisterSetTwoOnOneLine<v_myid, 31, v_lid, 5, 112>();
        Units::RegisterSetTwoOnOneLine<v_lid, 11, v_myid, 11, 117>();
        Units::RegisterSetTwoOnOneLine<v_iTerminal, 1, v_unlockid, 13, 121>();
        GameInstanceCode(kRoom, 9, false, &CabinPicture<9, 0>);
        GameInstanceCode(kRoom, 10, false, &CabinPicture<10, 4>);
        GameInstanceCode(kRoom, 83, false, &TierPlate<83, 2>);
        GameInstanceCode(kRoom, 84, false, &TierPlate<84, 3>);
        GameInstanceCode(kRoom, 85, false, &TierPlate<85, 1>);
        GameInstanceCode(kRoom, 116, false, &TierPlate<116, 4>);
        RegisterWaypoints<-40, 87, 88, 89, 91, 92, 93, 94, 95, 99, 100, 101>();
        RegisterWaypoints<32, 96, 97, 98, 102, 103, 104, 105, 106, 107>();
        RegisterWaypoints<80, 118>();
        GameInstanceCode(kRoom, 128, false, &Hatch<128, 12>);
        GameInstanceCode(kRoom, 134, false, &Hatch<134, 15>);
        Units::RegisterCodes({{0, &Code0}, {8, &Code8}, {13, &Code13}, {86, &Code86}, {90, &Code90}, {110, &Code110}});
    }
};
const Registration g_registration;

}  // namespace
