// Stand-in for scr_switch_performance(): the console performance switch,
// which has no effect on this build.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* ScrSwitchPerformance(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_switch_performance", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_switch_performance", &ScrSwitchPerformance);

}  // namespace
