// scr_enemy_step: the common per-frame driver of every enemy, boss and boss
// part: activity outside the room, catapult, scanning, sentinel damage and
// the frozen upkeep; then gravity, sprite choice, movement, contact with the
// player, shooting, damage and, on a removal request, the death sequence.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_dialog.h"
#include "game/enemies/folder_names.h"

namespace {

// How far outside the room a wandering enemy may drift before it is dropped.
constexpr double kLostDistance = 1024;

// Compares the exact object: an instance of a child object does not match its parent here.
bool Is(ZMObjectBase* self, int32_t object) { return ReadBuiltin(self, b_object_index) == CValue(object); }

// A light handle: only a positive value names a light; 0, -1 and -4 mean none.
void DestroyLight(ScriptFrame& frame, const CValue& light) {
    if (light > CValue(0)) frame.call(fn_scr_light_destroy, light);
}

// The enemy's own lights and damage number, which leave with it in every case.
void DropAttachments(ScriptFrame& frame, ZMObjectBase* self) {
    // The handles are not cleared afterwards, because Script destroys the enemy right after this
    // call. Destruction releases the same things itself, so a new attachment has to be added in
    // both places.
    DestroyLight(frame, ReadVar(self, v_mylight));
    DestroyLight(frame, ReadVar(self, v_myspot));
    DestroyLight(frame, ReadVar(self, v_myrepli));
    const CValue danum = ReadVar(self, v_danumObject);
    if (danum != CValue(-4))
        for (ZMObjectBase* d : frame.with(danum)) Var(d, v_hp) = 0;
}

// A non-boss enemy that has drifted far outside the room is gone for good.
bool Lost(ZMObjectBase* self) {
    // One nonzero flag is enough to exempt the instance, so bosses and their parts may leave the
    // room by any distance.
    if (ReadVar(self, v_iamboss) != CValue(0) || ReadVar(self, v_bosspart) != CValue(0) || ReadVar(self, v_isPart) != CValue(0))
        return false;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    // The limits themselves still count as inside: in a room 640 wide, x 1664 is kept and 1665 is
    // lost.
    return x < CValue(-kLostDistance) || y < CValue(-kLostDistance) ||
           x > ReadBuiltin(self, b_room_width) + CValue(kLostDistance) || y > ReadBuiltin(self, b_room_height) + CValue(kLostDistance);
}

void Catapult(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    if (!(ReadVar(self, v_pCatapult) > CValue(0))) return;
    const CValue damage = ReadVar(self, v_catapultDamage);
    // Tells the throw beforehand whether its damage will be fatal, by raising the first argument
    // by one. With v_pCatapult 1, hp 5 and damage 5, the call receives 2.
    const CValue kill = ReadVar(self, v_hp) <= damage ? 1 : 0;
    const CValue thrown = frame.call(fn_scr_player_remote_catapult, ReadVar(self, v_pCatapult) + kill, false,
                                     CValue(1) - ReadVar(self, v_catapultContact));
    // A throw that reports 0 or less costs the enemy nothing. A fatal one leaves hp as it is and
    // requests removal instead, which LiveFrame carries out.
    if (thrown > CValue(0)) {
        if (ReadVar(self, v_hp) > damage)
            Var(self, v_hp) -= damage;
        else
            Var(self, v_iDestroy) = 1;
    }
}

// Turns the muzzle offset once to fit the way the enemy is mounted. It is guarded by v_setOffset,
// since a second pass would turn an already turned offset again.
void MuzzleOffset(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(16);
    if (!(ReadVar(self, v_setOffset) > CValue(0))) return;
    struct Turn {
        double angle, yscale;
        bool toX;
        double sign;
    };
    // Each row pairs an angle and a vertical flip with the axis and sign that the old y offset
    // goes to. With fireoffsety 12, angle 90 and yscale 1 give (12, 0), while angle 180 and yscale
    // 1 give (0, -12). An orientation without a row, such as angle 0 and yscale 1, keeps its
    // offsets.
    static const Turn kTurns[] = {{180, 1, false, -1}, {0, -1, false, -1}, {90, 1, true, 1},
                                  {270, -1, true, 1},  {270, 1, true, -1}, {90, -1, true, -1}};
    for (const Turn& t : kTurns) {
        if (ReadBuiltin(self, b_image_angle) == CValue(t.angle) && ReadBuiltin(self, b_image_yscale) == CValue(t.yscale)) {
            const CValue oy = ReadVar(self, v_fireoffsety);
            Var(self, v_fireoffsetx) = t.toX ? CValue(t.sign) * oy : CValue(0);
            Var(self, v_fireoffsety) = t.toX ? CValue(0) : CValue(t.sign) * oy;
        }
    }
    // Cleared even when no row matched, so the orientation is looked at just once per request.
    Var(self, v_setOffset) = 0;
}

// Runs before the movement in LiveFrame, so the standing test sees the horizontal speed left from
// the step before.
void SpriteChoice(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    const bool spear = Is(self, obj::objEnemySpear);
    if (ReadVar(self, v_firing) == CValue(0)) {
        // An alerted ordinary enemy whose ammotype is -4 shows its fire sprite without firing,
        // unless it is turning. The early return keeps the spear's speedUp at 2; falling through
        // would set it back to 1.
        if (ReadVar(self, v_iamboss) == CValue(0) && ReadVar(self, v_ammotype) == CValue(-4) && ReadVar(self, v_isPart) == CValue(0) &&
            ReadVar(self, v_aggro) > CValue(0) && ReadVar(self, v_sprite) != ReadVar(self, v_spriteTurnAnim) &&
            ReadVar(self, v_spriteTurn) == CValue(0)) {
            Builtin(self, b_sprite_index) = ReadVar(self, v_sprite_fire);
            if (spear) Var(self, v_speedUp) = 2;
            return;
        }
        // A nonzero v_sprite_fire_keep leaves the current sprite in place after firing. The value
        // 2 also blocks the switch to the fire sprite in the other branch.
        if (ReadVar(self, v_sprite_fire_keep) == CValue(0)) {
            const CValue hspeed = ReadBuiltin(self, b_hspeed);
            const bool standing =
                ReadVar(self, v_sprite_stand) != CValue(-4) && hspeed > CValue(-0.1) && hspeed < CValue(0.1);
            Builtin(self, b_sprite_index) = standing ? ReadVar(self, v_sprite_stand) : ReadVar(self, v_sprite);
        }
        if (spear) Var(self, v_speedUp) = 1;
    } else {
        if (ReadVar(self, v_sprite_fire_keep) != CValue(2)) Builtin(self, b_sprite_index) = ReadVar(self, v_sprite_fire);
        if (ReadVar(self, v_gunrun) == CValue(0)) Builtin(self, b_hspeed) = 0;
    }
}

// Requests death through v_iDestroy or hp and leaves the removal to the end of LiveFrame, so the
// code after it still has a live instance to work with.
void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    const CValue kind = ReadVar(self, v_kitype);
    const CValue damage = ReadVar(self, v_collisionDmg);
    const bool loot = Is(self, obj::o_enemy_loot);
    // Leaves before the collision test for enemies to which none of the cases below could apply.
    if (!(kind == CValue(1) || kind == CValue(19) || loot || damage > CValue(0))) return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const bool touching = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    if (damage > CValue(0) && touching) {
        frame.line(62);
        // The player loses 0.6 of the contact damage in each step of touching: damage 2 gives
        // -1.2.
        frame.call(fn_scr_hpup, CValue(-0.6) * damage);
        if (Is(self, obj::o_enemy_ram)) Global(gv_player_psi) = 0;
        // The check for an existing explosion keeps a lasting contact from creating a new one in
        // every step.
        if ((kind == CValue(28) || kind == CValue(27) || damage > CValue(1)) &&
            !frame.call(fn_instance_exists, obj::o_fx_explosion_dmg).truth())
            frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion_dmg);
        if (damage > CValue(1)) Var(self, v_iDestroy) = 1;
    }
    frame.line(66);
    // The hp test in LiveFrame has already run in this step, so it notices this zero in the next
    // one.
    if (Is(self, obj::o_enemy_drone) && touching) Var(self, v_hp) = 0;
    frame.line(67);
    // Hurts only during the end of the animation: with 10 images, image_index must be above 7.
    if (loot && touching && ReadBuiltin(self, b_image_index) > ReadBuiltin(self, b_image_number) - CValue(3)) frame.call(fn_scr_hpup, -1);
}

