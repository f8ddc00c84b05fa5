// Stand-in for scrControlLoad(): the controller's load dispatch; no load is read yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrControlLoad", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrControlLoad", &Script);

}  // namespace
