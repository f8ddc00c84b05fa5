// rm_stage_roboss: the Road Hunter, the car chase on the road where the
// rotating boss waits. The room code sets rain and thunder; the instance codes
// keep one arrival by the room the player came from, keep two enemies for the
// harder modes, let two lights ride on the car, number the terminal and the
// loot, roll two containers, make the three-plate puzzle, keep the camera off
// the boss's unlocks once the boss is beaten, and link the exits back to the
// City Road and on to the Flooded Lab.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_roboss";
using Units = RoomUnits<kRoom>;
// The boss of this road.
constexpr int32_t kRoadBoss = 2;

// Rain with thunder.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_roboss_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 128;
    frame.line(2);
    Global(gv_snow) = 0;
    frame.line(3);
    Global(gv_thunder) = 1;
    return frame.ret();
}

// A plate of the three-plate puzzle, its settings in the order its unit gives.
template <int32_t Number, int32_t Id>
RValue Plate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    if constexpr (Number == 17) {
        Var(self, v_elements) = 3;
        Var(self, v_myid) = Id;
        Var(self, v_unlockid) = 3;
    } else {
        Var(self, v_myid) = Id;
        Var(self, v_unlockid) = 3;
        Var(self, v_elements) = 3;
    }
    return frame.ret();
}

// Once unlock 1 of the stage is stored or the boss is beaten, the camera no longer
// pans to the instance when its unlock fires.
void NoCamAfterTheBoss(ScriptFrame& frame) {
    ZMObjectBase* self = frame.self();
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const CValue unlocks = Global(gv_stage_unlock).get()[stage];
    if (CValue(unlocks)[Var(self, v_unlockid).get().toInt()] == CValue(1)) {
        Var(self, v_noCam) = 1;
        return;
    }
    if (Global(gv_stage_boss).get()[kRoadBoss] > CValue(0)) Var(self, v_noCam) = 1;
}

// The arrival from the City Road and every other way in.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_lab});
    return frame.ret();
}

// The arrival from the Flooded Lab.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_lab});
    return frame.ret();
}

// The light riding on the car, half faded in.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0.7;
    frame.line(2);
    Var(self, v_car) = 1;
    return frame.ret();
}

// The hidden ladder that the boss's defeat lowers.
UNIT(20) {
    FRAME(20);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_spawn) = 2;
    Var(self, v_hide) = 1;
    frame.line(4);
    NoCamAfterTheBoss(frame);
    return frame.ret();
}

UNIT(22) {
    FRAME(22);
    frame.line(1);
    StageCode_LootRoll(frame, 1, 1, 2, 0);
    return frame.ret();
}

UNIT(23) {
    FRAME(23);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_road;
    return frame.ret();
}

UNIT(25) {
    FRAME(25);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    frame.line(2);
    NoCamAfterTheBoss(frame);
    return frame.ret();
}

UNIT(30) {
    FRAME(30);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_road;
    return frame.ret();
}

UNIT(31) {
    FRAME(31);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lab;
    return frame.ret();
}

UNIT(32) {
    FRAME(32);
    frame.line(1);
    StageCode_LootRoll(frame, 4, 1, 2, 1);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // Arrivals, exits, the boss's ladder and laser, the light and the loot rolls.
        Units::RegisterCodes({{1, &Code1}, {8, &Code8}, {19, &Code19}, {20, &Code20}, {22, &Code22}, {23, &Code23},
                              {25, &Code25}, {30, &Code30}, {31, &Code31}, {32, &Code32}});
        GameInstanceCode(kRoom, 16, false, &Plate<16, 2>);
        GameInstanceCode(kRoom, 17, false, &Plate<17, 3>);
        GameInstanceCode(kRoom, 18, false, &Plate<18, 1>);
    }
};
const Registration g_registration;

}  // namespace
