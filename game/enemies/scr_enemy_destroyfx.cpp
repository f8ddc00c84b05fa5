// scr_enemy_destroyfx: what an enemy's death leaves behind: screen shake by
// the player's distance, its own shot removed, the boss finish, unlock flags,
// explosions, the kill heal, the wreck with its head pieces, coins, item and
// boss drops, the beaten-boss flag and special loot.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// Picks the shake strength from the gap between the dying enemy and a point 4 pixels above the
// player's position.
void ScreenShake(ScriptFrame& frame) {
    frame.line(1);
    const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(4));
    // From 128 pixels on, the shake value is left as it is, so a distant death does not cancel a
    // shake already running.
    if (!(d < CValue(128))) return;
    double shake = 0.4;
    // The bands are tested from far to near and the first match wins. A distance of 70 fails the
    // test for 96, passes the one for 64 and gives 0.1; 16 or less keeps the full 0.4.
    if (d > CValue(96)) shake = 0.05;
    else if (d > CValue(64)) shake = 0.1;
    else if (d > CValue(48)) shake = 0.2;
    else if (d > CValue(32)) shake = 0.3;
    else if (d > CValue(16)) shake = 0.35;
    // Assigned rather than added, so several deaths do not pile up; the last one sets the
    // strength.
    Global(gv_screenshake) = shake;
}

void OwnShot(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue fire = ReadVar(self, v_myfire);
    if (fire == CValue(0)) return;
    const CValue ammo = ReadVar(self, v_ammotype);
    // Only these kinds of ammo, or any marked as following, vanish with their shooter. Other shots
    // fly on after its death.
    const bool remove = ammo == CValue(obj::o_bosslaser) || ammo == CValue(obj::o_bulletred) || ammo == CValue(obj::recalled_enemy_shot) ||
                        ammo == CValue(obj::gun_held_enemy_shot) || ammo == CValue(obj::larva_spit) ||
                        ReadVar(self, v_ammoFollow) > CValue(0);
    // The shot may have ended before its shooter, so the stored reference is checked before use.
    if (remove && frame.call(fn_scrInstanceExists, fire).truth()) {
        for (ZMObjectBase* f : frame.with(fire)) {
            (void)f;
            // Inside the loop the call acts on the shot, not on the enemy running this script.
            frame.call(fn_instance_destroy);
        }
    }
}

void BossFinish(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    // An effect already present ends the method, so bosses dying close together share one finish
    // and one sound.
    if (!(ReadVar(self, v_iamboss) > CValue(0)) || frame.call(fn_instance_exists, obj::boss_finish_effect).truth()) return;
    frame.call(fn_scr_sfx, 74);
    frame.call(fn_scr_create_depth, Global(gv_view_xw2).get(), Global(gv_view_yh2).get(), -15000, obj::boss_finish_effect);
    // The music is ended only if the boss theme is playing and nothing is ending it already.
    // scr_enemy_bossunlocks creates the same object without these checks.
    if (frame.call(fn_audio_is_playing, snd::boss_theme).truth() &&
        !frame.call(fn_instance_exists, obj::o_bgm_boss_end).truth())
        frame.call(fn_scr_create_depth, Global(gv_playerx).get(), Global(gv_playery).get(), 0, obj::o_bgm_boss_end);
}

// Ties a door and its head together: the death of either opens the unlock slot and marks the
// nearest door for removal.
void LinkedPair(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    const CValue object = ReadBuiltin(self, b_object_index);
    if (object != CValue(obj::o_enemy_door_head) && object != CValue(obj::o_enemy_door)) return;
    const CValue unlock = ReadVar(self, v_unlockid);
    const CValue stage = Global(gv_stage_id).get();
    // An unlockid of 0 names no slot, and a slot that is already set is not written again.
    if (unlock != CValue(0) && EnemyCell(Global(gv_stage_unlock).get(), stage, unlock) == CValue(0))
        EnemySetCell(v_stage_unlock, stage, unlock, 1);
    if (frame.call(fn_instance_exists, obj::o_enemy_door).truth()) {
        const CValue door = frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_door);
        for (ZMObjectBase* d : frame.with(door)) {
            // The door is marked and emptied of hit points rather than destroyed on the spot.
            Var(d, v_iDestroy) = 1;
            Var(d, v_hp) = 0;
        }
    }
}

