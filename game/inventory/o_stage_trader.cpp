// o_stage_trader: a trader figure. It picks a body and, maybe, hands at
// random when created (a room may set the body sprite instead), always faces
// the player and keeps its hands turned the way it was placed. While the game
// is stopped it is neither drawn nor animated.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// The body shown from its sprite's random frame, animated at speed 1.
void ShowBody(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Builtin(self, b_image_speed) = 1;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trader_Create_0, self, other);
    frame.line(1);
    Var(self, v_sprite) = frame.call(fn_choose, spr::spr_379, spr::spr_382, spr::spr_380, spr::spr_258);
    ShowBody(frame, self);
    frame.line(2);
    Var(self, v_init_scale) = Builtin(self, b_image_xscale).get();
    Var(self, v_hands) = frame.call(fn_choose, 0, 1);
    Var(self, v_handSprite) = frame.call(fn_choose, spr::trader_hands, spr::trader_hands, spr::spr_378, spr::spr_1479, spr::spr_678);
    frame.line(3);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trader_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    if (Builtin(self, b_sprite_index).get() != Var(self, v_sprite).get()) ShowBody(frame, self);
    frame.line(3);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(4);
    Builtin(self, b_image_xscale) = Global(gv_playerx).get() >= Builtin(self, b_x).get() ? 1 : -1;
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(5);
    if (Var(self, v_hands).get() > CValue(0))
        frame.call(fn_draw_sprite_ext, Var(self, v_handSprite).get(), Builtin(self, b_image_index).get(),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get(), Var(self, v_init_scale).get(),
                   Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(), 16777215, 1);
    frame.line(6);
    Builtin(self, b_image_speed) = 1;
}

GameEvent g_create("o_stage_trader", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_trader", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
