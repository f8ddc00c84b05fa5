// o_arkboss_weapon: the disc the ark boss throws. It bounces inside the arena
// the two markers bound, hurts the player it touches, and is charged by
// player shots or by a dashing or shielded touch. Charged, or out of bounces,
// it flies back into the boss and explodes there, leaving the boss charged;
// without a boss it bursts into a ring of shots. A disc thrown below half
// the boss's health splits off a second one flying the other way. All its
// per-frame logic runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Runs the disc as a small state machine held in instance variables. Draw calls the helpers in a
// fixed order: bounds and split, walls, bounce count, contacts, then the flight back or the burst.
// Setting iDestroy starts the leaving, and backtoboss lets the disc explode on the boss. Because
// the later helpers read flags set by the earlier ones, changing the order shifts reactions by a
// frame.
constexpr double kPurple = 0x800080;
// Colours keep blue in the high byte and red in the low one, so 0xFFFF00 is cyan, not yellow.
constexpr double kCyan = 0xFFFF00;
constexpr double kBounces = 20;
constexpr double kMaxHsp = 3;
constexpr double kFxDepth = -400;

// The arena's bounds from its markers: the bottom-left one gives the left x
// and the bottom y, the top-right one the top y and the right x.
void ReadBounds(ScriptFrame& frame, ZMObjectBase* self) {
    // A missing marker leaves its two entries as they were; the other marker is still read.
    if (frame.call(fn_instance_exists, obj::o_anker_left).truth()) {
        for (ZMObjectBase* m : frame.with(obj::o_anker_left)) {
            Var(self, v_anker)[0] = ReadBuiltin(m, b_x);
            Var(self, v_anker)[3] = ReadBuiltin(m, b_y);
            break;
        }
    }
    if (frame.call(fn_instance_exists, obj::o_anker_top).truth()) {
        for (ZMObjectBase* m : frame.with(obj::o_anker_top)) {
            Var(self, v_anker)[1] = ReadBuiltin(m, b_y);
            Var(self, v_anker)[2] = ReadBuiltin(m, b_x);
            break;
        }
    }
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_arkboss_weapon_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 1, kPurple);
    frame.line(3);
    Var(self, v_iDestroy) = 0;
    Var(self, v_refresh) = 0;
    Var(self, v_bounce) = kBounces;
    Var(self, v_charged) = 0;
    Var(self, v_second) = 0;
    Var(self, v_otfx) = 1;
    Var(self, v_hp) = 8;
    // The bounce count last answered; AnswerBounce compares against it to notice new bounces.
    Var(self, v_bounceset) = ReadVar(self, v_bounce);
    Var(self, v_backtoboss) = 0;
    frame.line(12);
    // Order of the entries: left x, top y, right x, bottom y. The zeros stand until ReadBounds
    // finds the markers.
    Var(self, v_anker)[3] = 0;
    Var(self, v_anker)[2] = 0;
    Var(self, v_anker)[1] = 0;
    Var(self, v_anker)[0] = 0;
    // Counts down only while no ark boss exists.
    Var(self, v_timeout) = 30;
    Var(self, v_hsp) = 1;
    Var(self, v_hit) = 1;
    Var(self, v_spawn) = 0;
    frame.line(20);
    ReadBounds(frame, self);
    frame.line(28);
    Builtin(self, b_vspeed) = -3;
    // hsp holds the sideways speed without a sign; the direction lives in hspeed.
    Builtin(self, b_hspeed) = frame.call(fn_choose, -ReadVar(self, v_hsp), ReadVar(self, v_hsp));
    frame.line(30);
    frame.call(fn_scr_stop_init);
}

// Every 61st Draw (the first included): the split and the bounds again.
void Refresh(ScriptFrame& frame, ZMObjectBase* self) {
    if (ReadVar(self, v_refresh) != CValue(0)) {
        Var(self, v_refresh) -= 1;
        return;
    }
    if (ReadVar(self, v_second) > CValue(0)) {
        const CValue copy = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -200, obj::o_arkboss_weapon);
        // The copy's own Create sets its second to 0, so a split disc doesn't split again.
        Var(self, v_second) = 0;
        const CValue hs = -ReadBuiltin(self, b_hspeed);
        const CValue vs = -ReadBuiltin(self, b_vspeed);
        // Replaces the launch speeds the copy's Create chose: a disc moving at (1, -3) sends its
        // copy off at (-1, 3).
        for (ZMObjectBase* c : frame.with(copy)) {
            Builtin(c, b_hspeed) = hs;
            Builtin(c, b_vspeed) = vs;
        }
    }
    ReadBounds(frame, self);
    Var(self, v_refresh) = 60;
}

