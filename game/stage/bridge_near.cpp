// The near test and the swap that both bridge objects share.
#include "game/builtin_names.h"
#include "game/stage/bridge_near.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

// Two player checks must both pass, each measured from the bridge's collision box, then an enemy
// overlap decides. The second check uses the bridge's own y, so it limits the sideways gap: a
// player 100 px below and 30 px aside is near, one 30 px below and 100 px aside is not.
bool bridge_near(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue px = Global(gv_playerx).get();
    if (frame.call(fn_distance_to_point, px, Global(gv_playery).get()) < CValue(128) &&
        frame.call(fn_distance_to_point, px, y) < CValue(64))
        return true;
    return frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth();
}

void bridge_swap(ScriptFrame& frame, ZMObjectBase* self, int32_t object) {
    const CValue made = frame.call(fn_instance_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get(), object);
    // Mirroring counts from the last frame: with 8 frames at index 2.6, 8 - 1 - 2.6 = 4.4 becomes
    // frame 4.
    const CValue mirrored = frame.call(
        fn_floor, Builtin(self, b_image_number).get() - CValue(1) - Builtin(self, b_image_index).get());
    for (ZMObjectBase* other : frame.with(made)) {
        Var(other, v_unlockid) = Var(self, v_unlockid).get();
        Builtin(other, b_image_index) = mirrored;
    }
    // Comes last, after the loop has read the old bridge's unlock id.
    frame.call(fn_instance_destroy);
}
