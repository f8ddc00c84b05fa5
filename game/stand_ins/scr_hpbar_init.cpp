// Stand-in for scr_hpbar_init(): sets up the caller's health bar; no bar is drawn yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_hpbar_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_hpbar_init", &Script);

}  // namespace
