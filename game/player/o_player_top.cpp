// o_player_top: the player's upper body. scr_player_body poses and places it every end step;
// its Draw adds the jetpack flame, the karma overlay, the climbing overlay, the hit flash
// and the helmet around the pose, and removes it once the player is gone.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Draws the upper body as a stack of layers that share its position and scale. Create zeroes the
// flash values and the overlay clock topImg; afterwards scr_player_body writes hit and spawn, and
// Draw advances the clock. Draw leaves early on pause or without a player. Otherwise it draws from
// back to front, so the order of the calls decides what covers what, and KarmaOverlay chooses the
// layer that lies behind the body.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_top_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_topImg) = 0;
    frame.line(5);
    frame.call(fn_scr_stop_init);
}

// One layer over the pose: the sprite at the overlay frame topImg (or the given frame).
void Layer(ScriptFrame& frame, ZMObjectBase* self, int32_t sprite, const CValue& image) {
    // A negative xscale mirrors the layer together with the body. Angle 0, white (16777215, no
    // tint) and alpha 1 are fixed, so a change to the body's own angle, blend or alpha would not
    // reach its layers.
    frame.call(fn_draw_sprite_ext, sprite, image, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(), 0, 16777215, 1);
}

// The karma overlay of the pose and motion: neutral, good (above 3) or bad (below -3).
int32_t KarmaOverlay(const CValue& pose) {
    const CValue karma = Global(gv_player_karma).get();
    // Both bounds are exclusive: karma 3 and -3 still give the neutral set, 4 gives the good one
    // and -4 the bad one.
    const int set = karma > CValue(3) ? 1 : karma < CValue(-3) ? 2 : 0;
    auto pick = [set](int32_t neutral, int32_t good, int32_t bad) { return set == 1 ? good : set == 2 ? bad : neutral; };
    // The two vertical aim poses are tested before any motion, so they keep their own overlay even
    // while the player runs or falls.
    if (pose == CValue(spr::player_look_up)) return pick(spr::karma_overlay_look_up, spr::karma_overlay_look_up_good, spr::karma_overlay_look_up_bad);
    if (pose == CValue(spr::player_look_down)) return pick(spr::karma_overlay_look_down, spr::karma_overlay_look_down_good, spr::karma_overlay_look_down_bad);
    if (Global(gv_player_hspeed).get() == CValue(0)) {
        // y grows downwards, so a positive vspeed is a fall. Rising, or falling at 0.6 or less,
        // counts as still, and a fall with any horizontal speed gets a running or backwards
        // overlay instead.
        if (Global(gv_player_vspeed).get() > CValue(0.6)) return pick(spr::karma_overlay_falling, spr::karma_overlay_falling_good, spr::karma_overlay_falling_bad);
        return pick(spr::karma_overlay_still, spr::karma_overlay_still_good, spr::karma_overlay_still_bad);
    }
    if (Global(gv_leg_dir).get() != Global(gv_look_dir).get()) return pick(spr::karma_overlay_backwards, spr::karma_overlay_backwards_good, spr::karma_overlay_backwards_bad);
    return pick(spr::karma_overlay_running, spr::karma_overlay_running_good, spr::karma_overlay_running_bad);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_top_Draw_0, self, other);
    frame.line(1);
    // This return comes before the existence check, so during a pause the body is neither drawn
    // nor removed.
    if (Global(gv_pause).get() != CValue(0)) return;
    frame.line(3);
    if (!(Global(gv_player_exists).get() > CValue(0))) {
        // instance_destroy does not end the running event; the return keeps a body without a
        // player from being drawn once more.
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(7);
    // The clock is separate from the body's image_index: at 0.1 per draw the layers move on one
    // frame every ten draws. It is not wrapped here, because the draw call itself wraps frame
    // numbers past the last one.
    if (Global(gv_stop).get() == CValue(0) && Global(gv_hardmode).get() + Global(gv_pause).get() == CValue(0))
        Var(self, v_topImg) += 0.1;
    Builtin(self, b_image_speed) = 1;
    frame.line(10);
    // With spawn at 1, scr_fx_hit stands in for the whole stack of layers; scr_stop_handling at
    // the end still runs.
    if (Var(self, v_spawn).get() == CValue(1)) {
        frame.call(fn_scr_fx_hit);
    } else {
        frame.line(13);
        const CValue pose = Builtin(self, b_sprite_index).get();
        const bool climbing = pose == CValue(spr::player_climbing);
        int poseClass = 0;
        const CValue image = Var(self, v_topImg).get();
        frame.line(15);
        if (Global(gv_jetpack).get() > CValue(0) && Global(gv_jetpack_time).get() > CValue(0)) {
            Layer(frame, self, spr::spr_557, image);
            if (frame.call(fn_instance_exists, obj::o_player).truth()) {
                CValue boost;
                // The loop breaks after its first instance, so a single player object decides the
                // boost.
                for (ZMObjectBase* player : frame.with(obj::o_player)) {
                    boost = Var(player, v_jetpackBoost).get();
                    break;
                }
                // The boost sprite is drawn over the flame, not in place of it.
                if (boost > CValue(0)) Layer(frame, self, spr::spr_1245, image);
            }
        }
        frame.line(22);
        if (!climbing) {
            if (pose == CValue(spr::player_look_up)) poseClass = 1;
            if (pose == CValue(spr::player_look_down)) poseClass = 2;
            // Drawn before draw_self, so the body covers the overlay wherever the two overlap.
            Layer(frame, self, KarmaOverlay(pose), image);
        }
        frame.line(60);
        frame.call(fn_draw_self);
        if (climbing) {
            poseClass = 3;
            Layer(frame, self, spr::spr_1493, image);
        }
        frame.line(65);
        frame.call(fn_scr_fx_hit);
        frame.line(67);
        if (Global(gv_invdata)[1].get()[2] > CValue(0) && Global(gv_backView).get() == CValue(0)) {
            // Helmet frame 0 goes with the side poses, 1 with looking up or down, 2 with climbing.
            // backView follows a change of pose one call late, so it can still be 0 when the
            // climbing pose is first drawn, and frame 2 is used then.
            const int helmet = poseClass == 0 ? 0 : poseClass == 3 ? 2 : 1;
            Var(self, v_headArmor) = frame.call(fn_scr_inv_helmet);
            frame.call(fn_draw_sprite_ext, Var(self, v_headArmor).get(), helmet, Builtin(self, b_x).get(),
                       Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(),
                       Builtin(self, b_image_yscale).get(), 0, 16777215, 1);
        }
    }
    frame.line(80);
    frame.call(fn_scr_stop_handling);
}

GameEvent g_create("o_player_top", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_player_top", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
