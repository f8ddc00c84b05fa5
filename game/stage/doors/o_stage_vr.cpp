// o_stage_vr: the gate into the virtual world. It hangs 32 px above its place
// and lowers onto it while the player is near (sounds 24 and 25 once per
// move); 10 frames of up without left, right, down or jump at it send the
// player to the virtual room of the gate's room, or, in the BETAVERSE rooms
// without constructor upgrade 2, show the denial. A set flag switches it off.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Moves the gate and counts the hold in Step, while Draw adds one effect as the count runs. Step
// first settles whether the gate is active and, in the BETAVERSE rooms, whether the upgrade is
// there; then it moves the gate by a pixel and tests the hold at the new position, and only a full
// count reaches GateTarget. Step and Draw share the counter init. global.betaverseEntry carries
// the room over to o_stage_vrexit, which can use it as the way back.
constexpr double kRise = 32;
constexpr double kNear = 48;
constexpr double kEffectDepth = -80000;

bool BetaverseRoom(const CValue& room) {
    return room == CValue(rm::rm_stage_ionCity) || room == CValue(rm::rm_stage_ionByCity) ||
           room == CValue(rm::rm_stage_ionIcity);
}

// The virtual room of a gate's room; -1 for none.
int32_t GateTarget(const CValue& room, bool betaverseBuilt) {
    if (room == CValue(rm::rm_stage_lab)) return rm::rm_stage_vr;
    if (room == CValue(rm::rm_stage_tech)) return rm::rm_stage_vrx;
    if (room == CValue(rm::rm_stage_gateway)) return rm::rm_stage_vr2;
    if (BetaverseRoom(room) && betaverseBuilt) return rm::rm_stage_ionVr;
    return -1;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vr_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.2;
    Var(self, v_init) = 0;
    Var(self, v_initEnd) = 10;
    Var(self, v_onlyOnce) = 1;
    Var(self, v_unlockid) = 0;
    // The placed y is saved as the lower end before the gate is raised: placed at 200, it starts
    // at 168 and takes 32 steps to come down.
    Var(self, v_yLow) = Builtin(self, b_y).get();
    Builtin(self, b_y) = Var(self, v_yLow).get() - CValue(kRise);
    Var(self, v_plaso) = 0;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vr_Step_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = (CValue(1) - Global(gv_stop).get()) * CValue(0.2);
    frame.call(fn_scrScanStep);
    frame.line(3);
    const CValue unlockid = Var(self, v_unlockid).get();
    // The flag works the opposite way from o_stage_mdoor: at 1 or more it makes the gate rise and
    // blocks the hold. An unlockid of 0 means no flag, so the gate is active.
    const bool active = unlockid == CValue(0) || door_flag(unlockid) < CValue(1);
    frame.line(4);
    const CValue room = Builtin(self, b_room).get();
    bool betaverseBuilt = false;
    if (BetaverseRoom(room)) {
        Global(gv_betaverseEntry) = room;
        betaverseBuilt = frame.call(fn_scrConstructorGetStatus, 2) > CValue(0);
    }
    frame.line(8);
    const CValue low = Var(self, v_yLow).get();
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(48)) <=
            CValue(kNear) &&
        active) {
        if (y < low) {
            Builtin(self, b_y) = y + CValue(1);
            // plaso tells which sound is due, 0 for lowering and 1 for rising, so a gate that
            // turns back halfway plays the other sound on its first step up.
            if (Var(self, v_plaso).get() == CValue(0)) {
                frame.call(fn_scr_sfx, 24);
                Var(self, v_plaso) = 1;
            }
        } else {
            Builtin(self, b_y) = low;
        }
    } else {
        frame.line(17);
        if (y > low - CValue(kRise)) {
            Builtin(self, b_y) = y - CValue(1);
            if (Var(self, v_plaso).get() == CValue(1)) {
                frame.call(fn_scr_sfx, 25);
                Var(self, v_plaso) = 0;
            }
        } else {
            Builtin(self, b_y) = low - CValue(kRise);
        }
    }
    frame.line(26);
    // The four other inputs must add up to 0, so pressing one of them breaks the hold and the
    // count starts over. y is read again here because the gate may just have moved.
    const bool holding =
        Global(gv_move_left).get() + Global(gv_move_jump).get() + Global(gv_move_right).get() +
                    Global(gv_move_down).get() ==
                CValue(0) &&
        Global(gv_move_up).get() > CValue(0) && active &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player_parent).truth();
    if (!holding) {
        Var(self, v_init) = 0;
        return;
    }
    frame.line(28);
    // Ten steps take init from 0 to 10 and return; the eleventh step of the hold gets past. init
    // then stays at 10, so the part below runs again on each further step until the hold ends.
    if (Var(self, v_init).get() < Var(self, v_initEnd).get()) {
        Var(self, v_init) += 1;
        if (Global(gv_details).get() > CValue(2) && !frame.call(fn_scrInstanceExists, obj::o_fx_error).truth())
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kEffectDepth,
                       obj::o_fx_error);
        return;
    }
    frame.line(33);
    const int32_t target = GateTarget(room, betaverseBuilt);
    // Without the upgrade GateTarget gives -1 in these rooms, so the popup appears and the room
    // stays. In a room GateTarget does not know, neither line acts.
    if (BetaverseRoom(room) && !betaverseBuilt) frame.call(fn_scr_popup, "BETAVERSE ACCESS DENIED", 4235519);
    if (target >= 0) frame.call(fn_scr_goto, target);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vr_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    const CValue init = Var(self, v_init).get();
    // onlyOnce is not set back here, so this effect comes once per gate and, unlike the one in
    // Step, at any global.details.
    if (init > CValue(0) && init < Var(self, v_initEnd).get() && Var(self, v_onlyOnce).get() == CValue(1)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kEffectDepth,
                   obj::o_fx_error);
        Var(self, v_onlyOnce) = 0;
    }
}

GameEvent g_create("o_stage_vr", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_vr", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_vr", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
