// scr_player_draw: the player's draw script. The spawn flash in the first drawn frame; else
// the footsteps and splashes, the anchor assist (ring, pull and tether), the poison and burn
// overlays, the legs with their own frame counter and their hit flash. Then in every frame the
// hoverboard and its light, the pulse and colour of the player's light, the shield hum and
// the request to the front layer to show the shield, the electric-contact test, the debug
// overlay and the online name tag.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Draws the player in one pass that also changes game state: it can pull the player, advance
// animation counters and call the damage script, so how often it runs affects play. Script sets
// the order and the helpers read the instance afresh. The anchor pull therefore comes before the
// legs, board and light, which all use the position it leaves behind. Counters such as fxAnim,
// imagi, pulse and iic live on the instance and carry over from one frame to the next.
constexpr double kWhite = 16777215;
// Colours keep blue in the high byte and red in the low one: 16776960 is 0xFFFF00, full blue and
// green without red, while 255 is pure red.
constexpr double kAqua = 16776960;
constexpr double kRed = 255;

// Ring, pull and tether towards the nearest anchor within 64 px.
void AnchorAssist(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue lookDir = Global(gv_look_dir).get();
    // The search starts 8 px ahead of the player and 18 px above its origin. At x 100, y 200,
    // looking left (-1), that is the point 92, 182.
    const CValue anchor = frame.call(fn_instance_nearest, Builtin(self, b_x).get() + CValue(8) * lookDir,
                                     Builtin(self, b_y).get() - CValue(18), obj::anchor_point);
    CValue ax;
    CValue ay;
    // The nearest anchor is a single instance, so this loop serves to read its position. ax and ay
    // get their values nowhere else, which is why Script checks that an anchor exists before
    // calling.
    for (ZMObjectBase* a : frame.with(anchor)) {
        ax = Builtin(a, b_x).get();
        ay = Builtin(a, b_y).get();
    }
    frame.line(24);
    // distance_to_point measures from the edge of the player's bounding box, not from its origin,
    // so it gives 0 once the box covers the point.
    const CValue distance = frame.call(fn_distance_to_point, ax + CValue(8) * lookDir, ay - CValue(18));
    if (!(distance < CValue(64))) return;
    CValue visibility = 0;
    // Without skill 33 visibility stays 0 and no ring is drawn, but the pull below still works.
    // With it, visibility grows as the player comes closer: 16 px away gives 1 - 16/64 = 0.75 and
    // a ring radius of 48.
    if (frame.call(fn_scr_skill_active, 33) > CValue(0)) visibility = CValue(1) - distance / CValue(64);
    // The ring turns red once psi has dropped to its minimum or below.
    const double colour = Global(gv_player_psi).get() <= Global(gv_player_psimin).get() ? kRed : kAqua;
    frame.line(30);
    if (visibility > CValue(0)) {
        // A new random alpha in each frame makes the ring flicker. The outline is drawn first,
        // then a fainter filled disc. The draw alpha is global state, so it must go back to 1
        // afterwards or later drawing would stay translucent.
        frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.3, 0.4) * visibility);
        frame.call(fn_draw_circle_color, ax, ay, CValue(64) * visibility, colour, colour, true);
        frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.1, 0.2) * visibility);
        frame.call(fn_draw_circle_color, ax, ay, CValue(64) * visibility, colour, colour, false);
        frame.call(fn_draw_set_alpha, 1);
    }
    frame.line(37);
    if (DebugLog_On()) frame.call(fn_scr_debugmsg, CValue("ANKER VISIBILITY: ") + frame.call(fn_string, visibility));
    frame.line(39);
    // The pull needs shield, psi and the block input together, and a player off the ground. It
    // does not look at visibility.
    if (Global(gv_player_shield).get() > CValue(0) && Global(gv_player_psi).get() > CValue(0) &&
        Global(gv_move_block).get() > CValue(0) && Var(self, v_ground).get() == CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        // Sideways pull applies only towards an anchor on the side the player faces, so turning
        // away from it stops the horizontal movement.
        const bool ahead = (lookDir == CValue(-1) && ax < x) || (lookDir == CValue(1) && ax > x);
        // Each frame covers 2% of the remaining gap, so the pull weakens as it nears: 50 px away
        // moves 1 px, 10 px away 0.2 px.
        if (ahead) Builtin(self, b_x) = frame.call(fn_lerp, x, ax, 0.02);
        frame.line(43);
        const CValue y = Builtin(self, b_y).get();
        // y grows downwards, so this acts only while the player's origin is higher than the
        // anchor. The goal lies 18 px above the anchor: with ay 200, a player at 150 sinks to
        // 150.64 and one at 190 rises to 189.84.
        if (y < ay) Builtin(self, b_y) = frame.call(fn_lerp, y, ay - CValue(18), 0.02);
        frame.line(45);
        if (Global(gv_skill)[43].get() > CValue(0)) frame.call(fn_scr_psimod, 1);
        frame.line(47);
        frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.4, 0.6));
        // Position is read again here because the pull has just changed it; the tether then starts
        // at the place where the legs will be drawn.
        frame.call(fn_draw_line_width_color, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(18), ax, ay, 1,
                   kAqua, kAqua);
        frame.call(fn_draw_set_alpha, 1);
        frame.line(50);
        // Hanging on the tether turns a djump of 0 into 1; other values are left alone.
        if (Var(self, v_djump).get() == CValue(0)) Var(self, v_djump) = 1;
    }
}

