// o_enemy_tankhead: the tank boss's turret. The body's movement places it on
// the tank every step; the head turns to the player, shows the turret of the
// weapon mode, aims a laser sight for the lance, counts its cooldown and fires
// blaster, lance, charger or (upside down) bombs. A freeze contact holds the
// body. It does all its work in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// The tank boss's entry in the beaten-boss table.
constexpr int32_t kTankBossId = 11;
// Depth of the head's projectiles.
constexpr double kShotDepth = -400;
// The arena of room 44 in which the head may fire.
constexpr double kArenaLeft = 490;
constexpr double kArenaRight = 995;

// The turret sprites of a weapon mode: shown while settled, and played once on a change.
struct ModeSprites {
    // The transition sprite runs once and AnimationEnd then swaps in the loop sprite of the same
    // mode.
    int32_t loop;
    int32_t transition;
};
// Every mode other than 2 and 3 gets the first pair, so the 0 that Create sets looks the same as
// mode 1.
ModeSprites SpritesOf(const CValue& mode) {
    if (mode == CValue(2)) return {spr::tank_head_mode_two, spr::tank_head_to_mode_two};
    if (mode == CValue(3)) return {spr::tank_head_mode_three, spr::tank_head_to_mode_three};
    return {spr::tank_head_mode_one, spr::tank_head_to_mode_one};
}

// Both timers start above zero, so a new head cannot fire at once: firecd needs 80 passes through
// Work and freezing at least 60. The sight ends start at the head's own x until LaserSight finds a
// track end mark.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankhead_Create_0, self, other);
    frame.line(1);
    Var(self, v_mode) = 0;
    Var(self, v_fos_x) = 36;
    Var(self, v_fos_y) = -2;
    Var(self, v_tx) = ReadBuiltin(self, b_x);
    Var(self, v_ty) = ReadBuiltin(self, b_y);
    Var(self, v_fire) = 0;
    Var(self, v_firecd_init) = 80;
    Var(self, v_firecd) = ReadVar(self, v_firecd_init);
    Var(self, v_firecd_blaster) = 10;
    Var(self, v_firecd_lance) = 45;
    Var(self, v_firecd_charger) = 60;
    Var(self, v_firecd_bomb) = 30;
    Var(self, v_freezing) = 60;
    Var(self, v_aim) = 0;
    Var(self, v_lmax) = ReadBuiltin(self, b_x);
    Var(self, v_lend) = ReadBuiltin(self, b_x);
    Var(self, v_hit) = 0;
    Var(self, v_hitimg) = 0;
    // The common hit effect reads the spawn flag, which nothing else gives the head.
    Var(self, v_spawn) = 0;
    frame.line(20);
    Builtin(self, b_image_speed) = 1;
}

// Ends a mode change. Work keeps setting the transition sprite and calling its sound for as long
// as the loop sprite is not showing, so this swap is what settles the head.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankhead_Other_7, self, other);
    frame.line(1);
    const CValue sprite = ReadBuiltin(self, b_sprite_index);
    if (sprite == CValue(spr::tank_head_to_mode_one))
        Builtin(self, b_sprite_index) = spr::tank_head_mode_one;
    else if (sprite == CValue(spr::tank_head_to_mode_two))
        Builtin(self, b_sprite_index) = spr::tank_head_mode_two;
    else if (sprite == CValue(spr::tank_head_to_mode_three))
        Builtin(self, b_sprite_index) = spr::tank_head_mode_three;
}

// The x of the first instance of a track end mark; false when there is none.
bool MarkX(ScriptFrame& frame, int32_t object, CValue* x) {
    for (ZMObjectBase* mark : frame.with(object)) {
        *x = ReadBuiltin(mark, b_x);
        return true;
    }
    return false;
}

// The freeze contact: touching a freeze object holds the body for 60 frames.
void FreezeContact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    if (frame.call(fn_scrInstanceExists, obj::laser_beam).truth()) {
        if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::laser_beam).truth()) {
            // With the counter at 9 after a frame without contact, nine frames of contact bring it
            // to 0 and the tenth sets the hold. Further contact writes 60 again each frame, so the
            // hold runs out only after the contact ends.
            if (ReadVar(self, v_freezing) <= CValue(0) && frame.call(fn_scrInstanceExists, obj::o_enemy_tankboss).truth())
                for (ZMObjectBase* body : frame.with(obj::o_enemy_tankboss)) Var(body, v_freezed) = 60;
        } else {
            // A beam that exists but misses the head refills the counter every frame, which also
            // keeps the head from firing.
            Var(self, v_freezing) = 10;
        }
    }
    if (ReadVar(self, v_freezing) > CValue(0)) Var(self, v_freezing) = ReadVar(self, v_freezing) - CValue(1);
}

