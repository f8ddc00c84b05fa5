// rm_stage_ionToggle: Moon Portal, the OUTPOST 23 hub between World Gates,
// Moontrap, Moon Cave and CereLab D. The room code clears the darkness and the
// rain; the instance codes give the four exits their rooms, keep one arrival per
// way in, and set the room's chests, orbs, one-way steps, catapult pad, door,
// lever, laser and notes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_platform("platform");
GameVariable v_iRespawn("iRespawn");
GameVariable v_moveSide("moveSide");
GameVariable v_moveDist("moveDist");
GameVariable v_unlockid("unlockid");
GameVariable v_onOff("onOff");

constexpr char kRoom[] = "rm_stage_ionToggle";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionToggle_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 1 and 9: chests with a random roll.
template <int32_t Number>
TEMPLATE_UNIT(Chest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = 1;
    return frame.ret();
}

// Codes 2, 3, 4, 30 and 31: one-way steps.
template <int32_t Number>
TEMPLATE_UNIT(OneWay) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    return frame.ret();
}

// Codes 8 and 10: the chests of item 52 behind the door.
template <int32_t Number>
TEMPLATE_UNIT(ItemChest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = 52;
    Var(self, v_lid) = 2;
    return frame.ret();
}

// Codes 11-19 (not 14) and 23: orbs that come back after being collected.
template <int32_t Number>
TEMPLATE_UNIT(Orb) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_iRespawn) = 1;
    return frame.ret();
}

// Codes 21 and 28: the lever and the door of link 1.
template <int32_t Number>
TEMPLATE_UNIT(Link) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

// The arrival from anywhere but Moontrap, Moon Cave and CereLab D.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionTower, rm::rm_stage_ionCave, rm::rm_stage_ionBrunMoon});
    return frame.ret();
}

// The catapult pad riding its track out to the right.
UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_moveSide) = 0;
    frame.line(2);
    Var(self, v_moveDist) = 256;
    return frame.ret();
}

// The cycling laser.
UNIT(29) {
    FRAME(29);
    frame.line(1);
    Var(self, v_onOff) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &Chest<1>);
        GameInstanceCode(kRoom, 2, false, &OneWay<2>);
        GameInstanceCode(kRoom, 3, false, &OneWay<3>);
        GameInstanceCode(kRoom, 4, false, &OneWay<4>);
        GameInstanceCode(kRoom, 7, false, &Code7);
        GameInstanceCode(kRoom, 8, false, &ItemChest<8>);
        GameInstanceCode(kRoom, 9, false, &Chest<9>);
        GameInstanceCode(kRoom, 10, false, &ItemChest<10>);
        GameInstanceCode(kRoom, 11, false, &Orb<11>);
        GameInstanceCode(kRoom, 12, false, &Orb<12>);
        GameInstanceCode(kRoom, 13, false, &Orb<13>);
        GameInstanceCode(kRoom, 14, false, &Code14);
        GameInstanceCode(kRoom, 15, false, &Orb<15>);
        GameInstanceCode(kRoom, 16, false, &Orb<16>);
        GameInstanceCode(kRoom, 17, false, &Orb<17>);
        GameInstanceCode(kRoom, 18, false, &Orb<18>);
        GameInstanceCode(kRoom, 19, false, &Orb<19>);
        GameInstanceCode(kRoom, 21, false, &Link<21>);
        GameInstanceCode(kRoom, 23, false, &Orb<23>);
        GameInstanceCode(kRoom, 28, false, &Link<28>);
        GameInstanceCode(kRoom, 29, false, &Code29);
        GameInstanceCode(kRoom, 30, false, &OneWay<30>);
        GameInstanceCode(kRoom, 31, false, &OneWay<31>);
    }
};
const Registration g_registration;

}  // namespace
