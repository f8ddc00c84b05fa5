// rm_stage_ionPurple: the Byron Sim, the biome simulation hall of the purple
// boss between World Gates and Kruger Lab. The room code darkens the room and
// stops the rain; the instance codes give the four exits their rooms (one of
// them unseen), keep the arrivals by the room the player comes from, keep the
// vents' bridge only in normal mode and the boss's trigger only until the boss
// is beaten, and set the one-way steps, the locked teleporters, the links, the
// note, the mirror's left cut and the pick-ups.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionPurple";
using Units = RoomUnits<kRoom>;
// The number of the purple boss, whose defeat the trigger waits for.
constexpr int32_t kPurpleBoss = 14;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionPurple_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 5, 6 and 9: teleporters locked by link 1 and their target points.
template <int32_t Number, int32_t X, int32_t Y>
TEMPLATE_UNIT(Teleporter) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_tarx) = X;
    Var(self, v_tary) = Y;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionBiomes)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionBiomes)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

// The unseen exit to Kruger Lab.
UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionCharger;
    frame.line(2);
    Builtin(self, b_image_alpha) = 0;
    return frame.ret();
}

UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 327);
    return frame.ret();
}

UNIT(17) {
    FRAME(17);
    frame.line(1);
    Var(self, v_trigid) = 328;
    frame.line(2);
    if (Global(gv_stage_boss).get()[kPurpleBoss] > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(18) {
    FRAME(18);
    frame.line(1);
    Var(self, v_lid) = 4;
    Var(self, v_myid) = 50;
    return frame.ret();
}

UNIT(33) {
    FRAME(33);
    frame.line(1);
    Var(self, v_lid) = 3;
    Var(self, v_myid) = 64;
    Var(self, v_myStrength) = 1;
    return frame.ret();
}

UNIT(40) {
    FRAME(40);
    frame.line(1);
    Var(self, v_xCutL) = Builtin(self, b_x).get();
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 5, false, &Teleporter<5, 1200, 150>);
        GameInstanceCode(kRoom, 9, false, &Teleporter<9, 1200, 150>);
        GameInstanceCode(kRoom, 6, false, &Teleporter<6, 460, 220>);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {7, &Code7}, {14, &Code14}, {16, &Code16}, {17, &Code17},
                              {18, &Code18}, {33, &Code33}, {40, &Code40}});
    }
};
const Registration g_registration;

}  // namespace
