// o_stage_gas: a vent that puffs gas in the rhythm of its animation, with a
// swelling white light and a sound at each puff. Off the first planet, or at
// a raised difficulty, the gas poisons a player touching it, even while the
// game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Frames 0 to 8 of the cycle are the puff.
constexpr int kPuffFrames = 9;

// Decides once, at creation, whether this vent is toxic; a later change of difficulty does not
// reach it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_gas_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_obstacle_init);
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, 16777215);
    frame.line(3);
    // Light strength, moved between about 0 and 1 by Draw.
    Var(self, v_incLight) = 0;
    // Sound latch: 1 means the next puff may play its sound.
    Var(self, v_donc) = 1;
    frame.line(4);
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    frame.line(5);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    frame.line(6);
    frame.call(fn_scrScanInit);
    frame.line(7);
    Var(self, v_iToxic) = 0;
    // Needs v_planetId from above. Planet 1 at difficulty 0 gives 0; planet 2, or planet 1 at
    // difficulty 1, gives 1.
    if (Global(gv_hardmode).get() > CValue(0) || Var(self, v_planetId).get() > CValue(1)) Var(self, v_iToxic) = 1;
}

// The vent has no Step handler, so light, sound and poison all advance once per draw.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_gas_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_obstacle_step);
    frame.line(2);
    if (Builtin(self, b_image_index).get() < CValue(kPuffFrames)) {
        // Twenty draws take the light from 0 to full; a shorter puff turns it around before that.
        if (Var(self, v_incLight).get() < CValue(1)) Var(self, v_incLight) += 0.05;
        // The puff lasts several draws, and the latch limits it to one sound. It is set again once
        // the animation has passed the puff frames.
        if (Var(self, v_donc).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 86);
            Var(self, v_donc) = 0;
        }
    } else {
        if (Var(self, v_incLight).get() > CValue(0)) Var(self, v_incLight) -= 0.05;
        Var(self, v_donc) = 1;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    // Skipped once the light has faded out, so the light is not updated between puffs.
    if (Var(self, v_incLight).get() > CValue(0))
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1, Var(self, v_incLight).get());
    frame.line(4);
    // Drawn before the vent itself, so it lies underneath, with the same frame and transform to
    // stay aligned.
    frame.call(fn_draw_sprite_ext, spr::spr_461, Builtin(self, b_image_index).get(), x, y,
               Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), 16777215, 1);
    frame.line(5);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(8);
    if (Var(self, v_iToxic).get() > CValue(0)) {
        // Swaps just this one sprite, so a vent given another keeps it. The swap follows draw_self
        // and therefore shows from the next draw on.
        if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_462)) Builtin(self, b_sprite_index) = spr::spr_1244;
        // Applied again on each draw while the player touches the gas.
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) frame.call(fn_scrDot, 0.1, 0);
    }
}

GameEvent g_create("o_stage_gas", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_gas", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
