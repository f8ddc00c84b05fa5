// scrQuestGetSlot(id): the highest slot among 0 to 17 that holds the quest,
// -1 when none does.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/quest_slots.h"

namespace {

RValue ScrQuestGetSlot(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrQuestGetSlot, self, other, argc, args);
    frame.line(1);
    int32_t found = -1;
    for (int32_t slot = 0; slot <= 17; ++slot) {
        if (QuestSlot(v_iQuest, slot) == frame.arg(0)) found = slot;
    }
    return frame.ret(found);
}

GameScript g_script("scrQuestGetSlot", &ScrQuestGetSlot);

}  // namespace
