// Stand-in for scr_controls_rido_volume(): the sound, music and brightness
// sliders worked by the menu cursor; no slider moves yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_controls_rido_volume", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_controls_rido_volume", &Script);

}  // namespace
