// scrWikiGetCategoryTotal(category): the fixed total of a category (31, 50, 82,
// 18, 14 for 1 to 5), 0 for any other value.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"
#include "game/scanner/wiki_categories.h"

namespace {

RValue ScrWikiGetCategoryTotal(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWikiGetCategoryTotal, self, other, argc, args);
    frame.line(1);
    int32_t total = 0;
    for (int32_t k = 1; k <= 5; ++k)
        if (frame.arg(0) == CValue(k)) total = wiki_categories::kCategories[k].total;
    return frame.ret(total);
}

GameScript g_script("scrWikiGetCategoryTotal", &ScrWikiGetCategoryTotal);

}  // namespace
