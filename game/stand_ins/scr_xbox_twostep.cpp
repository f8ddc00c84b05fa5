// Stand-in for scr_xbox_twostep(): the Xbox build's every-second-step duties; never
// needed here.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_xbox_twostep", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_xbox_twostep", &Script);

}  // namespace
