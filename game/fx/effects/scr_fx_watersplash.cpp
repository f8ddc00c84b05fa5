// scr_fx_watersplash(): a small splash near the caller's feet while it runs
// along the ground through water.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Creates one splash object per call, provided three tests on the calling instance pass: it
// touches water, has horizontal speed and stands on ground. The tests return early, before any
// random number is drawn, so a call that makes no splash leaves the random sequence alone. It
// keeps no timer, so how often splashes appear depends on how often the caller runs it.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_watersplash, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_onwater).get() + Var(self, v_inwater).get() <= CValue(0)) return frame.ret();
    frame.line(2);
    if (Builtin(self, b_hspeed).get() == CValue(0)) return frame.ret();
    frame.line(3);
    if (Var(self, v_ground).get() <= CValue(0)) return frame.ret();
    frame.line(4);
    const CValue dx = frame.call(fn_irandom_range, -8, 8);
    // Both bounds are inclusive and y grows downwards, so dy lifts the splash. A caller at (100,
    // 200) gets one between x 92 and 108 and y 196 and 200.
    const CValue dy = frame.call(fn_irandom, 4);
    frame.line(5);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() - dy, 100,
               obj::o_fx_rainend);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_watersplash, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_watersplash) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fx_watersplash", &Script);
GameGlobalScript g_file("scr_fx_watersplash", 10, &FileInit);

}  // namespace
