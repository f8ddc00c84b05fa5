// Stand-in for scrScanStep(): the scanner's per-step work of a scannable instance (the
// companions call it each step); its subsystem is not built yet. Does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrScanStep", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrScanStep", &Script);

}  // namespace
