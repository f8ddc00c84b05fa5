// scr_xbox_logout(): the Xbox sign-out of the active user; there is no Xbox user here, so it does
// nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_xbox_logout, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_xbox_logout", &Script);

}  // namespace