void TopOrBottomBounce(ZMObjectBase* self, double vspeed) {
    // Four such bounces take hsp from 1 to 3. The new value reaches hspeed at the next side wall.
    if (ReadVar(self, v_hsp) < CValue(kMaxHsp)) Var(self, v_hsp) += 0.5;
    Builtin(self, b_vspeed) = vspeed;
    Var(self, v_bounce) -= 1;
}

void Walls(ZMObjectBase* self) {
    const CValue anker = ReadVar(self, v_anker);
    // Each test asks for movement towards the wall as well as a position past it. A disc that has
    // just turned but is still outside therefore isn't charged a second bounce.
    if (ReadBuiltin(self, b_vspeed) < CValue(0) && ReadBuiltin(self, b_y) < anker[1]) TopOrBottomBounce(self, 3);
    if (ReadBuiltin(self, b_vspeed) > CValue(0) && ReadBuiltin(self, b_y) > anker[3]) TopOrBottomBounce(self, -3);
    // In a corner the side bounce comes after the top or bottom one, so it uses the raised hsp and
    // the frame costs two bounces.
    if (ReadBuiltin(self, b_hspeed) < CValue(0) && ReadBuiltin(self, b_x) < anker[0]) {
        Builtin(self, b_hspeed) = ReadVar(self, v_hsp);
        Var(self, v_bounce) -= 1;
    }
    if (ReadBuiltin(self, b_hspeed) > CValue(0) && ReadBuiltin(self, b_x) > anker[2]) {
        Builtin(self, b_hspeed) = -ReadVar(self, v_hsp);
        Var(self, v_bounce) -= 1;
    }
}

// One bounce sound for the bounces of a frame; a shake and a ping only near the player.
void AnswerBounce(ScriptFrame& frame, ZMObjectBase* self) {
    // With no bounces left the disc starts to leave in this same Draw, without a bounce sound.
    if (ReadVar(self, v_bounce) < CValue(1)) {
        Var(self, v_iDestroy) = 1;
        return;
    }
    if (ReadVar(self, v_bounceset) == ReadVar(self, v_bounce)) return;
    frame.call(fn_scr_sfx, 50);
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(64)) {
        Global(gv_screenshake) = 1;
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), kFxDepth, obj::o_fx_ping);
    }
    // Catches up in one go, so a corner hit that took two bounces is answered once.
    Var(self, v_bounceset) = ReadVar(self, v_bounce);
}

// The player's touch hurts, or charges the disc when shielded or dashing;
// player shots wear its hit points down and then charge it.
void Contacts(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    // 0 is no charge, 1 a charge by shots, 2 a charge by a shielded or dashing player. A shot that
    // charges in the same frame overwrites 2, and the -10 below is then not applied.
    int r = 0;
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        if (Global(gv_player_shield).get() + Global(gv_player_dash).get() > CValue(0)) {
            r = 2;
        } else {
            frame.call(fn_scr_hpup, -2);
            if (Global(gv_player_burn).get() < CValue(2)) frame.call(fn_scrDot, 1, 1);
        }
    }
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        // Each Draw in contact takes one point: from 8, eight of them reach 0 and the ninth
        // charges the disc.
        if (ReadVar(self, v_hp) > CValue(0)) {
            Var(self, v_hit) = 1;
            Var(self, v_hp) -= 1;
        } else {
            r = 1;
        }
    }
    if (r == 0) return;
    Var(self, v_charged) = 1;
    Builtin(self, b_sprite_index) = spr::ark_boss_disc_charged;
    // The old light must go before mylight is overwritten, or its handle would be lost.
    frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y, 1, kCyan);
    if (r == 2 && Global(gv_stop).get() == CValue(0)) frame.call(fn_scr_hpup, -10);
    // Draw tests this right after Contacts, so the disc leaves in the same frame; it also keeps
    // Contacts from running again.
    Var(self, v_iDestroy) = 1;
}

