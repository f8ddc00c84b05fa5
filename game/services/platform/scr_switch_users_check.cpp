// scr_switch_users_check(): whether a Switch user account is in use; false, as no account service is part of this build.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_switch_users_check, self, other, argc, args);
    return frame.ret(false);
}

GameScript g_script("scr_switch_users_check", &Script);

}  // namespace
