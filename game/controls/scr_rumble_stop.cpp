// scr_rumble_stop(): stops both motors of the active pad (kept in the
// runner's pdslot) while the rumble option is on and the pad is the device
// in use.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

RValue ScrRumbleStop(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_rumble_stop, self, other, argc, args);
    frame.line(1);
    // Any rumble value above 0 passes here, while scr_rumble starts a vibration only when the
    // value is exactly 1.
    if (!(Global(gv_control_input).get() == CValue(2) && Global(gv_rumble).get() > CValue(0))) return frame.ret();
    frame.line(2);
    // The pad number is stored in and read back from the calling instance, so there must be one.
    if (!self) return frame.ret();
    if (Builtin(self, b_object_index).get() == CValue(obj::o_control)) {
        Var(self, v_pdslot) = Var(self, v_gp_s).get()[0];
    } else if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
        // pdslot is written to the calling instance, not to the controller that the loop visits.
        ZMObjectBase* runner = self;
        for (ZMObjectBase* control : frame.with(obj::o_control)) {
            Var(runner, v_pdslot) = Var(control, v_gp_s).get()[0];
            break;
        }
    }
    frame.line(3);
    // Strength 0 for both motors ends the vibration. If there was no controller to ask, pdslot was
    // not refreshed above and the pad it already names is the one stopped.
    frame.call(fn_gamepad_set_vibration, Var(self, v_pdslot).get(), 0, 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_rumble_stop, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_rumble_stop) = Method_New(&ScrRumbleStop);
    return frame.ret();
}

GameScript g_script("scr_rumble_stop", &ScrRumbleStop);
GameGlobalScript g_file("scr_rumble_stop", 10, &FileInit);

}  // namespace
