// scrQuestGetFilter(): the quest log's nine filter names. The log asks every
// frame, so the list is built once, kept in global.questFilterNames, and the
// same list is given each time.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

const char* const kFilters[] = {"All",  "Open", "Updated", "Completed", "Terra", "Gaea Prime",
                                "Byron", "Pax",  "Outpost 23"};

RValue ScrQuestGetFilter(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrQuestGetFilter, self, other, argc, args);
    frame.line(1);
    if (frame.call(fn_variable_global_exists, "questFilterNames").truth()) {
        const CValue kept = Global(gv_questFilterNames).get();
        if (kept.isArray() && kept.length() == 9) return frame.ret(kept);
    }
    CValue names;
    for (int32_t i = 8; i >= 0; --i) names[i] = kFilters[i];
    Global(gv_questFilterNames) = names;
    return frame.ret(std::move(names));
}

GameScript g_script("scrQuestGetFilter", &ScrQuestGetFilter);

}  // namespace
