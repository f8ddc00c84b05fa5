// scr_control_bgstop_init(): records the scroll speeds of the legacy
// backgrounds 7 down to 1 that are shown or marked active as the room starts
// (background 0 is never examined).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Fills bghsp and bgvsp on the instance, the arrays scr_control_bgstop reads when a stop ends. It
// must run while the backgrounds still move at their room speeds, because a halted background
// reads 0 and its real speed would go unrecorded.
constexpr int32_t kVisible = 0, kHSpeed = 11, kVSpeed = 12;

RValue ScrControlBgstopInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_bgstop_init, self, other, argc, args);
    frame.line(1);
    int32_t i = 7;
    // Index 7 is the highest one used, so the loop never writes past it.
    Var(self, v_bgvsp)[7] = 0;
    Var(self, v_bghsp)[7] = 0;
    for (int32_t n = 0; n < 7; ++n) {
        frame.line(2);
        if (frame.call(fn___background_get, kVisible, i) == CValue(1) || Global(gv_bg_active)[i].get() > CValue(0)) {
            const CValue hs = frame.call(fn___background_get, kHSpeed, i);
            // A speed of 0 is not stored: with hs 2 and vs 0 only bghsp gets a new value.
            if (hs != CValue(0)) Var(self, v_bghsp)[i] = hs;
            const CValue vs = frame.call(fn___background_get, kVSpeed, i);
            if (vs != CValue(0)) Var(self, v_bgvsp)[i] = vs;
        }
        if (i > 0) --i;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_bgstop_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_bgstop_init) = Method_New(&ScrControlBgstopInit);
    return frame.ret();
}

GameScript g_script("scr_control_bgstop_init", &ScrControlBgstopInit);
GameGlobalScript g_file("scr_control_bgstop_init", 10, &FileInit);

}  // namespace
