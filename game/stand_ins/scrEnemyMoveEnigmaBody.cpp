// Stand-in for scrEnemyMoveEnigmaBody: a boss movement not built yet; the movement dispatch
// calls it and relies on nothing it does, so it leaves the boss as it is.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrEnemyMoveEnigmaBody", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveEnigmaBody", &Script);

}  // namespace
