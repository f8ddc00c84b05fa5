// scr_enemy_predraw: what lies behind an enemy's sprite: the thread of a
// hanging spider and its repair beam and light towards a wreck, the extra
// layer of the path flyer and the back layer of the rotating boss.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_predraw, self, other, argc, args);
    const CValue kind = Var(self, v_kitype).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    if (kind == CValue(3)) {
        const CValue yy = Var(self, v_yy).get();
        // The thread starts 24 pixels above v_yy and ends at the enemy: with v_yy 100 and y 140 it
        // starts at 76 and is 64 high. An enemy above v_yy gets no thread, which also keeps the
        // height from going negative.
        if (y >= yy)
            frame.call(fn_draw_sprite_stretched, spr::spr_653, -1, x - CValue(2), yy - CValue(24), 4,
                       y - yy + CValue(24));
        frame.line(4);
        const CValue phase = Var(self, v_phase).get();
        const CValue wx = Var(self, v_mywreckx).get();
        const CValue wy = Var(self, v_mywrecky).get() - CValue(3);
        // Both limits are exclusive, so whole phases 2 and 3 show the beam.
        if (phase > CValue(1) && phase < CValue(4)) {
            const CValue light = Var(self, v_myrepli).get();
            // The light's id is kept in v_myrepli, and a new light is made only when that one is
            // gone; otherwise each draw would add another.
            if (!(light > CValue(0)) || !frame.call(fn_scrInstanceExists, light).truth())
                Var(self, v_myrepli) = frame.call(fn_scr_light_create, spr::light, wx, wy, 1, 255);
            frame.call(fn_scr_fx_rep_draw, wx, wy);
        } else if (Var(self, v_myrepli).get() != CValue(0)) {
            const CValue light = Var(self, v_myrepli).get();
            if (light > CValue(0)) frame.call(fn_scr_light_destroy, light);
            Var(self, v_myrepli) = 0;
        }
    }
    frame.line(10);
    if (kind == CValue(9)) frame.call(fn_draw_sprite, spr::spr_682, -1, x, y);
    frame.line(11);
    if (kind == CValue(12)) {
        // v_imay is shared with scr_enemy_postdraw, which may add 0.05 of its own per draw. With
        // gv_stop set this step is left out, but the layer is still drawn.
        if (Global(gv_stop).get() == CValue(0)) Var(self, v_imay) += 0.2;
        frame.call(fn_draw_sprite, spr::spr_766, frame.call(fn_floor, Var(self, v_imay).get()), x, y);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_predraw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_predraw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_predraw", &Script);
GameGlobalScript g_file("scr_enemy_predraw", 10, &FileInit);

}  // namespace
