// scrInvSlotDrawEnd(): the markers a slot draws over itself: on the skills tab
// the mark of a learned skill switched off, the learned-skill overlay in the
// skill's colour and the blinking hint on the skill to learn first; on the
// inventory tab the mark of a bag slot waiting for its second press.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

constexpr double kWhite = 16777215;

// Entry n of global.skill (0 for one it does not hold).
CValue SkillState(const CValue& n) {
    const CValue skills = Inv_Global(gv_skill);
    const int32_t i = n.toInt();
    return skills.isArray() && i >= 0 && i < skills.length() ? skills[i] : CValue(0);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvSlotDrawEnd, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_canDraw).get() != CValue(1) || Var(self, v_active).get() != CValue(1)) return frame.ret();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue row = Var(self, v_slotmid).get();
    const CValue s = row - CValue(35);
    frame.line(2);
    CValue tint = kWhite;
    frame.line(3);
    if (row > CValue(35) && row < CValue(124)) {
        tint = frame.call(fn_scr_skill_get_color, s);
        if (SkillState(s) == CValue(2)) frame.call(fn_draw_sprite, spr::quickbar_flash, 5, x, y);
    }
    frame.line(4);
    if (row > CValue(10) && row < CValue(36)) {
        if (Var(self, v_confirm).get() != CValue(0)) frame.call(fn_draw_sprite, spr::quickbar_flash, 6, x, y);
    } else {
        Var(self, v_confirm) = 0;
    }
    frame.line(5);
    const bool skills = Inv_Global(gv_inventory) == CValue(2);
    if (skills && Var(self, v_iSkilled).get() > CValue(0))
        frame.call(fn_draw_sprite_ext, spr::skill_frame, 1, x, y, 1, 1, 0, tint, 1);
    frame.line(6);
    const CValue required = Inv_Global(gv_skill_req);
    if (required != CValue(0) && skills && required == s && SkillState(s) == CValue(0))
        frame.call(fn_draw_sprite_ext, spr::quickbar_flash, 7, x, y, 1, 1, 0, kWhite,
                   CValue(0.8) + CValue(0.2) * Inv_Global(gv_blink3));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvSlotDrawEnd, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvSlotDrawEnd) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvSlotDrawEnd", &Script);
GameGlobalScript g_file("scrInvSlotDrawEnd", 10, &FileInit);

}  // namespace
