// scr_enemy_move_swim: the swimmer: once provoked it steers towards a point
// near the player, moving only towards sides with water, is pushed down at
// the surface and splashes when it dives back in.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Steering has two layers: v_thsp and v_tvsp hold the wanted speed and build up over steps, while
// hspeed and vspeed get that value cut down to the sides that have water.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_swim, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(2);
    // A nonzero v_oov overrules everything else. The distance uses the swimmer's own y, so only
    // the horizontal gap counts; lost hit points provoke it at any range.
    const bool active =
        Var(self, v_oov).get() == CValue(0) &&
        (frame.call(fn_distance_to_point, px, Builtin(self, b_y).get()) < Var(self, v_aggro_range).get() ||
         Var(self, v_aggro).get() > CValue(0) || Var(self, v_hp).get() < Var(self, v_hpmax).get());
    // The wanted speeds are not cleared here, so a swimmer that becomes active again resumes from
    // them.
    if (!active) {
        frame.line(4);
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_speed) = 0;
        return frame.ret();
    }
    frame.line(8);
    // Within 8 pixels of the player's x the facing is kept, which stops it flickering when the two
    // are level.
    if (Builtin(self, b_x).get() < px - CValue(8) && Builtin(self, b_image_xscale).get() != CValue(1))
        Builtin(self, b_image_xscale) = 1;
    if (Builtin(self, b_x).get() > px + CValue(8) && Builtin(self, b_image_xscale).get() != CValue(-1))
        Builtin(self, b_image_xscale) = -1;
    frame.line(12);
    const CValue tx = px + Var(self, v_rax).get();
    const CValue ty = py + Var(self, v_ray).get() - CValue(12);
    Var(self, v_spw) = Builtin(self, b_sprite_width).get() * CValue(0.5);
    Var(self, v_sph) = Builtin(self, b_sprite_height).get() * CValue(0.5);
    Var(self, v_spinc) = 0.1;
    frame.line(17);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue nx = x + Builtin(self, b_hspeed).get();
    const CValue ny = y + Builtin(self, b_vspeed).get();
    // The probes start from where the current speed would carry the swimmer. The results are kept
    // as 1 or 0 because they serve both as conditions and as the bounds of the clamps below.
    const CValue above = frame.call(fn_place_meeting, nx, ny - CValue(8), obj::o_water).truth() ? 1 : 0;
    const CValue below = frame.call(fn_place_meeting, nx, ny + CValue(16), obj::o_water).truth() ? 1 : 0;
    const CValue left = frame.call(fn_place_meeting, nx - CValue(16), ny, obj::o_water).truth() ? 1 : 0;
    const CValue right = frame.call(fn_place_meeting, nx + CValue(16), ny, obj::o_water).truth() ? 1 : 0;
    frame.line(24);
    const CValue inc = Var(self, v_spinc).get();
    const CValue spw = Var(self, v_spw).get();
    const CValue sph = Var(self, v_sph).get();
    // The limit is tested before the increment is added; the clamp afterwards bounds the speed
    // that is really applied.
    if (right.truth() && tx > x + spw && Var(self, v_thsp).get() < CValue(1)) Var(self, v_thsp) += inc;
    if (left.truth() && tx < x - spw && Var(self, v_thsp).get() > CValue(-1)) Var(self, v_thsp) -= inc;
    if (above.truth() && ty < y - sph && Var(self, v_tvsp).get() > CValue(-1)) Var(self, v_tvsp) -= inc;
    if (below.truth() && ty > y + sph && Var(self, v_tvsp).get() < CValue(1)) Var(self, v_tvsp) += inc;
    frame.line(29);
    // With a wanted speed of 0.6 and no water on the right, the bounds are -1 and 0 and the result
    // is 0. The wanted speed itself survives for when water returns.
    Builtin(self, b_hspeed) = frame.call(fn_clamp, Var(self, v_thsp).get(), -left, right);
    frame.line(30);
    if (!above.truth() && below.truth()) {
        Builtin(self, b_vspeed) = 1;
        Var(self, v_canSplash) += 1;
    } else {
        Builtin(self, b_vspeed) = frame.call(fn_clamp, Var(self, v_tvsp).get(), -above, below);
        // Needs at least three steps counted at the surface. Smaller counts are not reset, so
        // short visits add up.
        if (Var(self, v_canSplash).get() > CValue(2)) {
            frame.call(fn_scr_create_depth, x, y, 150, obj::o_fx_splash);
            Var(self, v_canSplash) = 0;
        }
    }
    frame.line(40);
    // Sides without water drop out of the range: left 0 and right 1 draw from 0 to 8. The new
    // offset moves the target from the next step on, since tx and ty are already computed.
    if ((x == tx && y == ty) || frame.call(fn_place_meeting, x, y, obj::o_enemy_fish).truth()) {
        Var(self, v_rax) = frame.call(fn_irandom_range, CValue(-8) * left, CValue(8) * right);
        Var(self, v_ray) = frame.call(fn_irandom_range, CValue(-8) * above, CValue(8) * below);
    }
    frame.line(44);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_sprite, spr::target_marker, 0, tx, ty);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_swim, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_swim) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_swim", &Script);
GameGlobalScript g_file("scr_enemy_move_swim", 10, &FileInit);

}  // namespace
