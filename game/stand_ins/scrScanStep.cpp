// Stand-in for scrScanStep(): the scanner's work on the caller; no scanner yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrScanStep", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrScanStep", &Script);

}  // namespace
