// scr_control_inventory_handle(): run by the inventory control object every
// step once its cooldown has run out: select, Escape or back close the
// inventory; the triggers, Page Up / Page Down and (Shift+)Tab cycle tabs 1-5,
// wrapping silently at either end.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Reads pad and keyboard and writes global.inventory, where 0 is closed and 1 to 5 is the open
// tab. Each step goes through cooldown, closing, stepping back and stepping forward in that order,
// and the later parts see what the earlier ones wrote.
constexpr int32_t kTab = 9, kShift = 16, kEscape = 27, kPageUp = 33, kPageDown = 34;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_inventory_handle, self, other, argc, args);
    // Gives 1 or 0 so that key presses can be added to the pad values.
    auto pressed = [&](int32_t key) { return frame.call(fn_keyboard_check_pressed, key).truth() ? 1 : 0; };
    frame.line(1);
    const CValue cooldown = Var(self, v_invcd).get();
    // A step that counts down does nothing else, so a value of 3 swallows three steps of input; a
    // negative value is reset to 0.
    if (cooldown != CValue(0)) {
        if (cooldown > CValue(0))
            Var(self, v_invcd) = cooldown - CValue(1);
        else
            Var(self, v_invcd) = 0;
        return frame.ret();
    }
    frame.line(2);
    if (frame.call(fn_scr_gp_select) + CValue(pressed(kEscape)) + Global(gv_move_back).get() > CValue(0)) {
        Global(gv_inventory) = 0;
        frame.call(fn_scr_sfx, snd::menu_close);
    }
    frame.line(3);
    // Closing above has set the tab to 0, so this test also keeps the same step from cycling tabs.
    if (!(Global(gv_inventory).get() >= CValue(1) && Global(gv_inventory).get() <= CValue(5))) return frame.ret();
    const int32_t back = pressed(kPageDown);
    const int32_t forward = pressed(kTab) + pressed(kPageUp);
    const bool shift = frame.call(fn_keyboard_check, kShift).truth();
    // With allNew at 0 the last tab is 4, with 1 it is 5.
    const CValue last = CValue(4) + Global(gv_allNew).get();
    frame.line(4);
    if (Global(gv_buttons_lt).get() + CValue(back) > CValue(0) || (forward > 0 && shift)) {
        if (Global(gv_inventory).get() > CValue(1)) {
            Global(gv_inventory) -= 1;
            frame.call(fn_scr_sfx, snd::menu_close);
        } else {
            Global(gv_inventory) = last;
            Global(gv_rido) = 0;
        }
    }
    frame.line(5);
    // Shift removes the forward presses here because they already counted as a step back;
    // otherwise one Shift+Tab would move both ways and cancel out.
    if (Global(gv_buttons_rt).get() + CValue(shift ? 0 : forward) > CValue(0)) {
        if (Global(gv_inventory).get() < last) {
            Global(gv_inventory) += 1;
            // rido is cleared on arriving at tab 4 from below, but not when stepping back from 5
            // to 4.
            if (Global(gv_inventory).get() == CValue(4)) Global(gv_rido) = 0;
            frame.call(fn_scr_sfx, snd::menu_open);
        } else {
            Global(gv_inventory) = 1;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_inventory_handle, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_inventory_handle) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_control_inventory_handle", &Script);
GameGlobalScript g_file("scr_control_inventory_handle", 10, &FileInit);

}  // namespace
