// The flying movement shared by scr_enemy_move_fly and scr_enemy_move_flynew.
#include "game/builtin_names.h"
#include "game/enemies/enemy_fly.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Steers one flyer per call towards a point offset from the player. A call first works out whether
// the flyer is awake, then either spends itself as a pause, halts a sleeping flyer, or steers. The
// object index and the rule set pick the target height, the facing dead band and the water
// behaviour. Steering speed builds up in thsp and tvsp, which last between calls; clamped copies
// of them become the real hspeed and vspeed.
struct Kind {
    double offset;     // target height relative to the player
    double tolerance;  // facing dead band
    bool water;
};

// The first match wins. Under the newer rules o_enemy_prime and o_enemy_fly match no case and get
// the last row.
Kind KindOf(const CValue& object, FlyRules rules) {
    if (rules == FlyRules::Original && object == CValue(obj::o_enemy_prime)) return {-32, 8, false};
    if ((rules == FlyRules::Original && object == CValue(obj::o_enemy_fly)) || object == CValue(obj::o_enemy_lasball) ||
        object == CValue(obj::o_enemy_bird))
        return {-64, 4, false};
    if (object == CValue(obj::o_enemy_fish)) return {-4, 8, true};
    return {-16, 8, false};
}

bool Awake(ScriptFrame& frame, ZMObjectBase* self, FlyRules rules) {
    // A nonzero oov overrides every wake-up reason below, even aggro or lost health.
    if (Var(self, v_oov).get() != CValue(0)) return false;
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue range = Var(self, v_aggro_range).get();
    bool near = false;
    // With a range of 100, the newer rules want the player less than 40 px above or below and
    // closer than 80; the original ones want him more than 32 px below and closer than 100.
    if (Var(self, v_kitype).get() == CValue(25)) {
        const CValue distance = frame.call(fn_distance_to_point, px, py - CValue(12));
        if (rules == FlyRules::Original)
            near = py > y + CValue(32) && distance < range;
        else
            near = py > y - CValue(0.4) * range && py < y + CValue(0.4) * range && distance < CValue(0.8) * range;
    }
    if (near || Var(self, v_aggro).get() > CValue(0) || Var(self, v_hp).get() < Var(self, v_hpmax).get()) return true;
    // Measured to the player's x at the flyer's own y, so a height difference does not count.
    if (rules == FlyRules::Newer)
        return frame.call(fn_distance_to_point, px, y) < range || Builtin(self, b_room).get() == CValue(rm::rm_stage_ionFinale);
    return false;
}

// One steering rule pair on an axis: accelerate towards the target outside
// the half-size band, the two tests one after the other.
void Steer(ZMObjectBase* self, const NameSlot& speed, const CValue& target, const CValue& pos, const CValue& half,
           const CValue& inc) {
    // With pos 100 and half 16, a target of 120 adds inc and one of 110 leaves the speed alone, so
    // the flyer coasts. The limit is tested before adding: 0.95 may become 1.05, which the caller
    // clamps.
    if (target > pos + half && Var(self, speed).get() < CValue(1)) Var(self, speed) += inc;
    if (target < pos - half && Var(self, speed).get() > CValue(-1)) Var(self, speed) -= inc;
}

CValue Flag(bool b) { return CValue(b ? 1 : 0); }

}  // namespace

