// Stand-in for scrScanInit(): makes the caller scannable; with no scanner yet
// this only clears its hit flash.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_hit("hit");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrScanInit", self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_hit) = 0;
    return frame.ret();
}

GameScript g_script("scrScanInit", &Script);

}  // namespace
