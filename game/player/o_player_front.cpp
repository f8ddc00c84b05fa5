// o_player_front: the player's front layer. It shows the psi shield (a glow and the shield
// sprite turned towards the aim, carrying the shield's mask only while shown) whenever the
// player's draw script asks for it, and draws the pointers: the beginner hint, the oxygen and
// jetpack stations and the Vantor finder.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// BeginStep places the layer, and Draw either shows the shield or takes its mask away. v_shield is
// a request for one drawing: Shield clears it at its end, so it has to be raised again for the
// next one. The sprite is chosen in two places, AnimationEnd for the end of the raising animation
// and Shield for the rest. The angle is carried from draw to draw and eased towards its target.
// Alarm 0 keeps the finder's state at hand, so Draw need not ask for it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_front_Create_0, self, other);
    frame.line(1);
    for (const GameVariable* slot : {&v_shield, &v_loGra, &v_loGraCd, &v_alphaMulti, &v_shieldAngle, &v_gravLowSlow,
                                     &v_shieldSet})
        Var(self, *slot) = 0;
    frame.line(8);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_haveVantorFinder) = frame.call(fn_scrConstructorGetStatus, 4);
    Builtin(self, b_alarm, 0) = CValue(3) * Builtin(self, b_room_speed).get();
}

// Alarm 0: the finder's state, refreshed every 2 to 4 seconds.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_front_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_haveVantorFinder) = frame.call(fn_scrConstructorGetStatus, 4);
    const CValue speed = Builtin(self, b_room_speed).get();
    // At a room speed of 60 this waits between 120 and 240 steps.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, CValue(2) * speed, CValue(4) * speed);
}

void BeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_front_Step_1, self, other);
    frame.line(1);
    Builtin(self, b_x) = Global(gv_playerx).get();
    Builtin(self, b_y) = Global(gv_playery).get() - CValue(18);
    frame.line(3);
    // Stays at 1 in low gravity, then runs out over about 50 steps, so the low gravity sprite
    // lingers for that time. The last branch clears the remainder the subtraction can leave below
    // zero.
    if (Global(gv_gravLow).get() > CValue(0))
        Var(self, v_gravLowSlow) = 1;
    else if (Var(self, v_gravLowSlow).get() > CValue(0))
        Var(self, v_gravLowSlow) -= 0.02;
    else
        Var(self, v_gravLowSlow) = 0;
}

// Animation end: the raising animation gives way to the shield sprite.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_front_Other_7, self, other);
    frame.line(1);
    if (Builtin(self, b_sprite_index).get() == CValue(spr::shield_coming_up)) {
        Builtin(self, b_image_speed) = 1;
        Builtin(self, b_sprite_index) = Global(gv_gravLow).get() > CValue(0) ? spr::psi_shield_low_gravity : spr::psi_shield;
    }
}

