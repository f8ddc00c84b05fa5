// Stand-in for scrDrawRecords(x, y, t0, t1, t2, t3): draws the best times; no records yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrDrawRecords", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrDrawRecords", &Script);

}  // namespace
