// scr_switch_setup(): at start-up on the Switch build, asks for a user account and
// sets the performance mode; on every other build (global.switch_os 0) it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrSwitchSetup(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_switch_setup, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_switch_os).get() > CValue(0))) return frame.ret();
    frame.line(2);
    frame.call(fn_scr_switch_users_open);
    frame.call(fn_scr_switch_performance);
    return frame.ret();
}

GameScript g_script("scr_switch_setup", &ScrSwitchSetup);

}  // namespace
