// Stand-in for scr_stage_office_draw(): a workstation draws itself; no note
// reading yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_draw_self("draw_self");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_stage_office_draw", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_draw_self);
    return frame.ret();
}

GameScript g_script("scr_stage_office_draw", &Script);

}  // namespace
