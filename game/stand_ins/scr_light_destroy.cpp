// Stand-in for scr_light_destroy(light): ends a light of the light renderer;
// no light is made yet, so it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_light_destroy", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_light_destroy", &Script);

}  // namespace
