// scr_enemy_shoot: one run of an enemy's shooting cycle: the gates, the
// scripted preparations, the attached projectile kept at the gun, the reach
// and trigger, the cooldown, the facing rules, and on expiry the shot with its
// motion by projectile kind, bursts and pauses.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_dialog.h"
#include "game/enemies/enemy_attack_patterns.h"
#include "game/enemies/folder_names.h"

namespace {

bool Is(const CValue& value, int32_t object) { return value == CValue(object); }
bool Exists(ScriptFrame& frame, const CValue& id) {
    // 0 means that no shot is held, so it is answered without a script call.
    return id != CValue(0) && frame.call(fn_scrInstanceExists, id).truth();
}

// The shot objects that stay at the gun while they live.
bool Attached(const CValue& ammo) {
    return Is(ammo, obj::o_bulletred) || Is(ammo, obj::twin_laser) || Is(ammo, obj::o_bosslaser) || Is(ammo, obj::larva_spit) ||
           Is(ammo, obj::gun_held_enemy_shot);
}

// Step 4: the attached projectile follows the gun.
void KeepAttached(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(4);
    const CValue fire = ReadVar(self, v_myfire);
    // With no living shot nothing changes, v_firing included; this function sets that flag but
    // does not clear it.
    if (!Exists(frame, fire)) return;
    Var(self, v_firing) = 1;
    const CValue ammo = ReadVar(self, v_ammotype);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue xscale = ReadBuiltin(self, b_image_xscale);
    const CValue yscale = ReadBuiltin(self, b_image_yscale);
    // Multiplying by xscale moves the gun to the other side when the enemy turns: offset 10 at
    // xscale -1 gives x - 10.
    const CValue ox = ReadVar(self, v_fireoffsetx) * xscale;
    const CValue gy = y + ReadVar(self, v_fireoffsety);
    const CValue depth = ReadBuiltin(self, b_depth);
    if (Attached(ammo) || ReadVar(self, v_ammoFollow) > CValue(0)) {
        const bool scale = ReadVar(self, v_ammoScale) > CValue(0);
        for (ZMObjectBase* f : frame.with(fire)) {
            if (scale) {
                // A scale of 1 on the enemy leaves the shot's own scale alone.
                if (xscale != CValue(1)) Builtin(f, b_image_xscale) = xscale;
                if (yscale != CValue(1)) Builtin(f, b_image_yscale) = yscale;
            }
            // After v_ammotype has changed, v_myfire may still hold a shot of the former kind;
            // that one is not moved with the gun.
            if (ReadBuiltin(f, b_object_index) == ammo) {
                Builtin(f, b_x) = x + ox;
                Builtin(f, b_y) = gy;
            }
        }
        const CValue twin = ReadVar(self, v_myfire2);
        if (ReadVar(self, v_ammoMirror) > CValue(0) && Exists(frame, twin))
            for (ZMObjectBase* t : frame.with(twin))
                if (ReadBuiltin(t, b_object_index) == ammo) {
                    // The twin takes the opposite offset: with the enemy at x 100 and ox 10, the
                    // shot sits at 110 and the twin at 90.
                    Builtin(t, b_x) = x - ox;
                    Builtin(t, b_y) = gy;
                }
        // A lower depth is drawn later, so this puts the shot in front of the enemy.
        for (ZMObjectBase* f : frame.with(fire)) Builtin(f, b_depth) = depth - CValue(100);
    }
    const bool direction = ReadVar(self, v_ammoDirection) > CValue(0);
    for (ZMObjectBase* f : frame.with(fire)) {
        if (direction) Builtin(f, b_image_xscale) = xscale;
        Var(f, v_dropcoin) = 0;
        const CValue object = ReadBuiltin(f, b_object_index);
        // A laser of these two kinds is removed once the enemy uses other ammunition. The call
        // names no id and so acts on the instance the loop has entered.
        if ((Is(object, obj::twin_laser) || Is(object, obj::o_bosslaser)) && object != ammo)
            frame.call(fn_instance_destroy);
    }
}

// The lob of objects 512 and 513 by the player's distance and height.
void Lob(ScriptFrame& frame, ZMObjectBase* self, const CValue& shot) {
    // The launch speed follows from two parts: bands of distance choose the base speeds, and the
    // height difference h corrects the upward one. With the player 40 pixels above and a measured
    // distance of 50, h is 1 and the band gives hs 2 and vs 4 + 1, so the shot starts with vspeed
    // -5.
    const CValue y = ReadBuiltin(self, b_y);
    const CValue py = Global(gv_playery).get();
    double h = 0;
    if (py > y + CValue(64)) h = -2;
    else if (py > y + CValue(32)) h = -1;
    else if (py < y - CValue(64)) h = 2;
    else if (py < y - CValue(32)) h = 1;
    const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), py);
    // These values hold from a distance of 128 on, where the height correction is not applied.
    double hs = 5, vs = 6;
    if (d < CValue(24)) { hs = 1; vs = 2 + h; }
    else if (d < CValue(40)) { hs = 2; vs = 2 + h; }
    else if (d < CValue(56)) { hs = 2; vs = 4 + h; }
    else if (d < CValue(96)) { hs = 3; vs = 5 + h; }
    else if (d < CValue(128)) { hs = 4; vs = 5 + h; }
    const CValue xscale = ReadBuiltin(self, b_image_xscale);
    for (ZMObjectBase* s : frame.with(shot)) {
        Builtin(s, b_vspeed) = -vs;
        Builtin(s, b_hspeed) = CValue(hs) * xscale;
    }
    // Dropping the id lets the shot fly freely: KeepAttached finds nothing to hold at the gun on
    // the next run.
    Var(self, v_myfire) = 0;
}

