// Stand-in for scrControlSave(): the controller's save dispatch; no save is written yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrControlSave", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrControlSave", &Script);

}  // namespace
