// Stand-in for scr_ini_xopen(file): opens the ini file of that name and returns true. No
// file is opened yet, so every later read falls back to its default.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_xopen", self, other, result, argc, argv);
    return frame.ret(true);
}

GameScript g_script("scr_ini_xopen", &Script);

}  // namespace
