// scrInvSlotBlendOut(): dims the slots that cannot take part in an exchange
// with the current slot: with the cursor on an equipment row the bag slots
// whose item does not fit it, with the cursor on a bag row holding an item the
// equipment slots it does not fit. Off during the sort cooldown.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvSlotBlendOut, self, other, argc, args);
    frame.line(1);
    if (Inv_Global(gv_sortCd) != CValue(0)) return frame.ret();
    frame.line(2);
    bool dim = false;
    const CValue m = Var(self, v_slotmid).get();
    const CValue s = Inv_Global(gv_slot);
    const CValue lastBag = Inv_Global(gv_invsize) + CValue(10);
    auto bag = [&](const CValue& row) { return row > CValue(10) && row <= lastBag; };
    auto gear = [](const CValue& row) { return row > CValue(0) && row <= CValue(10); };
    frame.line(3);
    if (bag(m) && gear(s)) dim = true;
    frame.line(4);
    if (gear(m) && bag(s) && s < CValue(kInvRows) && Inv_Cell(s.toInt(), 2) > CValue(0)) dim = true;
    frame.line(5);
    const CValue code = frame.call(fn_scr_inv_remote);
    frame.line(6);
    if (code == CValue(0) && dim)
        frame.call(fn_draw_sprite_ext, spr::quickbar_flash, 3, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 0,
                   16777215, 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvSlotBlendOut, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvSlotBlendOut) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvSlotBlendOut", &Script);
GameGlobalScript g_file("scrInvSlotBlendOut", 10, &FileInit);

}  // namespace
