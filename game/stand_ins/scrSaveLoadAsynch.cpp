// Stand-in for scrSaveLoadAsynch(): the handler of the asynchronous save and load event;
// no buffer load is started on this build, so none arrives.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrSaveLoadAsynch", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrSaveLoadAsynch", &Script);

}  // namespace
