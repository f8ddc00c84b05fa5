// o_supercar_light: a light passing the road ride at 7 px per frame, wrapping
// round to the right of the view; on the wet roads it shows a faint mirror image.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Sets a light moving left in Create, then rewrites its hspeed on every draw, so gv_stop can halt
// and release it with nothing to remember. The wrap is tested in that same Draw, and only while
// the light is moving.
constexpr double kDrive = -7;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_supercar_light_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_hspeed) = kDrive;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_supercar_light_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_hspeed) = 0;
    } else {
        Builtin(self, b_hspeed) = kDrive;
        // The left limit is a fixed x, while the new place is measured from the view. With
        // gv_view_xw at 400, a light at -127 moves to 464, and one at exactly -126 stays.
        if (Builtin(self, b_x).get() < CValue(-126)) Builtin(self, b_x) = Global(gv_view_xw).get() + CValue(64);
    }
    frame.line(3);
    const CValue room = Builtin(self, b_room).get();
    // Negating the y scale flips the sprite about its origin, and 0.2 is its alpha.
    if (room == CValue(rm::rm_menu) || room == CValue(rm::rm_stage_road) || room == CValue(rm::rm_stage_roboss))
        frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), Builtin(self, b_image_index).get(),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(),
                   -Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(), 16777215, 0.2);
}

GameEvent g_create("o_supercar_light", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_supercar_light", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
