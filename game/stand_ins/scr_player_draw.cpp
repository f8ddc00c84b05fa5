// Stand-in for scr_player_draw(): the footstep puffs, then the player's legs with spriti and its frame counter
// imagi, advanced by the sprite's playback speed, and ends the spawn state (weapons wait
// for it) on its first call.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_fx_footsteps("scr_fx_footsteps");
GameFunction fn_draw_sprite_ext("draw_sprite_ext");
GameFunction fn_sprite_get_speed("sprite_get_speed");
GameVariable v_spriti("spriti");
GameVariable v_imagi("imagi");
GameVariable v_spawn("spawn");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_image_xscale("image_xscale");
const BuiltinName b_image_alpha("image_alpha");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_player_draw", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_scr_fx_footsteps);
    const CValue sprite = Var(self, v_spriti).get();
    frame.call(fn_draw_sprite_ext, sprite, Var(self, v_imagi).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Builtin(self, b_image_xscale).get(), 1, 0, 16777215, Builtin(self, b_image_alpha).get());
    frame.line(3);
    Var(self, v_imagi) += frame.call(fn_sprite_get_speed, sprite);
    frame.line(4);
    Var(self, v_spawn) = 0;
    return frame.ret();
}

GameScript g_script("scr_player_draw", &Script);

}  // namespace
