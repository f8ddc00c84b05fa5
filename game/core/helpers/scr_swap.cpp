// scr_swap(low, high, step, repeat, slot): moves one slot of the calling
// instance's oscillator a step up or down between the limits and returns
// it. The direction is shared by all slots; without repeat the value stops
// at the bottom.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue ScrSwap(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_swap, self, other, argc, args);
    frame.line(1);
    for (int32_t i = 0; i < 5; ++i) Var(self, v_arr)[i] = frame.arg(i);
    const CValue& low = frame.arg(0);
    const CValue& high = frame.arg(1);
    const CValue& step = frame.arg(2);
    const int32_t slot = frame.arg(4).toInt();
    const CValue value = Var(self, v_swap_val).get()[slot];
    frame.line(6);
    if (Var(self, v_swap_side).get() == CValue(0)) {
        frame.line(7);
        if (value < high) Var(self, v_swap_val)[slot] = value + step;
        else Var(self, v_swap_side) = 1;
    } else {
        frame.line(10);
        if (value > low) Var(self, v_swap_val)[slot] = value - step;
        else if (frame.arg(3) == CValue(1)) Var(self, v_swap_side) = 0;
    }
    frame.line(13);
    return frame.ret(Var(self, v_swap_val).get()[slot]);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_swap, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_swap) = Method_New(&ScrSwap);
    return frame.ret();
}

GameScript g_script("scr_swap", &ScrSwap);
GameGlobalScript g_file("scr_swap", 10, &FileInit);

}  // namespace
