// Stand-in for scr_get_progress(): the overall completion percentage; until the progress counters
// exist it answers the stored global progress, so a save keeps the value it had.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_progress("progress");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_get_progress", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(Global(v_progress).get());
}

GameScript g_script("scr_get_progress", &Script);

}  // namespace
