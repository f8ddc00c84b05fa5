// rm_stage_ionBiomes: the World Gates, TERRA's hall of portals to the other
// planets. The room code darkens the hall and lets it rain; the instance codes
// keep the arrival by the gate or exit the player came through, give the four
// world gates and their displays their planets and conditions, the two exits
// their rooms, and set the floor switches, the plate puzzle, the lasers that
// go once a power core is held, the pick-ups, EX3's gate flag and the rest.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBiomes";
using Units = RoomUnits<kRoom>;
// The flag that opens EX3's planetary gate.
constexpr int32_t kGateFlag = 4;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBiomes_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 160;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Codes 3 to 6: the world gates, their planets and what opens them (no
// reactor condition for 0).
template <int32_t Number, int32_t Id, int32_t Room, int32_t Keys, int32_t Reactor>
TEMPLATE_UNIT(WorldGate) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Id;
    Var(self, v_destination) = Room;
    Var(self, v_iKeyReq) = Keys;
    if (Reactor != 0) Var(self, v_iReactorReq) = Reactor;
    return frame.ret();
}

// Code 0 stops the rain at its place in the creation order; the room code
// starts it again afterwards.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_myid) = 2;
    Var(self, v_unlockid) = 2;
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_lid) = 5;
    return frame.ret();
}

UNIT(9) {
    FRAME(9);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_dialogLock) = 1;
    return frame.ret();
}

// Code 10 stays only for a player who came from none of the listed rooms.
UNIT(10) {
    FRAME(10);
    frame.line(1);
    for (const int32_t room : {rm::rm_stage_ionDark, rm::rm_stage_ionStore, rm::rm_stage_ionByron,
                               rm::rm_stage_ionToggle, rm::rm_stage_ionIcar, rm::rm_stage_ionLab, rm::rm_stage_ionBot,
                               rm::rm_stage_start}) {
        if (StageCode_CameFrom(room)) {
            frame.call(fn_instance_destroy);
            break;
        }
    }
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_spawn) = 3;
    return frame.ret();
}

UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_isRed) = 1;
    Var(self, v_myid) = 2;
    Var(self, v_iKeyReq) = 0;
    return frame.ret();
}

UNIT(22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_keytype) = 3;
    Var(self, v_kbtype) = 6;
    return frame.ret();
}

// The seal of EX3's gate goes for good once its flag is set.
UNIT(26) {
    FRAME(26);
    frame.line(1);
    Var(self, v_unlockid) = kGateFlag;
    frame.line(2);
    if (door_flag(Var(self, v_unlockid).get()) == CValue(1)) {
        Var(self, v_iDestroy) = 1;
        frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

UNIT(28) {
    FRAME(28);
    frame.line(1);
    Var(self, v_lid) = 1;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_choose, 29, 30);
    frame.line(3);
    Var(self, v_myStrength) = 2;
    return frame.ret();
}

UNIT(29) {
    FRAME(29);
    frame.line(1);
    Var(self, v_scanOb) = obj::anchor_point;
    return frame.ret();
}

UNIT(30) {
    FRAME(30);
    frame.line(1);
    StageCode_LootRoll(frame, 2, 1, 2, 2);
    return frame.ret();
}

// Codes 33 and 47: lasers that go once the player holds a power core; 33 sets
// its settings before the test, 47 after it.
UNIT(33) {
    FRAME(33);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_onOff) = 1;
    frame.line(2);
    if (Global(gv_player_key).get() > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(47) {
    FRAME(47);
    frame.line(1);
    if (Global(gv_player_key).get() > CValue(0)) frame.call(fn_instance_destroy);
    frame.line(2);
    Var(self, v_unlockid) = 3;
    Var(self, v_onOff) = 1;
    return frame.ret();
}

// Code 48 is there once the player holds a power core.
UNIT(48) {
    FRAME(48);
    frame.line(1);
    if (Global(gv_player_key).get() == CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(49) {
    FRAME(49);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_unlockid, kGateFlag, 27>();
        GameInstanceCode(kRoom, 3, false, &WorldGate<3, 3, rm::rm_stage_ionByron, 1, 1>);
        GameInstanceCode(kRoom, 4, false, &WorldGate<4, 4, rm::rm_stage_start, 1, 1>);
        GameInstanceCode(kRoom, 5, false, &WorldGate<5, 5, rm::rm_stage_ionIcar, 1, 1>);
        GameInstanceCode(kRoom, 6, false, &WorldGate<6, 6, rm::rm_stage_ionToggle, 3, 0>);
        Units::RegisterCodes({{0, &Code0}, {2, &Code2}, {7, &Code7}, {9, &Code9}, {10, &Code10}, {14, &Code14},
                              {15, &Code15}, {22, &Code22}, {26, &Code26}, {28, &Code28}, {29, &Code29}, {30, &Code30},
                              {33, &Code33}, {47, &Code47}, {48, &Code48}, {49, &Code49}});
    }
};
const Registration g_registration;

}  // namespace
