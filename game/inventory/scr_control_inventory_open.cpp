// scr_control_inventory_open(): run by the controller every step. While the
// inventory is closed it opens it: the inventory key or select opens tab 1
// (tab 5 during a jump window or in the Betaverse), holding Tab or select opens
// the map in the 31st step; after every opening 15 steps pass before the next.
// While it is open the mouse picks a tab on the tab bar.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Runs a gate first, then splits on global.inventory: at 0 it looks for an opening input,
// otherwise it hands the step to PickTab. The quick press and the long hold both set invcd, which
// delays the next opening, while invMap counts the held steps. Both counters live on the calling
// instance and move only while the gate holds and the inventory is closed.
constexpr int32_t kCooldown = 15;
constexpr int32_t kHoldSteps = 30;

// Entry of the active pad (gp_s[0]) of one of the controller's pad arrays.
CValue PadState(ZMObjectBase* self, const GameVariable& states) {
    const CValue pads = Var(self, v_gp_s).get();
    const CValue values = Var(self, states).get();
    // Without a pad list index 0 is used, and a pad outside the array reads as 0, the same as not
    // pressed.
    const int32_t pad = pads.isArray() ? pads[0].toInt() : 0;
    return values.isArray() && pad >= 0 && pad < values.length() ? values[pad] : CValue(0);
}

// Blocks opening and mouse picking alike. In rm_stage_ionStart the dialog text is not looked at,
// because the room test comes first.
bool GateHolds(ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    if (!(room == CValue(rm::rm_stage_ionStart) || Global(gv_dialog).get() == CValue(""))) return false;
    if (!(Global(gv_player_exists).get() > CValue(0) && Global(gv_stage).get() > CValue(0))) return false;
    // The flags are added up, so a single one at 1 is enough to block.
    const CValue busy = Global(gv_loading).get() + Global(gv_scorecap).get() + Global(gv_pause).get() +
                        Global(gv_store_open).get() + Global(gv_playIntro).get();
    return busy < CValue(1);
}

void Open(ZMObjectBase* self) {
    const bool betaverse = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr);
    // The jump window outranks the room: it clears wikiFilter and leaves wikiMode alone, while the
    // Betaverse case does the reverse.
    if (Global(gv_canJumpToWiki).get() > CValue(0)) {
        Global(gv_wikiFilter) = 0;
        Global(gv_inventory) = 5;
    } else if (!betaverse) {
        Global(gv_inventory) = 1;
    } else {
        Global(gv_inventory) = 5;
        Global(gv_wikiMode) = 0;
    }
}

void PickTab(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_vyv) = frame.call(fn_scr_ui_viewpos, 1);
    const CValue top = Var(self, v_vyv).get();
    const CValue c = Global(gv_view_xw2).get();
    const CValue mx = Global(gv_mousex).get();
    const CValue my = Global(gv_mousey).get();
    // The bar is 80 wide and 16 high, centred on view_xw2, which leaves room for five cells of 16.
    if (my > top && my < top + CValue(16) && mx > c - CValue(40) && mx < c + CValue(40)) {
        for (int32_t tab = 1; tab <= 5; ++tab) {
            // Tab 3 spans c - 8 to c + 8. The edges belong to no cell, so a pointer exactly on one
            // leaves invsel as it was.
            const CValue left = c + CValue(-40 + 16 * (tab - 1));
            if (mx > left && mx < left + CValue(16)) Var(self, v_invsel) = tab;
        }
    } else {
        Var(self, v_invsel) = 0;
    }
    // Hovering only sets invsel; the tab changes when mpp is above 0 as well.
    if (Var(self, v_mpp).get() > CValue(0) && Var(self, v_invsel).get() > CValue(0))
        Global(gv_inventory) = Var(self, v_invsel).get();
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_inventory_open, self, other, argc, args);
    frame.line(1);
    if (!GateHolds(self)) return frame.ret();
    frame.line(2);
    if (Global(gv_inventory).get() == CValue(0)) {
        frame.line(3);
        const CValue cooldown = Var(self, v_invcd).get();
        // This returns before the hold test, so steps spent in cooldown do not count towards
        // opening the map.
        if (cooldown != CValue(0)) {
            if (cooldown > CValue(0))
                Var(self, v_invcd) = cooldown - CValue(1);
            else
                Var(self, v_invcd) = 0;
            return frame.ret();
        }
        frame.line(4);
        // There is no return after opening, so the hold test below still runs in this step and can
        // replace the tab just chosen.
        if (PadState(self, v_gpselect) > CValue(0) || Var(self, v_kpinv).get() > CValue(0)) {
            Open(self);
            frame.call(fn_scr_sfx, snd::menu_open);
            Var(self, v_invcd) = kCooldown;
        }
        frame.line(5);
        if (PadState(self, v_gpselect_hold) > CValue(0) || frame.call(fn_keyboard_check, 9).truth()) {
            // Thirty held steps raise invMap from 0 to 30, and the next one finds it at 30 and
            // opens the map.
            if (Var(self, v_invMap).get() < CValue(kHoldSteps)) {
                Var(self, v_invMap) += 1;
            } else if (Var(self, v_invMap).get() == CValue(kHoldSteps)) {
                if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr)) {
                    Global(gv_inventory) = 5;
                    Global(gv_wikiMode) = 0;
                } else {
                    Global(gv_inventory) = 4;
                }
                frame.call(fn_scr_sfx, snd::menu_open);
                Var(self, v_invcd) = kCooldown;
                Var(self, v_invMap) = 0;
            }
        } else {
            // Letting go at any point discards the count, so short presses never add up to a hold.
            Var(self, v_invMap) = 0;
        }
        return frame.ret();
    }
    frame.line(6);
    PickTab(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_inventory_open, self, other, argc, args);
    frame.line(1);
    // Keeps the script in a global as a method value, beside its registration by name below.
    Global(gv_scr_control_inventory_open) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_control_inventory_open", &Script);
GameGlobalScript g_file("scr_control_inventory_open", 10, &FileInit);

}  // namespace
