// scr_player_psi: the psi shield (raised by the block input with the headset, draining
// psi, opening the parry window), the sprint flag, the low-psi warning, the ping that
// follows a raised shield, and psi regeneration after its cooldown.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Turns input and the psi left into a shield state, then charges or restores psi. The cost
// gathered while raising the shield links the two halves: above 0 it drains psi and restarts the
// cooldown, at 0 it lowers the shield and lets regeneration proceed. The ping is handled first, so
// it reflects the shield as the previous step left it.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_psi, self, other, argc, args);
    bool keepShield = false;
    bool keepSprint = false;
    CValue cost = 0;
    frame.line(1);
    if (Global(gv_player_shield).get() > CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get() - CValue(24);
        // Creates a ping only when none exists, so one instance is moved along instead of a new
        // one appearing each step.
        if (frame.call(fn_instance_number, obj::o_fx_ping) < CValue(1))
            Var(self, v_mypi) = frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_ping);
        if (frame.call(fn_scrInstanceExists, Var(self, v_mypi).get()).truth())
            for (ZMObjectBase* ping : frame.with(Var(self, v_mypi).get())) {
                Builtin(ping, b_x) = x;
                Builtin(ping, b_y) = y;
            }
    } else if (Var(self, v_mypi).get() != CValue(0) &&
               frame.call(fn_scrInstanceExists, Var(self, v_mypi).get()).truth()) {
        for (ZMObjectBase* ping : frame.with(Var(self, v_mypi).get())) {
            (void)ping;
            // Called without an argument inside the with loop, this destroys the ping, not the
            // player.
            frame.call(fn_instance_destroy);
        }
        Var(self, v_mypi) = 0;
    }
    frame.line(14);
    if (Global(gv_player_psi).get() > CValue(0)) {
        // A sum above 1 means the input is held and the state is already on, so this is a
        // continuation and not a new start.
        keepShield = Var(self, v_pmov_block).get() + Global(gv_player_shield).get() > CValue(1);
        keepSprint = Var(self, v_pmov_sprint).get() + Var(self, v_sprinting).get() > CValue(1);
    } else {
        Global(gv_player_shield) = 0;
        Var(self, v_sprinting) = 0;
    }
    frame.line(21);
    // Armed above psimin + 10 and cleared on the first step at or below it, so the sound plays
    // once per fall: with psimin 20, on reaching 30 or less.
    if (Global(gv_player_psi).get() > Global(gv_player_psimin).get() + CValue(10)) {
        Var(self, v_exhaust) = 1;
    } else if (Var(self, v_exhaust).get() > CValue(0)) {
        frame.call(fn_scr_sfx, 23);
        Var(self, v_exhaust) = 0;
    }
    frame.line(27);
    // Starting needs more than psimin, but a shield already held may run on below that until psi
    // reaches 0.
    if (Global(gv_player_psi).get() > Global(gv_player_psimin).get() || keepShield || keepSprint) {
        if (Var(self, v_pmov_block).get() > CValue(0) && Global(gv_player_headset).get() > CValue(0)) {
            // With allNew at 0 the cost is 4, draining 2.4 psi per step; at 1 it is 1, draining
            // 0.6.
            cost = CValue(4) - CValue(3) * Global(gv_allNew).get();
            // Must come before the shield is set to 1: the old 0 marks the moment of raising, so
            // holding the shield does not renew the parry window of 10 or 12.
            if (Global(gv_player_shield).get() == CValue(0) && Global(gv_skill)[2].get() > CValue(0))
                Global(gv_player_parry) =
                    CValue(10) + CValue(2) * CValue(frame.call(fn_scrConstructorGetStatus, 5).truth() ? 1 : 0);
            Global(gv_player_shield) = 1;
        }
        Var(self, v_sprinting) =
            Var(self, v_pmov_sprint).get() > CValue(0) && Builtin(self, b_hspeed).get() != CValue(0) ? 1 : 0;
    }
    frame.line(38);
    if (Global(gv_pause).get() == CValue(0)) {
        if (cost > CValue(0)) {
            Global(gv_player_psi) -= cost * CValue(0.6);
            // Renewed on each step with a cost, so regeneration begins after 60 unpaused steps
            // without one.
            Global(gv_player_psicd) = 60;
        } else {
            Global(gv_player_shield) = 0;
            Var(self, v_sprinting) = 0;
            if (Global(gv_player_psicd).get() > CValue(0)) {
                Global(gv_player_psicd) -= 1;
            } else if (Global(gv_player_psi).get() < Global(gv_player_psimax).get()) {
                // A nonzero inventory value refills psi at once instead of by psiregen.
                if (Global(gv_inventory).get() != CValue(0)) {
                    Global(gv_player_psi) = Global(gv_player_psimax).get();
                } else {
                    Global(gv_player_psi) += Global(gv_player_psiregen).get();
                }
            } else {
                Global(gv_player_psi) = Global(gv_player_psimax).get();
            }
        }
    }
    frame.line(56);
    // Catches both ends: a drain of 2.4 from 1 gives -1.4 and becomes 0, which switches the shield
    // off on the next step, and regeneration past psimax is cut back.
    Global(gv_player_psi) = frame.call(fn_clamp, Global(gv_player_psi).get(), 0, Global(gv_player_psimax).get());
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_psi, self, other, argc, args);
    frame.line(1);
    // Stores the function in a global as a method value, beside the registration by name below.
    Global(gv_scr_player_psi) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_psi", &Script);
GameGlobalScript g_file("scr_player_psi", 10, &FileInit);

}  // namespace
