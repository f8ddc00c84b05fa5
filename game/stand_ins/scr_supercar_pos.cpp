// Stand-in for scr_supercar_pos(): keeps a light riding on a background
// vehicle; no vehicle moves yet, so it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_supercar_pos", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_supercar_pos", &Script);

}  // namespace
