// rm_stage_ionSnake: the Reactor Zone, home of the reactor and the snake. The
// room code darkens the room, stops the rain and clears the snake's part table;
// the instance codes give the two exits their rooms, keep the arrival unless the
// player comes from Moontrap, and set the snake's number, the reactor's switch,
// the scannable spots, lifts, mini teleporters, elevators, the moving laser, the
// boss music, the trigger by the power cores found and the pick-ups.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionSnake";
using Units = RoomUnits<kRoom>;

// The snake finds its thirteen parts cleared on every entry.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionSnake_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    for (int32_t i = 12; i >= 0; --i) Global(gv_snakeVar)[i] = 0;
    return frame.ret();
}

// Scannable spots: the object they explain, at an angle, and their link.
template <int32_t Number, int32_t Object, int32_t Angle, int32_t Link>
TEMPLATE_UNIT(Scan) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_scanOb) = Object;
    if (Angle >= 0) Var(self, v_scanAngle) = Angle;
    if (Link > 0) Var(self, v_unlockid) = Link;
    return frame.ret();
}

// Codes 6 and 7: platform lifts travelling 144 px.
template <int32_t Number, int32_t Dir, int32_t Link>
TEMPLATE_UNIT(Lift) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    Var(self, v_mo_dist_max) = 144;
    Var(self, v_dir) = Dir;
    Var(self, v_move) = 2;
    if (Link > 0) Var(self, v_unlockid) = Link;
    return frame.ret();
}

// Codes 10 and 11: each draws its own random item, both under loot id 2.
template <int32_t Number>
TEMPLATE_UNIT(RandomItem) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = 2;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

// Codes 25 and 26: elevators from their own place to end_x.
template <int32_t Number, int32_t End>
TEMPLATE_UNIT(Elevator) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_start_x) = Builtin(self, b_x).get();
    Var(self, v_end_x) = End;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionTower)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    Var(self, v_noteText) = "REACTOR ACCESS GRANTED..";
    return frame.ret();
}

UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_spawn) = 2;
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

UNIT(18) {
    FRAME(18);
    frame.line(1);
    if (Global(gv_player_key).get() == CValue(0))
        Var(self, v_trigid) = 297;
    else
        Var(self, v_trigid) = 299;
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
    return frame.ret();
}

UNIT(22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_iBossAudio) = snd::snd_195;
    return frame.ret();
}

UNIT(24) {
    FRAME(24);
    frame.line(1);
    Var(self, v_onOff) = 1;
    Var(self, v_yMove) = 176;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 4, false, &Scan<4, obj::o_stage_button, 90, 2>);
        GameInstanceCode(kRoom, 5, false, &Scan<5, obj::o_enemy_drone, -1, 0>);
        GameInstanceCode(kRoom, 9, false, &Scan<9, obj::o_stage_jumpmove, 0, 3>);
        GameInstanceCode(kRoom, 6, false, &Lift<6, -1, 0>);
        GameInstanceCode(kRoom, 7, false, &Lift<7, 1, 1>);
        GameInstanceCode(kRoom, 10, false, &RandomItem<10>);
        GameInstanceCode(kRoom, 11, false, &RandomItem<11>);
        GameInstanceCode(kRoom, 25, false, &Elevator<25, -200>);
        GameInstanceCode(kRoom, 26, false, &Elevator<26, 1000>);
        Units::RegisterCodes({{0, &Code0}, {15, &Code15}, {16, &Code16}, {18, &Code18}, {21, &Code21}, {22, &Code22},
                              {24, &Code24}});
    }
};
const Registration g_registration;

}  // namespace
