// Stand-in for scr_ini_load_options_buffer(): starts the background load of
// the options file on consoles, which this build never is.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_load_options_buffer", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_ini_load_options_buffer", &Script);

}  // namespace
