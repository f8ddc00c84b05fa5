// scr_switch_cpuboost(flag): switches the Switch's CPU boost; no boost exists here, so the hook does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_switch_cpuboost, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_switch_cpuboost", &Script);

}  // namespace
