// scr_bgfxspd_step(): when the stop state plus the debug level changes, halts
// the effect layers "bg_fx0"-"bg_fx2" (shown while paused, hidden above debug
// level 1) or gives them back their room speeds, leaving them as shown or
// hidden as they are.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

struct EffectLayer {
    const char* name;
    const GameVariable* hspeed;
    const GameVariable* vspeed;
};
const EffectLayer kLayers[] = {
    {"bg_fx0", &v_bgfx_hs0, &v_bgfx_vs0},
    {"bg_fx1", &v_bgfx_hs1, &v_bgfx_vs1},
    {"bg_fx2", &v_bgfx_hs2, &v_bgfx_vs2},
};

RValue ScrBgfxspdStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bgfxspd_step, self, other, argc, args);
    frame.line(1);
    const CValue stop = Global(gv_stop).get();
    const CValue zdebug = Global(gv_zdebug).get();
    if (Var(self, v_bgfx_set).get() == stop + zdebug) return frame.ret();
    frame.line(2);
    const bool halt = stop == CValue(1) || zdebug > CValue(1);
    for (const EffectLayer& layer : kLayers) {
        if (!frame.call(fn_layer_exists, layer.name).truth()) continue;
        const CValue id = frame.call(fn_layer_get_id, layer.name);
        if (halt) {
            frame.call(fn_layer_hspeed, id, 0);
            frame.call(fn_layer_vspeed, id, 0);
            frame.call(fn_layer_set_visible, id, !(zdebug > CValue(1)));
        } else {
            frame.call(fn_layer_hspeed, id, Var(self, *layer.hspeed).get());
            frame.call(fn_layer_vspeed, id, Var(self, *layer.vspeed).get());
        }
    }
    frame.line(3);
    Var(self, v_bgfx_set) = stop + zdebug;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bgfxspd_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_bgfxspd_step) = Method_New(&ScrBgfxspdStep);
    return frame.ret();
}

GameScript g_script("scr_bgfxspd_step", &ScrBgfxspdStep);
GameGlobalScript g_file("scr_bgfxspd_step", 10, &FileInit);

}  // namespace
