// Stand-in for scrSequenceDestroyAll: its subsystem is not built yet and nothing calls it so far;
// it exists so its script file's wrapper can bind the name. Does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrSequenceDestroyAll", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrSequenceDestroyAll", &Script);

}  // namespace
