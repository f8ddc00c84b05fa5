// scr_enemy_init: gives a new enemy, boss or boss part its whole working
// state: the common defaults, health scaled by difficulty and power cores,
// the values of its object's block, and the values derived from them. A boss
// the player has already beaten is removed again after its unlocks re-run.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/enemy_table.h"
#include "game/enemies/folder_names.h"

namespace {

// The enemy variables whose default is a plain number.
struct Default {
    GameVariable variable;
    // A double holds whole numbers and fractions such as 0.8 alike. Defaults that are objects,
    // sprites, arrays or computed values are assigned in Defaults instead.
    double value;
};

// Some of these values are markers that other code tests. In scr_enemy_draw, danumObject -4 means
// no number object yet, myspot -1 means no spot light is wanted, and drawHp 1 allows the health
// bar.
Default g_defaults[] = {
    {GameVariable("bosspart"), 0}, {GameVariable("isPart"), 0}, {GameVariable("drawHp"), 1},
    {GameVariable("barX"), 0}, {GameVariable("barY"), 0}, {GameVariable("outOfRoomActivity"), 0},
    {GameVariable("takeDamage"), 1}, {GameVariable("createdByPlayer"), 0}, {GameVariable("unlockid"), 0},
    {GameVariable("deko"), 0}, {GameVariable("mgame"), 0}, {GameVariable("timeLapse"), 0},
    {GameVariable("danumObject"), -4}, {GameVariable("danumSet"), 0}, {GameVariable("danumShow"), 0},
    {GameVariable("danumHeight"), 0}, {GameVariable("danumValue"), 0}, {GameVariable("danumAlpha"), 0},
    {GameVariable("danumCount"), 0}, {GameVariable("oov"), 0},
    // Movement.
    {GameVariable("grav"), 1}, {GameVariable("collisions"), 1}, {GameVariable("roundPos"), 1},
    {GameVariable("speedUp"), 1}, {GameVariable("gunrun"), 0}, {GameVariable("turnWhenHit"), 0},
    {GameVariable("dontmove"), 0}, {GameVariable("movecd"), 0}, {GameVariable("walkSpeedSet"), 0},
    {GameVariable("walkAnim"), 0}, {GameVariable("antistuck"), 0}, {GameVariable("myplatform"), -1},
    {GameVariable("startMove"), 0}, {GameVariable("remoteControl"), 0}, {GameVariable("freezed"), 0},
    {GameVariable("change_dir"), 0}, {GameVariable("setdir"), 0}, {GameVariable("reverse"), 0},
    {GameVariable("thsp"), 0}, {GameVariable("tvsp"), 0}, {GameVariable("spinc"), 1}, {GameVariable("vlock"), 0},
    {GameVariable("canSplash"), 0}, {GameVariable("twoStep"), 0}, {GameVariable("impulse"), 0},
    {GameVariable("path_run"), 0}, {GameVariable("waypoint_dir"), 0}, {GameVariable("waypoint_cd"), 0},
    {GameVariable("waypoint_set"), 0}, {GameVariable("jumpCd"), 0}, {GameVariable("jumpHold"), 0},
    {GameVariable("jumpDo"), 0}, {GameVariable("teleport_cd"), 120}, {GameVariable("ankerSet"), 0},
    {GameVariable("ready"), 0}, {GameVariable("mySpawn"), -2}, {GameVariable("moveTrigger"), 0},
    {GameVariable("doorImg"), 0}, {GameVariable("dontWait"), 0}, {GameVariable("iFlee"), 0},
    {GameVariable("freeH"), 0}, {GameVariable("freeV"), 0}, {GameVariable("customWait"), 0},
    {GameVariable("focusUnit"), -4}, {GameVariable("enemyWait"), 0}, {GameVariable("allFresh"), 0},
    {GameVariable("ppDir"), 0},
    // Phases and boss working state.
    {GameVariable("move"), 0}, {GameVariable("dis"), 0},
    {GameVariable("iPhase"), 0}, {GameVariable("iPhaseCd"), 0}, {GameVariable("iCd"), 0},
    {GameVariable("countUp"), 0}, {GameVariable("hpCatch"), 0}, {GameVariable("hpCatchBase"), 0.8},
    {GameVariable("isHead"), 0}, {GameVariable("iHead"), 0}, {GameVariable("showText"), 0},
    {GameVariable("iAngle"), 0}, {GameVariable("swah"), 0}, {GameVariable("swar"), 0},
    {GameVariable("holdFire"), 0}, {GameVariable("fired"), 0}, {GameVariable("iFired"), 0},
    {GameVariable("animEnd"), 0}, {GameVariable("animInd"), 0}, {GameVariable("spriteNext"), 0},
    {GameVariable("charge"), 0}, {GameVariable("charged"), 0}, {GameVariable("refresh"), 0},
    {GameVariable("mode"), 0}, {GameVariable("laserCont"), 3}, {GameVariable("mylaser"), -4},
    // Shooting.
    {GameVariable("fireoffsetx"), 0}, {GameVariable("fireoffsety"), 0}, {GameVariable("setOffset"), 0},
    {GameVariable("setAccuracy"), 2}, {GameVariable("canShoot"), 1}, {GameVariable("dontshoot"), 0},
    {GameVariable("ignoredir"), 0}, {GameVariable("aimAtPlayer"), 0}, {GameVariable("blindfire"), 0},
    {GameVariable("fireBurst"), 0}, {GameVariable("fireHold"), 0}, {GameVariable("fireCount"), 0},
    {GameVariable("fireCountAll"), 0}, {GameVariable("ammoFollow"), 0}, {GameVariable("ammoScale"), 0},
    {GameVariable("ammoDirection"), 0}, {GameVariable("ammoMirror"), 0}, {GameVariable("wildfire"), 0},
    {GameVariable("secFire"), 0}, {GameVariable("sui"), 0}, {GameVariable("myfire2"), 0},
    {GameVariable("bulletDepth"), 10}, {GameVariable("firing"), 0}, {GameVariable("attacked"), 0},
    {GameVariable("myfire"), 0}, {GameVariable("mylal"), 0}, {GameVariable("mylar"), 0}, {GameVariable("myla"), 0},
    // Contact and catapult.
    {GameVariable("collisionDmg"), 0}, {GameVariable("pCatapult"), 0}, {GameVariable("catapultDamage"), 0},
    {GameVariable("catapultContact"), 0}, {GameVariable("dmgExplosion"), 0}, {GameVariable("kill"), 0},
    // Sprites, lights and drawing.
    {GameVariable("sprite_stand"), -4}, {GameVariable("sprite_fire_keep"), 0}, {GameVariable("spriteTurn"), 0},
    {GameVariable("spriteTurnSet"), 0}, {GameVariable("myspot"), -1}, {GameVariable("myspot_size"), 1},
    {GameVariable("offsetx"), 0}, {GameVariable("offsety"), -12}, {GameVariable("downanimSkip"), 0},
    {GameVariable("heads"), 0}, {GameVariable("hoffx"), 0}, {GameVariable("hoffy"), 0}, {GameVariable("iSink"), 0},
    {GameVariable("mywreckx"), 0}, {GameVariable("mywrecky"), 0}, {GameVariable("imax"), 0},
    {GameVariable("imay"), 0}, {GameVariable("imaz"), 0}, {GameVariable("bubble"), 0},
    {GameVariable("shield_front"), 0}, {GameVariable("showAggro"), 60}, {GameVariable("myrepli"), 0},
    // Aggro and loot.
    {GameVariable("aggro"), 0}, {GameVariable("aggro_range"), 96}, {GameVariable("aggro_keep"), 0},
    {GameVariable("aggroDirection"), 0}, {GameVariable("dropQuality"), 20}, {GameVariable("lootSpecial2"), 0},
    {GameVariable("lootQuality"), 0},
};

CValue Self(ZMObjectBase* self, const BuiltinName& name) { return Builtin(self, name).get(); }

// Stage 1: every variable of the set gets its default.
void Defaults(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    frame.line(2);
    // The table is written without looking at what is there, so a value given to one of these
    // names before this script runs is lost.
    for (const Default& d : g_defaults) Var(self, d.variable) = d.value;
    const CValue x = Self(self, b_x);
    const CValue y = Self(self, b_y);
    const CValue sprite = Self(self, b_sprite_index);
    // The scale at creation is kept, so an enemy placed mirrored starts with a negative
    // orientation.
    Var(self, v_spriteOrientation) = Self(self, b_image_xscale);
    // Waypoint and target both start at the spawn position, so there is no distance to cover until
    // one of them is changed.
    Var(self, v_waypoint_x) = x;
    Var(self, v_waypoint_tx) = x;
    Var(self, v_xx) = x;
    Var(self, v_xxx) = x;
    Var(self, v_waypoint_y) = y;
    Var(self, v_waypoint_ty) = y;
    Var(self, v_yy) = y;
    Var(self, v_yyy) = y;
    // Both start as the sprite the instance was placed with; Block may replace either one.
    Var(self, v_downanim) = sprite;
    Var(self, v_sprite) = sprite;
    Var(self, v_mywreckdepth) = Self(self, b_depth);
    // room_speed counts steps per second, so this is two seconds in steps: 120 at a room speed of
    // 60.
    Var(self, v_laserHold) = CValue(2) * Self(self, b_room_speed);
    Var(self, v_phasecd) = Global(gv_repairtime).get();
    // An object without a row in the enemy table keeps this name, along with kitype 0, iamboss 0
    // and an hpmax of 1.
    Var(self, v_enemyName) = "Unknown Enemy";
    Var(self, v_kitype) = 0;
    Var(self, v_iamboss) = 0;
    Var(self, v_dir) = 0;
    Var(self, v_walkIntSet) = 0;
    Var(self, v_change_cd) = 0;
    Var(self, v_pathspeed) = 0;
    Var(self, v_teleport_target) = obj::o_anker_left;
    CValue anker;
    // Writing index 3 first gives the array its full length at once; the loop leaves four entries,
    // all 0.
    for (int32_t i = 3; i >= 0; --i) anker[i] = 0;
    Var(self, v_anker) = anker;
    Var(self, v_ammotype) = obj::o_bulletred;
    Var(self, v_attack_range) = 16;
    Var(self, v_firecd_init) = 120;
    // The value -4 stands for "no firing sprite"; Finish replaces it with the normal sprite if
    // Block leaves it in place.
    Var(self, v_sprite_fire) = -4;
    Var(self, v_spriteTurnAnim) = spr::spr_622;
    Var(self, v_lightype) = spr::beam_light;
    Var(self, v_headExtra) = 0;
    Var(self, v_dropcoin) = 0;
    Var(self, v_dropChance) = 12;
    Var(self, v_lootSpecial) = 0;
    Var(self, v_lootChance) = 0;
    frame.line(3);
    Var(self, v_slowdown) = 1;
    // Slowdown stays on only when hardmode is 0.
    if (Global(gv_hardmode).get() > CValue(0)) Var(self, v_slowdown) = 0;
    frame.line(4);
    // This is a fallback for objects without a table row. Block changes hpmax alone, and Finish
    // copies the result into hp.
    Var(self, v_hpmax) = 1;
    Var(self, v_hp) = Var(self, v_hpmax).get();
    frame.line(5);
    const CValue cores = frame.call(fn_scrGetPowerCores);
    Var(self, v_bossCore) = cores;
    Var(self, v_bossUp) = 0;
    // The first core adds nothing and each further one adds 50 health: 1 core gives 0, 3 cores
    // give 100. With no cores the test keeps the value from going negative. Block reads bossUp, so
    // it must be set before that stage.
    if (cores > CValue(1)) Var(self, v_bossUp) = (cores - CValue(1)) * CValue(50);
    frame.line(6);
    frame.call(fn_scrScanInit);
    const CValue entry = frame.call(fn_scrScanGetIdExt, Self(self, b_object_index));
    // The raw lookup result is kept, so a negative canScanThis marks an object without a scanner
    // entry.
    Var(self, v_canScanThis) = entry;
    // The scan progress is asked for by object (the lookup finds the entry
    // itself); an object without a scanner entry has none.
    Var(self, v_critBuff) =
        entry < CValue(0) ? CValue(0) : frame.call(fn_scrScanGetProgress, Self(self, b_object_index));
    frame.line(8);
    // Outside the ionCloud room this enemy gets the extra head from stage 25 on, or earlier during
    // a homerun. Stage 24 without one leaves headExtra at 0.
    if (Self(self, b_object_index) == CValue(obj::o_enemy_v2) && Self(self, b_room) != CValue(rm::rm_stage_ionCloud)) {
        if (Global(gv_stage_id).get() > CValue(24))
            Var(self, v_headExtra) = 1;
        else if (Global(gv_homerun).get() > CValue(0))
            Var(self, v_headExtra) = 1;
    }
    frame.line(9);
    Builtin(self, b_image_speed) = 1;
    frame.line(10);
    // These two run before Block, so they see the common defaults and not the values from the
    // object's row.
    frame.call(fn_scr_move_collisions_init);
    frame.call(fn_scr_fx_rep_init);
}

// Stage 3: the object's block, with its values that depend on the room, the
// difficulty, the player's record or chance.
void Block(ScriptFrame& frame, ZMObjectBase* self, const CValue& m) {
    frame.line(20);
    const int32_t object = Self(self, b_object_index).toInt();
    const EnemyRow* row = EnemyTable_Find(object);
    // Without a row the switch below is skipped as well, and Finish then works from the defaults
    // alone.
    if (!row) return;
    const CValue room = Self(self, b_room);
    const CValue hardmode = Global(gv_hardmode).get();
    const CValue hardcore = Global(gv_hardcore).get();
    // A row without a name leaves "Unknown Enemy" in place.
    if (row->name) Var(self, v_enemyName) = row->name;
    Var(self, v_kitype) = row->kitype;
    frame.line(21);
    // Health takes one of three forms. With m at 1.2, a Scaled 10 becomes 12, and a BossScaled 200
    // with a bossUp of 100 becomes 360, since the core bonus is added before multiplying. Any
    // other mode uses the row's number as it is.
    CValue health = row->health;
    if (row->scale == EnemyHealth::Scaled) health = CValue(row->health) * m;
    if (row->scale == EnemyHealth::BossScaled) health = (CValue(row->health) + Var(self, v_bossUp).get()) * m;
    Var(self, v_hpmax) = health;
    frame.line(22);
    // kEnemySpriteOwn keeps the sprite the instance came with. The sprite is read back afterwards,
    // so that kEnemySpriteSame below means the final sprite, whether it came from the row or the
    // instance.
    if (row->sprite != kEnemySpriteOwn) Var(self, v_sprite) = row->sprite;
    const CValue sprite = Var(self, v_sprite).get();
    Var(self, v_sprite_fire) = row->spriteFire == kEnemySpriteSame ? sprite : CValue(row->spriteFire);
    if (row->downanim == kEnemySpriteSame) Var(self, v_downanim) = sprite;
    else if (row->downanim != kEnemySpriteOwn) Var(self, v_downanim) = row->downanim;
    // These columns have no "keep the default" marker, so the row's values always replace those
    // from Defaults, zeros included.
    Var(self, v_ammotype) = row->ammotype;
    Var(self, v_attack_range) = row->attackRange;
    Var(self, v_firecd_init) = row->firecdInit;
    Var(self, v_dropcoin) = row->dropcoin;
    Var(self, v_iamboss) = row->iamboss;
    frame.line(23);
    // The extra settings come after the fixed columns and can override them, and the switch below
    // can override both. Keep this order when adding a value.
    for (const EnemySetting& s : row->further) Var(self, *s.variable) = s.value;

    frame.line(30);
    // The cases replace row values that depend on the situation. They change hpmax rather than hp,
    // because Finish sets hp from it.
    switch (object) {
    case obj::objEnemyFlee: {
        Var(self, v_dropcoin) = frame.call(fn_irandom_range, 32, 36);
        // Both numbers are rolled before the choice, whichever one is used. With r1 listed five
        // times and r2 once, lootSpecial falls in 20 to 47 five times out of six and in 60 to 64
        // otherwise.
        const CValue r1 = frame.call(fn_irandom_range, 20, 47);
        const CValue r2 = frame.call(fn_irandom_range, 60, 64);
        Var(self, v_lootQuality) = frame.call(fn_choose, 1, 2, 3);
        Var(self, v_lootSpecial) = frame.call(fn_choose, r1, r1, r1, r1, r1, r2);
        // The chance is 80 at hardmode 0 and reaches 100 at hardmode 2.
        Var(self, v_lootChance) = CValue(80) + CValue(10) * hardmode;
        break;
    }
    case obj::objEnemySplit:
        // This replaces the row's health outright; with m at 1.2 it gives 28.8.
        if (room == CValue(rm::rm_stage_ionRuins)) Var(self, v_hpmax) = CValue(24) * m;
        break;
    case obj::objEnemyDiagon:
    case obj::o_enemy_spimin:
        // Each hardmode step adds 16 to the range: 144, then 160, then 176.
        Var(self, v_attack_range) = CValue(144) + CValue(16) * hardmode;
        break;
    case obj::objEnemyTorpedo:
        Var(self, v_attack_range) = CValue(172) + CValue(16) * hardmode;
        break;
    case obj::o_enemy_spimax:
        // Higher hardmode shortens the pause and lengthens the reach together: hardmode 2 gives a
        // firecd_init of 22 and a range of 228.
        Var(self, v_firecd_init) = CValue(30) - CValue(4) * hardmode;
        Var(self, v_attack_range) = CValue(196) + CValue(16) * hardmode;
        break;
    case obj::objEnemyZombieHead: {
        CValue extra = 0;
        // The loot chance is 100 in the ionLab room while this stage's unlock cell is still 0, and
        // 20 in every other case.
        if (room == CValue(rm::rm_stage_ionLab) &&
            EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), 8) == CValue(0))
            extra = 80;
        Var(self, v_lootChance) = CValue(20) + extra;
        break;
    }
    case obj::objEnemyZombie2:
    case obj::objEnemyZombie:
        if (hardmode > CValue(0)) Var(self, v_gunrun) = 1;
        break;
    case obj::objEnemyZombieArm:
        frame.call(fn_scr_debug_message, CValue("*** ZOMBIE ARM AMMO TYPE: ") +
                                             frame.call(fn_string, Var(self, v_ammotype).get()) + CValue(" PID: ") +
                                             frame.call(fn_string, Var(self, v_planetId).get()));
        break;
    case obj::o_enemy_door_head:
    case obj::objBossEnigma:
        // This undoes the image_speed of 1 from Defaults, so the animation does not advance by
        // itself.
        Builtin(self, b_image_speed) = 0;
        break;
    case obj::objBossPurple: {
        const CValue died = Global(gv_stats_died).get();
        // Repeated deaths lower this boss's health, but only with both difficulty settings at 0
        // and item 73 of stage_visited still 0. There m is 1.2, so 10 to 19 deaths give 288 and 20
        // or more give 252. Up to 9 deaths leave the row's value.
        if (EnemyItem(Global(gv_stage_visited).get(), 73) == CValue(0) && died > CValue(9) &&
            hardmode == CValue(0) && hardcore == CValue(0))
            Var(self, v_hpmax) = (died > CValue(19) ? CValue(210) : CValue(240)) * m;
        break;
    }
    case obj::objEnemySnake:
        if (room == CValue(rm::rm_stage_ionByup)) Var(self, v_hpmax) = CValue(20) * m;
        // Both difficulty settings count equally here: hardmode 1 with hardcore 1 gives 112.
        Var(self, v_attack_range) = CValue(96) + CValue(8) * (hardmode + hardcore);
        break;
    case obj::objBossVisage:
        // Clearing iamboss has two effects elsewhere: Finish skips its check for beaten bosses,
        // and scr_enemy_draw takes the ordinary health bar path instead of the boss bar.
        if (room == CValue(rm::rm_stage_ionLaser)) Var(self, v_iamboss) = 0;
        break;
    case obj::o_enemy_eyeboss:
        // This follows the BossScaled formula with a base of 240, so the power core bonus still
        // counts.
        if (room == CValue(rm::rm_stage_ionBoss)) Var(self, v_hpmax) = (CValue(240) + Var(self, v_bossUp).get()) * m;
        break;
    case obj::o_enemy_tboss:
        if (hardmode > CValue(1)) Var(self, v_ammotype) = obj::o_chainbombm;
        break;
    default:
        break;
    }
}

