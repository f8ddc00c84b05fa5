// scr_xbox_login(): the Xbox sign-in of a user; there is no Xbox account here, so it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_xbox_login, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_xbox_login", &Script);

}  // namespace
