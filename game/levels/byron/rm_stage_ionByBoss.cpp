// rm_stage_ionByBoss: Ring of Fire, the big bot's arena beyond Core Factory. The
// room code dims the room and stops the rain; the instance codes give the exit its
// room, set the fire pillars (three rising from below their places to a height
// taken from them), the plug and the hatch whose ladder the boss's flag lets down,
// the teleporter's target, the workstation's note and the two pieces of loot, the
// item's strength following the difficulty.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionByBoss";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionByBoss_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 1, 3 and 5: fire pillars starting 128 below their place and rising to 40 below it.
template <int32_t Number>
RValue RisingPillar(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_iRepeat) = 1;
    frame.line(2);
    Var(self, v_iState) = 1;
    frame.line(3);
    CValue yy = Builtin(self, b_y).get();
    yy += CValue(128);
    Var(self, v_yy) = yy;
    frame.line(4);
    CValue yTar = Var(self, v_yy).get();
    yTar -= CValue(88.0);
    Var(self, v_yTar) = yTar;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_factory;
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_ladderkill) = 1;
    return frame.ret();
}

// The hatch whose ten-piece ladder the boss's end (flag 1) lets down.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_spawn) = 10;
    return frame.ret();
}

UNIT(9) {
    FRAME(9);
    frame.line(1);
    Var(self, v_tarx) = 420;
    Var(self, v_tary) = 26;
    return frame.ret();
}

UNIT(10) {
    FRAME(10);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 440);
    return frame.ret();
}

// The item 75, stronger by one in the harder modes and weaker by one below normal.
UNIT(11) {
    FRAME(11);
    frame.line(1);
    Var(self, v_myid) = 75;
    frame.line(2);
    Var(self, v_myStrength) = frame.call(fn_sign, Global(gv_hardmode).get().real()) + CValue(3);
    frame.line(3);
    Var(self, v_lid) = 1;
    return frame.ret();
}

UNIT(12) {
    FRAME(12);
    frame.line(1);
    Var(self, v_sBig) = 1;
    Var(self, v_lid) = 2;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &RisingPillar<1>);
        GameInstanceCode(kRoom, 3, false, &RisingPillar<3>);
        GameInstanceCode(kRoom, 5, false, &RisingPillar<5>);
        Units::RegisterCodes({{0, &Code0}, {7, &Code7}, {8, &Code8}, {9, &Code9}, {10, &Code10}, {11, &Code11},
                              {12, &Code12}});
    }
};
const Registration g_registration;

}  // namespace
