// scr_swap_init(): resets the calling instance's oscillator: rising, and
// six slots at 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Prepares the two instance variables that scr_swap reads and updates, so it has to run on an
// instance before that instance's first scr_swap. A side of 0 is the state in which scr_swap adds
// its step.
RValue ScrSwapInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_swap_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_swap_side) = 0;
    frame.line(2);
    // Writing index 5 first gives a new array its full length at once.
    for (int32_t slot = 5; slot >= 0; --slot) Var(self, v_swap_val)[slot] = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_swap_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_swap_init) = Method_New(&ScrSwapInit);
    return frame.ret();
}

GameScript g_script("scr_swap_init", &ScrSwapInit);
GameGlobalScript g_file("scr_swap_init", 10, &FileInit);

}  // namespace
