// The background decoration tiles' set-up and overlay.
#include "game/builtin_names.h"
#include "game/fx/deko_tile.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace deko_tile {
namespace {

// Still picks a random frame and overlay number once, and Overlay reads that number at each draw,
// so Still has to run first.
constexpr double kOverlayNumbers = 30;
constexpr double kOverlays = 10;
constexpr double kWhite = 16777215;

}  // namespace

void Still(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 0;
    // The random pick includes its upper bound, hence the minus 1: a sprite of 4 frames gives 0 to
    // 3.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Var(self, v_move) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_deko) = frame.call(fn_irandom, kOverlayNumbers);
}

void Overlay(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue deko = Var(self, v_deko).get();
    // Of the 31 equally likely numbers, 0 to 9 have an overlay, so about a third of the tiles draw
    // one.
    if (deko < CValue(kOverlays))
        frame.call(fn_draw_sprite_ext, spr::spr_393, deko, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                   Builtin(self, b_image_angle).get(), kWhite, Builtin(self, b_image_alpha).get());
}

}  // namespace deko_tile
