// o_block_cave_deko: cave decoration; hanging or turned upside down it takes
// the hanging sprite, and it is drawn only near the view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Chooses the sprite once, at creation, from the scale and angle the piece has by then. Later
// changes to either are not looked at, and Draw only decides whether to paint.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_cave_deko_Create_0, self, other);
    frame.line(1);
    const CValue yscale = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    const bool hanging = yscale < CValue(0) && angle == CValue(0);
    frame.line(3);
    // Both bounds are exclusive: 180 counts as turned, 120 does not. The scale must be exactly 1,
    // so a piece both flipped and turned by 180 degrees, which stands upright again, keeps its
    // sprite.
    const bool turned = angle > CValue(120) && angle < CValue(240) && yscale == CValue(1);
    frame.line(5);
    if ((hanging || turned) && Builtin(self, b_sprite_index).get() != CValue(spr::spr_149))
        Builtin(self, b_sprite_index) = spr::spr_149;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_cave_deko_Draw_0, self, other);
    frame.line(1);
    // A Draw event replaces GameMaker's default drawing, so without this call nothing would be
    // painted.
    if (frame.call(fn_scr_outofview) == CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_create("o_block_cave_deko", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_cave_deko", EVENT_DRAW, 0, &Draw);

}  // namespace
