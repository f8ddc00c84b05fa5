// The hint and glow of the equipment pickups.
#include "game/builtin_names.h"
#include "game/inventory/equipment_pickup.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Both functions animate from the item's `imi`, but only Equipment_DrawHint advances it. The glow
// therefore stands still unless the hint function is also called, and calling that twice per frame
// doubles the speed.
constexpr double kHintRange = 64;

}  // namespace

void Equipment_DrawHint(ScriptFrame& frame, ZMObjectBase* self) {
    // Advanced before the range test, so the glow keeps moving while the player is far away.
    Var(self, v_imi) += 0.1;
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kHintRange))
        frame.call(fn_draw_sprite, spr::equipment_pickup_hint, frame.call(fn_round, Var(self, v_imi).get()), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get() - CValue(16));
}

void Equipment_DrawGlow(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue frameIndex = frame.call(fn_round, Var(self, v_imi).get());
    frame.call(fn_draw_sprite_ext, spr::equipment_glow_white, frameIndex, x, y, 1, 1, 0, Equipment_kWhite,
               frame.call(fn_random_range, 0.5, 0.7));
    // The cyan sprite trails the white by one picture: at `imi` 3.4 white shows 3 and cyan 2.
    frame.call(fn_draw_sprite_ext, spr::equipment_glow_cyan, frameIndex - CValue(1), x, y, 1, 1, 0, Equipment_kCyan,
               frame.call(fn_random_range, 0.5, 0.7));
}
