// objOrb: the psi orb. Once the player comes within 64 px it flies to the
// player with growing speed and, on touch, gives 20 psi and two jumps back. A
// respawning orb waits to be touched instead and, after a pickup, dims at its
// home for 240 steps; any orb that leaves the view goes home and respawns.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Runs the orb as a small state machine on iRespawn: 0 is a single-use orb that chases the player,
// 1 is a respawning orb ready to be touched, and anything higher is a countdown. Step takes the
// active path while the orb is in view and iRespawn is below 2; otherwise it resets the orb at the
// position saved by Create. A single-use orb that leaves the view gets 1 there, so from then on it
// stays put and respawns.
constexpr double kRange = 64;
constexpr double kRespawnSteps = 240;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objOrb_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_sIncrease) = 0.1;
    Var(self, v_iLoot) = 0;
    Var(self, v_iRespawn) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    frame.call(fn_scr_stop_init);
    frame.call(fn_scrScanInit);
}

void Home(ZMObjectBase* self) {
    Builtin(self, b_x) = Var(self, v_xx).get();
    Builtin(self, b_y) = Var(self, v_yy).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objOrb_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    // The stop handling above runs before this exit, so it is still called on steps where the orb
    // itself does nothing.
    if (Global(gv_stop).get() + Global(gv_loading).get() != CValue(0) || !(Global(gv_time_room).get() > CValue(1)))
        return;
    frame.line(3);
    if (!frame.call(fn_scr_outofview).truth() && Var(self, v_iRespawn).get() < CValue(2)) {
        Builtin(self, b_image_alpha) = 1;
        const CValue tx = Global(gv_playerx).get();
        const CValue ty = Global(gv_playery).get() - CValue(12);
        // iLoot latches: once the player has been in range, the chase goes on even if the distance
        // grows past 64 again.
        if (frame.call(fn_distance_to_point, tx, ty) < CValue(kRange)) Var(self, v_iLoot) = 1;
        if (Var(self, v_iLoot).get() > CValue(0)) {
            // Speed climbs from 0.1 by 0.1 a step and levels off at about 4 after some 39 steps.
            if (Var(self, v_sIncrease).get() < CValue(4)) Var(self, v_sIncrease) += 0.1;
            if (Var(self, v_iRespawn).get() == CValue(0))
                frame.call(fn_move_towards_point, tx, ty, Var(self, v_sIncrease).get());
            if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player)
                    .truth()) {
                for (ZMObjectBase* player : frame.with(obj::o_player))
                    if (Var(player, v_djump).get() < CValue(2)) Var(player, v_djump) = 2;
                frame.call(fn_scr_psimod, 20);
                frame.call(fn_scr_sfx, snd::snd_113);
                if (Var(self, v_iRespawn).get() > CValue(0)) {
                    Var(self, v_iLoot) = 0;
                    Home(self);
                    Builtin(self, b_image_alpha) = 0.25;
                    // Any value above 1 sends the next step to the waiting path. It counts 240
                    // down to 1 in 239 steps, and the step after that restores full alpha if the
                    // orb is in view.
                    Var(self, v_iRespawn) = kRespawnSteps;
                } else {
                    frame.call(fn_instance_destroy);
                }
            }
        }
        frame.line(4);
        frame.call(fn_scrScanStep);
        return;
    }
    frame.line(5);
    // Movement started by move_towards_point persists between steps, so without clearing it the
    // orb would drift away from home.
    Builtin(self, b_hspeed) = 0;
    Builtin(self, b_vspeed) = 0;
    Var(self, v_iLoot) = 0;
    Home(self);
    if (Var(self, v_iRespawn).get() > CValue(1)) Var(self, v_iRespawn) -= 1;
    else Var(self, v_iRespawn) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objOrb_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objOrb", EVENT_CREATE, 0, &Create);
GameEvent g_step("objOrb", EVENT_STEP, 0, &Step);
GameEvent g_draw("objOrb", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
