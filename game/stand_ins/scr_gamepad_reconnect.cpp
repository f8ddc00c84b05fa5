// Stand-in for scr_gamepad_reconnect(): notices pads plugged in or out; none are read yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_gamepad_reconnect", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_gamepad_reconnect", &Script);

}  // namespace
