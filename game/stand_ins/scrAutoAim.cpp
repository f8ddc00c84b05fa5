// Stand-in for scrAutoAim(): picks the auto-aim target; there is no auto-aim yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrAutoAim", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrAutoAim", &Script);

}  // namespace