void Explosions(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    // Enemies with this flag get two quiet blasts around the height they fire from, in place of
    // the three ordinary effects below.
    if (ReadVar(self, v_dmgExplosion) > CValue(0)) {
        const CValue muzzle = y + ReadVar(self, v_fireoffsety);
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -5, 5), muzzle, -400,
                   obj::o_fx_explosion_dmg_quiet);
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -5, 5),
                   muzzle + frame.call(fn_irandom_range, -5, 5), -400, obj::o_fx_explosion_dmg_quiet);
        return;
    }
    const CValue hoffy = ReadVar(self, v_hoffy);
    // The blast lands at a random height between the enemy's origin and its head offset: with
    // hoffy -20, anywhere from y - 20 to y.
    frame.call(fn_scr_create_depth, x, y + frame.call(fn_irandom_range, 0, hoffy), -400, obj::o_fx_explosion);
    frame.call(fn_scr_create_depth, x - frame.call(fn_random_range, -4, 4),
               y + frame.call(fn_random_range, -4, 4) - CValue(16), -400, obj::o_fx_explosion_mini);
    frame.call(fn_scr_create_depth, x + ReadVar(self, v_hoffx), y + hoffy, -400, obj::smoke_puff);
}

void Corpse(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    // A wreck needs a down animation that differs from the normal sprite, or a boss; downanimSkip
    // overrules both. Leaving here also skips the head pieces.
    if (!((ReadVar(self, v_downanim) != ReadVar(self, v_sprite) || ReadVar(self, v_iamboss) > CValue(0)) &&
          ReadVar(self, v_downanimSkip) == CValue(0)))
        return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue depth = ReadBuiltin(self, b_depth);
    const CValue wreck = frame.call(fn_scr_create_depth, x, y, depth, obj::o_enemy_down);
    if (frame.call(fn_scrInstanceExists, wreck).truth()) {
        const CValue sink = ReadVar(self, v_iSink);
        const CValue downanim = ReadVar(self, v_downanim);
        const CValue sprite = ReadBuiltin(self, b_sprite_index);
        const CValue speed = ReadBuiltin(self, b_image_speed);
        const CValue image = ReadBuiltin(self, b_image_index);
        const CValue object = ReadBuiltin(self, b_object_index);
        // These values are paired by position with the slots array in the loop below. A new entry
        // has to go into both arrays at the same place, and the loop's count of 6 must grow with
        // them.
        const CValue values[] = {ReadVar(self, v_heads),   ReadVar(self, v_hoffx),   ReadVar(self, v_hoffy),
                                 ReadVar(self, v_offsetx), ReadVar(self, v_offsety), ReadVar(self, v_iamboss)};
        const CValue angle = ReadBuiltin(self, b_image_angle);
        const CValue xscale = ReadBuiltin(self, b_image_xscale);
        const CValue yscale = ReadBuiltin(self, b_image_yscale);
        for (ZMObjectBase* w : frame.with(wreck)) {
            Var(w, v_iSink) = sink;
            // Without sinking, the wreck switches to the down animation. A sinking one keeps the
            // enemy's current sprite, speed and frame, so it goes on from the picture last shown.
            if (sink == CValue(0)) {
                Var(w, v_downanim) = downanim;
                Builtin(w, b_sprite_index) = downanim;
            } else {
                Builtin(w, b_sprite_index) = sprite;
                Builtin(w, b_image_speed) = speed;
                Builtin(w, b_image_index) = image;
            }
            Var(w, v_object) = object;
            Builtin(w, b_depth) = depth;
            const GameVariable* slots[] = {&v_heads, &v_hoffx, &v_hoffy, &v_offsetx, &v_offsety, &v_iamboss};
            for (size_t i = 0; i < 6; ++i) Var(w, *slots[i]) = values[i];
            Builtin(w, b_image_angle) = angle;
            Builtin(w, b_image_xscale) = xscale;
            Builtin(w, b_image_yscale) = yscale;
        }
    }
    frame.line(70);
    // The head pieces depend on the enemy's own values and appear even if no wreck instance was
    // made.
    const CValue heads = ReadVar(self, v_heads);
    const CValue hx = x + ReadVar(self, v_hoffx);
    const CValue hy = y + ReadVar(self, v_hoffy);
    if (heads > CValue(0)) frame.call(fn_scr_create_depth, hx, hy, 200, obj::o_fx_robohead);
    // The second piece starts 14 pixels to the right of the first. More than two heads still give
    // two pieces.
    if (heads > CValue(1)) frame.call(fn_scr_create_depth, hx + CValue(14), hy, 200, obj::o_fx_robohead);
}

