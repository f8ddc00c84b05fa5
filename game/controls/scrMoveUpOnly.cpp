// scrMoveUpOnly(): 1 while up is the only input held (no other direction,
// no fire, block or jump, not the pad's aim binding), nothing is paused or
// open and no dialogue is shown; else 0.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

constexpr double kPad = 2;

// Whether auto-aim is held as an input. The controls take it from the pad's aim
// binding except with the keyboard alone on the desktop, where it is the
// auto-aim option: that holds nothing, so it leaves up alone.
bool AimHeld() {
    const bool keyboardAlone = Global(gv_control_input).get() != CValue(kPad) &&
                               Global(gv_mouseactive).get() == CValue(0) && Global(gv_console).get() == CValue(0);
    return !keyboardAlone && Global(v_autoAim).get() != CValue(0);
}

RValue ScrMoveUpOnly(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMoveUpOnly, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_move_up).get() > CValue(0))) return frame.ret(0);
    for (const GameVariable* input : {&v_move_down, &v_move_left, &v_move_right, &v_move_fire, &v_move_block,
                                      &v_move_jump, &v_pause, &v_inventory})
        if (Global(*input).get() != CValue(0)) return frame.ret(0);
    if (AimHeld()) return frame.ret(0);
    const CValue dialog = Global(gv_dialog).get();
    return frame.ret(dialog.isString() && dialog.text()[0] == '\0' ? 1 : 0);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrMoveUpOnly, self, other, argc, args);
    frame.line(1);
    Global(gv_scrMoveUpOnly) = Method_New(&ScrMoveUpOnly);
    return frame.ret();
}

GameScript g_script("scrMoveUpOnly", &ScrMoveUpOnly);
GameGlobalScript g_file("scrMoveUpOnly", 10, &FileInit);

}  // namespace
