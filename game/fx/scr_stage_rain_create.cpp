// scr_stage_rain_create(): in a room with rain (or else snow), counts the
// controller's 60 steps down and then fills the room with drops once; a
// fill asked for again (the darkness switch clears rainset) tops the drops
// and flakes up to the room's number instead of adding a second set.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

RValue ScrStageRainCreate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_rain_create, self, other, argc, args);
    frame.line(1);
    CValue n = Global(gv_rain).get();
    if (Global(gv_rain).get() == CValue(0) && Global(gv_snow).get() > CValue(0)) n = Global(gv_snow).get();
    frame.line(2);
    if (!(n > CValue(0))) return frame.ret();
    if (Var(self, v_raincd).get() > CValue(0)) {
        Var(self, v_raincd) -= 1;
        return frame.ret();
    }
    frame.line(3);
    if (Var(self, v_rainset).get() != CValue(0)) return frame.ret();
    double falling = 0;
    for (int32_t object : {obj::o_fx_rain, obj::o_fx_snow, obj::o_fx_rain_front})
        falling += frame.call(fn_instance_number, object).real();
    const int64_t missing = int64_t(n.real()) - int64_t(falling);
    for (int64_t k = 0; k < missing; ++k) frame.call(fn_scr_fx_rain);
    frame.line(4);
    Var(self, v_rainset) = 1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_rain_create, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_rain_create) = Method_New(&ScrStageRainCreate);
    return frame.ret();
}

GameScript g_script("scr_stage_rain_create", &ScrStageRainCreate);
GameGlobalScript g_file("scr_stage_rain_create", 10, &FileInit);

}  // namespace
