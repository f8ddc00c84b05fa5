// scrGetQuestTotal(): the number of used quest slots, the sum of the signs of
// slots 1 to 20.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/quest_slots.h"

namespace {

RValue ScrGetQuestTotal(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetQuestTotal, self, other, argc, args);
    frame.line(1);
    CValue total = 0;
    for (int32_t slot = 1; slot < kQuestSlots; ++slot) total += frame.call(fn_sign, QuestSlot(v_iQuest, slot));
    return frame.ret(total);
}

GameScript g_script("scrGetQuestTotal", &ScrGetQuestTotal);

}  // namespace
