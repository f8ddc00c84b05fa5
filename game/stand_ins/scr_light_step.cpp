// Stand-in for scr_light_step(light, x, y): moves a light of the light renderer; no
// light exists yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_light_step", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_light_step", &Script);

}  // namespace
