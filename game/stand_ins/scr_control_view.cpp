// Stand-in for scr_control_view(): the view following its target; the view stays
// where the room puts it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_control_view", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_control_view", &Script);

}  // namespace
