// Stand-in for scr_rumble_ext(low amplitude, low frequency, high amplitude, high
// frequency): the two-motor rumble of the console build, which does nothing here.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_rumble_ext", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_rumble_ext", &Script);

}  // namespace