// The lance's laser sight: whether the player is on the line, and its drawing.
void LaserSight(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(50);
    const CValue tx = ReadVar(self, v_tx);
    const CValue ty = ReadVar(self, v_ty);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_sprite, spr::laser_mine_frozen, 0, tx, ty);
    // The test uses the lmax left by an earlier frame, since the marks are read further down. It
    // yields an instance id on a hit and a negative value otherwise, hence the comparisons with 0.
    Var(self, v_aim) = frame.call(fn_collision_line, tx, ty, ReadVar(self, v_lmax), ReadBuiltin(self, b_y), obj::o_player, 1, 0);
    frame.line(53);
    const CValue px = Global(gv_playerx).get();
    // With the player within 64 px horizontally the sight is not drawn and lmax stays as it was,
    // but aim is already set, so the lance can still fire.
    if (!(frame.call(fn_distance_to_point, px, ReadBuiltin(self, b_y)) > CValue(64))) return;
    CValue mark;
    if (ReadBuiltin(self, b_image_xscale) != CValue(-1)) {
        if (MarkX(frame, obj::o_anker_dirright, &mark)) Var(self, v_lmax) = mark + CValue(40);
    } else if (MarkX(frame, obj::o_anker_dirleft, &mark)) {
        Var(self, v_lmax) = mark - CValue(40);
    }
    const bool seen = ReadVar(self, v_aim) > CValue(0);
    // The drawn line stops at the player when he is on it, otherwise it runs to 40 px past the
    // track end mark.
    Var(self, v_lend) = seen ? px : ReadVar(self, v_lmax);
    // Colours are in blue-green-red order: cyan when the player is seen, red when not.
    frame.call(fn_draw_set_colour, seen ? 0xFFFF00 : 0x0000FF);
    frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.4, 0.6));
    const CValue lend = ReadVar(self, v_lend);
    frame.call(fn_draw_line, tx, ty, lend, ty);
    frame.call(fn_draw_sprite, spr::spr_71, 0, tx, ty);
    frame.call(fn_draw_sprite, spr::spr_71, 0, lend, ty);
    // Draw colour and alpha are shared by later drawing, so both go back to white and opaque.
    frame.call(fn_draw_set_colour, 0xFFFFFF);
    frame.call(fn_draw_set_alpha, 1);
}

// The shot of the weapon mode; returns the cooldown it starts.
CValue Shoot(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(70);
    const CValue mode = ReadVar(self, v_mode);
    // Upside down, modes 2 and 3 both drop a bomb from the head's origin instead of the muzzle;
    // modes 0 and 1 still fire the blaster.
    if (ReadBuiltin(self, b_image_yscale) == CValue(-1) && mode > CValue(1)) {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), kShotDepth, obj::o_chainbomb);
        return ReadVar(self, v_firecd_bomb);
    }
    const CValue tx = ReadVar(self, v_tx);
    const CValue ty = ReadVar(self, v_ty);
    if (mode == CValue(2)) {
        const CValue lance = frame.call(fn_scr_create_depth, tx, ty, kShotDepth, obj::tank_head_lance_shot);
        const CValue hspeed = CValue(10) * ReadBuiltin(self, b_image_xscale);
        for (ZMObjectBase* shot : frame.with(lance)) Builtin(shot, b_hspeed) = hspeed;
        return ReadVar(self, v_firecd_lance);
    }
    if (mode == CValue(3)) {
        frame.call(fn_scr_create_depth, tx, ty, kShotDepth, obj::second_shot);
        return ReadVar(self, v_firecd_charger);
    }
    const CValue blaster = frame.call(fn_scr_create_depth, tx, ty, kShotDepth, obj::enemy_shot);
    // Both ranges spread 20 degrees about the horizontal: 180 is left, and 340 to 380 passes
    // through 360, so 380 equals 20 degrees.
    const CValue direction = ReadBuiltin(self, b_image_xscale) == CValue(-1) ? frame.call(fn_irandom_range, 160, 200)
                                                                   : frame.call(fn_irandom_range, 340, 380);
    for (ZMObjectBase* shot : frame.with(blaster)) {
        Builtin(shot, b_direction) = direction;
        Builtin(shot, b_speed) = 3;
    }
    frame.call(fn_scr_sfx, 125);
    return ReadVar(self, v_firecd_blaster);
}

