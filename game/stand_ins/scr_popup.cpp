// Stand-in for scr_popup(text, colour): queues a message pop-up; no pop-up object exists yet, the call is recorded.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stand_ins/stand_in_log.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_popup", self, other, result, argc, argv);
    StandIn_Record("scr_popup", frame);
    return frame.ret();
}

GameScript g_script("scr_popup", &Script);

}  // namespace
