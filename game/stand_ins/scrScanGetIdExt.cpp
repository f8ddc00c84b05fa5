// Stand-in for scrScanGetIdExt(object): the scanner entry of an object; its subsystem
// is not built yet, so no object has one: -1 (not scannable).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrScanGetIdExt", self, other, result, argc, argv);
    return frame.ret(-1);
}

GameScript g_script("scrScanGetIdExt", &Script);

}  // namespace
