// o_deko: a background decoration tile on a random frame, now and then under an overlay.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Picks a still frame and an overlay roll once in Create, and Draw repeats that choice every time,
// so a tile keeps its look. A roll below this limit is also the overlay's frame number.
constexpr double kOverlays = 10;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_deko_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    // The upper bound of irandom is included, hence the minus one: 8 frames give 0 to 7.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Var(self, v_move) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    // Gives 0 to 30, 31 equally likely values, of which 0 to 9 show an overlay, so about one tile
    // in three has one.
    Var(self, v_deko) = frame.call(fn_irandom, 30);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_deko_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
    frame.line(2);
    const CValue deko = Var(self, v_deko).get();
    if (deko < CValue(kOverlays))
        frame.call(fn_draw_sprite_ext, spr::spr_393, deko, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                   Builtin(self, b_image_angle).get(), 16777215, Builtin(self, b_image_alpha).get());
}

GameEvent g_create("o_deko", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko", EVENT_DRAW, 0, &Draw);

}  // namespace