// Order matters here: the muzzle point comes first because the sight and the shot start from it,
// and the freeze contact and the sight run before the firing test that reads their results.
void Work(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    const CValue px = Global(gv_playerx).get();
    const CValue x = ReadBuiltin(self, b_x);
    // Within 40 px of the head on either side the facing is kept, so it does not flip while the
    // player is right at the turret.
    if (px > x + CValue(40)) Builtin(self, b_image_xscale) = 1;
    if (px < x - CValue(40)) Builtin(self, b_image_xscale) = -1;
    // The muzzle offset is mirrored with the head: at x 700 facing left, it lies at 700 - 36 =
    // 664.
    Var(self, v_tx) = x + ReadVar(self, v_fos_x) * ReadBuiltin(self, b_image_xscale);
    Var(self, v_ty) = ReadBuiltin(self, b_y) + ReadVar(self, v_fos_y) * ReadBuiltin(self, b_image_yscale);
    Builtin(self, b_image_speed) = 1;
    frame.line(35);
    const ModeSprites sprites = SpritesOf(ReadVar(self, v_mode));
    if (ReadBuiltin(self, b_sprite_index) != CValue(sprites.loop)) {
        Builtin(self, b_sprite_index) = sprites.transition;
        frame.call(fn_scr_sfx, 127);
    }
    Var(self, v_hitimg) = ReadVar(self, v_hit) > CValue(0) ? ReadVar(self, v_hitimg) + CValue(1) : CValue(0);
    FreezeContact(frame, self);
    const bool lance = ReadVar(self, v_mode) == CValue(2) && ReadBuiltin(self, b_image_yscale) == CValue(1);
    if (lance) LaserSight(frame, self);
    frame.line(60);
    // Only the upright lance has to see the player; the other weapons fire blind.
    const CValue ok = lance ? ReadVar(self, v_aim) : CValue(1);
    if (ReadVar(self, v_firecd) > CValue(0)) Var(self, v_firecd) = ReadVar(self, v_firecd) - CValue(1);
    // Fire is a latch: once set it stays until a shot clears it, even if the aim is lost or a hit
    // flash, the freeze counter or the arena bounds delay the shot.
    if (ok > CValue(0) && ReadVar(self, v_firecd) == CValue(0)) Var(self, v_fire) = 1;
    // The bounds apply in this one room only, and both are exclusive.
    const bool arena = ReadBuiltin(self, b_room) != CValue(rm::rm_stage_emperor) ||
                       (ReadBuiltin(self, b_x) > CValue(kArenaLeft) && ReadBuiltin(self, b_x) < CValue(kArenaRight));
    if (ReadVar(self, v_fire) == CValue(1) && ReadVar(self, v_hit) < CValue(0.1) && ReadVar(self, v_freezing) < CValue(1) && arena) {
        const CValue cooldown = Shoot(frame, self);
        // Shoot picks the cooldown, so the wait after a shot depends on the weapon just fired.
        Var(self, v_firecd) = cooldown;
        Var(self, v_firecd_init) = cooldown;
        Var(self, v_fire) = 0;
    }
}

// Until the room has loaded and run and the player is past x 500 and y 570, nothing is drawn and
// no timer moves.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tankhead_Draw_0, self, other);
    frame.line(1);
    if (!(Global(gv_loading).get() == CValue(0) && Global(gv_time_room).get() > CValue(0) &&
          Global(gv_playerx).get() > CValue(500) && Global(gv_playery).get() > CValue(570)))
        return;
    frame.line(3);
    if (Global(gv_stop).get() != CValue(1) && Global(gv_player_exists).get() != CValue(0)) {
        // The flash fades before Work runs, so Work tests this frame's level; a level of 1 blocks
        // firing for about ten frames.
        if (ReadVar(self, v_hit) > CValue(0)) Var(self, v_hit) = ReadVar(self, v_hit) - CValue(0.1);
        const CValue beaten = Global(gv_stage_boss).get()[kTankBossId];
        // Once the boss is marked beaten, Work no longer runs, so the head neither turns, aims nor
        // fires.
        if (beaten.truth())
            Builtin(self, b_sprite_index) = spr::tank_head_beaten;
        else
            Work(frame, self);
    } else {
        // A stopped game or an absent player halts the animation, but the head is still drawn
        // below; Work sets the speed back to 1.
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(90);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    if (ReadVar(self, v_hit) > CValue(0)) {
        frame.call(fn_draw_sprite, spr::spr_73, frame.call(fn_floor, ReadVar(self, v_hitimg)), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
        frame.call(fn_scr_sfx, 126);
    }
}

GameEvent g_create("o_enemy_tankhead", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_enemy_tankhead", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_enemy_tankhead", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