void EnemyFlyStep(ScriptFrame& frame, ZMObjectBase* self, FlyRules rules) {
    frame.line(1);
    const bool awake = Awake(frame, self, rules);
    frame.line(10);
    // Steering and sleeping both set twoStep to 1, so the following call just counts down while
    // the speeds set earlier carry on.
    if (Var(self, v_twoStep).get() > CValue(0)) {
        Var(self, v_twoStep) -= 1;
        return;
    }
    frame.line(14);
    if (!awake) {
        // thsp and tvsp keep their values, so a flyer that wakes again resumes with the speed it
        // had built up.
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_speed) = 0;
        Var(self, v_twoStep) = 1;
        return;
    }
    frame.line(20);
    const Kind kind = KindOf(Builtin(self, b_object_index).get(), rules);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(22);
    if (Builtin(self, b_x).get() < px - CValue(kind.tolerance) && Builtin(self, b_image_xscale).get() != CValue(1))
        Builtin(self, b_image_xscale) = 1;
    if (Builtin(self, b_x).get() > px + CValue(kind.tolerance) && Builtin(self, b_image_xscale).get() != CValue(-1))
        Builtin(self, b_image_xscale) = -1;
    frame.line(26);
    const CValue tx = px + Var(self, v_rax).get();
    const CValue ty = py + Var(self, v_ray).get() + CValue(kind.offset);
    // sprite_width carries the sign of image_xscale, so half is negative when facing left. Inside
    // the band both Steer tests then fire and cancel out, which an else between them would break.
    Var(self, v_spw) = Builtin(self, b_sprite_width).get() * CValue(0.5);
    Var(self, v_sph) = Builtin(self, b_sprite_height).get() * CValue(0.5);
    Var(self, v_spinc) = 0.1;
    frame.line(31);
    bool above = false, below = false, left = false, right = false, submerged = false;
    if (kind.water) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        const CValue hsp = Builtin(self, b_hspeed).get();
        const CValue vsp = Builtin(self, b_vspeed).get();
        above = frame.call(fn_place_meeting, x, y + vsp - CValue(12), obj::o_water).truth();
        below = frame.call(fn_place_meeting, x, y + vsp + CValue(16), obj::o_water).truth();
        left = frame.call(fn_place_meeting, x + hsp - CValue(16), y, obj::o_water).truth();
        right = frame.call(fn_place_meeting, x + hsp + CValue(16), y, obj::o_water).truth();
        submerged = above && below && left && right;
    }
    frame.line(40);
    // On arrival a new offset is drawn, but tx and ty keep the old one until the next steering
    // call. A water flyer keeps its ray.
    if (Builtin(self, b_x).get() == tx && Builtin(self, b_y).get() == ty) {
        Var(self, v_rax) = frame.call(fn_irandom_range, -8, 8);
        if (!kind.water) {
            Var(self, v_ray) = frame.call(fn_irandom_range, -8, 8);
            Builtin(self, b_y) -= 1;
        }
    }
    frame.line(47);
    const CValue inc = Var(self, v_spinc).get();
    Steer(self, v_thsp, tx, Builtin(self, b_x).get(), Var(self, v_spw).get(), inc);
    if (Var(self, v_vlock).get() == CValue(0))
        Steer(self, v_tvsp, ty, Builtin(self, b_y).get(), Var(self, v_sph).get(), inc);
    frame.line(52);
    if (!kind.water) {
        Builtin(self, b_vspeed) = frame.call(fn_clamp, Var(self, v_tvsp).get(), -1, 1);
        Builtin(self, b_hspeed) = frame.call(fn_clamp, Var(self, v_thsp).get(), -1, 1);
    } else {
        // One dry probe out of four counts as out of the water: the flyer sinks at speed 1 and
        // canSplash counts these calls.
        if (!submerged) {
            Var(self, v_canSplash) += 1;
            Builtin(self, b_vspeed) = 1;
        } else {
            Builtin(self, b_vspeed) = frame.call(fn_clamp, Var(self, v_tvsp).get(), -Flag(above), Flag(below));
            // Tested before the reset below; a splash needs at least three steering calls out of
            // the water.
            if (Var(self, v_canSplash).get() > CValue(2))
                frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 150,
                           obj::o_fx_splash);
            Var(self, v_canSplash) = 0;
        }
        // A side without water closes that direction: with left false the range is 0 to 1.
        Builtin(self, b_hspeed) = frame.call(fn_clamp, Var(self, v_thsp).get(), -Flag(left), Flag(right));
    }
    frame.line(66);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_sprite, spr::target_marker, 0, tx, ty);
    Var(self, v_twoStep) = 1;
}
