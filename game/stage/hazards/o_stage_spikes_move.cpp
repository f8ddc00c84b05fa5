// o_stage_spikes_move: a cutter. A spinning blade with an overlay that hurts
// and throws the player on any contact, stands still during a stop or a camera
// pan, and freezes harmless for a while under a cryo shot.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Builds a cutter whose Step decides the state and whose Draw only shows it. Step chooses between
// live, frozen and halted, and sets the animation speed to match; Look swaps blade and overlay as
// a pair. Both events return at once while v_oov is set, and Alarm0 keeps that flag current. The
// random first frame and first alarm keep several cutters from running in step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spikes_move_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_sprite_index) = spr::cutter;
    Var(self, v_bgSprite) = spr::cutter_overlay;
    Builtin(self, b_image_index) = frame.call(fn_irandom, 5);
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 2, 1, 255, 1, 0.8, 0.4, 0.8, 0);
    frame.line(3);
    Var(self, v_kill) = 0;
    Var(self, v_freeze) = 0;
    // 300 steps, or 250 with gv_hardmode at 1. The value is fixed at creation, so a later change
    // of gv_hardmode doesn't reach a cutter that already exists.
    Var(self, v_freeze_time) = CValue(300) - CValue(50) * Global(gv_hardmode).get();
    Var(self, v_oov) = 0;
    frame.line(4);
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 23, 36);
    frame.call(fn_scrScanInit);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spikes_move_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_oov) = frame.call(fn_scr_outofview);
    // Rearms itself with a fresh random gap; without this the view check would run just once.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 10, 20);
}

// Writes a sprite only when it differs, so Step can call this on every step.
void Look(ZMObjectBase* self, int32_t sprite, int32_t overlay) {
    if (Var(self, v_bgSprite).get() != CValue(overlay)) Var(self, v_bgSprite) = overlay;
    if (Builtin(self, b_sprite_index).get() != CValue(sprite)) Builtin(self, b_sprite_index) = sprite;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spikes_move_Step_0, self, other);
    frame.line(1);
    // Out of view the whole step is skipped, so a frozen cutter keeps its remaining freeze time
    // until it is seen again.
    if (Var(self, v_oov).get() != CValue(0)) return;
    frame.line(2);
    // The freeze count also sits inside this test, so a stop or a camera pan lengthens the freeze
    // by its own duration.
    if (Global(gv_stop).get() == CValue(0) && Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0)) {
        if (Var(self, v_freeze).get() > CValue(0)) {
            Var(self, v_freeze) -= 1;
            Builtin(self, b_image_speed) = 0;
            Look(self, spr::spr_429, spr::spr_431);
        } else {
            frame.line(3);
            frame.call(fn_scr_sfx, 107);
            // There is no overlap test here, unlike in the saw blade, so deciding whether the
            // player is touched is left to this call.
            frame.call(fn_scr_player_remote_catapult, 7, 1, 0);
            Builtin(self, b_image_speed) = 1;
            Look(self, spr::cutter, spr::cutter_overlay);
            frame.line(4);
            // Checked only while live, so a second shot can't extend a running freeze. It comes
            // after the catapult call, so the cutter still acts in the step it is hit and changes
            // its look on the next one.
            if (Global(gv_player_cryo).get() > CValue(0) &&
                frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_bullet_charge)
                    .truth())
                Var(self, v_freeze) = Var(self, v_freeze_time).get();
        }
    } else {
        // Needs no undoing: the live branch sets the speed back to 1 on its next run.
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(5);
    // Also reached during a stop or pan, but not while out of view.
    frame.call(fn_scrScanStep);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spikes_move_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_oov).get() != CValue(0)) return;
    frame.call(fn_draw_self);
    frame.line(2);
    // Drawn after the blade, so it lies on top, and with the same frame and angle, so the two turn
    // together. Its scale is fixed at 1.
    frame.call(fn_draw_sprite_ext, Var(self, v_bgSprite).get(), Builtin(self, b_image_index).get(),
               Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, Builtin(self, b_image_angle).get(), 16777215,
               1);
    frame.line(3);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_spikes_move", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_spikes_move", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_stage_spikes_move", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_spikes_move", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
