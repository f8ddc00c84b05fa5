// scr_control_bgstop(): when the stop state changes, halts the shown or
// active legacy backgrounds 7 down to 1, or gives them back the speeds
// recorded at room start where they differ.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Compares gv_stop with the stopset value kept on the instance and touches the backgrounds only
// when they differ. On a change it walks seven backgrounds and either zeroes both speeds or writes
// back those in bghsp and bgvsp, which scr_control_bgstop_init must have filled first under the
// same indices.
constexpr int32_t kVisible = 0, kHSpeed = 11, kVSpeed = 12;

RValue ScrControlBgstop(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_bgstop, self, other, argc, args);
    frame.line(1);
    const CValue stop = Global(gv_stop).get();
    // Going from 0 to 1 halts once; later steps at 1 leave here, so a background first shown
    // during the stop is not halted by them.
    if (Var(self, v_stopset).get() == stop) return frame.ret();
    frame.line(2);
    int32_t i = 7;
    for (int32_t n = 0; n < 7; ++n) {
        if (frame.call(fn___background_get, kVisible, i) == CValue(1) || Global(gv_bg_active)[i].get() > CValue(0)) {
            // Any nonzero stop halts, so a change from 1 to 2 writes the zeros again.
            if (stop != CValue(0)) {
                frame.line(3);
                frame.call(fn___background_set, kVSpeed, i, 0);
                frame.call(fn___background_set, kHSpeed, i, 0);
            } else {
                frame.line(4);
                const CValue hs = Var(self, v_bghsp)[i].get();
                if (frame.call(fn___background_get, kHSpeed, i) != hs) frame.call(fn___background_set, kHSpeed, i, hs);
                const CValue vs = Var(self, v_bgvsp)[i].get();
                if (frame.call(fn___background_get, kVSpeed, i) != vs) frame.call(fn___background_set, kVSpeed, i, vs);
            }
        }
        // As n runs from 0 to 6, i runs from 7 to 1.
        if (i > 0) --i;
    }
    frame.line(5);
    Var(self, v_stopset) = stop;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_bgstop, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_bgstop) = Method_New(&ScrControlBgstop);
    return frame.ret();
}

GameScript g_script("scr_control_bgstop", &ScrControlBgstop);
GameGlobalScript g_file("scr_control_bgstop", 10, &FileInit);

}  // namespace
