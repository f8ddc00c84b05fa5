// scr_xbox_validUser(): whether a valid Xbox user is signed in; always 0, as no Xbox user service is part of this build.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_xbox_validUser", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scr_xbox_validUser", &Script);

}  // namespace
