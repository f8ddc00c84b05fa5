// rm_stage_descent: The Descent between Carbon Dunes above and Steam Ravine below.
// The room code clears darkness, rain and snow; the instance codes keep one arrival
// and the lava by whether the player comes from Steam Ravine, give the exits their
// rooms, number the terminals, aim the teleporters, set the movers, the one-way and
// breakable blocks, the loop and its anchors, the laser curtain, the hard-mode
// enemies, the loot, the notes, the trader's hands, the reflection and the pillar.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_descent";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_descent_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Codes 11, 12, 13, 18 and 20: blocks going to and fro, `Bottom` marking those that set it.
template <int32_t Number, int32_t Dir, int32_t Distance, bool Bottom, int32_t Move>
RValue Mover(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_dir) = Dir;
    Var(self, v_mo_dist_max) = Distance;
    if (Bottom) Var(self, v_bottom) = 1;
    Var(self, v_move) = Move;
    return frame.ret();
}

// Code 0: the arrival from anywhere but Steam Ravine.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_fall});
    return frame.ret();
}

// The lava, drained once flag 1 is set; gone when the player comes from Steam Ravine,
// with its values set all the same.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_unlockup) = 184;
    frame.line(2);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_fall});
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_lvlup) = 1;
    Var(self, v_tid) = 2;
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_ienemy) = obj::obj_550;
    return frame.ret();
}

UNIT(37) {
    FRAME(37);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_fall});
    return frame.ret();
}

UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 92);
    return frame.ret();
}

UNIT(43) {
    FRAME(43);
    frame.line(1);
    Var(self, v_hands) = 1;
    Var(self, v_handSprite) = spr::spr_378;
    return frame.ret();
}

UNIT(44) {
    FRAME(44);
    frame.line(1);
    Var(self, v_lid) = 5;
    Var(self, v_myid) = 74;
    Var(self, v_myStrength) = 3;
    return frame.ret();
}

UNIT(45) {
    FRAME(45);
    frame.line(1);
    Var(self, v_xCutR) = 1360;
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

UNIT(47) {
    FRAME(47);
    frame.line(1);
    Var(self, v_character) = 0;
    Var(self, v_noteText) = frame.call(fn_scr_text, 439);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 11, false, &Mover<11, -1, 80, false, 2>);
        GameInstanceCode(kRoom, 12, false, &Mover<12, 1, 72, true, 1>);
        GameInstanceCode(kRoom, 13, false, &Mover<13, -1, 72, true, 1>);
        GameInstanceCode(kRoom, 18, false, &Mover<18, 1, 104, false, 1>);
        GameInstanceCode(kRoom, 20, false, &Mover<20, -1, 64, true, 1>);
        GameInstanceCode(kRoom, 40, false, &Units::RandomLootOnOneLine<40, 4>);
        GameInstanceCode(kRoom, 46, false, &Units::RandomLootOnOneLine<46, 6>);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {4, &Code4}, {5, &Code5}, {37, &Code37}, {42, &Code42},
                              {43, &Code43}, {44, &Code44}, {45, &Code45}, {47, &Code47}});
    }
};
const Registration g_registration;

}  // namespace