// The order matters: effects, lasers, lights and counters all read the enemy's variables, so the
// enemy itself is destroyed last.
void Destruction(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(80);
    if (Is(self, obj::o_enemy_door))
        frame.call(fn_scr_debugmsg, CValue("DOOR KILL: ") + frame.call(fn_string, ReadVar(self, v_hp)) + CValue(" / ") +
                                        frame.call(fn_string, ReadVar(self, v_hpmax)));
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue kind = ReadVar(self, v_kitype);
    const bool boss = ReadVar(self, v_iamboss) > CValue(0);
    frame.line(82);
    // Enemies removed while loading or before the room clock has started go without explosions,
    // sounds or destruction effects. The lights, counters and removal below run regardless.
    if (Global(gv_time_room).get() > CValue(0) && Global(gv_loading).get() == CValue(0)) {
        if (kind == CValue(19) || kind == CValue(31)) {
            frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion_dmg);
            if (kind == CValue(19)) {
                // Four more explosions around the centre one, at 8 pixels diagonally, make five
                // for kind 19; kind 31 gets the centre one alone.
                for (const double dx : {-8.0, 8.0})
                    for (const double dy : {-8.0, 8.0})
                        frame.call(fn_scr_create_depth, x + CValue(dx), y + CValue(dy), -400, obj::o_fx_explosion_dmg);
                frame.call(fn_scr_create_depth, x, y, 0, obj::o_attack_circle);
            }
        }
        frame.line(88);
        if (boss && ReadVar(self, v_timeLapse) == CValue(0)) {
            Global(gv_timelapse) = 9;
            frame.call(fn_scr_sfx, 58);
            frame.call(fn_scr_sfx, 56);
            Global(gv_glitch) = 80;
            Var(self, v_timeLapse) = 1;
        }
        frame.line(90);
        // An ordinary enemy dying out of view skips the effect; a boss shows it wherever it is.
        if (ReadVar(self, v_oov) == CValue(0) || boss) frame.call(fn_scr_enemy_destroyfx);
        frame.line(91);
        // The twin lasers are instances of their own, created by scr_enemy_shoot_t5, and would
        // outlive the enemy if they were not destroyed with it.
        for (const GameVariable* laser : {&v_mylal, &v_mylar}) {
            const CValue id = ReadVar(self, *laser);
            if (frame.call(fn_scrInstanceExists, id).truth() && id != CValue(0)) {
                for (ZMObjectBase* l : frame.with(id)) {
                    (void)l;
                    frame.call(fn_instance_destroy);
                }
                Var(self, *laser) = 0;
            }
        }
    }
    frame.line(95);
    DestroyLight(frame, ReadVar(self, v_mylight));
    DestroyLight(frame, ReadVar(self, v_myspot));
    DestroyLight(frame, ReadVar(self, v_myrepli));
    frame.line(96);
    if (ReadVar(self, v_mgame) > CValue(0)) {
        frame.call(fn_scr_sfx, 60);
        Global(gv_minigame) += 1;
    }
    frame.line(97);
    // A mass removal through gv_killall does not raise the general kill count, but a boss removed
    // that way still counts as a boss kill.
    if (Global(gv_killall).get() == CValue(0)) Global(gv_stats_kills) += 1;
    if (boss) Global(gv_stats_bosskills) += 1;
    frame.line(99);
    const CValue danum = ReadVar(self, v_danumObject);
    // The damage number is not destroyed here; its hp is set to 0, as in DropAttachments.
    if (danum != CValue(-4))
        for (ZMObjectBase* d : frame.with(danum)) Var(d, v_hp) = 0;
    frame.line(100);
    frame.call(fn_instance_destroy);
}

