// o_laserbarrier_o48: the switched-off emitter of the 48 family; it closes the
// beam again once its unlock flag is set or its player has gone through to
// the right. It runs on during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

namespace {

// Draw both shows the emitter and decides whether the beam returns, so the tests run once per draw
// and there is no alarm to arm. Create supplies neutral values that the maker may overwrite
// afterwards: with id 0 and pass 0 the emitter stays off. On a return, Draw makes the beam, passes
// its settings on and destroys this instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_o48_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.15;
    Var(self, v_playerpass) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_lockid) = 0;
}

// Each switching-off sprite plays through once and is then replaced by its resting sprite, which
// matches none of the tests, so later animation ends change nothing.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_o48_Other_7, self, other);
    frame.line(1);
    if (Builtin(self, b_sprite_index).get() == CValue(spr::laser_barrier_switching_off)) Builtin(self, b_sprite_index) = spr::laser_barrier_off;
    frame.line(2);
    if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_446)) Builtin(self, b_sprite_index) = spr::spr_441;
    frame.line(3);
    if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_447)) Builtin(self, b_sprite_index) = spr::spr_442;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserbarrier_o48_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    bool on = false;
    frame.line(3);
    const CValue unlockid = Var(self, v_unlockid).get();
    // A set flag closes the beam here, whereas in o_laserbarrier48 a set flag opens it.
    if (unlockid != CValue(0) && block_unlock_get(unlockid) > CValue(0)) on = true;
    frame.line(4);
    // With the emitter at x 300 the player must be right of 316, at whatever height. The beam
    // opens only for a player left of 300, so between 300 and 316 neither state gives way to the
    // other.
    if (Var(self, v_playerpass).get() > CValue(0) && laser_barrier_player_x() > Builtin(self, b_x).get() + CValue(16))
        on = true;
    frame.line(5);
    if (on) {
        // Passing v_playerpass on lets the new beam open again for a player on its left.
        laser_barrier_hand_over(frame, self, obj::o_laserbarrier48, kLaserBarrierOnDepth,
                                {&v_playerpass, &v_unlockid, &v_lockid});
        frame.call(fn_instance_destroy);
    }
    frame.line(6);
    if (laser_barrier_labelled())
        laser_barrier_label(frame, frame.call(fn_string, unlockid), Builtin(self, b_x).get(), Builtin(self, b_y).get());
}

GameEvent g_create("o_laserbarrier_o48", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_laserbarrier_o48", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_laserbarrier_o48", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
