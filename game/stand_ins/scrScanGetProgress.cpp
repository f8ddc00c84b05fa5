// Stand-in for scrScanGetProgress(entry): the scan progress of a scanner
// entry; nothing has been scanned while the scanner is not built (0).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrScanGetProgress", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scrScanGetProgress", &Script);

}  // namespace
