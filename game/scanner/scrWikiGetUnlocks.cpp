// scrWikiGetUnlocks(category): the scanned share of a category, its count over its
// fixed total (above 1 when the count passes the total); 0 for a value that is no
// category, whose total is 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"

namespace {

RValue ScrWikiGetUnlocks(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWikiGetUnlocks, self, other, argc, args);
    frame.line(1);
    const CValue total = frame.call(fn_scrWikiGetCategoryTotal, frame.arg(0));
    if (total == CValue(0)) return frame.ret(0);
    return frame.ret(frame.call(fn_scrWikiGetProgress, frame.arg(0)) / total);
}

GameScript g_script("scrWikiGetUnlocks", &ScrWikiGetUnlocks);

}  // namespace
