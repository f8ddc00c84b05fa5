// scrScanGetTotal(): how many scan ids from 0 to 219 are scanned.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"
#include "game/scanner/wiki_categories.h"

namespace {

RValue ScrScanGetTotal(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrScanGetTotal, self, other, argc, args);
    frame.line(1);
    return frame.ret(wiki_categories::CountScanned(0, 219));
}

GameScript g_script("scrScanGetTotal", &ScrScanGetTotal);

}  // namespace
