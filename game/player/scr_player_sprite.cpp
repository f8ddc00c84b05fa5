// scr_player_sprite: picks the leg pose spriti for this step: climbing, airborne (swim,
// boost, jump), running, standing, or standing with a foot over an edge.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

constexpr double kNoone = -4;

// A probe found an instance: anything but noone or a number at or below 0.
bool Found(const CValue& probe) {
    // A plain number is an instance id only when positive, so noone (-4) and 0 both fail.
    if (probe.kind() == VALUE_REAL) return probe > CValue(0);
    // A value of another kind, such as an instance reference, counts as a hit unless it is
    // undefined.
    return !probe.isUndefined();
}

// Probes one point 2 pixels below the origin, shifted sideways by dx, with precise collision and
// without the caller itself. The raw result is returned so that the caller can tell noone from a
// hit.
CValue Foot(ScriptFrame& frame, ZMObjectBase* self, double dx) {
    return frame.call(fn_collision_point, Builtin(self, b_x).get() + CValue(dx), Builtin(self, b_y).get() + CValue(2),
                      obj::solid_ground, true, true);
}

// The first matching state wins and returns at once: climbing, then airborne, then running. Only a
// player in none of these reaches the foot probes at the end.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_sprite, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    // The edge choice at the end compares dir with exactly 1, so any other scale counts as facing
    // left.
    Var(self, v_dir) = Builtin(self, b_image_xscale).get();
    frame.line(2);
    // djumpSet holds the last djump value handled here, so the jump sprite script runs once per
    // change and not on every step.
    if (Var(self, v_djumpSet).get() != Var(self, v_djump).get()) {
        frame.call(fn_scrPlayerSpriteJump);
        Var(self, v_djumpSet) = Var(self, v_djump).get();
    }
    frame.line(6);
    if (Var(self, v_climb).get() > CValue(0)) {
        if (Global(gv_move_up).get() > CValue(0)) {
            Var(self, v_spriti) = Var(self, v_vLegClimb).get();
        } else {
            // Without the up key the player slides, but the sound is asked for only when it really
            // moves down.
            if (Builtin(self, b_vspeed).get() > CValue(0)) frame.call(fn_scr_sfx, 135);
            Var(self, v_spriti) = Var(self, v_vLegSlide).get();
        }
        return frame.ret();
    }
    frame.line(17);
    bool air = false;
    // The probe looks at the next vertical position plus 4 pixels, so ground about to be reached
    // already counts as landed. At a vspeed of 3 it tests 7 pixels below.
    if (Var(self, v_ground).get() == CValue(0) &&
        !frame.call(fn_place_meeting, x, y + Builtin(self, b_vspeed).get() + CValue(4), obj::solid_ground).truth())
        air = true;
    // A shock and, on the next line, a dash in either direction force the airborne poses even with
    // ground under the player.
    if (!air && Var(self, v_elektroShock).get() > CValue(0)) air = true;
    if (Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() > CValue(0)) air = true;
    frame.line(22);
    if (air) {
        if (Var(self, v_inwater).get() == CValue(1)) {
            Var(self, v_spriti) = Var(self, v_vLegSwim).get();
        } else {
            // Skill 67 gives the boost pose only while djump is 0; running jetpack time gives it
            // regardless of both.
            const bool boost =
                (Var(self, v_djump).get() == CValue(0) && Global(gv_skill)[67].get() == CValue(1)) ||
                Global(gv_jetpack_time).get() > CValue(0);
            Var(self, v_spriti) = boost ? Var(self, v_vLegBoost).get() : Var(self, v_vLegJump).get();
        }
        return frame.ret();
    }
    frame.line(33);
    const bool onCar = frame.call(fn_place_meeting, x, y + CValue(2), obj::o_supercar).truth();
    const bool noKeys = Global(gv_move_left).get() == CValue(0) && Global(gv_move_right).get() == CValue(0);
    // Looks 4 pixels past the coming step: a leg direction of 1 and an hspeed of 3 probe 7 pixels
    // ahead. The wall test is raised by 1 pixel so that the floor underfoot does not count as a
    // wall.
    const CValue ahead = Global(gv_leg_dir).get() * CValue(4) + Builtin(self, b_hspeed).get();
    bool wall = frame.call(fn_place_meeting, x + ahead, y - CValue(1), obj::solid_ground).truth();
    // When pushing, or on the steep slope that scr_player_steigung marks, solid ahead is expected
    // and must not stop the run pose.
    if (Global(gv_pushnow).get() > CValue(0) || Var(self, v_steilDruf).get() > CValue(0)) wall = false;
    frame.line(39);
    // scr_player_steigung sets oninc to 1 when it lifts the player, so a moment of zero hspeed on
    // a slope does not count as standing.
    const bool stands = noKeys || Global(gv_player_move).get() + Global(gv_store_open).get() == CValue(0) || onCar ||
                        Builtin(self, b_hspeed).get() + Var(self, v_oninc).get() == CValue(0) || wall;
    if (!stands) {
        // While getmoved is above 0, as set by scr_player_step for a carried player, the former
        // pose stays and the run sound is left out.
        if (!(Var(self, v_getmoved).get() > CValue(0))) {
            Var(self, v_spriti) = Var(self, v_vLegRun).get();
            frame.call(fn_scr_sfx, 2);
        }
        return frame.ret();
    }
    frame.line(48);
    const bool right = Global(gv_leg_dir).get() == CValue(1);
    // The probes are always 13 pixels apart; the pair moves by one pixel with the leg direction,
    // from -6 and 7 to -7 and 6.
    Var(self, v_feet_l) = Foot(frame, self, right ? -7 : -6);
    Var(self, v_feet_r) = Foot(frame, self, right ? 6 : 7);
    // This pose stays when both feet or neither find ground; the two tests below replace it only
    // when exactly one foot does.
    Var(self, v_spriti) = Var(self, v_vLegStand).get();
    const bool facingRight = Var(self, v_dir).get() == CValue(1);
    const CValue left = Var(self, v_feet_l).get();
    const CValue rightFoot = Var(self, v_feet_r).get();
    // Only the left foot has ground, so the drop is on the right: in front of a player facing
    // right, behind one facing left. The next test mirrors this for the other foot.
    if (Found(left) && rightFoot == CValue(kNoone))
        Var(self, v_spriti) = facingRight ? Var(self, v_vLegEdge).get() : Var(self, v_vLegEdgeR).get();
    if (left == CValue(kNoone) && Found(rightFoot))
        Var(self, v_spriti) = facingRight ? Var(self, v_vLegEdgeR).get() : Var(self, v_vLegEdge).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_sprite, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_sprite) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_sprite", &Script);
GameGlobalScript g_file("scr_player_sprite", 10, &FileInit);

}  // namespace
