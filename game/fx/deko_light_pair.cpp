// The light pair of lit background pieces.
#include "game/builtin_names.h"
#include "game/fx/deko_light_pair.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace deko_light_pair {
namespace {

// Create makes two lights and keeps their handles in mylight and mylight2, and Place later moves
// them through those handles, so Create has to come first. Create ignores the turn, so a turned
// piece has its lights in the right spots only after the first Place.
constexpr double kFirst = 0.33;
constexpr double kSecond = 0.66;
constexpr double kAcross = 0.5;

}  // namespace

void Create(ScriptFrame& frame, ZMObjectBase* self, double colour) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue w = Builtin(self, b_sprite_width).get();
    const CValue h = Builtin(self, b_sprite_height).get();
    // A piece of 64 by 96 at (0, 0) gets its lights at (32, 31.68) and (32, 63.36).
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::light, x + w * CValue(kAcross), y + h * CValue(kFirst), 1, colour);
    Var(self, v_mylight2) =
        frame.call(fn_scr_light_create, spr::light, x + w * CValue(kAcross), y + h * CValue(kSecond), 1, colour);
}

void Place(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue w = Builtin(self, b_sprite_width).get();
    const CValue h = Builtin(self, b_sprite_height).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    CValue x1 = x + w * CValue(kAcross), y1 = y + h * CValue(kFirst);
    CValue x2 = x + w * CValue(kAcross), y2 = y + h * CValue(kSecond);
    // Sprite width and height do not follow the angle, so the offsets are swapped by hand: the 64
    // by 96 piece now has them at (31.68, 32) and (63.36, 32). Other angles, 180 among them, keep
    // the upright layout.
    if (angle == CValue(90) || angle == CValue(270)) {
        x1 = x + h * CValue(kFirst);
        y1 = y + w * CValue(kAcross);
        x2 = x + h * CValue(kSecond);
        y2 = y + w * CValue(kAcross);
    }
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x1, y1, 1, 1, 0, 1, 1);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight2).get(), x2, y2, 1, 1, 0, 1, 1);
}

}  // namespace deko_light_pair
