// scr_controls_switch_init(): on the Switch, puts the pad chosen in the
// platform's controller selection into the active pad slot gp_s[0]; the pad
// it replaces moves to slot 1 when that held the chosen one, and no other
// slot keeps the chosen pad.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

constexpr int32_t kNoPad = 9;

RValue ScrControlsSwitchInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls_switch_init, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_switch_os).get() > CValue(0))) return frame.ret();
    frame.line(2);
    const CValue old = Var(self, v_gp_s).get()[0];
    const CValue selected = frame.call(fn_switch_controller_support_get_selected_id);
    frame.line(3);
    if (selected != old && selected != CValue(-1)) {
        Var(self, v_gp_s)[0] = selected;
        if (Var(self, v_gp_s).get()[1] == selected && old >= CValue(0) && old < CValue(kNoPad))
            Var(self, v_gp_s)[1] = old;
        for (int32_t k = 1; k <= 3; ++k)
            if (Var(self, v_gp_s).get()[k] == selected) Var(self, v_gp_s)[k] = kNoPad;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_controls_switch_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_controls_switch_init) = Method_New(&ScrControlsSwitchInit);
    return frame.ret();
}

GameScript g_script("scr_controls_switch_init", &ScrControlsSwitchInit);
GameGlobalScript g_file("scr_controls_switch_init", 10, &FileInit);

}  // namespace