// A projectile of the kinds that fly at the player with a small error.
void AimLoosely(ScriptFrame& frame, ZMObjectBase* self, const CValue& shot) {
    const CValue xscale = ReadBuiltin(self, b_image_xscale);
    // The error is up to 8 whole degrees to either side and is drawn once per shot, not per step.
    const CValue aim = frame.call(fn_point_direction, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), Global(gv_playerx).get(),
                                  Global(gv_playery).get()) +
                       frame.call(fn_irandom_range, -8, 8);
    for (ZMObjectBase* s : frame.with(shot)) {
        Builtin(s, b_image_xscale) = xscale;
        Builtin(s, b_direction) = aim;
        // Just a slow start of 0.1 pixels per step; nothing in this script raises it.
        Builtin(s, b_speed) = 0.1;
    }
}

// Step 10: the shot.
void Shot(ScriptFrame& frame, ZMObjectBase* self, const CValue& spread) {
    frame.line(100);
    // The counter runs from 0 to 10 and then wraps, so it repeats after eleven shots. It changes
    // before the pattern hooks, which therefore see the new value.
    if (ReadVar(self, v_secFire) < CValue(10))
        Var(self, v_secFire) += 1;
    else
        Var(self, v_secFire) = 0;
    Var(self, v_firing) = 1;
    // Must come before the reads below, so that whatever it changes in position, offsets or
    // ammunition counts for this very shot.
    EnemyPattern_BeforeShot(frame, self);
    frame.line(104);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue xscale = ReadBuiltin(self, b_image_xscale);
    const CValue ox = ReadVar(self, v_fireoffsetx) * xscale;
    const CValue oy = ReadVar(self, v_fireoffsety);
    const CValue ammo = ReadVar(self, v_ammotype);
    const CValue object = ReadBuiltin(self, b_object_index);
    const CValue kind = ReadVar(self, v_kitype);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(105);
    if (Is(object, obj::o_enemy_v1) || Is(object, obj::o_enemy_v2) || Is(object, obj::o_enemy_v3) || Is(object, obj::obj_550) ||
        Is(object, obj::o_enemy_drone) || Is(object, obj::o_enemy_spider) || Is(object, obj::objBossBot)) {
        // These objects shoot only when the aim script answers 0; on another answer v_myfire and
        // v_fireCountAll stay as they are. They use v_bulletDepth and do not turn the gun offset
        // with the image angle.
        if (frame.call(fn_scr_enemy_aim) == CValue(0)) {
            Var(self, v_myfire) = frame.call(fn_scr_create_depth, x + ox, y + oy, ReadVar(self, v_bulletDepth), ammo);
            Var(self, v_fireCountAll) += 1;
            if (Is(ammo, obj::o_bulletrota)) AimLoosely(frame, self, ReadVar(self, v_myfire));
        }
    } else {
        frame.line(106);
        const CValue depth = ReadBuiltin(self, b_depth);
        CValue shotDepth = -400;
        bool busy = false;
        if (Is(ammo, obj::o_enemy_hammer_weapon)) shotDepth = depth - CValue(20);
        if (Is(ammo, obj::explosive_pusher)) shotDepth = 600;
        if (Is(ammo, obj::o_bosslaser)) {
            shotDepth = depth + CValue(100);
            // A boss laser that is still alive blocks a second one. The larger depth puts a new
            // one behind the enemy until KeepAttached brings it forward.
            busy = Exists(frame, ReadVar(self, v_myfire));
        }
        // Called before the busy test, so the aim script runs even when no new laser may be made.
        const CValue hook = frame.call(fn_scr_enemy_aim);
        if (!busy && hook == CValue(0)) {
            frame.line(108);
            const CValue angle = ReadBuiltin(self, b_image_angle);
            CValue ax = ox;
            CValue ay = oy;
            if (angle != CValue(0) && !Is(object, obj::o_enemy_spimin)) {
                // For a tilted enemy the horizontal offset shrinks with the cosine: offset 10 at
                // 60 degrees gives 5, then the facing sign is applied.
                ax = frame.call(fn_lengthdir_x, ReadVar(self, v_fireoffsetx), angle) * xscale;
                ay = oy + frame.call(fn_lengthdir_y, oy, angle);
            }
            Var(self, v_myfire) = frame.call(fn_scr_create_depth, x + ax, y + ay, shotDepth, ammo);
            if (ReadVar(self, v_ammoMirror) > CValue(0)) {
                Var(self, v_myfire2) = frame.call(fn_scr_create_depth, x - ax, y + ay, shotDepth, ammo);
                // The twin starts on the other side of the enemy and is flipped so that it faces
                // the other way.
                for (ZMObjectBase* t : frame.with(ReadVar(self, v_myfire2))) Builtin(t, b_image_xscale) = -ReadBuiltin(t, b_image_xscale);
            }
            Var(self, v_fireCountAll) += 1;
            frame.line(112);
            const CValue fire = ReadVar(self, v_myfire);
            if (Exists(frame, fire)) {
                if (kind == CValue(4)) {
                    const CValue dir = ReadVar(self, v_dir);
                    const CValue t = frame.call(fn_point_direction, x + ox, y - CValue(24) + oy, px, py - CValue(12));
                    // Turns only 2 percent of the way from v_dir towards the player: from 0 with
                    // the player at 90 degrees the shot gets 1.8. The clamp keeps the result
                    // within 32 degrees of v_dir.
                    const CValue a =
                        frame.call(fn_clamp, frame.call(fn_lerp, dir, t, 0.02), dir - CValue(32), dir + CValue(32));
                    for (ZMObjectBase* f : frame.with(fire)) Builtin(f, b_image_angle) = a;
                } else {
                    for (ZMObjectBase* f : frame.with(fire)) Builtin(f, b_image_angle) = angle;
                    if (Is(ammo, obj::o_bulletrota) || Is(ammo, obj::heavy_attack) || Is(ammo, obj::boss_attack_late))
                        AimLoosely(frame, self, fire);
                }
            }
        }
    }
    frame.line(120);
    EnemyPattern_AfterCreate(frame, self);
    // Read only after the hook, so a shot it has put into v_myfire is the one set up below.
    const CValue shot = ReadVar(self, v_myfire);
    frame.line(122);
    // The shot gets the enemy's facing, not its own scale, as its direction.
    for (ZMObjectBase* s : frame.with(shot)) Var(s, v_dir) = xscale;
    if (Is(ammo, obj::o_arkboss_weapon) && ReadVar(self, v_hp) < ReadVar(self, v_hpmax) * CValue(0.5))
        for (ZMObjectBase* s : frame.with(shot)) Var(s, v_second) = 1;
    if (Is(ammo, obj::mirror_summons)) {
        // Aims 12 pixels above the player's origin, without the random error of the other aimed
        // shots.
        const CValue aim = frame.call(fn_point_direction, x, y, px, py - CValue(12));
        for (ZMObjectBase* s : frame.with(shot)) {
            Builtin(s, b_direction) = aim;
            Builtin(s, b_speed) = 2;
        }
    }
    frame.line(126);
    if (Is(ammo, obj::turret_shot) || Is(ammo, obj::enemy_shot)) {
        if (ReadVar(self, v_aimAtPlayer) > CValue(0)) {
            const CValue a = frame.call(fn_point_direction, x, y, px, py - CValue(16)) +
                             frame.call(fn_irandom_range, -spread, spread);
            // Speed is 1, or 2 with either mode on; the clamp keeps both together at 2 instead of
            // 3.
            const CValue speed = frame.call(fn_clamp, CValue(1) + Global(gv_hardcore).get() + Global(gv_hardmode).get(), 1, 2);
            for (ZMObjectBase* s : frame.with(shot)) {
                Builtin(s, b_direction) = a;
                Builtin(s, b_image_angle) = a;
                Builtin(s, b_speed) = speed;
            }
        } else {
            if (Exists(frame, shot)) {
                for (ZMObjectBase* s : frame.with(shot)) {
                    // Unaimed shots fly straight at 12 pixels per step: downwards for kind 6,
                    // otherwise to the side the enemy faces.
                    if (kind == CValue(6))
                        Builtin(s, b_vspeed) = 12;
                    else
                        Builtin(s, b_hspeed) = CValue(12) * xscale;
                }
            }
            // The id is given up so that KeepAttached leaves the flying shot alone; the aimed
            // branch keeps it.
            Var(self, v_myfire) = 0;
        }
    }
    // The shot is passed along because v_myfire may already be 0 here.
    EnemyPattern_AfterAim(frame, self, shot);
    frame.line(130);
    if (Is(ammo, obj::lob_rocket) || Is(ammo, obj::lob_shot)) Lob(frame, self, shot);
    frame.line(131);
    // The cooldown restarts on every path through this function, even when the aim script
    // prevented the shot.
    Var(self, v_firecd) = ReadVar(self, v_firecd_init);
    if (ReadVar(self, v_fireBurst) > CValue(0)) {
        // With v_fireBurst 3 the first three shots raise v_fireCount to 3, and the fourth sets the
        // hold of 100 and starts the count again.
        if (ReadVar(self, v_fireCount) < ReadVar(self, v_fireBurst)) {
            Var(self, v_fireCount) += 1;
        } else {
            Var(self, v_fireHold) = 100;
            Var(self, v_fireCount) = 0;
        }
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_shoot, self, other, argc, args);
    frame.line(1);
    // Returning here also freezes the cooldown and leaves an attached shot where it is, since both
    // are handled further down.
    if (ReadVar(self, v_canShoot) != CValue(1) || EnemyDialogShown(v_dialog) ||
        Global(gv_scorecap).get() != CValue(0) ||
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0))
        return frame.ret();
    frame.line(2);
    // Largest aiming error in degrees for aimed shots: an accuracy of 7 gives 3 to either side,
    // and 10 gives none.
    const CValue spread = CValue(10) - ReadVar(self, v_setAccuracy);
    EnemyPattern_Prepare(frame, self);
    // Done before the reach and cooldown tests, so an attached shot keeps following the gun while
    // the enemy is out of reach or waiting.
    KeepAttached(frame, self);
    frame.line(5);
    // Only the first loss of hit points counts: once v_attacked is set, v_hpset is no longer
    // lowered here.
    if (ReadVar(self, v_attacked) == CValue(0) && ReadVar(self, v_oov) == CValue(0) && ReadVar(self, v_hp) < ReadVar(self, v_hpset)) {
        Var(self, v_attacked) = 1;
        Var(self, v_hpset) = ReadVar(self, v_hp);
    }
    frame.line(6);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue object = ReadBuiltin(self, b_object_index);
    bool inRange = frame.call(fn_distance_to_point, px, py - CValue(8)) <= ReadVar(self, v_attack_range);
    if (Is(object, obj::o_enemy_spimax)) {
        // This object ignores v_attack_range and needs the player more than 32 pixels below it.
        // Its gun offset changes sign on each run that gets this far, 6 then -6 then 6, even
        // during the cooldown.
        inRange = py > y + CValue(32);
        Var(self, v_fireoffsetx) = -ReadVar(self, v_fireoffsetx);
    }
    frame.line(7);
    // Out of reach, the cycle goes on only for a boss, with v_wildfire set, or when v_blindfire
    // and v_aggro add up to more than 1.
    if (!inRange && !(ReadVar(self, v_blindfire) + ReadVar(self, v_aggro) > CValue(1)) && !(ReadVar(self, v_iamboss) > CValue(0)) &&
        !(ReadVar(self, v_wildfire) > CValue(0)))
        return frame.ret();
    frame.line(8);
    // The cooldown runs only while the tests above are passed. From 30 it takes 30 runs to reach
    // 0, and the 31st goes on to the shot.
    if (ReadVar(self, v_firecd) > CValue(0)) {
        Var(self, v_firecd) -= 1;
        return frame.ret();
    }
    frame.line(9);
    bool facing = false;
    // Comes before xscale and v_ammotype are read, so a turn or a change of ammunition made here
    // already counts below.
    EnemyPattern_Expiry(frame, self);
    const CValue xscale = ReadBuiltin(self, b_image_xscale);
    if (!Is(object, obj::o_enemy_spimin))
        facing = (x < px && xscale > CValue(0)) || (x > px && xscale < CValue(0));
    const CValue kind = ReadVar(self, v_kitype);
    if (kind == CValue(7) || ReadVar(self, v_ignoredir) > CValue(0)) facing = true;
    if (kind == CValue(6)) {
        const CValue w = Is(object, obj::o_enemy_bird) || Is(object, obj::o_enemy_fly) ? 10 : 8;
        // Kind 6 shoots when the player is roughly below or above: at x 100 and w 8, px must lie
        // strictly between 92 and 108.
        facing = px > x - w && px < x + w;
    }
    const CValue ammo = ReadVar(self, v_ammotype);
    if (Is(ammo, obj::o_bulletrota)) {
        // The two door objects count xscale -1 as looking right, the others xscale 1. The
        // comparison is exact, so a scale other than 1 or -1 does not pass.
        const CValue r = Is(object, obj::o_enemy_door) || Is(object, obj::o_enemy_door_head) ? -1 : 1;
        facing = (xscale == r && px > x) || (xscale == -r && px < x);
    }
    if (Is(ammo, obj::explosive_pusher)) {
        facing = true;
        if (frame.call(fn_instance_exists, obj::explosive_pusher).truth()) {
            const CValue near = frame.call(fn_instance_nearest, x, y, obj::explosive_pusher);
            // Keeps these objects apart: a new one is allowed only while the nearest is more than
            // 79 pixels away.
            facing = frame.call(fn_distance_to_object, near) > CValue(79);
        }
    }
    // The pattern hook has the last word on the facing, after all the rules above.
    facing = EnemyPattern_Facing(frame, self, facing);
    frame.line(18);
    // Shot is what restarts the cooldown here, so an enemy facing the wrong way tries again on its
    // next run instead of waiting a full cooldown. Ammunition 0 or -4 means there is nothing to
    // shoot.
    if (facing && ammo != CValue(-4) && ammo != CValue(0)) Shot(frame, self, spread);
    frame.line(19);
    // v_wildfire lasts for one expired cooldown and is used up even if no shot was made.
    if (ReadVar(self, v_wildfire) > CValue(0)) Var(self, v_wildfire) = 0;
    // Counts expired cooldowns, with or without a shot; v_fireCountAll counts the shots made.
    Var(self, v_fired) += 1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_shoot, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_shoot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_shoot", &Script);
GameGlobalScript g_file("scr_enemy_shoot", 10, &FileInit);

}  // namespace
