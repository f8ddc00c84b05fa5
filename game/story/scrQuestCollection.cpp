// scrQuestCollection: the quest scripts' file. Its top-level code binds the
// ten quest scripts as global functions, in the order of the file.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/script_file.h"
#include "game/story/folder_names.h"

namespace {

// Builds a variable and a function handle for each quest script from its name, pairs them in
// kEntries, and lets FileInit bind the pairs when the file's top-level code runs. LOOKUP turns the
// name into the string used for both handles, so its spelling must match the script's registered
// name.
#define LOOKUP(name) GameVariable v_##name(#name); GameFunction fn_##name(#name);
LOOKUP(scrQuestInit)
LOOKUP(scrGetQuestTotal)
LOOKUP(scrGetQuestMax)
LOOKUP(scrGetQuestSlotFromId)
LOOKUP(scrQuestGetSlot)
LOOKUP(scrQuestSet)
LOOKUP(scrQuestGetFilter)
LOOKUP(scrQuestDraw)
LOOKUP(scrQuestProgress)
LOOKUP(scrQuestCheckSec)
#undef LOOKUP

const ScriptFileEntry kEntries[] = {
    {&v_scrQuestInit, &fn_scrQuestInit},
    {&v_scrGetQuestTotal, &fn_scrGetQuestTotal},
    {&v_scrGetQuestMax, &fn_scrGetQuestMax},
    {&v_scrGetQuestSlotFromId, &fn_scrGetQuestSlotFromId},
    {&v_scrQuestGetSlot, &fn_scrQuestGetSlot},
    {&v_scrQuestSet, &fn_scrQuestSet},
    {&v_scrQuestGetFilter, &fn_scrQuestGetFilter},
    {&v_scrQuestDraw, &fn_scrQuestDraw},
    {&v_scrQuestProgress, &fn_scrQuestProgress},
    {&v_scrQuestCheckSec, &fn_scrQuestCheckSec},
};

// The count comes from the array itself, so a new script needs a LOOKUP line and a kEntries row
// but no change here.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrQuestCollection, self, other, argc, args);
    ScriptFile_Bind(frame, kEntries, int32_t(std::size(kEntries)));
    return frame.ret();
}

GameGlobalScript g_file("scrQuestCollection", 10, &FileInit);

}  // namespace
