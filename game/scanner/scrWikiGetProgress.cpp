// scrWikiGetProgress(category): how many scan ids of the category's range are
// scanned; 0 for a value that is no category.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"
#include "game/scanner/wiki_categories.h"

namespace {

RValue ScrWikiGetProgress(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWikiGetProgress, self, other, argc, args);
    frame.line(1);
    int32_t count = 0;
    for (int32_t k = 1; k <= 5; ++k)
        if (frame.arg(0) == CValue(k))
            count = wiki_categories::CountScanned(wiki_categories::kCategories[k].first,
                                                  wiki_categories::kCategories[k].last);
    return frame.ret(count);
}

GameScript g_script("scrWikiGetProgress", &ScrWikiGetProgress);

}  // namespace
