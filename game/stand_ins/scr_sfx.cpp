// Stand-in for scr_sfx(sound): plays a sound effect; no effect plays yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_sfx", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_sfx", &Script);

}  // namespace
