// scrGetQuestSlotFromId(id): the slot that holds a quest for the completion
// step, -1 when the quest is not taken (the slot search of scrQuestGetSlot).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue ScrGetQuestSlotFromId(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetQuestSlotFromId, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(fn_scrQuestGetSlot, frame.arg(0)));
}

GameScript g_script("scrGetQuestSlotFromId", &ScrGetQuestSlotFromId);

}  // namespace
