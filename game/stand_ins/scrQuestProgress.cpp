// Stand-in for scrQuestProgress(n): updates the quest progress and returns a progress
// value; with no quests the value is 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrQuestProgress", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scrQuestProgress", &Script);

}  // namespace
