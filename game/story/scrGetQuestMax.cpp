// scrGetQuestMax(): 17, the number of quests and the highest slot that the
// quest list fills and searches.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue ScrGetQuestMax(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetQuestMax, self, other, argc, args);
    frame.line(1);
    return frame.ret(17);
}

GameScript g_script("scrGetQuestMax", &ScrGetQuestMax);

}  // namespace
