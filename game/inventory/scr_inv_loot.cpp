// scr_inv_loot(item, spread, strength): throws an item out of the calling
// instance: an item instance 16 px above it, up to `spread` px to either side,
// flying up (vspeed -1) and to a random side (hspeed -3..3); a strength other
// than 0 becomes its quality. The instance is kept in rloot[1].
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_loot, self, other, argc, args);
    const CValue& item = frame.arg(0);
    const CValue& spread = frame.arg(1);
    const CValue& strength = frame.arg(2);
    frame.line(1);
    Var(self, v_roll) = 1;
    frame.line(2);
    for (int32_t i = 6; i >= 0; --i) Var(self, v_rloot)[i] = 0;
    frame.line(3);
    for (int32_t throws = Var(self, v_roll).get().toInt(); throws > 0; --throws) {
        const CValue vertical = -1;
        const CValue horizontal = frame.call(fn_irandom_range, -3, 3);
        const CValue x = Builtin(self, b_x).get() + frame.call(fn_irandom_range, -spread, spread);
        const CValue y = Builtin(self, b_y).get() - CValue(16);
        const CValue thrown = frame.call(fn_scr_create_depth, x, y, 400, obj::o_item);
        Var(self, v_rloot)[Var(self, v_roll).get().toInt()] = thrown;
        frame.line(4);
        for (ZMObjectBase* it : frame.with(thrown)) {
            Builtin(it, b_vspeed) = vertical;
            Builtin(it, b_hspeed) = horizontal;
            Var(it, v_myid) = item;
            Var(it, v_moveOut) = 1;
            frame.line(5);
            if (strength != CValue(0)) Var(it, v_myStrength) = strength;
        }
        frame.line(6);
        if (Var(self, v_roll).get() > CValue(0)) Var(self, v_roll) -= 1;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_loot, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_loot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_loot", &Script);
GameGlobalScript g_file("scr_inv_loot", 10, &FileInit);

}  // namespace
