// Stand-in for scr_draw_self(): draw_self when the instance's sprite exists.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_sprite_exists("sprite_exists");
GameFunction fn_draw_self("draw_self");
const BuiltinName b_sprite_index("sprite_index");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_draw_self", self, other, result, argc, argv);
    frame.line(1);
    // In GameMaker an instance without a sprite has sprite_index -1, so sprite_exists answers
    // false and the draw is skipped; the index is read anew on each call, so a sprite swapped
    // since the last draw is the one tested.
    if (frame.call(fn_sprite_exists, Builtin(self, b_sprite_index).get()).truth()) frame.call(fn_draw_self);
    return frame.ret();
}

GameScript g_script("scr_draw_self", &Script);

}  // namespace
