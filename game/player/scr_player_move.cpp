// scr_player_move: the player's movement driver: contact flags and terrain, then slopes,
// jumping and running while the player has control, climbing and diving, lava, hazards
// and the room's bottom, the hit mirror, the interaction flags, the horizontal speed
// against walls, wind and belts, and the vertical stop and fall cap.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Drives one step of the player by calling the other movement scripts in a set order and then
// settling their results. The scripts leave a wanted horizontal speed in hsp, which becomes the
// real hspeed only after a wall test. Damage is applied before health is compared with last step's
// copy, and the vertical checks come last, so they see the speed left by jumping, climbing and
// diving.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, int32_t object, const CValue& dx = 0, const CValue& dy = 0) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, object).truth();
}

// The desert wind of this step, or -1 when it keeps its value.
double DesertWind(ScriptFrame& frame, ZMObjectBase* self) {
    // Where a wind zone exists it alone decides and the room is not looked at. Inside it, touching
    // a ladder or having solid ground 4 pixels to the right gives -1, which keeps the previous
    // wind.
    if (frame.call(fn_scrInstanceExists, obj::desert_wind_zone).truth()) {
        if (!Meets(frame, self, obj::desert_wind_zone)) return 0;
        if (Meets(frame, self, obj::o_stage_ladder) || Meets(frame, self, obj::solid_ground, 4, -1)) return -1;
        return 1;
    }
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_ionSchlucht)) return 1;
    if (room == CValue(rm::rm_stage_ionRoad) || room == CValue(rm::rm_stage_road) ||
        room == CValue(rm::rm_stage_roboss) || room == CValue(rm::rm_stage_techroad)) {
        // These rooms have wind only if a shelter exists somewhere, and then only for an airborne,
        // shielded player outside it.
        if (!frame.call(fn_scrInstanceExists, obj::desert_shelter).truth()) return 0;
        if (Meets(frame, self, obj::desert_shelter)) return 0;
        return Var(self, v_ground).get() == CValue(0) && Global(gv_player_shield).get() > CValue(0) ? 1 : 0;
    }
    return 0;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_move, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_onIce).get() == CValue(0)) frame.call(fn_scr_roundpos);
    frame.line(2);
    frame.call(fn_scr_move_collisions);
    frame.line(3);
    frame.call(fn_scr_player_collisions);
    frame.line(4);
    if (Global(gv_player_move).get() == CValue(1)) {
        frame.call(fn_scr_player_steigung);
        // The two flags were set further down on the previous step. When up is held at such a spot
        // the whole jump script is skipped, so its down hold count, ceiling stop and flash fade
        // also pause.
        if (!(Global(gv_move_up).get() > CValue(0) &&
              Global(gv_player_usable).get() + Global(gv_terminal).get() > CValue(0)))
            frame.call(fn_scr_player_jump);
        frame.call(fn_scr_player_dir);
        Var(self, v_hsp_reset) = 1;
    } else {
        frame.line(11);
        Var(self, v_hsp) = 0;
        // hsp_reset is armed on each step with control, so hspeed is cleared here once, on the
        // first step after control is lost, before climbing and diving run.
        if (Var(self, v_hsp_reset).get() > CValue(0)) {
            Builtin(self, b_hspeed) = 0;
            Var(self, v_hsp_reset) = 0;
        }
    }
    frame.line(17);
    frame.call(fn_scr_player_climb);
    frame.call(fn_scr_player_dive);
    frame.line(19);
    if (Meets(frame, self, obj::lava_parent)) {
        // The boots' charge burns one per step in lava and refills one per step outside it, up to
        // lavaBootsMax. Without charge, or with the boots entry not 1, lava costs 0.5 health per
        // step.
        if (Var(self, v_lavaBoots).get() > CValue(0) && Global(gv_boots)[1].get() == CValue(1)) {
            Var(self, v_lavaBoots) -= 1;
        } else {
            frame.call(fn_scr_hpup, -0.5);
        }
    } else if (Var(self, v_lavaBoots).get() < Var(self, v_lavaBootsMax).get()) {
        Var(self, v_lavaBoots) += 1;
    }
    frame.line(27);
    const CValue height = Builtin(self, b_room_height).get();
    // The conditions share one call, so meeting several still costs 0.5 per step, though lava
    // damage comes on top. In a room 480 high it starts below y 544.
    if (Meets(frame, self, obj::damage_area) || Builtin(self, b_y).get() > height + CValue(64) ||
        Builtin(self, b_y).get() < CValue(-32))
        frame.call(fn_scr_hpup, -0.5);
    frame.line(30);
    if (Builtin(self, b_y).get() > height + CValue(128)) {
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg, CValue("OUT OF ROOM: ") + frame.call(fn_string, Builtin(self, b_x).get()) +
                                            CValue(" ") + frame.call(fn_string, Builtin(self, b_y).get()));
        // Passing the negated current health removes all of it; y is then pinned so the player
        // cannot fall further away.
        frame.call(fn_scr_hpup, -Global(gv_player_hp).get());
        Builtin(self, b_y) = height + CValue(128);
    }
    frame.line(35);
    // v_hp holds the health seen on the previous step, so a loss from any source since then counts
    // as a hit. Healing just updates the copy.
    if (Global(gv_player_hp).get() < Var(self, v_hp).get()) {
        Var(self, v_hit) = 1;
        frame.call(fn_scrGlitch, 1, 1);
    }
    Var(self, v_hp) = Global(gv_player_hp).get();
    frame.line(40);
    Global(gv_terminal) = Meets(frame, self, obj::o_stage_terminal) ? 1 : 0;
    Global(gv_player_usable) = Meets(frame, self, obj::usable_area) ? 1 : 0;
    frame.line(42);
    CValue ahead = Var(self, v_hsp).get();
    const CValue y = Builtin(self, b_y).get();
    if (Var(self, v_moveVert).get() != y) {
        Var(self, v_moveVertSet) =
            y < Var(self, v_moveVert).get() && Var(self, v_onplatform).get() > CValue(0) ? 1 : 0;
        Var(self, v_moveVert) = y;
    }
    if (Var(self, v_moveVert).get() == y) Var(self, v_moveVertSet) = 0;
    if (Var(self, v_moveVertSet).get() == CValue(1)) ahead = Var(self, v_hsp).get() * CValue(2);
    frame.line(50);
    // When the place ahead is blocked both speeds are cleared, so the player stops short of the
    // wall instead of entering it.
    if (Meets(frame, self, obj::solid_ground, ahead, 0)) {
        Var(self, v_hsp) = 0;
        Builtin(self, b_hspeed) = 0;
    } else {
        Builtin(self, b_hspeed) = Var(self, v_hsp).get();
    }
    frame.line(56);
    if (Global(gv_stage_camx).get() + Global(gv_stage_camy).get() + Global(gv_stop).get() == CValue(0) &&
        Var(self, v_climbing).get() == CValue(0)) {
        const double wind = DesertWind(frame, self);
        // A negative result means keep, so the stored value carries over from the last step.
        if (wind >= 0) Var(self, v_desertwind) = wind;
        frame.line(60);
        // The belt and the wind share one push, so together they still move the player 1 pixel,
        // not 2.
        if (Meets(frame, self, obj::o_block_6416_fb, 0, 1) || Var(self, v_desertwind).get() == CValue(1)) {
            if (!Meets(frame, self, obj::solid_ground, -1, 0)) Builtin(self, b_x) -= 1;
        }
        frame.line(63);
        // Tested from the position after the left push, so wind over this belt cancels out when
        // both sides are free.
        if (Meets(frame, self, obj::o_block_6416_fbr, 0, 1)) {
            if (!Meets(frame, self, obj::solid_ground, 1, 0)) Builtin(self, b_x) += 1;
        }
    } else {
        // Climbing, a stage camera move or a stop clears the wind, so a later keep result starts
        // from 0.
        Var(self, v_desertwind) = 0;
    }
    frame.line(68);
    const CValue vspeed = Builtin(self, b_vspeed).get();
    // The probe uses the uncapped speed: at vspeed 10 it looks 10 pixels down, and only then is
    // the speed cut to 8. Upward speed has no cap here.
    if (vspeed != CValue(0) && Meets(frame, self, obj::solid_ground, 0, vspeed)) Builtin(self, b_vspeed) = 0;
    if (Builtin(self, b_vspeed).get() > CValue(8)) Builtin(self, b_vspeed) = 8;
    frame.line(71);
    frame.call(fn_scr_roundpos);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_move, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_move) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_move", &Script);
GameGlobalScript g_file("scr_player_move", 10, &FileInit);

}  // namespace
