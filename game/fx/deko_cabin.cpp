// The lit cryo tanks' shared set-up, opening and drawing.
#include "game/builtin_names.h"
#include "game/fx/deko_cabin.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace deko_cabin {
namespace {

// Prepares a tank and its light, decides when it opens and draws its kept sprite, all on the
// instance and script frame the caller passes in. Opening is signalled just by setting hp to 0;
// what follows from that is left to the code that reads hp.
constexpr double kLightColour = 16776960;
constexpr double kLightAbove = 16;

}  // namespace

void Light(ScriptFrame& frame, ZMObjectBase* self, double candestroy) {
    frame.line(1);
    // Runs first, so that the break settings written below are the ones that stand.
    frame.call(fn_scr_deko_init);
    frame.line(2);
    // The colour is 0xFFFF00 with blue in the high byte, which makes it aqua and not yellow.
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(kLightAbove), 1, kLightColour);
    frame.line(3);
    Var(self, v_candestroy) = candestroy;
    Var(self, v_unlockid) = 0;
    Var(self, v_autospawn) = 0;
}

void CryoOpen(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_cryo).get() != CValue(1) || Builtin(self, b_room).get() != CValue(rm::rm_stage_production)) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // While the tank overlaps its content it waits for the player's touch; with no content there
    // it opens at once.
    if (frame.call(fn_place_meeting, x, y, obj::cryo_cabin_content).truth()) {
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) Var(self, v_hp) = 0;
    } else {
        Var(self, v_hp) = 0;
    }
}

void DrawKept(ScriptFrame& frame, ZMObjectBase* self, const CValue& image) {
    // Only sprite and frame are chosen here; place, scale, turn, blend and alpha stay the
    // instance's own.
    frame.call(fn_draw_sprite_ext, Var(self, v_sprite).get(), image, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), Builtin(self, b_image_blend).get(),
               Builtin(self, b_image_alpha).get());
}

}  // namespace deko_cabin
