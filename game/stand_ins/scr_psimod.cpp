// Stand-in for scr_psimod(amount): changes the player's psi energy; no psi is kept yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_psimod", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_psimod", &Script);

}  // namespace