void Coins(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(80);
    CValue count = ReadVar(self, v_dropcoin);
    // In this room the upper limit is itself a roll of 0 to 2. An enemy worth 5 coins drops 1 when
    // the roll is 1, and none when it is 0.
    if (ReadBuiltin(self, b_room) == CValue(rm::rm_stage_ionVr)) count = frame.call(fn_clamp, count, 0, frame.call(fn_irandom, 2));
    if (!(count > CValue(0))) return;
    // Fractions are cut off: 2.5 gives 2 coins, and 0.5 passes the test above but gives none.
    const int32_t coins = frame.call(fn_floor, count).toInt();
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y) + ReadVar(self, v_offsety);
    for (int32_t i = 0; i < coins; ++i) {
        const CValue coin = frame.call(fn_scr_create_depth, x + frame.call(fn_random_range, -4, 4),
                                       y + frame.call(fn_random_range, -4, 4), 50, obj::o_item_coin);
        if (frame.call(fn_scrInstanceExists, coin).truth()) {
            // The fire mode at the moment of death is stored on each coin, so a later weapon
            // change does not alter it.
            const CValue mode = Global(gv_firemode).get();
            for (ZMObjectBase* c : frame.with(coin)) {
                Var(c, v_fromEnemy) = 1;
                Var(c, v_fromFiremode) = mode;
            }
        }
    }
}

// Rolls a quality, drops three items and records the boss as beaten. The caller makes sure that
// iamboss is above 0, which the array index at the end relies on.
void BossDrops(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(90);
    const CValue boss = ReadVar(self, v_iamboss);
    const CValue hardmode = Global(gv_hardmode).get();
    // The level counts for 1 to 22 at most. At level 30 with hardmode 1 and hardcore 0 the bonus
    // is 23, so the roll below runs from 0 to 103.
    const CValue bonus =
        frame.call(fn_clamp, Global(gv_player_level).get(), 1, 22) + hardmode + Global(gv_hardcore).get();
    CValue roll = frame.call(fn_irandom, frame.call(fn_floor, CValue(80) + bonus));
    // These two bosses roll 83 to 99 and so reach at least quality 3: 83 to 95 give 3, 96 to 99
    // give 4.
    if (boss == CValue(15) || boss == CValue(14)) roll = frame.call(fn_irandom_range, 83, 99);
    CValue quality = 1;
    // The tests build on each other and the last one that holds wins, so they must stay in rising
    // order. A roll of 90 is set to 2 and then to 3.
    if (roll > CValue(60)) quality = 2;
    if (roll > CValue(82)) quality = 3;
    if (roll > CValue(95)) quality = 4;
    frame.line(95);
    const CValue loot = Global(gv_stage_loot).get();
    // All four items are drawn before anything is dropped, although only one of the first two is
    // used.
    const CValue first = frame.call(fn_scr_inv_get_drop, quality, quality, 2);
    const CValue second = frame.call(fn_scr_inv_get_drop, 0, loot, 1);
    const CValue third = frame.call(fn_scr_inv_get_drop, 0, loot, 0);
    const CValue fourth = frame.call(fn_scr_inv_get_drop, 0, loot, 0);
    frame.line(97);
    // The better item needs a roll above 40, or above 30 with hardmode 1. The rolled quality is
    // passed along in either case.
    frame.call(fn_scr_inv_drop, roll > CValue(40) - CValue(10) * hardmode ? first : second, quality);
    frame.call(fn_scr_inv_drop, third, 0);
    frame.call(fn_scr_inv_drop, fourth, 0);
    frame.line(99);
    // This is the entry scr_boss_init reads to remove a beaten boss on a later visit. In
    // rm_stage_road it is not set here.
    if (ReadBuiltin(self, b_room) != CValue(rm::rm_stage_road)) Global(gv_stage_boss)[boss.toInt()] = 1;
}

