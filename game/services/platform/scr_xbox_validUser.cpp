// scr_xbox_validUser(): whether a valid Xbox user is signed in; always 0, as no Xbox user service is part of this build.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_xbox_validUser, self, other, argc, args);
    return frame.ret(0);
}

GameScript g_script("scr_xbox_validUser", &Script);

}  // namespace
