// scr_analytics(event): the analytics hook; it records and sends nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrAnalytics(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_analytics, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_analytics", &ScrAnalytics);

}  // namespace
