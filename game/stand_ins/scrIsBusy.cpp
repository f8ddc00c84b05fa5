// Stand-in for scrIsBusy(): true while a save or load of the slot, the
// options or the map is outstanding. No save or load runs yet, so none is.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrIsBusy", self, other, result, argc, argv);
    return frame.ret(false);
}

GameScript g_script("scrIsBusy", &Script);

}  // namespace
