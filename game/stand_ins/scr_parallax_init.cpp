// Stand-in for scr_parallax_init(): the parallax layers of the room's backgrounds; no
// parallax is set up or drawn yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_parallax_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_parallax_init", &Script);

}  // namespace
