// Stand-in for scr_audio_set_listener(): moves the audio listener with the view; no
// positional sound plays yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_audio_set_listener", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_audio_set_listener", &Script);

}  // namespace