void Leave(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const bool running = Global(gv_stop).get() == CValue(0);
    if (frame.call(fn_instance_exists, obj::o_enemy_arkboss).truth()) {
        if (running) Builtin(self, b_image_angle) -= 1;
        // The first leaving frame makes a ping; later ones add explosions while fewer than three
        // exist.
        if (ReadVar(self, v_otfx) == CValue(1)) {
            frame.call(fn_scr_create_depth, x, y, kFxDepth, obj::o_fx_ping);
            Var(self, v_otfx) = 0;
        } else if (frame.call(fn_instance_number, obj::o_fx_explosion) < CValue(3)) {
            frame.call(fn_scr_create_depth, x, y, kFxDepth, obj::o_fx_explosion);
        }
        frame.call(fn_scr_sfx, 50);
        for (ZMObjectBase* boss : frame.with(obj::o_enemy_arkboss)) {
            // Aimed afresh on each Draw, so the disc follows a moving boss.
            Builtin(self, b_direction) = frame.call(fn_point_direction, x, y, ReadBuiltin(boss, b_x), ReadBuiltin(boss, b_y));
            break;
        }
        // 3 when out of bounces, 5 when charged. Direction and speed together replace the bouncing
        // hspeed and vspeed, including a turn Walls made earlier in this Draw.
        Builtin(self, b_speed) = CValue(3) + CValue(2) * ReadVar(self, v_charged);
        Var(self, v_backtoboss) = 1;
        return;
    }
    if (running) Builtin(self, b_image_angle) += 1;
    frame.call(fn_scr_create_depth, x, y, kFxDepth, obj::o_fx_ping);
    frame.call(fn_scr_create_depth, x, y, kFxDepth, obj::o_fx_explosion);
    frame.call(fn_scr_sfx, 14);
    frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
    frame.call(fn_scr_enemy_attack_multi, 0, 45, 8, 3, 0.1);
    frame.call(fn_instance_destroy);
}

void IntoTheBoss(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.call(fn_scr_sfx, 10);
    frame.call(fn_scr_create_depth, x, y, 200, obj::pickup_burst);
    Global(gv_screenshake) = 3;
    Global(gv_stage_flash) = 0.1;
    frame.call(fn_scrExplosionMulti, x, y, 96, 96, 160);
    frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
    if (frame.call(fn_instance_exists, obj::o_enemy_arkboss).truth())
        for (ZMObjectBase* boss : frame.with(obj::o_enemy_arkboss)) Var(boss, v_charged) = 1;
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_arkboss_weapon_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(3);
    Refresh(frame, self);
    frame.line(16);
    // Below 16 means at least five of the 20 bounces are used, so a freshly thrown disc can cross
    // the boss. After that an overlap sets backtoboss, and the test further down explodes the disc
    // in this same Draw.
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_arkboss).truth() &&
        ReadVar(self, v_bounce) < CValue(16))
        Var(self, v_backtoboss) = 1;
    frame.line(18);
    if (ReadVar(self, v_mylight) != CValue(0))
        frame.call(fn_scr_light_step, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(20);
    Walls(self);
    frame.line(40);
    AnswerBounce(frame, self);
    frame.line(52);
    frame.call(fn_scr_light_step, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(54);
    // A disc that is charged or leaving no longer hurts the player or reacts to shots.
    if (ReadVar(self, v_iDestroy) + ReadVar(self, v_charged) == CValue(0)) Contacts(frame, self);
    frame.line(80);
    if (ReadVar(self, v_iDestroy) == CValue(1)) Leave(frame, self);
    frame.line(110);
    if (ReadVar(self, v_backtoboss) == CValue(1) &&
        frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_arkboss).truth())
        IntoTheBoss(frame, self);
    frame.line(122);
    // Without a boss, the 30th such Draw brings timeout to 0 and sets iDestroy. Leave has already
    // had its turn by then, so the burst comes on the next Draw.
    if (!frame.call(fn_instance_exists, obj::o_enemy_arkboss).truth()) {
        if (ReadVar(self, v_timeout) > CValue(0)) Var(self, v_timeout) -= 1;
        if (ReadVar(self, v_timeout) == CValue(0)) Var(self, v_iDestroy) = 1;
    }
    frame.line(130);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

// No step event is registered: the engine moves the disc by its speeds, and Draw reacts to where
// it has arrived.
GameEvent g_create("o_arkboss_weapon", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_arkboss_weapon", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