// While a dialogue holds the game, a boss's own script keeps running: the
// movement dispatch holds the boss still and calls its script. Nothing else
// of the live frame (gravity, contact, shots, damage) runs.
void BossDuringDialogue(ScriptFrame& frame, ZMObjectBase* self) {
    // v_movecd is not counted down here, so a boss with cooldown left does nothing until LiveFrame
    // runs again.
    if (!(ReadVar(self, v_iamboss) > CValue(0)) || ReadVar(self, v_dontmove) != CValue(0) || ReadVar(self, v_movecd) > CValue(0)) return;
    frame.call(fn_scr_enemy_move);
}

// Collects reasons to die in v_iDestroy along the way and acts on them once, in the last
// statement. A new cause of death should set that flag before then rather than destroy the enemy
// itself.
void LiveFrame(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    const CValue boss = ReadVar(self, v_iamboss);
    // A boss held in place is released as soon as no boss_hold instance is left.
    if (ReadVar(self, v_dontmove) == CValue(1) && boss == CValue(1) && !frame.call(fn_instance_exists, obj::boss_hold).truth())
        Var(self, v_dontmove) = 0;
    frame.line(31);
    // Below a fifth of its hit points a boss throws off small explosions. irandom(100) yields 0 to
    // 100, so 5 of 101 results pass the test, about one step in twenty. The offsets reach 40
    // percent of the sprite size to each side of its origin.
    if (boss > CValue(0) && ReadVar(self, v_hp) < ReadVar(self, v_hpmax) * CValue(0.2)) {
        const CValue r = frame.call(fn_irandom, 100);
        const CValue w = ReadBuiltin(self, b_sprite_width) * CValue(0.4);
        const CValue h = ReadBuiltin(self, b_sprite_height) * CValue(0.4);
        if (r > CValue(95)) {
            const CValue ox = frame.call(fn_irandom_range, -w, w);
            const CValue oy = frame.call(fn_irandom_range, -h, h);
            frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x) + ox, ReadBuiltin(self, b_y) + oy, -400, obj::o_fx_explosion_mini);
        }
    }
    frame.line(35);
    if (ReadVar(self, v_grav) > CValue(0)) frame.call(fn_scr_move_gravity);
    SpriteChoice(frame, self);
    frame.line(50);
    // An ordinary enemy that cannot run and gun stands still while firing. Its v_movecd is not
    // reduced in that time, so the cooldown resumes after the shot.
    if (ReadVar(self, v_firing) != CValue(0) && !(ReadVar(self, v_gunrun) > CValue(0)) && !(ReadVar(self, v_iamboss) > CValue(0))) {
        Builtin(self, b_hspeed) = 0;
    } else if (ReadVar(self, v_dontmove) == CValue(0)) {
        if (ReadVar(self, v_movecd) > CValue(0))
            Var(self, v_movecd) -= 1;
        else
            frame.call(fn_scr_enemy_move);
    } else {
        Builtin(self, b_hspeed) = 0;
        Var(self, v_hsp) = 0;
    }
    frame.line(54);
    // Whatever brought the hit points down to nothing, the enemy dies now.
    if (frame.call(fn_instance_exists, ReadBuiltin(self, b_id)).truth() && ReadVar(self, v_hp) <= CValue(0)) Var(self, v_iDestroy) = 1;
    frame.line(55);
    // A waiting enemy wakes at its first lost hit point. Damage dealt by scr_enemy_damage further
    // down is therefore noticed here one step later.
    if (ReadVar(self, v_dontmove) == CValue(1) && ReadVar(self, v_hp) < ReadVar(self, v_hpmax)) Var(self, v_dontmove) = 0;
    frame.line(56);
    if (ReadVar(self, v_oov) == CValue(1) && ReadVar(self, v_iamboss) == CValue(0) && ReadVar(self, v_bosspart) == CValue(0))
        Var(self, v_iDestroy) = 1;
    Contact(frame, self);
    frame.line(70);
    const CValue kind = ReadVar(self, v_kitype);
    // The laser ball holds its fire while it overlaps solid ground.
    const bool blockedA = Is(self, obj::o_enemy_lasball) &&
                          frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::solid_ground).truth();
    const CValue sprite = ReadBuiltin(self, b_sprite_index);
    // The mirror enemy may shoot only in its two standing sprites, and the icebreaker boss does
    // not shoot through this route at all.
    const bool blockedB = (Is(self, obj::o_enemy_mirror) && sprite != CValue(spr::mirror_boss_standing) &&
                           sprite != CValue(spr::mirror_boss_standing_second_shot)) ||
                          Is(self, obj::objBossIcebreaker);
    frame.line(72);
    if (kind == CValue(7) && ReadVar(self, v_dontmove) == CValue(1)) Var(self, v_dontshoot) = 1;
    frame.line(73);
    // The hold runs down just for enemies with a burst setting, and shooting needs it to be
    // exactly 0. From 3 it goes 2, 1, 0, and the third step may already shoot, as the test follows
    // the countdown.
    if (ReadVar(self, v_fireBurst) > CValue(0) && ReadVar(self, v_fireHold) > CValue(0)) Var(self, v_fireHold) -= 1;
    frame.line(74);
    if (Global(gv_player_exists).get() > CValue(0) && kind != CValue(5) && ReadVar(self, v_fireHold) == CValue(0) &&
        ReadVar(self, v_dontshoot) == CValue(0) && !blockedA && !blockedB)
        frame.call(fn_scr_enemy_shoot);
    frame.line(76);
    // Kind 5 is kept out of the shooting above because its twin lasers must be renewed here in
    // every live step, whatever v_fireHold and v_dontshoot say.
    if (kind == CValue(5)) frame.call(fn_scr_enemy_shoot_t5);
    frame.call(fn_scr_enemy_laser_control);
    frame.line(78);
    // Fades the firing state by 0.04 a step, so 1 lasts about 25 steps. The subtraction can end
    // slightly below 0, for example 0.02 to -0.02; the other branch then restores an exact 0,
    // which SpriteChoice and the movement test compare against.
    if (ReadVar(self, v_firing) > CValue(0))
        Var(self, v_firing) -= 0.04;
    else
        Var(self, v_firing) = 0;
    frame.line(79);
    frame.call(fn_scr_enemy_damage);
    frame.line(80);
    // Has to come before the removal at the end, so that the drops are already cancelled when the
    // enemy dies.
    if (Global(gv_killall).get() > CValue(0)) {
        Var(self, v_iDestroy) = 1;
        Var(self, v_dropChance) = 0;
        Var(self, v_dropcoin) = 0;
    }
    frame.line(81);
    if (ReadVar(self, v_iamboss) == CValue(0) && frame.call(fn_instance_exists, obj::o_toxic).truth() &&
        frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_toxic).truth())
        Var(self, v_iDestroy) = 1;
    frame.line(82);
    const bool sinking = Is(self, obj::objBossShip) || Is(self, obj::objBossIcebreaker) || Is(self, obj::objBossIceTarget);
    // Three of the bosses must sink before they go: in a room 480 high, removal waits until y
    // reaches 416. v_iDestroy stays set meanwhile, so the test succeeds in a later step.
    const bool keep = sinking && ReadBuiltin(self, b_y) < ReadBuiltin(self, b_room_height) - CValue(64);
    if (ReadVar(self, v_iDestroy) > CValue(0) && !keep) Destruction(frame, self);
}

