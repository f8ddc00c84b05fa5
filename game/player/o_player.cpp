// o_player: the player character's object. Create sets the character up, Step publishes
// its position, keeps the camera flags and runs gravity, End Step runs the per-step logic
// or holds the character frozen, Draw draws it, its stage hints and cable task and keeps the
// dash trail; alarm 1 checks teleport readiness, alarm 5 the planet gear, and the heat of a
// hot planet burns.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"
#include "game/player/o_player_hints.h"
#include "game/player/player_common.h"

namespace {

// The player's own marker that it raised the global lift flag. Step clears the global only while
// this is set, so a lift raised elsewhere is not dropped just because the player stands outside a
// lift zone.
GameVariable v_camLiftOwn("camLift");

constexpr double kWarningColour = 4235519;

// Tests the overlap as if the player stood at its position plus (dx, dy), without moving it. With
// no offset it asks about the present place; with (0, 1) it asks what lies one pixel below.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, int32_t object, const CValue& dx = 0, const CValue& dy = 0) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, object).truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_player_init);
    frame.call(fn_scr_editor_init);
    frame.line(3);
    Global(gv_edit) = 0;
    Global(gv_glitch) = 60;
    frame.line(5);
    // Edit was just zeroed above, so this override has to come after it. In this room Step
    // recomputes the flag on every step, so the 1 set here holds only until then.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr)) {
        Global(gv_firemode) = 0;
        Global(gv_edit) = 1;
    }
    frame.line(9);
    Global(gv_aimDir) = 990;
    Global(gv_playIntro) = 0;
    frame.line(11);
    // The instance check keeps a second light from being made when one already exists.
    if (Global(gv_fx_shadows).get() == CValue(1) && !frame.call(fn_scrInstanceExists, obj::obj_light_player).truth())
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0, obj::obj_light_player);
    frame.line(14);
    // A starting value meant to differ from the stage number, so that the first Draw sees a
    // change, logs it and stores the real value.
    Var(self, v_setPrev) = -1;
    Var(self, v_camLow) = 0;
    Var(self, v_camLiftOwn) = 0;
    Var(self, v_lerpForce) = 0;
    Var(self, v_iSink) = 0;
    Var(self, v_waitForHint) = 120;
    Var(self, v_wiredSpecial) = 0;
    // The gear is looked up here and kept in variables; Step and alarm 5 test these copies rather
    // than asking the inventory again.
    Var(self, v_haveHeatAbsorber) = frame.call(fn_scrInvArtifactsGet, 1);
    Var(self, v_haveColdAbsorber) = frame.call(fn_scrInvArtifactsGet, 4);
    Var(self, v_haveSpaceSuit) = frame.call(fn_scrInvArtifactsGet, 6);
    Var(self, v_haveMoonboots) = frame.call(fn_scrInvArtifactsGet, 10);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    Var(self, v_txtHeatWarning) = frame.call(fn_scr_text, 401);
    Var(self, v_txtColdWarning) = frame.call(fn_scr_text, 402);
    Var(self, v_txtSpaceWarning) = frame.call(fn_scr_text, 406);
    Var(self, v_txtMoonWarning) = frame.call(fn_scr_text, 407);
    Var(self, v_dwAlpha) = 0;
    Var(self, v_dwTime) = 300;
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Destroy_0, self, other);
    frame.line(1);
    player_common::DestroyLights(frame, self);
}

