// Stand-in for scr_light_create_ext(sprite, x, y, xscale, yscale, colour, motion, alpha, target alpha,
// dimming, angle): makes a light of the light renderer and returns it; no light is made yet, so the
// result is -1.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_light_create_ext", self, other, result, argc, argv);
    return frame.ret(-1);
}

GameScript g_script("scr_light_create_ext", &Script);

}  // namespace
