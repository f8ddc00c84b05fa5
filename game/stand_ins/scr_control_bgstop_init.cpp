// Stand-in for scr_control_bgstop_init(): the background scrolling stops of the room; no
// backgrounds move yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_control_bgstop_init", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_control_bgstop_init", &Script);

}  // namespace