// Alarm 1: item selection, puzzle lock, teleport readiness, water-block decay.
void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Alarm_1, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    player_common::SelectNearestItem(frame, self);
    frame.line(3);
    // The lock holds only while the player overlaps a puzzle object. Once the overlap ends, the
    // next run of this alarm releases it.
    if (Global(gv_stage_puzzle_lock).get() == CValue(1) && !Meets(frame, self, obj::o_stage_puzzle)) {
        frame.call(fn_scr_debug_message, "PUZZLE LOCK RESET!");
        Global(gv_stage_puzzle_lock) = 0;
    }
    frame.line(7);
    // The checks run only while no danger is flagged, and this event raises the flag but does not
    // clear it. Inside, every check runs even after an earlier one has hit, and each overwrites
    // the reason, so the last hit wins: a player in the air near an enemy is told about ground
    // contact.
    if (Global(gv_inDanger).get() == CValue(0)) {
        frame.line(8);
        if (frame.call(fn_scrInstanceExists, obj::enemy_parent).truth()) {
            const CValue enemy = frame.call(fn_instance_nearest, x, y, obj::enemy_parent);
            if (frame.call(fn_instance_exists, enemy).truth() &&
                frame.call(fn_distance_to_object, enemy) < CValue(96)) {
                // The enemy's place is copied out of the loop so that the view test can use it
                // afterwards.
                CValue ex, ey;
                for (ZMObjectBase* e : frame.with(enemy)) {
                    ex = Builtin(e, b_x).get();
                    ey = Builtin(e, b_y).get();
                }
                // The enemy counts only when it is more than 32 pixels inside each edge of the
                // view. With a view from x 100 to 420, it must stand between 132 and 388.
                if (ex > Global(gv_view_x).get() + CValue(32) && ex < Global(gv_view_xw).get() - CValue(32) &&
                    ey > Global(gv_view_y).get() + CValue(32) && ey < Global(gv_view_yh).get() - CValue(32)) {
                    Global(gv_inDanger) = 1;
                    Global(gv_inDangerReason) = "Teleporter Deactivated - Enemy in Attack Range";
                }
            }
        }
        frame.line(18);
        if (Var(self, v_ground).get() == CValue(0)) {
            Global(gv_inDanger) = 1;
            Global(gv_inDangerReason) = "Teleporter Deactivated - Ground contact required";
        }
        frame.line(22);
        if (Var(self, v_inwater).get() > CValue(0)) {
            Global(gv_inDanger) = 1;
            Global(gv_inDangerReason) = "Teleporter Deactivated - Under Water";
        }
        frame.line(26);
        // Outside the stages the planet is not one of the seven: no teleporter to test.
        const CValue planet = Var(self, v_planetId).get();
        const CValue teleport = Global(gv_player_teleport).get();
        // The order matters: the value must be known to be an array before its length is asked,
        // and the planet must be below that length before it is used as an index. Planet 7
        // therefore needs an array of at least eight entries. An entry of 0 means offline.
        if (planet >= CValue(1) && planet <= CValue(7) && frame.call(fn_is_array, teleport).truth() &&
            planet < frame.call(fn_array_length, teleport) && teleport[planet.toInt()] == CValue(0)) {
            Global(gv_inDanger) = 1;
            Global(gv_inDangerReason) =
                frame.call(fn_string, frame.call(fn_scrGetPlanetName, planet)) + CValue(" Teleporter Offline");
        }
    }
    frame.line(33);
    // Falls by 0.2 per run, which is about 0.4 a second, and can end a little below zero: 0.5 goes
    // to 0.3, 0.1 and then -0.1, where it stops.
    if (Var(self, v_waterBlock).get() > CValue(0)) Var(self, v_waterBlock) -= 0.2;
    frame.line(35);
    if (Global(gv_stop).get() > CValue(0) && Global(gv_stoptime).get() == CValue(0)) Builtin(self, b_image_speed) = 0;
    frame.line(37);
    // An alarm fires once, so it sets itself again for half a second later; at 60 steps a second
    // that is 30 steps. Without this line the checks above would stop.
    Builtin(self, b_alarm, 1) = Builtin(self, b_room_speed).get() * CValue(0.5);
}

void Alarm2(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Alarm_2, self, other);
    frame.line(1);
    // Does nothing but set itself again, two seconds ahead.
    Builtin(self, b_alarm, 2) = Builtin(self, b_room_speed).get() * CValue(2);
}

// Announces a missing piece of gear once: the text is emptied after its popup.
void Warn(ScriptFrame& frame, ZMObjectBase* self, double planet, const GameVariable& have, const GameVariable& text) {
    if (Var(self, v_planetId).get() == CValue(planet) && Var(self, have).get() == CValue(0) &&
        Var(self, text).get() != CValue("")) {
        // The popup has to come before the text is emptied, since it reads the same variable.
        frame.call(fn_scr_popup, Var(self, text).get(), kWarningColour);
        Var(self, text) = "";
    }
}