// Works from the outside in: decoration and lost enemies leave early, upkeep runs for active
// enemies even while the game is stopped, and LiveFrame runs when neither a stop nor a dialogue
// holds the game.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_step, self, other, argc, args);
    frame.line(1);
    if (ReadVar(self, v_deko) == CValue(1)) {
        frame.call(fn_scr_enemy_deko);
        return frame.ret();
    }
    frame.line(3);
    // Stands before the loading and activity tests, so a drifted enemy is removed even when it is
    // otherwise inactive.
    if (Lost(self)) {
        DropAttachments(frame, self);
        frame.call(fn_instance_destroy);
        return frame.ret();
    }
    frame.line(4);
    Var(self, v_oov) = frame.call(fn_scr_outofroom);
    // Outside the room an enemy sleeps unless v_outOfRoomActivity is positive; everything up to
    // the drop limits at the end is then skipped.
    const bool active = ReadVar(self, v_oov) == CValue(0) || ReadVar(self, v_outOfRoomActivity) > CValue(0);
    if (Global(gv_loading).get() == CValue(0) && active) {
        Catapult(frame, self);
        frame.line(12);
        // 0 counts as scannable here; a negative value switches scanning off.
        if (ReadVar(self, v_canScanThis) >= CValue(0)) frame.call(fn_scrScanStep);
        frame.line(13);
        // Touching the sentinel costs 2 to 4 hit points, both ends included, and only while v_hit
        // is 0.
        if (frame.call(fn_scr_skill_active, 38) > CValue(0) && ReadVar(self, v_hit) == CValue(0) &&
            frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_player_sentinel).truth())
            Var(self, v_hp) -= frame.call(fn_irandom_range, 2, 4);
        MuzzleOffset(frame, self);
        frame.line(18);
        const CValue kind = ReadVar(self, v_kitype);
        if (kind == CValue(4)) frame.call(fn_scr_sfx, 106);
        frame.line(19);
        // An ordinary enemy more than 16 pixels below the room dies without drops; bosses and kind
        // 20 are exempt. This sets just the request, which waits for LiveFrame if the game is
        // stopped.
        if (ReadBuiltin(self, b_y) > ReadBuiltin(self, b_room_height) + CValue(16) && ReadVar(self, v_iamboss) == CValue(0) &&
            kind != CValue(20)) {
            Var(self, v_iDestroy) = 1;
            Var(self, v_dropcoin) = 0;
            Var(self, v_dropChance) = 0;
            Var(self, v_dropQuality) = 0;
            frame.call(fn_scr_debug_message,
                       CValue("KItype ") + frame.call(fn_string, kind) + CValue(" OUT OF ROOM -> DESTROYED"));
        }
        frame.line(22);
        frame.call(fn_scr_stop_handling);
        const bool talking = EnemyDialogShown(v_dialog);
        if (talking) {
            Builtin(self, b_hspeed) = 0;
            Builtin(self, b_vspeed) = 0;
            if (kind == CValue(60)) frame.call(fn_scr_debugmsg, "STOP MOVEMENT 2");
        }
        frame.line(26);
        // Path movement advances by itself in GameMaker, without hspeed or vspeed, so a frozen
        // enemy of kind 9 needs its path speed set to 0 as well.
        if (Global(gv_stop).get() == CValue(0) && !talking)
            LiveFrame(frame, self);
        else if (kind == CValue(9))
            Builtin(self, b_path_speed) = 0;
        frame.line(28);
        if (Global(gv_stop).get() == CValue(0) && talking) BossDuringDialogue(frame, self);
    }
    frame.line(120);
    // Applied in every step that gets this far, active or not, so a later change to the drops of a
    // player-made enemy is cut back again: 5 coins become 1, and the drop chance becomes 0.
    if (ReadVar(self, v_createdByPlayer) != CValue(0)) {
        Var(self, v_dropChance) = 0;
        Var(self, v_dropcoin) = frame.call(fn_clamp, ReadVar(self, v_dropcoin), 0, 1);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_step", &Script);
GameGlobalScript g_file("scr_enemy_step", 10, &FileInit);

}  // namespace
