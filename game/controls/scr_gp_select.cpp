// scr_gp_select(): whether the select button of the active pad came up this
// step (the controller's gpselect of gp_s[0]); 0 without a controller. A
// caller other than the controller keeps the active pad in its gp_s0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Element `device` of the controller's gpselect; 0 for a device it does not hold.
CValue Released(ZMObjectBase* control, const CValue& device) {
    const CValue states = Var(control, v_gpselect).get();
    const int32_t index = device.toInt();
    return states.isArray() && index >= 0 && index < states.length() ? states[index] : CValue(0);
}

RValue ScrGpSelect(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_gp_select, self, other, argc, args);
    frame.line(1);
    if (self && Builtin(self, b_object_index).get() == CValue(obj::o_control))
        return frame.ret(Released(self, Var(self, v_gp_s).get()[0]));
    frame.line(2);
    if (!frame.call(fn_scrInstanceExists, obj::o_control).truth()) return frame.ret(0);
    CValue released = 0;
    ZMObjectBase* caller = self;
    for (ZMObjectBase* control : frame.with(obj::o_control)) {
        const CValue active = Var(control, v_gp_s).get()[0];
        if (caller) Var(caller, v_gp_s0) = active;
        released = Released(control, active);
        break;
    }
    return frame.ret(released);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_gp_select, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_gp_select) = Method_New(&ScrGpSelect);
    return frame.ret();
}

GameScript g_script("scr_gp_select", &ScrGpSelect);
GameGlobalScript g_file("scr_gp_select", 10, &FileInit);

}  // namespace