// Alarm 5: the cold, space suit and gravity boots warnings.
void Alarm5(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Alarm_5, self, other);
    frame.line(1);
    // Waiting until loading and stop are both 0 and the room has run a little keeps the one-time
    // texts from being spent while the game is held.
    if (Global(gv_loading).get() + Global(gv_stop).get() == CValue(0) && Global(gv_time_room).get() > CValue(2)) {
        frame.line(2);
        Warn(frame, self, 5, v_haveColdAbsorber, v_txtColdWarning);
        frame.line(6);
        // Planet 6 asks for two pieces of gear. Each has its own text, so a player lacking both
        // gets both popups in the same run.
        Warn(frame, self, 6, v_haveSpaceSuit, v_txtSpaceWarning);
        frame.line(10);
        Warn(frame, self, 6, v_haveMoonboots, v_txtMoonWarning);
    }
    frame.line(14);
    Builtin(self, b_alarm, 5) = Builtin(self, b_room_speed).get() * CValue(5);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Step_0, self, other);
    frame.line(1);
    // Other code reads the position from these globals as whole numbers; the instance keeps its
    // own fractions.
    Global(gv_playerx) = frame.call(fn_round, Builtin(self, b_x).get());
    Global(gv_playery) = frame.call(fn_round, Builtin(self, b_y).get());
    frame.line(3);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr))
        Global(gv_edit) = Global(gv_firemode).get() == CValue(0) && Global(gv_inventory).get() == CValue(0) ? 1 : 0;
    frame.line(6);
    // Lowers the camera only during a shielded fall (a positive vspeed is downward) through a
    // lower zone. The release hangs on the outer condition, not on the zone: a player who falls
    // out of the zone keeps the lowered camera until the fall, or the shield, ends.
    if (Global(gv_player_shield).get() > CValue(0) && Builtin(self, b_vspeed).get() > CValue(0) &&
        Var(self, v_ground).get() == CValue(0)) {
        if (Meets(frame, self, obj::camera_lower_zone)) {
            Global(gv_camLower) = 1;
            Var(self, v_camLow) = 1;
        }
    } else if (Var(self, v_camLow).get() > CValue(0)) {
        Global(gv_camLower) = 0;
        Var(self, v_camLow) = 0;
    }
    frame.line(15);
    // Unlike the lowering above, this follows the zone itself: leaving it clears the flag on the
    // next step, and only if the player had set it.
    if (Meets(frame, self, obj::camera_lift_zone)) {
        Global(gv_camLift) = 1;
        Var(self, v_camLiftOwn) = 1;
    } else if (Var(self, v_camLiftOwn).get() > CValue(0)) {
        Global(gv_camLift) = 0;
        Var(self, v_camLiftOwn) = 0;
    }
    frame.line(22);
    // Gravity stops with the pause and the freeze, as the End Step logic does, but also while
    // preset is 1, which End Step does not test.
    if (Global(gv_pause).get() != CValue(1) && !player_common::Frozen() && Var(self, v_preset).get() != CValue(1))
        frame.call(fn_scr_player_gravity);
    frame.line(24);
    // The burn value doubles as the repeat guard: the popup shows only when it is 0, and setting
    // it to 10 blocks the next one until it is back at 0. The text is not emptied here, so the
    // warning can return, unlike those of alarm 5.
    if (Var(self, v_planetId).get() == CValue(3) && Var(self, v_haveHeatAbsorber).get() == CValue(0) &&
        Global(gv_player_burn).get() == CValue(0)) {
        frame.call(fn_scr_popup, Var(self, v_txtHeatWarning).get(), kWarningColour);
        Global(gv_player_burn) = 10;
    }
    frame.line(28);
    // While the boss ship exists, a player standing on this block is carried half a pixel to the
    // right each step. The offset of one pixel down finds the block underfoot without needing an
    // overlap.
    if (Global(gv_stop).get() == CValue(0) && Builtin(self, b_room).get() == CValue(rm::rm_stage_ionRoad) &&
        frame.call(fn_instance_exists, obj::objBossShip).truth() && Meets(frame, self, obj::o_block_64164, 0, 1))
        Builtin(self, b_x) += 0.5;
}

void EndStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Step_2, self, other);
    frame.line(1);
    const bool frozen = player_common::Frozen();
    frame.line(2);
    // The normal logic runs only when the game is not paused, the two stage camera values add up
    // to 0 and nothing is frozen; otherwise Hold takes the step instead.
    if (Global(gv_pause).get() != CValue(1) &&
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0) && !frozen) {
        frame.line(3);
        frame.call(fn_scr_player_step);
        frame.line(4);
        // Comes after the player step, so Record works on the state that step left behind. It is
        // skipped on a step where Resume returns true.
        if (!player_common::Resume(self)) player_common::Record(self);
    } else {
        frame.line(17);
        player_common::Hold(self);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Draw_0, self, other);
    frame.line(1);
    // Only the character and the editor depend on the pause; the hints, dash trail and cable task
    // below are handled either way.
    if (Global(gv_pause).get() != CValue(0)) {
        player_common::HideSpot(frame, self);
    } else {
        frame.line(6);
        frame.call(fn_scr_player_draw);
        if (Global(gv_inventory).get() == CValue(0)) frame.call(fn_scr_editor);
    }
    frame.line(9);
    PlayerDraw_Hints(frame, self);
    frame.line(10);
    if (Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() > CValue(0)) {
        const CValue scale = Builtin(self, b_image_xscale).get();
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // A new trail is made only when none exists. Since myDash is zeroed when a dash ends, a
        // trail left over from the last dash is not dragged along by the next one, and the new
        // trail waits until the old one is gone.
        if (frame.call(fn_instance_exists, obj::objPlayerDash).truth()) {
            if (Var(self, v_myDash).get() != CValue(0)) {
                for (ZMObjectBase* trail : frame.with(Var(self, v_myDash).get())) {
                    Builtin(trail, b_image_xscale) = scale;
                    Builtin(trail, b_x) = x;
                    Builtin(trail, b_y) = y;
                }
            }
        } else {
            Var(self, v_myDash) = frame.call(fn_scr_create_depth, x, y, 534, obj::objPlayerDash);
            // The trail was created at this position, but its facing must be copied now so that it
            // is right from its first frame.
            for (ZMObjectBase* trail : frame.with(Var(self, v_myDash).get())) {
                Builtin(trail, b_image_xscale) = scale;
                Builtin(trail, b_x) = x;
                Builtin(trail, b_y) = y;
            }
        }
    } else {
        frame.line(27);
        // Dropping the reference first stops the trail from following the player. Each trail still
        // at dashEnd 0 is then told to end; the test leaves other values alone, as this branch
        // runs on every draw without a dash.
        Var(self, v_myDash) = 0;
        for (ZMObjectBase* trail : frame.with(obj::objPlayerDash))
            if (Var(trail, v_dashEnd).get() == CValue(0)) Var(trail, v_dashEnd) = 1;
    }
    frame.line(31);
    // The stored value is updated whether or not the log is on, so one change gives at most one
    // message and switching the log on later does not report old changes.
    if (Var(self, v_setPrev).get() != Global(gv_stage_prev).get()) {
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("******STAGE PREV CHANGED from: ") +
                                                 frame.call(fn_string, Var(self, v_setPrev).get()) + CValue(" to: ") +
                                                 frame.call(fn_string, Global(gv_stage_prev).get()));
        Var(self, v_setPrev) = Global(gv_stage_prev).get();
    }
    frame.line(36);
    PlayerDraw_CableTask(frame, self);
}

// Global left press: in the debug modes the player jumps to the mouse.
void GlobalLeftPress(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_Mouse_53, self, other);
    frame.line(1);
    player_common::MouseJump(self);
}

GameEvent g_create("o_player", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_player", EVENT_DESTROY, 0, &Destroy);
GameEvent g_alarm1("o_player", EVENT_ALARM, 1, &Alarm1);
GameEvent g_alarm2("o_player", EVENT_ALARM, 2, &Alarm2);
GameEvent g_alarm5("o_player", EVENT_ALARM, 5, &Alarm5);
// The engine runs Step before End Step and draws after both, so gravity is applied before the
// player step, and Draw shows the result of the two.
GameEvent g_step("o_player", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end_step("o_player", EVENT_STEP, EVENT_STEP_END, &EndStep);
GameEvent g_draw("o_player", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_mouse("o_player", EVENT_MOUSE, 53, &GlobalLeftPress);

}  // namespace