void CommonDrop(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(100);
    const CValue r = frame.call(fn_irandom, 100);
    // The roll covers 0 to 100 and equality counts, so a dropChance of 100 always succeeds and one
    // of 30 succeeds in 31 of 101 cases.
    if (r <= ReadVar(self, v_dropChance)) {
        const CValue q = frame.call(fn_irandom, 100);
        CValue item = frame.call(fn_scr_inv_get_drop, 0, 1, 0);
        CValue quality = 0;
        // The comparison is strict, so a dropQuality of 0 never improves the item, while 10 does
        // so for rolls of 91 to 100. The better item replaces the plain one drawn above.
        if (q > CValue(100) - ReadVar(self, v_dropQuality)) {
            const CValue hardmode = Global(gv_hardmode).get();
            // With a stage loot of 2 and hardmode 1 the quality is 2; without hardmode it is 1.
            quality = Global(gv_stage_loot).get() - CValue(1) + hardmode;
            item = frame.call(fn_scr_inv_get_drop, hardmode, quality, 0);
        }
        frame.call(fn_scr_inv_loot, item, 4, quality);
    } else if (frame.call(fn_irandom, 100) < CValue(9)) {
        // A failed drop still has a chance of 9 in 101 for a consolation item. The repeated
        // entries are weights: 16 comes up three times in five, 47 twice.
        frame.call(fn_scr_inv_loot, frame.call(fn_choose, 16, 16, 16, 47, 47), 4, 0);
    }
}

void SpecialLoot(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(110);
    const CValue chance = ReadVar(self, v_lootChance);
    const CValue special = ReadVar(self, v_lootSpecial);
    if (!(chance > CValue(0) && special > CValue(0))) return;
    // A chance of 25 needs a roll of 76 to 100. Even a chance of 100 fails on a roll of 0.
    if (frame.call(fn_irandom, 100) > CValue(100) - chance) {
        const CValue second = ReadVar(self, v_lootSpecial2);
        // A second item of 0 means there is no alternative; otherwise either one is equally
        // likely.
        const CValue item = second != CValue(0) ? frame.call(fn_choose, special, second) : special;
        frame.call(fn_scr_inv_loot, item, 4, ReadVar(self, v_lootQuality));
        // Clearing both values after a success keeps another run on the same enemy from dropping
        // the loot twice. After a failed roll they stay.
        Var(self, v_lootSpecial) = 0;
        Var(self, v_lootChance) = 0;
    }
}

// Runs the steps in a fixed order on the dying enemy, whose values each step reads afresh. Apart
// from the mirror case, the enemy itself is not destroyed here.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_destroyfx, self, other, argc, args);
    ScreenShake(frame);
    OwnShot(frame, self);
    frame.line(15);
    const CValue room = ReadBuiltin(self, b_room);
    if ((room == CValue(rm::rm_stage_road) || room == CValue(rm::rm_stage_roboss)) &&
        ReadBuiltin(self, b_object_index) == CValue(obj::o_enemy_rotaboss))
        frame.call(fn_scr_achievements, 6, 100);
    BossFinish(frame, self);
    LinkedPair(frame, self);
    Explosions(frame, self);
    frame.line(50);
    if (frame.call(fn_scr_skill_active, 65) > CValue(0)) frame.call(fn_scr_hpup, 5);
    frame.line(55);
    // The mirror enemy is replaced by its spawn object and removed at once. Returning here means
    // it leaves no wreck, coins, items or special loot.
    if (ReadBuiltin(self, b_object_index) == CValue(obj::o_enemy_mirror)) {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0, obj::o_enemy_mirror_spawn);
        frame.call(fn_instance_destroy);
        return frame.ret();
    }
    Corpse(frame, self);
    Coins(frame, self);
    // A dropChance of 0 turns off boss drops too, and with them the beaten flag set in BossDrops.
    // A boss with a chance above 0 gets its own drops and then the common roll as well.
    if (ReadVar(self, v_dropChance) > CValue(0)) {
        if (ReadVar(self, v_iamboss) > CValue(0)) BossDrops(frame, self);
        CommonDrop(frame, self);
    }
    SpecialLoot(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_destroyfx, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_destroyfx) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_destroyfx", &Script);
GameGlobalScript g_file("scr_enemy_destroyfx", 10, &FileInit);

}  // namespace
