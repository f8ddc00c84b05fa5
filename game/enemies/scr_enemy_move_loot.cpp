// scr_enemy_move_loot: one decision of the loot enemy at the end of each of
// its animation cycles: in view it runs at the player's side and leaves a
// flame; out of view, after its first cycle, it stops animating.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_loot, self, other, argc, args);
    frame.line(1);
    if (frame.call(fn_scr_outofview) == CValue(0)) {
        frame.line(2);
        frame.call(fn_scr_sfx, 46);
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        const CValue px = Global(gv_playerx).get();
        if (!frame.call(fn_place_meeting, x - CValue(8), y - CValue(2), obj::solid_ground).truth() && px < x - CValue(16))
            Builtin(self, b_hspeed) = -3;
        if (!frame.call(fn_place_meeting, x + CValue(8), y - CValue(2), obj::solid_ground).truth() && px > x + CValue(16))
            Builtin(self, b_hspeed) = 3;
        if (!frame.call(fn_place_meeting, x, y, obj::o_stage_fire).truth())
            frame.call(fn_scr_create_depth, x, y, 500, obj::o_stage_fire);
    } else if (Var(self, v_animEnd).get() > CValue(0)) {
        frame.line(9);
        Builtin(self, b_image_speed) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_loot, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_loot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_loot", &Script);
GameGlobalScript g_file("scr_enemy_move_loot", 10, &FileInit);

}  // namespace
