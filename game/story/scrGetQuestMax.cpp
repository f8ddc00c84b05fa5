// scrGetQuestMax(): 17, the number of quests and the highest slot that the
// quest list fills and searches.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* ScrGetQuestMax(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetQuestMax", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(17);
}

GameScript g_script("scrGetQuestMax", &ScrGetQuestMax);

}  // namespace
