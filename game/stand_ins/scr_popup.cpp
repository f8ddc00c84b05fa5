// Stand-in for scr_popup(text, colour): queues a message popup. No popup
// object exists yet, so the message is dropped.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_popup", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_popup", &Script);

}  // namespace
