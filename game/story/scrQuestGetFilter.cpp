// scrQuestGetFilter(): the quest log's nine filter names. The log asks every
// frame, so the list is built once, kept in the script's statics, and the
// same list is given each time.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scrQuestGetFilter("scrQuestGetFilter");
GameFunction fn_variable_struct_exists("variable_struct_exists");
GameVariable v_names("names");

const char* const kFilters[] = {"All",  "Open", "Updated", "Completed", "Terra", "Gaea Prime",
                                "Byron", "Pax",  "Outpost 23"};

RValue* ScrQuestGetFilter(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrQuestGetFilter", self, other, result, argc, argv);
    frame.line(1);
    ZMObjectBase* statics = Statics(fn_scrQuestGetFilter);
    if (!statics) {
        CValue names;
        for (int32_t i = 8; i >= 0; --i) names[i] = kFilters[i];
        return frame.ret(std::move(names));
    }
    if (!frame.call(fn_variable_struct_exists, CValue::Object(statics), "names").truth()) {
        CValue names;
        for (int32_t i = 8; i >= 0; --i) names[i] = kFilters[i];
        Var(statics, v_names) = names;
    }
    return frame.ret(Var(statics, v_names).get());
}

GameScript g_script("scrQuestGetFilter", &ScrQuestGetFilter, &fn_scrQuestGetFilter);

}  // namespace
