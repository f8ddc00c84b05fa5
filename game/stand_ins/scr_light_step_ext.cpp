// Stand-in for scr_light_step_ext(): moves and fades a light of the light renderer; no
// light exists yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_light_step_ext", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_light_step_ext", &Script);

}  // namespace
