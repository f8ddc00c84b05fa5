// rm_stage_ionByron: the Byron Portal, where the World Gates lead onto BYRON. The
// room code dims the room and stops the rain; the instance codes keep one arrival
// by the room the player comes from, give the three exits their rooms, fill the
// chests, price the two stands, and link the timed plates to their catapult pads,
// the boss's doors to its flag, the key panel to its door and the hover blocks.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_myStrength("myStrength");
GameVariable v_fallDistance("fallDistance");
GameVariable v_unlockid("unlockid");
GameVariable v_iMode("iMode");
GameVariable v_moveDist("moveDist");
GameVariable v_object("object");
GameVariable v_price("price");
GameVariable v_iFall("iFall");
GameVariable v_sBig("sBig");
GameVariable v_keyReq("keyReq");
GameVariable v_iKarma("iKarma");

constexpr char kRoom[] = "rm_stage_ionByron";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionByron_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Code 1: the arrival from any other room (the World Gates among them).
UNIT(1) {
    FRAME(1);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionBypath, rm::rm_stage_ionClimb});
    return frame.ret();
}

// Chests that take a loot id only.
template <int32_t Number, int32_t Lid>
RValue Chest(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Lid;
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_myid) = 32;
    Var(self, v_myStrength) = 1;
    return frame.ret();
}

// The strength of item 65 is drawn anew on every run.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_lid) = 2;
    frame.line(2);
    Var(self, v_myid) = 65;
    frame.line(3);
    Var(self, v_myStrength) = frame.call(fn_choose, 0, 1, 2);
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_lid) = 3;
    Var(self, v_myid) = 46;
    return frame.ret();
}

// Codes 8 and 18: hover blocks that sink 32 px.
template <int32_t Number>
RValue HoverBlock(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_fallDistance) = 32;
    return frame.ret();
}

// Codes 9 and 12: timed plates holding their flag.
template <int32_t Number, int32_t Unlock>
RValue TimedPlate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = Unlock;
    Var(self, v_iMode) = 1;
    return frame.ret();
}

// Codes 10, 11, 13, 14 and 21: catapult pads standing still, swapped by their plate's flag.
template <int32_t Number, int32_t Unlock>
RValue StillPad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = Unlock;
    Var(self, v_moveDist) = 0;
    return frame.ret();
}

UNIT(17) {
    FRAME(17);
    frame.line(1);
    Var(self, v_myid) = 56;
    Var(self, v_lid) = 5;
    return frame.ret();
}

// Codes 22 and 23: sale stands with fixed goods and price.
template <int32_t Number, int32_t Goods, int32_t Price>
RValue Stand(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_object) = Goods;
    Var(self, v_price) = Price;
    return frame.ret();
}

UNIT(25) {
    FRAME(25);
    frame.line(1);
    Var(self, v_iFall) = 1;
    return frame.ret();
}

UNIT(26) {
    FRAME(26);
    frame.line(1);
    Var(self, v_lid) = 7;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

UNIT(31) {
    FRAME(31);
    frame.line(1);
    Var(self, v_keyReq) = 2;
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

UNIT(34) {
    FRAME(34);
    frame.line(1);
    Var(self, v_lid) = 8;
    Var(self, v_iKarma) = -4;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

template <int32_t Unlock, int32_t... Numbers>
void RegisterLinked() {
    (GameInstanceCode(kRoom, Numbers, false, &Units::SetOne<Numbers, v_unlockid, Unlock>), ...);
}

template <int32_t Unlock, int32_t... Numbers>
void RegisterStillPads() {
    (GameInstanceCode(kRoom, Numbers, false, &StillPad<Numbers, Unlock>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Chest<2, 4>);
        GameInstanceCode(kRoom, 24, false, &Chest<24, 6>);
        GameInstanceCode(kRoom, 8, false, &HoverBlock<8>);
        GameInstanceCode(kRoom, 18, false, &HoverBlock<18>);
        GameInstanceCode(kRoom, 9, false, &TimedPlate<9, 1>);
        GameInstanceCode(kRoom, 12, false, &TimedPlate<12, 2>);
        RegisterStillPads<1, 10, 11, 14, 21>();
        RegisterStillPads<2, 13>();
        RegisterLinked<3, 15, 16, 19, 20, 27, 28>();
        RegisterLinked<4, 32>();
        RegisterLinked<5, 29>();
        GameInstanceCode(kRoom, 22, false, &Stand<22, 52, 2800>);
        GameInstanceCode(kRoom, 23, false, &Stand<23, 50, 1200>);
        Units::RegisterCodes({{1, &Code1}, {5, &Code5}, {6, &Code6}, {7, &Code7}, {17, &Code17}, {25, &Code25},
                              {26, &Code26}, {31, &Code31}, {34, &Code34}});
    }
};
const Registration g_registration;

}  // namespace
