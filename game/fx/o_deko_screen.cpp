// o_deko_screen: an animated lit screen that may show a stage unlock flag as the frame of its indicator.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Places a light of a randomly chosen colour, then draws and animates the screen while it is in
// view. With a v_unlockid other than 0, which other code has to set after Create, Draw also puts
// an indicator at the screen's position.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_screen_Create_0, self, other);
    frame.line(1);
    // The light is not kept: a break leaves it in place.
    frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
               frame.call(fn_choose, 8388736, 255, 16776960));
    frame.line(2);
    frame.call(fn_scr_deko_init);
    frame.line(3);
    Var(self, v_unlockid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_screen_Draw_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.call(fn_draw_self);
        frame.call(fn_scr_deko_step);
    }
    frame.line(2);
    // The indicator part lies outside the view test, so it runs even when the screen itself was
    // not drawn.
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid == CValue(0)) return;
    // The table is read by stage, then by id: for stage 4 and id 2 the value at [4][2] is the
    // indicator's frame, so 0 shows its first frame and 1 its second.
    const CValue row = Global(gv_stage_unlock).get()[Global(gv_stage_id).get().toInt()];
    frame.call(fn_draw_sprite_ext, spr::screen_unlock_indicator, row[unlockid.toInt()], Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), 16777215, 1);
}

GameEvent g_create("o_deko_screen", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_screen", EVENT_DRAW, 0, &Draw);

}  // namespace