// The shield: glow, sprite, target angle, drawing and the turn towards the target.
void Shield(ScriptFrame& frame, ZMObjectBase* self) {
    // The glow keeps its angle of 270 whatever the aim; its opacity runs from 0.1 at blink 0 to
    // 0.3 at blink 1.
    frame.call(fn_draw_sprite_ext, spr::spr_1539, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), 1, 1, 270, 16777215, CValue(0.1) + CValue(0.2) * Global(gv_blink).get());
    frame.line(4);
    // The raising animation must not be replaced here, or it would never reach its end;
    // AnimationEnd ends it.
    if (Builtin(self, b_sprite_index).get() != CValue(spr::shield_coming_up)) {
        const int32_t wanted = Var(self, v_gravLowSlow).get() > CValue(0) ? spr::psi_shield_low_gravity : spr::psi_shield;
        if (Builtin(self, b_sprite_index).get() != CValue(wanted)) Builtin(self, b_sprite_index) = wanted;
    }
    frame.line(9);
    // Both stay 0 when there is no player, which then counts as airborne.
    CValue g = 0;
    CValue w = 0;
    if (frame.call(fn_instance_exists, obj::o_player).truth()) {
        for (ZMObjectBase* player : frame.with(obj::o_player)) {
            g = Var(player, v_ground).get();
            w = Var(player, v_inwater).get();
            break;
        }
    }
    frame.line(14);
    // On the ground, in water or with jetpack time the shield follows the aim. Otherwise the
    // branch below gives it a fixed direction.
    if (g + w != CValue(0) || Global(gv_jetpack_time).get() != CValue(0)) {
        Var(self, v_shieldAngle) = Global(gv_aimDir).get();
    } else {
        if (Global(gv_gravLow).get() > CValue(0)) {
            Var(self, v_loGra) = 180;
            // Holds the low gravity direction for four more shield draws after low gravity ends;
            // the fifth turns to the look direction.
            Var(self, v_loGraCd) = 4;
        } else if (Var(self, v_loGraCd).get() > CValue(0)) {
            Var(self, v_loGraCd) -= 1;
        } else {
            Var(self, v_loGra) = Global(gv_look_dir).get() > CValue(0) ? 90 : 270;
        }
        // Whole turns drop out: 990 + 90 is 1080, the same as 0 degrees; 990 + 270 is 1260, or
        // 180; 990 + 180 is 1170, or 90.
        Var(self, v_shieldAngle) = CValue(990) + Var(self, v_loGra).get();
    }
    frame.line(27);
    if (g > CValue(0) && Global(gv_aimDir).get() == CValue(990)) {
        // Takes off one full turn without changing the direction: 990 becomes 630, and both point
        // to 270.
        if (Var(self, v_shieldAngle).get() > CValue(360)) Var(self, v_shieldAngle) -= 360;
        if (Builtin(self, b_image_angle).get() > CValue(360)) Builtin(self, b_image_angle) -= 360;
    }
    frame.line(31);
    Builtin(self, b_mask_index) = Builtin(self, b_sprite_index).get();
    // Drawn before the turn below, so a new angle shows on the next draw.
    frame.call(fn_draw_self);
    frame.line(33);
    // A shield that has just come up snaps to its target instead of swinging round from an old
    // angle.
    if (Var(self, v_shieldSet).get() == CValue(0) && Global(gv_player_shield).get() > CValue(0))
        Builtin(self, b_image_angle) = Var(self, v_shieldAngle).get();
    // Covers a twentieth of the remaining way: from 0 towards 90 it goes to 4.5, then 8.775. The
    // blend is purely numeric, so 350 to 10 turns back through 180 and does not cross 360.
    Builtin(self, b_image_angle) =
        frame.call(fn_lerp, Builtin(self, b_image_angle).get(), Var(self, v_shieldAngle).get(), 0.05);
    frame.line(36);
    Var(self, v_shield) = 0;
    // Compared on the next shield draw to tell a fresh shield from one already up.
    Var(self, v_shieldSet) = Global(gv_player_shield).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_front_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_shield).get() != CValue(0))
        Shield(frame, self);
    else
        Builtin(self, b_mask_index) = spr::no_collision_mask;
    frame.line(40);
    if (Global(gv_noob).get() > CValue(0)) frame.call(fn_scr_player_showloot);
    frame.line(42);
    if (Global(gv_player_oxygen).get() < CValue(5) && Global(gv_underwater).get() > CValue(0))
        frame.call(fn_scrDrawPointer, obj::oxygen_station);
    frame.line(44);
    if (Global(gv_jetpack_time).get() > CValue(0)) frame.call(fn_scrDrawPointer, obj::jetpack_station);
    frame.line(46);
    // The existence test comes first, so the nearest instance is looked up only when there is one.
    if (Var(self, v_haveVantorFinder).get() > CValue(0) && frame.call(fn_instance_exists, obj::objKodama).truth()) {
        const CValue nearest = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                          obj::objKodama);
        // The nearest one only decides the range, below 399 pixels; the pointer script is given
        // the object.
        if (frame.call(fn_distance_to_object, nearest) < CValue(399)) frame.call(fn_scrDrawPointer, obj::objKodama);
    }
}

GameEvent g_create("o_player_front", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("o_player_front", EVENT_ALARM, 0, &Alarm0);
GameEvent g_begin_step("o_player_front", EVENT_STEP, EVENT_STEP_BEGIN, &BeginStep);
GameEvent g_animation_end("o_player_front", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_player_front", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
