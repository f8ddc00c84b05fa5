// o_bulletlasmin: the laser mine shot. It bounces off blocks, or off the box
// two markers set, spending one of its 8 bounces each time, and leaves a
// trail. With the cryo item the player's charged shot freezes it nearby: it
// stops, wears down and can be smashed by a melee blow, then flies on as it
// flew before. All of its work runs in its draw event, after the motion.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// The position of the first live instance of a marker into two variables.
void TakeCorner(ScriptFrame& frame, ZMObjectBase* self, int32_t marker, const NameSlot& cx, const NameSlot& cy) {
    // With no such marker the two variables keep their values, so Create must set them to 0
    // beforehand.
    if (!frame.call(fn_scrInstanceExists, marker).truth()) return;
    for (ZMObjectBase* m : frame.with(marker)) {
        Var(self, cx) = Builtin(m, b_x).get();
        Var(self, cy) = Builtin(m, b_y).get();
        break;
    }
}

// Fills the fields the draw event relies on. The counters and saved speeds come first, and the box
// corners last, because they depend on which markers exist at this moment; markers made later are
// not picked up.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletlasmin_Create_0, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_flytrough) = 0;
    Var(self, v_ftset) = 0;
    Var(self, v_dir) = 0;
    // Held as a number that also takes fractions: the cryo effect wears it down by parts of a
    // bounce.
    Var(self, v_bounce) = 8;
    Var(self, v_penetration) = CValue(2) + Global(gv_hardmode).get();
    Var(self, v_checkcd) = 30;
    frame.line(8);
    const int motion = Global(gv_details).get() > CValue(4) ? 1 : 0;
    frame.call(fn_scr_sfx, 119);
    frame.line(10);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::light, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0.6, 0.6,
                                      4235519, motion, 0.4, 0.2, 0.6, 0);
    frame.line(11);
    Var(self, v_freeze) = 0;
    Var(self, v_temp_hs) = 0;
    Var(self, v_temp_vs) = 0;
    Builtin(self, b_image_speed) = 1;
    frame.call(fn_scr_stop_init);
    frame.line(16);
    // Four zeros stand for "no box": Bounce adds the corners up and turns to the blocks when the
    // sum is 0.
    Var(self, v_xmin) = 0;
    Var(self, v_xmax) = 0;
    Var(self, v_ymin) = 0;
    Var(self, v_ymax) = 0;
    TakeCorner(frame, self, obj::o_anker_dirleft, v_xmin, v_ymin);
    TakeCorner(frame, self, obj::o_anker_dirright, v_xmax, v_ymax);
}

// A player's charged shot within 32 px freezes the mine (cryo item only).
void CryoCheck(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Global(gv_player_cryo).get() > CValue(0)) || !frame.call(fn_scrInstanceExists, obj::o_bullet_charge).truth())
        return;
    const CValue n = frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_bullet_charge);
    // The distance runs between the edges of the collision boxes, not between the origins.
    if (!(frame.call(fn_distance_to_object, n) < CValue(32))) return;
    for (ZMObjectBase* shot : frame.with(n)) {
        frame.call(fn_draw_line_color, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(shot, b_x), ReadBuiltin(shot, b_y), 16776960, 16777215);
        break;
    }
    // Set afresh at each draw with the shot in range, so the countdown really starts once the shot
    // has gone. Hard mode 2 gives 200 - 40 = 160 draws.
    Var(self, v_freeze) = CValue(200) - Global(gv_hardmode).get() * CValue(20);
    // Ten draws within range cost as much as one bounce.
    Var(self, v_bounce) -= 0.1;
}

// Reverses the motion at an obstacle in one of two ways: against blocks when no box is set and the
// room is not rm_stage_inside, otherwise against the box edges. Each axis is handled alone, so
// meeting a corner turns both speeds round and costs two bounces, 8 to 6.
void Bounce(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const bool unset = ReadVar(self, v_xmin) + ReadVar(self, v_xmax) + ReadVar(self, v_ymin) + ReadVar(self, v_ymax) == CValue(0);
    if (ReadBuiltin(self, b_room) != CValue(rm::rm_stage_inside) && unset) {
        // Looks 1 px to either side, in a single condition: blocks on both sides still reverse the
        // speed once, where two reversals would cancel out.
        if (frame.call(fn_place_meeting, x + CValue(1), y, obj::solid_ground).truth() ||
            frame.call(fn_place_meeting, x - CValue(1), y, obj::solid_ground).truth()) {
            Builtin(self, b_hspeed) = -ReadBuiltin(self, b_hspeed);
            Var(self, v_bounce) -= 1;
        }
        if (frame.call(fn_place_meeting, x, y + CValue(1), obj::solid_ground).truth() ||
            frame.call(fn_place_meeting, x, y - CValue(1), obj::solid_ground).truth()) {
            Builtin(self, b_vspeed) = -ReadBuiltin(self, b_vspeed);
            Var(self, v_bounce) -= 1;
        }
        return;
    }
    // The edges themselves count as outside: with xmax 400, a mine at x 400 turns back.
    if (x <= ReadVar(self, v_xmin) || x >= ReadVar(self, v_xmax)) {
        Builtin(self, b_hspeed) = -ReadBuiltin(self, b_hspeed);
        Var(self, v_bounce) -= 1;
        frame.call(fn_scr_debugmsg, CValue("BD BOUNCE HS ") + frame.call(fn_string, ReadVar(self, v_bounce)));
    }
    if (y <= ReadVar(self, v_ymin) || y >= ReadVar(self, v_ymax)) {
        Builtin(self, b_vspeed) = -ReadBuiltin(self, b_vspeed);
        Var(self, v_bounce) -= 1;
        frame.call(fn_scr_debugmsg, CValue("BD BOUNCE VS Y: ") + frame.call(fn_string, y) + CValue(" YMAX: ") +
                                        frame.call(fn_string, ReadVar(self, v_ymax)) + CValue(" YMIN: ") +
                                        frame.call(fn_string, ReadVar(self, v_ymin)) + CValue(" BOUNCE: ") +
                                        frame.call(fn_string, ReadVar(self, v_bounce)));
    }
}

