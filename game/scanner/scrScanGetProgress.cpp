// scrScanGetProgress(object): the scan progress of an object's scan id (0: not
// scanned, else the stage of its first scan); 0 for an object without one.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"
#include "game/scanner/scan_done.h"

namespace {

RValue ScrScanGetProgress(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrScanGetProgress, self, other, argc, args);
    frame.line(1);
    CValue progress = 0;
    const CValue id = frame.call(fn_scrScanGetIdExt, frame.arg(0));
    frame.line(3);
    if (id != CValue(-1)) progress = ScanDone_Get(id);
    return frame.ret(progress);
}

GameScript g_script("scrScanGetProgress", &ScrScanGetProgress);

}  // namespace