// The legs: the frame counter, the picture and its hit flash.
void Legs(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue stop = Global(gv_stop).get();
    if (Global(gv_pause).get() == CValue(1) ||
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0) ||
        (stop > CValue(0) && Global(gv_stoptime).get() == CValue(0))) {
        // Only the running counter is reset. imagii keeps the last rounded frame, so the legs
        // freeze in their current picture and the cycle starts again from 0 when play goes on.
        Var(self, v_imagi) = 0;
    } else if (Var(self, v_climb).get() > CValue(0) && Builtin(self, b_vspeed).get() == CValue(0)) {
        Var(self, v_imagi) = 0;
    } else {
        frame.line(70);
        const CValue sprite = Var(self, v_spriti).get();
        // A sprite's speed is either in frames per game frame (type 1) or in frames per second
        // (type 0). The second kind is divided by the room speed: 15 per second at 60 steps adds
        // 0.25 for each draw.
        const CValue type = frame.call(fn_sprite_get_speed_type, sprite);
        const CValue speed = frame.call(fn_sprite_get_speed, sprite);
        if (type == CValue(1)) Var(self, v_imagi) += speed;
        if (type == CValue(0)) Var(self, v_imagi) += speed / Builtin(self, b_room_speed).get();
        Var(self, v_imagii) = frame.call(fn_round, Var(self, v_imagi).get());
    }
    frame.line(78);
    // Rounding keeps the legs on whole pixels; the instance's own fractional position stays as it
    // is.
    frame.call(fn_draw_sprite_ext, Var(self, v_spriti).get(), Var(self, v_imagii).get(),
               frame.call(fn_round, Builtin(self, b_x).get()), frame.call(fn_round, Builtin(self, b_y).get()),
               Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), kWhite, Builtin(self, b_image_alpha).get());
    frame.line(80);
    frame.call(fn_scr_fx_hit_ext, Var(self, v_spriti).get(), Var(self, v_imagii).get());
}

// The hoverboard and the light it carries; the light goes with the board.
void Hoverboard(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (Var(self, v_hoverboard).get() > CValue(0)) {
        // A negative vspeed means upward movement, so the rising picture shows while the jump
        // input is on or the player is still going up.
        const int32_t board =
            Global(gv_move_jump).get() > CValue(0) || Builtin(self, b_vspeed).get() < CValue(0) ? spr::hoverboard_rising
                                                                                                : spr::hoverboard;
        frame.call(fn_draw_sprite_ext, board, -1, x, y, Builtin(self, b_image_xscale).get(), 1,
                   Builtin(self, b_image_angle).get(), kWhite, 1);
        frame.line(88);
        // A boardlight of 0 means no light. An existing light is moved along; a new one is made
        // only when there is none or the old one has gone, so lights do not pile up frame by
        // frame.
        const CValue light = Var(self, v_boardlight).get();
        if (light != CValue(0) && frame.call(fn_scrInstanceExists, light).truth())
            frame.call(fn_scr_light_step_ext, light, x, y, 1, 1, 0, 1, 1);
        else
            Var(self, v_boardlight) = frame.call(fn_scr_light_create, spr::beam_light, x, y, 1, kAqua);
    } else {
        frame.line(93);
        frame.call(fn_scr_light_destroy, Var(self, v_boardlight).get());
        // Clearing the handle makes the next use of the board create a fresh light.
        Var(self, v_boardlight) = 0;
    }
}

