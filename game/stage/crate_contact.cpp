// The contact tests of the crates: icicles and, for the touch mine, the player.
#include "game/builtin_names.h"
#include "game/stage/crate_contact.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

// Both crate tests ask whether the crate's mask, shifted by dx and dy, would overlap the object.
// They only raise flags on the crate and leave its removal to other code; neither test clears a
// flag again.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, double dx, double dy, int32_t object) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + CValue(dx), Builtin(self, b_y).get() + CValue(dy),
                      object)
        .truth();
}

}  // namespace

void crate_icicle_test(ScriptFrame& frame, ZMObjectBase* self) {
    // The cheaper existence check spares the overlap test in rooms without icicles.
    if (frame.call(fn_instance_exists, obj::o_block_zapfen).truth() && Meets(frame, self, 0, 0, obj::o_block_zapfen))
        Var(self, v_iDestroy) = 1;
}

void crate_touch_test(ScriptFrame& frame, ZMObjectBase* self) {
    // A player standing flush against the crate does not overlap it, hence the shifts.
    if (Meets(frame, self, -1, 0, obj::o_player) || Meets(frame, self, 1, 0, obj::o_player) ||
        Meets(frame, self, 0, -1, obj::o_player) || Meets(frame, self, 0, 1, obj::o_player)) {
        Var(self, v_iDestroy) = 1;
        Var(self, v_explosion) = 1;
    }
}