// Stage 4: values derived from the final block values.
void Finish(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    // This must follow Block, which settles both sprites.
    if (Var(self, v_sprite_fire).get() == CValue(-4)) Var(self, v_sprite_fire) = Var(self, v_sprite).get();
    const CValue room = Self(self, b_room);
    frame.line(41);
    // This overrides the range from the row, and it has to come before the cooldown below, which
    // depends on attack_range.
    if (Self(self, b_object_index) == CValue(obj::o_enemy_kamika) && room == CValue(rm::rm_stage_snow))
        Var(self, v_attack_range) = 128;
    frame.line(42);
    // Clearing the drops after Block also discards a dropcoin rolled there, as for objEnemyFlee.
    // lootChance is left as it was.
    if (room == CValue(rm::rm_stage_transfer)) {
        Var(self, v_dropChance) = 0;
        Var(self, v_dropcoin) = 0;
    }
    frame.line(43);
    Var(self, v_phase) = 0;
    Var(self, v_phase_time) = 0;
    Var(self, v_phase_last) = 0;
    Var(self, v_phase_set) = Var(self, v_phase).get();
    Var(self, v_phase_timer) = 480;
    frame.line(44);
    // Any change to hpmax has to happen before this line, or the enemy would start with health
    // that does not match its maximum. hpset here and aggro_hp below start from the same number.
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_hpset) = Var(self, v_hp).get();
    Var(self, v_temp_hp) = 0;
    frame.line(45);
    // The starting direction is picked at random and replaces any dir set earlier.
    Var(self, v_dir) = frame.call(fn_choose, -1, 1);
    frame.line(46);
    // These are cleared after Block, so a table setting for one of them would have no effect. A
    // mylight of 0 is what scr_enemy_draw takes as "light not made yet".
    for (const GameVariable* v : {&v_hit, &v_spawn, &v_change_cd, &v_isAwake, &v_isSneak, &v_iDestroy, &v_mywreck,
                                  &v_mylight})
        Var(self, *v) = 0;
    Var(self, v_pathspeed) = 1;
    frame.line(47);
    Var(self, v_aggro_hp) = Var(self, v_hpmax).get();
    // Both take walkIntSet, which is 0 unless the object's block changed it.
    Var(self, v_walkInterval) = Var(self, v_walkIntSet).get();
    Var(self, v_walkIntWait) = Var(self, v_walkIntSet).get();
    frame.line(48);
    // Each offset is rolled on its own, with -8 and 8 included.
    Var(self, v_rax) = frame.call(fn_irandom_range, -8, 8);
    Var(self, v_ray) = frame.call(fn_irandom_range, -8, 8);
    frame.line(49);
    Var(self, v_firecd) = Var(self, v_firecd_init).get();
    // Short-range enemies start with a wait of 12 instead of their full cooldown. The default
    // range of 16 gives 12, while a range of 128 keeps firecd_init, and firecd_init itself is
    // unchanged either way.
    if (Var(self, v_attack_range).get() < CValue(50)) Var(self, v_firecd) = 12;
    frame.line(50);
    // Recording the current state as already sent keeps scr_enemy_draw from making a damage number
    // before something changes. It has to come after hp gets its final value.
    Var(self, v_sentHp) = Var(self, v_hp).get();
    Var(self, v_sentX) = Self(self, b_x);
    Var(self, v_sentY) = Self(self, b_y);
    frame.line(51);
    const CValue boss = Var(self, v_iamboss).get();
    // iamboss is both a flag and the index into stage_boss, where a positive entry marks the boss
    // as beaten. In the ionByup room the boss stays even then.
    if (boss != CValue(0) && EnemyItem(Global(gv_stage_boss).get(), boss) > CValue(0) &&
        room != CValue(rm::rm_stage_ionByup)) {
        frame.call(fn_scr_enemy_bossunlocks);
        // instance_destroy does not end the running code, so the init calls below still run for a
        // removed boss. The unlocks come first, while the instance is still in place.
        frame.call(fn_instance_destroy);
    }
    frame.line(52);
    // These run last, so they find the final health, sprites and cooldowns.
    frame.call(fn_scr_stop_init);
    frame.call(fn_scr_swap_init);
    frame.call(fn_scr_hpbar_init);
    frame.call(fn_scr_fx_laser_init);
}

// The stages depend on their order: Block uses the bossUp and sprite set by Defaults, and Finish
// derives its values from what Block leaves.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_init, self, other, argc, args);
    Defaults(frame, self);
    frame.line(15);
    // Normal play already multiplies health by 1.2. Hardmode 1 gives 2.0, hardmode 1 with hardcore
    // 1 gives 2.2, and hardmode 2 alone gives 2.8.
    const CValue m = CValue(1.2) + CValue(0.8) * Global(gv_hardmode).get() + CValue(0.2) * Global(gv_hardcore).get();
    Block(frame, self, m);
    Finish(frame, self);
    return frame.ret();
}

// This only stores Script as a method in a global variable; no enemy is touched until that script
// is called.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_init", &Script);
GameGlobalScript g_file("scr_enemy_init", 10, &FileInit);

}  // namespace
