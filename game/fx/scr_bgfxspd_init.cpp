// scr_bgfxspd_init(): records the scroll speeds of the effect layers
// "bg_fx0"-"bg_fx2" as the room starts, and the stop state they are set for.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Stores the room's own layer speeds on the calling instance, where scr_bgfxspd_step later reads
// them to undo a halt. ScrBgfxspdInit walks kLayers, which ties each layer name to its two
// instance variables, so the same pairs must stand in both scripts. It has to run before the
// layers are halted, or zeros would be recorded as their speeds.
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

RValue ScrBgfxspdInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bgfxspd_init, self, other, argc, args);
    frame.line(1);
    for (int32_t i = 2; i >= 0; --i) {
        // A layer the room lacks is skipped below and keeps these zeros.
        Var(self, *kLayers[i].hspeed) = 0;
        Var(self, *kLayers[i].vspeed) = 0;
    }
    frame.line(2);
    for (const EffectLayer& layer : kLayers) {
        if (!frame.call(fn_layer_exists, layer.name).truth()) continue;
        const CValue id = frame.call(fn_layer_get_id, layer.name);
        Var(self, *layer.hspeed) = frame.call(fn_layer_get_hspeed, id);
        Var(self, *layer.vspeed) = frame.call(fn_layer_get_vspeed, id);
    }
    frame.line(3);
    // The step script compares this with stop plus debug level: at stop 0 and debug 2 it finds 0
    // against 2 and acts.
    Var(self, v_bgfx_set) = Global(gv_stop).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bgfxspd_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_bgfxspd_init) = Method_New(&ScrBgfxspdInit);
    return frame.ret();
}

GameScript g_script("scr_bgfxspd_init", &ScrBgfxspdInit);
GameGlobalScript g_file("scr_bgfxspd_init", 10, &FileInit);

}  // namespace