// The player's light: its pulse, size, alpha and colour.
void Light(ScriptFrame& frame, ZMObjectBase* self) {
    // With a shield value of 1 the boost is 0.2: the scale becomes 1.2 plus the pulse, and the
    // last argument of the light step rises from 0.32 to 0.4.
    const CValue boost = Global(gv_player_shield).get() * CValue(0.2);
    // pulse_set holds the direction: 0 climbs by 0.01 up to about 0.2, 1 falls by 0.02 back to
    // about 0. The swell thus takes about twice as long as the fade, and a frame that flips the
    // direction leaves pulse unchanged.
    if (Var(self, v_pulse_set).get() == CValue(0)) {
        if (Var(self, v_pulse).get() < CValue(0.2))
            Var(self, v_pulse) += 0.01;
        else
            Var(self, v_pulse_set) = 1;
    } else {
        if (Var(self, v_pulse).get() > CValue(0))
            Var(self, v_pulse) -= 0.02;
        else
            Var(self, v_pulse_set) = 0;
    }
    frame.line(106);
    const CValue light = Var(self, v_mylight).get();
    const CValue scale = CValue(1) + boost + Var(self, v_pulse).get();
    frame.call(fn_scr_light_step_ext, light, Builtin(self, b_x).get(), Builtin(self, b_y).get() + Var(self, v_offsety).get(),
               scale, scale, 0, 1, (CValue(0.8) + boost) * CValue(0.4));
    frame.line(108);
    for (ZMObjectBase* l : frame.with(light)) {
        const CValue blend = Builtin(l, b_image_blend).get();
        // Aqua while the shield gives a boost, white otherwise; the blend is written only when it
        // differs.
        if (boost > CValue(0)) {
            if (blend != CValue(kAqua)) Builtin(l, b_image_blend) = kAqua;
        } else if (blend != CValue(kWhite)) {
            Builtin(l, b_image_blend) = kWhite;
        }
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_draw, self, other, argc, args);
    frame.line(1);
    // scr_player_init sets spawn to 1, so the first draw after it takes this branch and clears the
    // flag. Legs and effects begin with the next draw.
    if (Var(self, v_spawn).get() == CValue(1)) {
        frame.call(fn_scr_fx_hit_ext, spr::player_spawn_flash, 17);
        Var(self, v_spawn) = 0;
    } else {
        frame.line(6);
        frame.call(fn_scr_fx_footsteps);
        frame.call(fn_scr_fx_watersplash);
        frame.line(9);
        if (frame.call(fn_instance_exists, obj::anchor_point).truth()) AnchorAssist(frame, self);
        frame.line(55);
        if (Global(gv_player_poison).get() == CValue(0) && Global(gv_player_burn).get() == CValue(0)) {
            // Resetting here lets the next poison or burn start at its first image.
            Var(self, v_fxAnim) = 0;
        } else {
            // A step of 0.1 with the floor below shows each image for about ten draws. While stop
            // is set the counter holds, but the overlay is still drawn.
            if (Global(gv_stop).get() == CValue(0)) Var(self, v_fxAnim) += 0.1;
            const CValue image = frame.call(fn_floor, Var(self, v_fxAnim).get());
            const CValue x = Builtin(self, b_x).get();
            const CValue y = Builtin(self, b_y).get();
            if (Global(gv_player_poison).get() > CValue(0)) frame.call(fn_draw_sprite, spr::poison_overlay, image, x, y);
            // Both overlays may show at once; they share one counter, and burn lies over poison.
            if (Global(gv_player_burn).get() > CValue(0)) frame.call(fn_draw_sprite, spr::spr_1552, image, x, y);
        }
        frame.line(64);
        Legs(frame, self);
    }
    frame.line(84);
    Hoverboard(frame, self);
    frame.line(98);
    Light(frame, self);

    frame.line(116);
    // iic rests at 0.4. With the shield up and the four other values adding up to 0, it drops by
    // 0.05 a frame and reaches about 0 in eight; otherwise it climbs back by 0.02, which takes
    // about twenty.
    if (Global(gv_player_shield).get() > CValue(0) &&
        Global(gv_scorecap).get() + Global(gv_inventory).get() + Global(gv_player_usable).get() +
                Global(gv_terminal).get() ==
            CValue(0)) {
        if (Var(self, v_iic).get() > CValue(0)) Var(self, v_iic) -= 0.05;
        frame.call(fn_scr_sfx, 42);
    } else if (Var(self, v_iic).get() < CValue(0.4)) {
        Var(self, v_iic) += 0.02;
    }
    frame.line(123);
    // Anything below 0.4 asks for the shield, so the request goes on while iic climbs back after
    // the shield has dropped. A running break effect holds it off.
    if (Var(self, v_iic).get() < CValue(0.4) && !frame.call(fn_scrInstanceExists, obj::shield_break_effect).truth() &&
        frame.call(fn_instance_exists, obj::o_player_front).truth()) {
        for (ZMObjectBase* front : frame.with(obj::o_player_front)) Var(front, v_shield) = 1;
    }
    frame.line(127);
    // irandom includes its upper bound and yields 0, 1 or 2, so the damage script runs in one
    // frame out of three on average.
    if (frame.call(fn_irandom, 2) == CValue(2)) frame.call(fn_scr_player_damage);
    frame.line(129);
    if (Global(gv_zdebug).get() > CValue(0)) {
        frame.call(fn_draw_self);
        frame.call(fn_scr_player_draw_debug);
        frame.call(fn_draw_sprite_ext, spr::debug_aim_arrow, 0, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1,
                   Global(gv_aimDir).get() + CValue(90), kWhite, 1);
    }
    frame.line(134);
    if (Global(gv_iOnline).get().truth())
        frame.call(fn_draw_text_pixel, Var(self, v_pId).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get() - CValue(18), 1, 1, kWhite, 1, 0, 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_draw, self, other, argc, args);
    frame.line(1);
    // Storing the function in a global lets script code reach it as a value; g_script below
    // registers the same function under its name.
    Global(gv_scr_player_draw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_draw", &Script);
GameGlobalScript g_file("scr_player_draw", 10, &FileInit);

}  // namespace
