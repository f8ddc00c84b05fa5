// objRollingStone: a boulder that waits until the view reaches it (or its
// flag is set), then rolls left under gravity; it breaks when it runs into a
// wall, setting off an explosion there, or into the player. A player who falls
// onto it is thrown back up. All of it runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Draw calls Roll until it records a hit in v_hitBlock or v_hitPlayer, then Break in every running
// frame. Roll alone updates these flags, so the first hit is final. Break swaps to the breaking
// sprite, and AnimationEnd removes the boulder when that has played through.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objRollingStone_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_iActivate) = 0;
    Var(self, v_iDirection) = -1;
    Var(self, v_iShake) = 1;
    Var(self, v_iAnimEnd) = 0;
    Var(self, v_hitBlock) = 0;
    Var(self, v_hitPlayer) = 0;
    Var(self, v_iExplosion) = 0;
}

void Roll(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(10);
    // Tested 1 px higher, so that the ground the boulder rests on doesn't count as a wall.
    Var(self, v_hitBlock) = frame.call(fn_place_meeting, x, y - CValue(1), obj::solid_ground).truth() ? 1 : 0;
    Var(self, v_hitPlayer) = frame.call(fn_place_meeting, x, y - CValue(1), obj::o_player).truth() ? 1 : 0;
    frame.line(12);
    Var(self, v_go) = 0;
    if (x < Global(gv_view_xw).get()) Var(self, v_go) = 1;
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && block_unlock_get(unlockid) > CValue(0)) Var(self, v_go) = 1;
    frame.line(15);
    // v_go is worked out anew each frame, but v_iActivate stays set, so the boulder rolls on even
    // if the view moves away again.
    if (Var(self, v_go).get() > CValue(0)) Var(self, v_iActivate) = 1;
    // Set every frame because Draw zeroes hspeed while the game is stopped.
    if (Var(self, v_iActivate).get() > CValue(0)) Builtin(self, b_hspeed) = Var(self, v_iDirection).get();
    // Rolling left gives -1, which plays the animation backwards; a waiting boulder has 0 and
    // stands still.
    Builtin(self, b_image_speed) = Builtin(self, b_hspeed).get();
}

void Break(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(20);
    // The shake is spent only inside the view; outside it v_iShake stays 1 for a later frame.
    if (Global(gv_stop).get() == CValue(0) && Var(self, v_iShake).get() > CValue(0) && x < Global(gv_view_xw).get() &&
        x > Global(gv_view_x).get() && y > Global(gv_view_y).get() && y < Global(gv_view_yh).get()) {
        frame.call(fn_scr_fx_screenshake);
        Var(self, v_iShake) = 0;
    }
    frame.line(25);
    if (Var(self, v_hitPlayer).get() > CValue(0)) {
        // Without a collision mask the fragments no longer touch the player.
        Builtin(self, b_mask_index) = spr::no_collision_mask;
        Builtin(self, b_hspeed) = 0;
    }
    // Roll left the speed at -1; the breaking animation has to run forwards.
    Builtin(self, b_image_speed) = 1;
    frame.line(30);
    // Break runs every frame, so v_iExplosion limits this to one explosion, set 16 px to the left,
    // the side the boulder rolls towards.
    if (Var(self, v_hitBlock).get() > CValue(0) && Var(self, v_iExplosion).get() == CValue(0)) {
        frame.call(fn_instance_create_depth, x - CValue(16), y, 200, obj::o_fx_explosion_dmg);
        Var(self, v_iExplosion) = 1;
    }
    frame.line(35);
    // True just once, as the swap ends the match. Index 0 starts the breaking animation at its
    // first image.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::boulder_rolling)) {
        frame.call(fn_scr_sfx, 69);
        Builtin(self, b_image_index) = 0;
        Builtin(self, b_sprite_index) = spr::boulder_breaking;
        Builtin(self, b_image_index) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objRollingStone_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_move_gravity);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_hspeed) = 0;
    } else {
        if (Var(self, v_hitBlock).get() == CValue(0) && Var(self, v_hitPlayer).get() == CValue(0))
            Roll(frame, self);
        else
            Break(frame, self);
        frame.line(40);
        Var(self, v_push) = 0;
        // A shielded player aiming down gets a strength of 5 instead of 3.
        if (Global(gv_player_shield).get() > CValue(0) && Global(gv_aimDirDown).get() > CValue(0)) Var(self, v_push) = 2;
        frame.call(fn_scr_player_remote_catapult, CValue(3) + Var(self, v_push).get(), 0, 1);
    }
    frame.line(50);
    frame.call(fn_draw_self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objRollingStone_Other_7, self, other);
    frame.line(1);
    // The event also comes at the end of each rolling loop, which must not remove the boulder.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::boulder_breaking)) {
        Var(self, v_iAnimEnd) = 1;
        Builtin(self, b_image_speed) = 0;
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("objRollingStone", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objRollingStone", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_animation_end("objRollingStone", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
