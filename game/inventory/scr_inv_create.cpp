// scr_inv_create(): run by the controller every step. Ten steps after the
// inventory opens it makes the inventory control object and one slot instance
// for every row of the open tab that has none (tab 1 rows 1-35, tab 2 rows
// 36-123), each placed at its row's place with its row in slotmid.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Counts invwait down on the calling instance while a tab is open, then supplies what that tab
// lacks. A closed inventory sets the count back to kWait, so each opening waits afresh. Column 1
// of a grid row holds the slot instance made for it, and a nonzero value there stops later runs
// from making another. That lets Script run again and again with the same tab open.
constexpr int32_t kWait = 10;
constexpr int32_t kSlotDepth = -920000;
constexpr int32_t kControlDepth = -100100;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_create, self, other, argc, args);
    frame.line(1);
    const CValue tab = Global(gv_inventory).get();
    if (!(tab > CValue(0))) {
        frame.line(9);
        Var(self, v_invwait) = kWait;
        return frame.ret();
    }
    frame.line(2);
    // From 10, ten open runs each take one off and return; the next run goes on to build.
    if (Var(self, v_invwait).get() > CValue(0)) {
        Var(self, v_invwait) -= 1;
        return frame.ret();
    }
    frame.line(3);
    if (!frame.call(fn_scrInstanceExists, obj::o_control_inv).truth())
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kControlDepth,
                   obj::o_control_inv);
    frame.line(4);
    Var(self, v_startslot) = 1;
    Var(self, v_maxslots) = 35;
    if (tab == CValue(2)) {
        Var(self, v_startslot) = 36;
        Var(self, v_maxslots) = 123;
    }
    frame.line(5);
    // Other tabs have the control object and the bounds 1-35 by now, but get no slots.
    if (!(tab == CValue(1) || tab == CValue(2))) return frame.ret();
    const int32_t first = Var(self, v_startslot).get().toInt();
    const int32_t last = Var(self, v_maxslots).get().toInt();
    for (int32_t row = first; row <= last; ++row) {
        frame.line(6);
        // Must come before the ix and iy reads below, which place the new slot.
        frame.call(fn_scr_inv_pos, row);
        if (Inv_Cell(row, 1) != CValue(0)) continue;
        frame.line(7);
        const CValue slot = frame.call(fn_scr_create_depth, Var(self, v_ix).get(), Var(self, v_iy).get(), kSlotDepth,
                                       obj::o_invslot);
        Inv_SetCell(row, 1, slot);
        // Writes slotmid on the new slot, not on self.
        for (ZMObjectBase* it : frame.with(slot)) Var(it, v_slotmid) = row;
        frame.line(8);
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg, CValue("SLOT ") + frame.call(fn_string, row) + CValue(" CREATED! ") +
                                            frame.call(fn_string, slot));
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_create, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_create) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_create", &Script);
GameGlobalScript g_file("scr_inv_create", 10, &FileInit);

}  // namespace