// One draw of free flight. The order matters: the saved speed comes back first so that Bounce has
// something to reverse, and the speed is saved last so that a later stop keeps the direction after
// the bounce.
void Fly(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    // Standing still with a saved speed means a freeze has just ended. A mine that has never moved
    // has zeros saved and is left at rest.
    if (ReadBuiltin(self, b_hspeed) == CValue(0) && ReadBuiltin(self, b_vspeed) == CValue(0) &&
        !(ReadVar(self, v_temp_hs) == CValue(0) && ReadVar(self, v_temp_vs) == CValue(0))) {
        Builtin(self, b_hspeed) = ReadVar(self, v_temp_hs);
        Builtin(self, b_vspeed) = ReadVar(self, v_temp_vs);
    }
    frame.line(34);
    Builtin(self, b_image_speed) = 0.5;
    if (ReadBuiltin(self, b_sprite_index) != CValue(spr::laser_mine_active)) Builtin(self, b_sprite_index) = spr::laser_mine_active;
    if (ReadBuiltin(self, b_speed) != CValue(0)) Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
    frame.line(37);
    if (frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_iDestroy) = 1;
    Attack_StepLight(frame, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(40);
    // The eighth full bounce brings the count from 1 to 0, and the mine is marked at the following
    // flight draw, not at the bounce itself.
    if (ReadVar(self, v_bounce) > CValue(0))
        Bounce(frame, self);
    else
        Var(self, v_iDestroy) = 1;
    frame.line(60);
    frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth), obj::small_laser_trail);
    // The stops in Draw zero the speeds but leave these two alone, which is how the flight
    // survives them.
    Var(self, v_temp_hs) = ReadBuiltin(self, b_hspeed);
    Var(self, v_temp_vs) = ReadBuiltin(self, b_vspeed);
}

// Runs the mine's whole cycle: draw, stop if the game is frozen, check for cryo, then either wear
// down or fly, and finally end if marked. Both branches only set iDestroy, so the explosion and
// clean-up stand in one place.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletlasmin_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    // Comes before the frozen test, so the mine stays visible while the game stands still.
    frame.call(fn_draw_self);
    frame.line(3);
    if (Attack_Frozen()) {
        // Zeroed at each frozen draw; the cryo countdown below is not reached, so it pauses too.
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(8);
    CryoCheck(frame, self);
    frame.line(16);
    if (ReadVar(self, v_freeze) > CValue(0)) {
        Var(self, v_freeze) -= 1;
        // A full freeze of 200 draws costs 4 bounces, half of the 8 the mine starts with.
        Var(self, v_bounce) -= 0.02;
        if (ReadBuiltin(self, b_sprite_index) != CValue(spr::laser_mine_frozen)) Builtin(self, b_sprite_index) = spr::laser_mine_frozen;
        // The limit here is 1, while Fly goes on until 0: a mine with 0.9 left can still fly, but
        // ends as soon as it is frozen.
        if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_weapon_melee_col).truth() ||
            ReadVar(self, v_bounce) < CValue(1))
            Var(self, v_iDestroy) = 1;
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
    } else {
        Fly(frame, self);
    }
    frame.line(70);
    // The light is a separate object held in mylight, so it is removed explicitly before the mine
    // goes.
    if (ReadVar(self, v_iDestroy) == CValue(1)) {
        frame.call(fn_scr_debugmsg, CValue("BD BOUNCE: ") + frame.call(fn_string, ReadVar(self, v_bounce)));
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::o_fx_explosion);
        Attack_DestroyLight(frame, ReadVar(self, v_mylight));
        frame.call(fn_instance_destroy);
    }
}

// No step event is registered: the engine moves the mine by the speeds the last draw left, and the
// next draw reacts to the new position.
GameEvent g_create("o_bulletlasmin", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_bulletlasmin", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
