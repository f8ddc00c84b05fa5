// Stand-in for scrScanGetTotal(): the number of scanned objects; the scanner is not
// built yet, so nothing has been scanned.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrScanGetTotal", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scrScanGetTotal", &Script);

}  // namespace
