// scr_switch_users_open(): asks the Switch for a user account. The Switch's account service is not part of this build, so the hook does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_switch_users_open, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_switch_users_open", &Script);

}  // namespace
