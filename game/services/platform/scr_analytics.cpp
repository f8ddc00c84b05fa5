// scr_analytics(event): the analytics hook; it records and sends nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* ScrAnalytics(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_analytics", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_analytics", &ScrAnalytics);

}  // namespace
