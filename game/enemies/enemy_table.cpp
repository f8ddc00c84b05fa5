// The blocks of the enemy set-up as one table: ordinary enemies, then the
// bosses, their parts and the boss weapon.
#include "game/enemies/enemy_table.h"

#include <unordered_map>

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

using H = EnemyHealth;
// Stands in the second and third sprite columns of the rows, never in the first, since there has
// to be a sprite for it to refer to.
constexpr int32_t SAME = kEnemySpriteSame;
// Stands in the first sprite column for objEnemyIonLift, o_enemy_turret and o_enemy_boss2_fists,
// and in the third for several rows. The second column doesn't use it.
constexpr int32_t OWN = kEnemySpriteOwn;
// Serves two places: the object column that follows the sprites, and the lightype setting. Both
// otherwise hold an index, so a reader of either must test for this negative value before using it
// as one.
constexpr int32_t NONE = -4;

// Builds the table afresh on each call; EnemyTable_Rows keeps the one copy that is used. The local
// pointers give the settings short names, and taking an address here reads nothing from the slot.
// A row lists just the variables it sets: one that is left out has no entry at all, which is not
// the same as a listed 0.
std::vector<EnemyRow> BuildRows() {
    // Set by objEnemyZombieArm alone, together with aggro_keep.
    const NameSlot* const aggro = &v_aggro;
    const NameSlot* const aggro_keep = &v_aggro_keep;
    // Either 192, for the prime and zombie rows that set it, or 160, for o_enemy_fly and
    // o_enemy_bird. obj_531 takes the 160 over from the bird.
    const NameSlot* const aggro_range = &v_aggro_range;
    const NameSlot* const aggroDirection = &v_aggroDirection;
    const NameSlot* const aimAtPlayer = &v_aimAtPlayer;
    const NameSlot* const ammoDirection = &v_ammoDirection;
    const NameSlot* const ammoFollow = &v_ammoFollow;
    const NameSlot* const ammoMirror = &v_ammoMirror;
    const NameSlot* const ammoScale = &v_ammoScale;
    const NameSlot* const barY = &v_barY;
    // Set to 1 by objEnemySmart, objEnemyClone, o_enemy_v2 and o_enemy_v5, and through
    // objEnemySmart also for obj_49.
    const NameSlot* const blindfire = &v_blindfire;
    const NameSlot* const bosspart = &v_bosspart;
    // Separate from dontshoot below. The drill sets both; the mimic, the shield carrier and the
    // ram set dontshoot and leave this one out, so neither can stand in for the other.
    const NameSlot* const canShoot = &v_canShoot;
    const NameSlot* const catapultContact = &v_catapultContact;
    // 2 for objEnemyEye and objEnemyIoba, 8 for o_enemy_mine, which is also the one row that sets
    // catapultContact.
    const NameSlot* const catapultDamage = &v_catapultDamage;
    // Not a whole number everywhere: o_enemy_fish has 0.5 and objEnemySum 2, while the other rows
    // that set it use 1. Keep it out of integer types.
    const NameSlot* const collisionDmg = &v_collisionDmg;
    // Listed only to switch it off: each row that names it gives 0.
    const NameSlot* const collisions = &v_collisions;
    const NameSlot* const dmgExplosion = &v_dmgExplosion;
    const NameSlot* const dontshoot = &v_dontshoot;
    const NameSlot* const downanimSkip = &v_downanimSkip;
    const NameSlot* const drawHp = &v_drawHp;
    // 0 in the rows that set it, apart from o_enemy_loot with 100 and objBossBot with 90.
    const NameSlot* const dropChance = &v_dropChance;
    // 3 wherever it is set: objEnemyClone, o_enemy_v2, o_enemy_v5 and o_enemy_eyeboss. The last of
    // these also has canShoot 0.
    const NameSlot* const fireBurst = &v_fireBurst;
    // Runs from -24 for o_enemy_boss2_finale to 20 for o_enemy_heavy. Rows may give one offset
    // without the other: objBossFalla sets x alone, o_enemy_creator y alone.
    const NameSlot* const fireoffsetx = &v_fireoffsetx;
    const NameSlot* const fireoffsety = &v_fireoffsety;
    // Each row that names it gives 0, and every row of the boss section does so. A new boss row
    // that leaves it out would be the first there without it.
    const NameSlot* const grav = &v_grav;
    const NameSlot* const gunrun = &v_gunrun;
    // 1 where it is set, except for o_enemy_spider with 2. It doesn't depend on hoffx and hoffy:
    // o_enemy_heavy gives both offsets and no heads.
    const NameSlot* const heads = &v_heads;
    const NameSlot* const hoffx = &v_hoffx;
    const NameSlot* const hoffy = &v_hoffy;
    const NameSlot* const ignoredir = &v_ignoredir;
    const NameSlot* const impulse = &v_impulse;
    const NameSlot* const isPart = &v_isPart;
    // Found in boss rows only, among them objBossEnigma and its separate body row. Boss and body
    // are set up from their own rows, so a change to one doesn't reach the other.
    const NameSlot* const iSink = &v_iSink;
    // Holds a light sprite or NONE. o_enemy_mine leaves it out; its Create event makes a light of
    // its own after the set-up and removes it in Destroy.
    const NameSlot* const lightype = &v_lightype;
    // The chance that goes with lootSpecial, from 4 for o_enemy_psiorb to 10 for objEnemyFeder and
    // o_enemy_shield.
    const NameSlot* const lootChance = &v_lootChance;
    const NameSlot* const lootSpecial = &v_lootSpecial;
    // objEnemyFeder alone names a second one: 10, beside 11 in lootSpecial.
    const NameSlot* const lootSpecial2 = &v_lootSpecial2;
    const NameSlot* const myspot_size = &v_myspot_size;
    // Several rows list 0 on purpose. Deleting such an entry as if it did nothing would leave the
    // variable without a value from the table.
    const NameSlot* const offsety = &v_offsety;
    const NameSlot* const outOfRoomActivity = &v_outOfRoomActivity;
    const NameSlot* const pCatapult = &v_pCatapult;
    const NameSlot* const roundPos = &v_roundPos;
    const NameSlot* const setOffset = &v_setOffset;
    // 0 in each row that names it, and every boss row names it, including the parts and the boss
    // weapon.
    const NameSlot* const slowdown = &v_slowdown;
    // objEnemyMech has 0.5, objEnemySplit and objEnemySpear 2, so it takes fractions as well as
    // whole numbers.
    const NameSlot* const speedUp = &v_speedUp;
    // More than a switch: o_enemy_ghost has 2 where the other rows that set it have 1.
    const NameSlot* const sprite_fire_keep = &v_sprite_fire_keep;
    const NameSlot* const sprite_stand = &v_sprite_stand;
    // TurnEnd in enemy_spear_face.cpp compares the shown sprite with this variable, so the end of
    // the spear's turn follows a change made in its row.
    const NameSlot* const spriteTurnAnim = &v_spriteTurnAnim;
    // Set for the spear and the face. When their turn ends, the code in enemy_spear_face.cpp goes
    // back to skewer_turning or burner_turning by name, which are also the first sprites of their
    // rows. Changing such a sprite here means changing it there too.
    const NameSlot* const spriteTurnSet = &v_spriteTurnSet;
    // 0 for objEnemyZombieArm, o_enemy_door and o_boss_trigun. The ghost's row leaves it out
    // because GhostStep works it out again on each step.
    const NameSlot* const takeDamage = &v_takeDamage;
    const NameSlot* const turnWhenHit = &v_turnWhenHit;
    const NameSlot* const walkAnim = &v_walkAnim;
    // 80 for objEnemyMech, 30 for objEnemyZombie2 and 34 for objEnemyZombie. obj_532 inherits the
    // 80 from the mech.
    const NameSlot* const walkIntSet = &v_walkIntSet;

    // Columns go by position: object, a text or nullptr, two numbers, the health mode, three
    // sprites, an object or NONE, four numbers, then the settings. Sprites, objects and figures
    // are all plain numbers, so two swapped neighbours still compile. o_enemy_shield reads 32 and
    // 16, Scaled, spr_617, SAME, spr_719, o_bulletred, then 64, 60, 20, 0 and ten settings. The
    // last of the four numbers is 0 in each ordinary row.
    return {
        // Ordinary enemies.
        {obj::objEnemyFlee, "FL33", 66, 16, H::Plain, spr::spr_1301, SAME, OWN, NONE, 128, 120, 0, 0,
         {{collisions, 0}}},
        {obj::objEnemyStumpy, "R0T4", 2, 24, H::Scaled, spr::spr_1118, SAME, spr::default_down_animation, NONE, 30, 60, 9, 0,
         {{hoffy, -20}, {turnWhenHit, 1}, {collisionDmg, 1}, {slowdown, 0}, {gunrun, 1}}},
        {obj::objEnemyEye, "BR33D", 62, 6, H::Scaled, spr::spr_945, SAME, SAME, NONE, 136, 60, 3, 0,
         {{heads, 1}, {roundPos, 0}, {grav, 0}, {pCatapult, 2}, {catapultDamage, 2}, {collisionDmg, 1}}},
        {obj::objEnemySmart, "BL4ST3R", 2, 16, H::Scaled, spr::spr_314, SAME, spr::blaster_wreck, obj::objAttackHoming,
         144, 120, 14, 0,
         {{heads, 1}, {hoffx, 2}, {hoffy, -27}, {fireoffsety, -14}, {fireoffsetx, 12}, {turnWhenHit, 1},
          {blindfire, 1}}},
        // The enemy object at index 511 gets its sprite and nothing else.
        {obj::o_bossrocket_v, nullptr, 0, 1, H::Plain, spr::spr_684, SAME, OWN, obj::o_bulletred, 16, 120, 0, 0, {}},
        {obj::objEnemyKnight, "KN1GHT", 2, 28, H::Scaled, spr::spr_625, SAME, SAME, obj::o_attack_circle, 128, 60, 9,
         0, {{heads, 1}, {hoffy, -12}, {turnWhenHit, 1}, {offsety, 20}, {gunrun, 1}, {roundPos, 0}, {collisionDmg, 1}}},
        {obj::objEnemyMech, "M1N3R", 2, 32, H::Scaled, spr::spr_236, SAME, spr::blaster_wreck, obj::o_enemy_mine, 64, 60, 10,
         0,
         {{heads, 1}, {hoffy, -24}, {fireoffsetx, -12}, {fireoffsety, -8}, {offsety, 0}, {collisionDmg, 1},
          {gunrun, 1}, {slowdown, 0}, {turnWhenHit, 1}, {walkIntSet, 80}, {walkAnim, 1}, {roundPos, 0},
          {speedUp, 0.5}, {pCatapult, 2}}},
        {obj::objEnemyDiagon, "D14G0N", 53, 32, H::Scaled, spr::spr_1345, SAME, spr::crawler_wreck, obj::objAttackDiagon,
         144, 240, 4, 0,
         {{grav, 0}, {offsety, 0}, {ammoFollow, 1}, {ammoScale, 1}, {lightype, spr::round_shot_light}, {ignoredir, 1},
          {gunrun, 1}, {roundPos, 0}, {collisionDmg, 1}, {slowdown, 0}, {dropChance, 0}}},
        {obj::objEnemyTorpedo, "T0RP3D0", 99, 20, H::Scaled, spr::spr_1447, SAME, spr::crawler_wreck, obj::objAttackTorpedo,
         172, 160, 4, 0,
         {{hoffy, 12}, {grav, 0}, {ammoDirection, 1}, {lightype, spr::light}, {ignoredir, 1}, {roundPos, 0},
          {dropChance, 0}}},
        {obj::objEnemyBreed, "P0RT4L", 33, 12, H::Scaled, spr::spr_785, SAME, OWN, obj::o_attack_circle, 16, 320, 0, 0,
         {}},
        {obj::objEnemyClone, "M1RR0R", 51, 48, H::Scaled, spr::clone_moving, SAME, spr::spr_1364, obj::turret_shot, 144, 30, 14,
         0,
         {{heads, 1}, {hoffx, 2}, {hoffy, -27}, {fireoffsety, -16}, {fireoffsetx, 12}, {blindfire, 1}, {slowdown, 0},
          {gunrun, 1}, {fireBurst, 3}}},
        {obj::objEnemySplit, "M4C3R4T0R", 2, 50, H::Scaled, spr::spr_1466, SAME, spr::default_down_animation, obj::o_bulletred, 26, 60, 9,
         0,
         {{heads, 1}, {hoffy, -24}, {fireoffsetx, 8}, {fireoffsety, -16}, {collisionDmg, 1}, {gunrun, 1},
          {slowdown, 0}, {turnWhenHit, 1}, {speedUp, 2}}},
        {obj::objEnemySpear, "SK3W3R", 47, 49, H::Scaled, spr::skewer_turning, spr::spr_1065, spr::spr_1575, NONE, 30, 60, 9,
         0,
         {{hoffy, -20}, {turnWhenHit, 1}, {collisionDmg, 1}, {spriteTurnSet, 1}, {spriteTurnAnim, spr::spr_1457},
          {slowdown, 0}, {speedUp, 2}, {gunrun, 1}}},
        {obj::objEnemyIonLift, "3XPL0D3R", 49, 1, H::Plain, OWN, SAME, OWN, obj::o_bulletred, 16, 120, 4, 0,
         {{grav, 0}, {ignoredir, 1}}},
        {obj::objEnemySum, "S0M S0M", 99, 2, H::Scaled, spr::spr_1502, SAME, spr::spr_1044, NONE, 16, 120, 2, 0,
         {{heads, 1}, {collisions, 0}, {offsety, 0}, {grav, 0}, {gunrun, 1}, {collisionDmg, 2}, {pCatapult, 4},
          {slowdown, 0}, {dropChance, 0}}},
        {obj::objEnemyIoba, "JUMP3R", 2, 6, H::Scaled, spr::spr_846, spr::spr_1252, SAME, obj::objTrail, 8, 60, 9, 0,
         {{heads, 1}, {hoffy, -12}, {pCatapult, 4}, {turnWhenHit, 1}, {catapultDamage, 2}, {gunrun, 1}, {offsety, -8},
          {roundPos, 0}, {collisionDmg, 1}}},
        {obj::objEnemyFace, "BURN3R", 63, 49, H::Scaled, spr::burner_turning, spr::spr_620, spr::spr_1476,
         obj::objAttackSpitfire, 32, 90, 4, 0,
         {{spriteTurnSet, 1}, {hoffy, -12}, {ammoDirection, 1}, {lightype, NONE}, {offsety, -8}, {pCatapult, 4},
          {collisionDmg, 1}, {slowdown, 0}, {aggroDirection, 1}}},
        {obj::objEnemyBolter, "B0LT3R", 1, 28, H::Scaled, spr::spr_1448, spr::spr_1348, SAME, obj::objAttackBolt, 28,
         144, 4, 0,
         {{hoffy, -12}, {sprite_stand, spr::spr_1443}, {ammoDirection, 1}, {ammoFollow, 1}, {offsety, -16},
          {pCatapult, 4}, {slowdown, 0}}},
        {obj::objEnemyFeder, "F34TH3R", 1, 24, H::Scaled, spr::spr_1218, spr::spr_362, SAME, obj::objAttackAcid, 32, 90,
         4, 0,
         {{heads, 1}, {hoffy, -12}, {ammoDirection, 1}, {offsety, -16}, {pCatapult, 4}, {slowdown, 0},
          {lootSpecial, 11}, {lootSpecial2, 10}, {lootChance, 10}}},
        {obj::o_enemy_psiorb, "PS1-0RB", 23, 2, H::Scaled, spr::psiorb, spr::spr_695, SAME, obj::o_bulletred, 128, 120, 0,
         0,
         {{grav, 0}, {collisions, 0}, {dmgExplosion, 1}, {dropChance, 0}, {canShoot, 0}, {lootSpecial, 4},
          {lootChance, 4}}},
        {obj::objEnemyPrimeHead, "PR1M3", 99, 8, H::Scaled, spr::spr_1000, SAME, spr::spr_1474, obj::enemy_shot, 64, 120,
         9, 0,
         {{grav, 0}, {aimAtPlayer, 1}, {lightype, NONE}, {aggro_range, 192}, {ignoredir, 1}, {barY, -2},
          {collisions, 0}, {downanimSkip, 1}}},
        {obj::o_enemy_prime, "PR1M3", 4, 15, H::Scaled, spr::prime, spr::spr_1304, spr::spr_712, obj::turret_shot, 64, 15,
         18, 0,
         {{heads, 1}, {hoffy, -25}, {grav, 0}, {fireoffsety, -23}, {fireoffsetx, -5}, {collisions, 0},
          {aggro_range, 192}, {offsety, -27}, {turnWhenHit, 1}, {gunrun, 1}, {barY, -32}}},
        {obj::objEnemyZombieArm, "Z0MB13", 99, 12, H::Scaled, spr::spr_385, SAME, SAME, obj::drone_shot, 64, 60, 4, 0,
         {{lightype, NONE}, {aggro, 1}, {aggro_keep, 1}, {aggro_range, 192}, {fireoffsetx, 8}, {fireoffsety, 4},
          {takeDamage, 0}, {drawHp, 0}, {ignoredir, 1}, {collisions, 0}, {downanimSkip, 1}, {isPart, 1}, {grav, 0}}},
        {obj::objEnemyZombieLegs, "Z0MB13", 99, 12, H::Scaled, spr::zombie_legs_walking, SAME, SAME, NONE, 16, 120, 4, 0,
         {{grav, 0}, {lightype, NONE}, {ignoredir, 1}, {collisions, 0}, {downanimSkip, 1}, {isPart, 1}}},
        {obj::objEnemyZombieHead, "Z0MB13", 99, 12, H::Scaled, spr::zombie_head, SAME, SAME, NONE, 56, 120, 9, 0,
         {{grav, 0}, {lightype, NONE}, {ignoredir, 1}, {barY, -2}, {collisions, 0}, {downanimSkip, 1}, {isPart, 1},
          {lootSpecial, 14}}},
        {obj::objEnemyZombie2, "Z0MB13", 2, 8, H::Scaled, spr::spr_737, spr::spr_1529, SAME, obj::o_bulletred, 24, 60, 9, 0,
         {{heads, 1}, {hoffx, 8}, {hoffy, -3}, {fireoffsetx, 8}, {fireoffsety, -4}, {lightype, NONE}, {offsety, -18},
          {turnWhenHit, 1}, {walkIntSet, 30}, {roundPos, 0}}},
        {obj::objEnemyZombie, "Z0MB13", 2, 32, H::Scaled, spr::spr_1424, SAME, SAME, NONE, 56, 60, 9, 0,
         {{lightype, spr::round_shot_light}, {heads, 1}, {hoffy, -20}, {fireoffsety, -20}, {fireoffsetx, 8},
          {turnWhenHit, 1}, {walkIntSet, 34}, {aggro_range, 192}, {roundPos, 0}, {drawHp, 0}, {barY, -2},
          {downanimSkip, 1}}},
        {obj::objEnemyIon, "3XPL0D3R", 25, 12, H::Scaled, spr::ion_exploder, SAME, spr::exploder_wreck, obj::o_bosslaser, 128, 160,
         14, 0, {{grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {gunrun, 1}, {roundPos, 0}}},
        {obj::objEnemyIonFall, "3XPL0D3R", 25, 12, H::Scaled, spr::ion_exploder, SAME, spr::exploder_wreck, obj::o_bosslaser, 128,
         160, 14, 0, {{grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {gunrun, 1}, {roundPos, 0}}},
        {obj::o_enemy_heavy, "GUNN3R", 44, 48, H::Scaled, spr::spr_667, spr::spr_666, spr::gunner_wreck, obj::turret_shot, 192,
         8, 24, 0,
         {{hoffx, -15}, {hoffy, 10}, {grav, 0}, {fireoffsetx, 20}, {fireoffsety, -1}, {lightype, spr::round_shot_light},
          {ignoredir, 1}, {offsety, 12}, {collisionDmg, 1}}},
        {obj::o_enemy_hammer, "H4MM3R", 17, 80, H::Scaled, spr::hammer_idle, spr::hammer_swinging, spr::spr_703,
         obj::o_enemy_hammer_weapon, 30, 120, 30, 0,
         {{heads, 1}, {hoffy, -54}, {fireoffsetx, 4}, {fireoffsety, -26}, {sprite_fire_keep, 1},
          {lightype, spr::light}, {slowdown, 0}, {walkAnim, 1}}},
        {obj::o_enemy_drill, "DR1LL3R", 20, 48, H::Scaled, spr::spr_648, SAME, spr::driller_wreck, obj::o_enemy_v1, 64, 60,
         20, 0,
         {{grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {ignoredir, 1}, {dontshoot, 1}, {roundPos, 0},
          {canShoot, 0}}},
        {obj::o_enemy_turret, "AUT0GUN", 16, 32, H::Scaled, OWN, SAME, spr::turret_wreck, NONE, 16, 120, 10, 0, {}},
        {obj::o_enemy_creator, "SP4WN3R", 11, 160, H::Scaled, spr::spawner, SAME, SAME, obj::o_enemy_repair, 64, 180,
         20, 0,
         {{grav, 0}, {fireoffsety, 32}, {lightype, spr::round_shot_light}, {collisions, 0}, {lootSpecial, 15},
          {lootChance, 9}}},
        {obj::o_enemy_loot, "M1M1C", 8, 25, H::Scaled, spr::mimic, SAME, spr::spr_595, obj::o_bulletred, 128, 60, 20, 0,
         {{lightype, spr::round_shot_light}, {ignoredir, 1}, {dontshoot, 1}, {dropChance, 100}, {collisionDmg, 1},
          {lootSpecial, 6}, {lootChance, 5}}},
        {obj::o_enemy_shield, "A3G1S", 32, 16, H::Scaled, spr::spr_617, SAME, spr::spr_719, obj::o_bulletred, 64, 60, 20, 0,
         {{heads, 1}, {hoffx, -3}, {hoffy, -5}, {lightype, spr::round_shot_light}, {collisionDmg, 1}, {dontshoot, 1},
          {slowdown, 0}, {gunrun, 1}, {lootSpecial, 14}, {lootChance, 10}}},
        {obj::o_enemy_spider, "SP1D3R", 3, 26, H::Scaled, spr::spr_637, SAME, spr::spider_wreck, obj::o_bulletred, 320, 120, 18,
         0,
         {{heads, 2}, {hoffx, -5}, {hoffy, -16}, {grav, 0}, {fireoffsety, 11}, {fireoffsetx, -14},
          {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {canShoot, 0}}},
        {obj::o_enemy_jump, "J3TB0T", 38, 24, H::Scaled, spr::jetbot, SAME, spr::default_down_animation, obj::o_chainbombs, 96, 120,
         12, 0,
         {{heads, 1}, {hoffy, -32}, {grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1},
          {sprite_fire_keep, 1}}},
        {obj::o_enemy_v4, "R4MP4RT", 2, 28, H::Scaled, spr::rampart, SAME, SAME, obj::objAttackBoomerang, 160, 90, 16,
         0, {{heads, 1}, {hoffx, 2}, {hoffy, -27}, {fireoffsety, -14}, {fireoffsetx, 4}, {turnWhenHit, 1}}},
        {obj::o_enemy_v3, "B1GB4NG", 2, 22, H::Scaled, spr::bigbang, spr::spr_680, spr::spr_717, obj::o_bossrocket_v,
         144, 90, 16, 0, {{heads, 1}, {hoffy, -27}, {fireoffsety, -24}, {fireoffsetx, 8}, {gunrun, 1}, {turnWhenHit, 1}}},
        {obj::o_enemy_flower, "FL0W3R", 37, 16, H::Scaled, spr::spr_598, spr::flower_shooting, spr::crawler_wreck, obj::o_bulletrgrav,
         144, 60, 4, 0,
         {{hoffy, 12}, {fireoffsety, -22}, {lightype, spr::light}, {ignoredir, 1}, {offsety, 12},
          {sprite_fire_keep, 1}, {pCatapult, 4}}},
        {obj::o_enemy_trigun, "TR1GUN", 26, 16, H::Scaled, spr::trigun, SAME, spr::trigun_wreck, obj::o_bosslaser, 168, 180,
         16, 0, {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}}},
        {obj::o_enemy_lasball, "L4SB4LL", 25, 12, H::Scaled, spr::ram, spr::ram_firing, spr::exploder_wreck, obj::o_bosslaser,
         136, 160, 14, 0,
         {{hoffy, -2}, {grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1},
          {roundPos, 0}}},
        {obj::bot_arena_spawner, "SP4WN", 21, 20, H::Scaled, spr::spawner, SAME, spr::spawner_wreck, obj::o_bulletred, 128, 120, 14, 0,
         {{grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {ignoredir, 1}, {canShoot, 0}, {gunrun, 1}}},
        {obj::o_enemy_kamika, "K4M1K4", 27, 12, H::Scaled, spr::kamikaze_asleep, spr::kamikaze_running, spr::default_down_animation,
         obj::o_fx_explosion_dmg, 176, 30, 14, 0,
         {{heads, 1}, {hoffx, -2}, {hoffy, -6}, {fireoffsety, -8}, {turnWhenHit, 1}, {dmgExplosion, 1},
          {canShoot, 0}}},
        {obj::o_enemy_crawler, "CR4WL3R", 2, 12, H::Scaled, spr::spr_670, SAME, spr::crawler_wreck, obj::side_attack, 132, 60, 9, 0,
         {{heads, 1}, {hoffy, -9}, {fireoffsety, -9}, {turnWhenHit, 1}, {collisionDmg, 1}}},
        {obj::o_enemy_ram, "R4M", 19, 8, H::Scaled, spr::ram, spr::ram_firing, spr::exploder_wreck, obj::o_bulletred, 128, 60, 14,
         0,
         {{hoffy, -6}, {grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {ignoredir, 1}, {dontshoot, 1},
          {roundPos, 0}}},
        {obj::o_enemy_v2, "BL4ST3R", 2, 16, H::Scaled, spr::blaster, spr::spr_679, spr::blaster_wreck, obj::turret_shot, 144, 30,
         14, 0,
         {{heads, 1}, {hoffx, 2}, {hoffy, -27}, {fireoffsety, -14}, {fireoffsetx, 12}, {turnWhenHit, 1},
          {blindfire, 1}, {fireBurst, 3}}},
        {obj::o_enemy_v5, "PUSH3R", 2, 32, H::Scaled, spr::spr_616, spr::spr_681, spr::blaster_wreck, obj::o_bulletrota, 128, 52,
         12, 0,
         {{heads, 1}, {hoffx, 2}, {hoffy, -16}, {fireoffsety, -14}, {fireoffsetx, 12}, {fireBurst, 3}, {gunrun, 1},
          {turnWhenHit, 1}, {blindfire, 1}}},
        {obj::o_enemy_bee, "B33B0T", 9, 12, H::Scaled, spr::spr_644, SAME, spr::spr_699, obj::o_chainbombm, 64, 120, 12,
         0,
         {{heads, 1}, {hoffx, 12}, {grav, 0}, {fireoffsety, 8}, {lightype, spr::round_shot_light}, {collisions, 0},
          {ignoredir, 1}, {gunrun, 1}, {impulse, 1}, {pCatapult, 4}}},
        {obj::o_enemy_rad, "WH33L3R", 28, 7, H::Scaled, spr::wheeler, SAME, SAME, obj::o_fx_explosion_dmg, 16, 60, 12, 0,
         {{heads, 1}, {grav, 0}, {lightype, spr::light}, {dmgExplosion, 1}, {collisionDmg, 1}, {dropChance, 0},
          {canShoot, 0}}},
        {obj::o_enemy_bounce, "B0UNC3B0T", 35, 9, H::Scaled, spr::wheeler, SAME, SAME, obj::o_fx_explosion_dmg, 16, 60,
         12, 0,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {dmgExplosion, 1}, {collisionDmg, 1},
          {dropChance, 0}, {ignoredir, 1}, {gunrun, 1}, {canShoot, 0}, {slowdown, 0}}},
        {obj::o_enemy_fly, "FLY4", 6, 6, H::Scaled, spr::flybot, SAME, spr::crawler_wreck, obj::o_chainbombs, 128, 60, 12, 0,
         {{heads, 1}, {hoffy, -6}, {grav, 0}, {lightype, spr::round_shot_light}, {ignoredir, 1}, {pCatapult, 4},
          {aggro_range, 160}}},
        {obj::o_enemy_bird, "B1RDB0T", 6, 8, H::Scaled, spr::birdbot, SAME, spr::spr_700, obj::turret_shot, 160, 30, 12, 0,
         {{heads, 1}, {hoffx, -10}, {grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {gunrun, 1}, {offsety, 4},
          {ignoredir, 1}, {dropChance, 0}, {pCatapult, 4}, {aggro_range, 160}}},
        {obj::o_enemy_alienegg, "Alien Egg", 33, 12, H::Scaled, spr::spr_662, SAME, spr::spr_720, obj::o_bulletred, 16, 120,
         12, 0, {}},
        {obj::o_enemy_fish, "F1SHB0T", 46, 5, H::Scaled, spr::fishbot, SAME, spr::spr_701, obj::o_bulletred, 20, 60, 9, 0,
         {{heads, 1}, {grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {dropChance, 0}, {canShoot, 0},
          {collisionDmg, 0.5}, {offsety, 0}}},
        {obj::o_enemy_v1, "W4LK3R", 2, 6, H::Scaled, spr::walker_walking, spr::spr_677, spr::default_down_animation, obj::o_bulletred, 26, 60, 9,
         0, {{heads, 1}, {hoffy, -20}, {fireoffsety, -14}, {turnWhenHit, 1}}},
        {obj::o_enemy_glob, "GLOB", 15, 12, H::Scaled, spr::glob, SAME, spr::glob_wreck, obj::o_bulletred, 16, 120, 4, 0,
         {{collisionDmg, 1}, {lootSpecial, 12}, {lootChance, 5}}},
        {obj::o_enemy_drone, "EXPL0R3R", 1, 3, H::Scaled, spr::explorer_drone, spr::spr_676, spr::crawler_wreck, obj::drone_shot, 18,
         90, 4, 0, {{heads, 1}, {hoffy, -12}, {fireoffsety, -16}, {offsety, -16}, {pCatapult, 4}}},
        {obj::o_enemy_spimin, "D3F3ND3R", 36, 8, H::Scaled, spr::spr_597, SAME, spr::crawler_wreck, obj::enemy_shot, 144, 60, 4,
         0,
         {{hoffy, 12}, {grav, 0}, {fireoffsety, 20}, {lightype, spr::light}, {offsety, 0}, {ignoredir, 1},
          {roundPos, 0}, {dropChance, 0}, {setOffset, 1}, {aimAtPlayer, 1}}},
        {obj::o_enemy_spimax, "CR4N3B0T", 36, 59, H::Scaled, spr::spr_1351, SAME, spr::spider_wreck, obj::enemy_shot, 196, 30,
         20, 0,
         {{heads, 1}, {hoffy, 32}, {aimAtPlayer, 1}, {grav, 0}, {fireoffsety, 31}, {fireoffsetx, -16},
          {lightype, spr::round_shot_light}, {offsety, 12}, {ignoredir, 1}, {roundPos, 0}, {dropChance, 0}}},
        {obj::o_enemy_mirrorbug, "BUG", 31, 14, H::Scaled, spr::spr_778, SAME, spr::spr_779, obj::drone_shot, 16, 90, 0, 0,
         {{hoffy, -7}, {fireoffsety, -7}, {lightype, spr::light}, {offsety, -16}, {dropChance, 0}}},
        {obj::o_enemy_watermine, "U-M1N3", 39, 1, H::Plain, spr::spr_669, SAME, OWN, NONE, 160, 120, 0, 0,
         {{dropChance, 0}, {gunrun, 1}, {collisions, 0}, {collisionDmg, 1}, {offsety, 0},
          {lightype, spr::round_shot_light}, {grav, 0}, {roundPos, 0}}},
        {obj::o_enemy_mine, "M1N3", 18, 5, H::Plain, spr::spr_656, SAME, OWN, NONE, 0, 120, 0, 0,
         {{catapultDamage, 8}, {pCatapult, 5}, {catapultContact, 1}, {dmgExplosion, 1}, {dropChance, 0}}},
        {obj::o_enemy_door_head, "ST0PP3R", 43, 63, H::Scaled, spr::spr_824, SAME, spr::stopper_wreck, NONE, 196, 80, 20, 0,
         {{grav, 0}, {fireoffsety, -40}, {fireoffsetx, -14}, {lightype, spr::light}, {offsety, -48},
          {collisions, 0}, {canShoot, 0}}},
        {obj::o_enemy_door, "ST0PP3R", 42, 1, H::Plain, spr::spr_821, SAME, spr::stopper_wreck, obj::o_bulletrota, 196, 80, 20, 0,
         {{grav, 0}, {fireoffsety, -40}, {fireoffsetx, -14}, {lightype, NONE}, {takeDamage, 0}, {collisions, 0},
          {collisionDmg, 1}}},
        {obj::o_enemy_ghost, "GH0ST SH3LL", 45, 24, H::Scaled, spr::ghost_asleep, SAME, spr::crawler_wreck, obj::o_attack_circle,
         16, 90, 1, 0,
         {{heads, 1}, {grav, 0}, {lightype, spr::light}, {ignoredir, 1}, {collisions, 0}, {collisionDmg, 1},
          {sprite_fire_keep, 2}, {roundPos, 0}}},

        // Bosses, boss parts and the boss weapon.
        {obj::objBossBot, "R34P41R", 50, 790, H::BossScaled, spr::spr_185, SAME, spr::spr_443, NONE, 320, 90, 9, 15,
         {{dropChance, 90}, {grav, 0}, {offsety, 0}, {lightype, spr::light}, {roundPos, 0}, {ignoredir, 1},
          {slowdown, 0}}},
        {obj::objBossFalla, "ONIBI", 52, 590, H::BossScaled, spr::onibi, spr::spr_586, spr::spr_555,
         obj::objAttackSpitfire, 256, 160, 9, 17,
         {{grav, 0}, {fireoffsetx, 16}, {offsety, -48}, {lightype, spr::light}, {roundPos, 0}, {ammoMirror, 1},
          {ignoredir, 1}, {slowdown, 0}}},
        {obj::objBossPurple, "BYRONAUT", 48, 399, H::Scaled, spr::purple_boss_idle, spr::spr_505, spr::byronaut_wreck, NONE, 256, 90, 9,
         14,
         {{heads, 1}, {dropChance, 0}, {grav, 0}, {offsety, 0}, {lightype, spr::light}, {roundPos, 0},
          {ignoredir, 1}, {pCatapult, 4}, {sprite_fire_keep, 1}, {slowdown, 0}, {iSink, 1}}},
        {obj::objBossLarva, "L4RV4", 58, 823, H::BossScaled, spr::spr_1091, SAME, spr::byronaut_wreck, obj::objAttackSpacid,
         256, 169, 9, 22,
         {{heads, 1}, {dropChance, 0}, {grav, 0}, {offsety, 0}, {lightype, spr::light}, {roundPos, 0},
          {ignoredir, 1}, {outOfRoomActivity, 1}, {sprite_fire_keep, 1}, {slowdown, 0}, {iSink, 1}}},
        {obj::objEnemySnake, "SN4K3", 99, 13, H::Scaled, spr::snake_segment, spr::snake_segment_firing, SAME, obj::enemy_shot, 96, 160, 9, 16,
         {{heads, 1}, {grav, 0}, {offsety, 0}, {lightype, spr::light}, {roundPos, 0}, {ignoredir, 1},
          {aimAtPlayer, 1}, {bosspart, 1}, {sprite_fire_keep, 1}, {slowdown, 0}}},
        {obj::o_enemy_rotaboss, "S3NT1N3L II", 12, 510, H::BossScaled, spr::rotaboss, SAME, SAME, obj::o_bosslaser, 128,
         100, 30, 2,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1}, {impulse, 1},
          {slowdown, 0}, {myspot_size, 2}, {collisionDmg, 1}, {dropChance, 0}}},
        {obj::o_enemy_arkboss, "4RK4N0", 7, 960, H::Scaled, spr::spr_732, SAME, spr::spr_908, NONE, 128, 120, 30, 3,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1}, {impulse, 1},
          {slowdown, 0}, {collisionDmg, 1}, {iSink, 1}, {roundPos, 0}}},
        {obj::o_enemy_mirror, "EMP3R0R", 10, 720, H::BossScaled, spr::mirror_boss_standing, SAME, spr::mirror_boss_spawn_first, obj::o_grenade, 160,
         50, 50, 4,
         {{grav, 0}, {fireoffsety, -18}, {fireoffsetx, 8}, {lightype, spr::round_shot_light}, {collisions, 0},
          {ignoredir, 1}, {gunrun, 1}, {impulse, 1}, {slowdown, 0}}},
        {obj::o_enemy_mirror2, "EMP3R0R II", 30, 690, H::Scaled, spr::spr_775, SAME, spr::mirror_two_wreck, obj::o_bosslaser, 96,
         120, 50, 4,
         {{grav, 0}, {fireoffsety, -24}, {lightype, spr::round_shot_light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1},
          {impulse, 1}, {slowdown, 0}, {roundPos, 0}}},
        {obj::o_enemy_tboss, "L0G1TR0N", 22, 660, H::BossScaled, spr::spr_791, SAME, spr::logitron_wreck, obj::o_chainbombs,
         104, 180, 30, 5,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1}, {slowdown, 0},
          {collisionDmg, 1}}},
        {obj::o_enemy_boss2_finale, "C4RG0M4T", 24, 630, H::BossScaled, spr::spr_750, SAME, spr::spr_739,
         obj::o_bosslaser, 256, 120, 40, 6,
         {{grav, 0}, {fireoffsety, -32}, {fireoffsetx, -24}, {lightype, spr::light}, {collisions, 0},
          {ignoredir, 1}, {gunrun, 1}, {impulse, 1}, {slowdown, 0}, {myspot_size, 2}}},
        {obj::o_enemy_boss2_fists, nullptr, 65, 100, H::Scaled, OWN, SAME, OWN, obj::o_bulletred, 16, 120, 0, 0,
         {{collisionDmg, 1}, {grav, 0}, {slowdown, 0}}},
        {obj::o_enemy_boss2_head, nullptr, 64, 420, H::Scaled, spr::spr_757, SAME, OWN, obj::o_bulletred, 16, 120, 0, 0,
         {{grav, 0}, {slowdown, 0}}},
        {obj::o_enemy_techboss, "B0UNC3R", 7, 590, H::BossScaled, spr::spr_736, SAME, spr::rotaboss, obj::o_arkball, 128,
         80, 30, 7,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1}, {impulse, 1},
          {slowdown, 0}, {iSink, 1}}},
        {obj::o_enemy_boss4, "D33P TH0UGHT", 34, 820, H::BossScaled, spr::boss_four_dormant, SAME, spr::spr_800, NONE, 128, 80,
         40, 8,
         {{grav, 0}, {lightype, spr::round_shot_light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1}, {slowdown, 0}}},
        {obj::objBossEnigma, "ENIGM4", 57, 2023, H::Scaled, spr::spr_1383, SAME, spr::spr_1368, NONE, 128, 120, 30, 19,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1}, {impulse, 1},
          {slowdown, 0}, {roundPos, 0}, {iSink, 1}}},
        {obj::objBossEnigmaBody, "PART", 59, 999, H::Scaled, spr::spr_928, SAME, SAME, NONE, 16, 120, 4, 0,
         {{grav, 0}, {lightype, NONE}, {slowdown, 0}, {drawHp, 0}, {ignoredir, 1}, {collisions, 0},
          {downanimSkip, 1}, {iSink, 1}}},
        {obj::objBossFish, "GOT3ND0", 60, 630, H::BossScaled, spr::spr_1554, SAME, SAME, obj::objAttackGotengo, 16, 60,
         4, 23,
         {{grav, 0}, {lightype, spr::round_shot_light}, {slowdown, 0}, {ignoredir, 1}, {collisions, 0}, {roundPos, 0},
          {outOfRoomActivity, 1}, {gunrun, 1}, {iSink, 1}}},
        {obj::objBossVisage, "G0BLAR", 61, 590, H::BossScaled, spr::spr_1071, SAME, SAME, obj::o_attack_swamp, 128, 120,
         30, 18,
         {{grav, 0}, {fireoffsety, 32}, {lightype, spr::light}, {collisions, 0}, {collisionDmg, 1},
          {ignoredir, 1}, {gunrun, 1}, {slowdown, 0}, {iSink, 1}}},
        {obj::objBossBigbot, "4S400", 54, 690, H::BossScaled, spr::bigbot, SAME, spr::gunner_wreck, obj::o_bosslaser, 128,
         120, 30, 20,
         {{grav, 0}, {dropChance, 0}, {fireoffsetx, 16}, {fireoffsety, 2}, {lightype, spr::light},
          {collisions, 0}, {ignoredir, 1}, {gunrun, 1}, {impulse, 1}, {slowdown, 0}}},
        {obj::objBossIcebreaker, "ICEBR34KER", 56, 330, H::BossScaled, spr::icebreaker, SAME, SAME, NONE, 256, 120, 30, 1,
         {{grav, 0}, {dropChance, 0}, {fireoffsetx, 6}, {fireoffsety, 27}, {lightype, NONE}, {collisions, 0},
          {collisionDmg, 1}, {ignoredir, 1}, {gunrun, 1}, {impulse, 1}, {slowdown, 0}, {roundPos, 0}}},
        {obj::objBossIceTarget, nullptr, 99, 1, H::Plain, spr::spr_1401, SAME, OWN, NONE, 16, 120, 0, 0,
         {{dropChance, 0}, {isPart, 1}, {grav, 0}, {roundPos, 0}, {lightype, NONE}, {slowdown, 0}}},
        {obj::objBossShip, "AM4T0", 55, 900, H::BossScaled, spr::icebreaker, SAME, spr::gunner_wreck, obj::o_bosslaser, 128, 120,
         30, 21,
         {{grav, 0}, {dropChance, 0}, {fireoffsetx, 6}, {fireoffsety, 27}, {lightype, NONE}, {collisions, 0},
          {ignoredir, 1}, {gunrun, 1}, {impulse, 1}, {slowdown, 0}, {roundPos, 0}}},
        {obj::objBossShipTank, "TANK", 99, 40, H::Scaled, spr::spr_1092, SAME, SAME, NONE, 16, 120, 4, 0,
         {{grav, 0}, {lightype, NONE}, {ignoredir, 1}, {collisions, 0}, {downanimSkip, 1}, {isPart, 1},
          {slowdown, 0}}},
        {obj::o_enemy_swampboss, "SW4MP TH4NG", 29, 720, H::BossScaled, spr::swamp_boss_body, SAME, spr::swamp_boss_wreck, obj::o_fx_ping,
         128, 120, 30, 9,
         {{grav, 0}, {fireoffsety, -12}, {fireoffsetx, 6}, {lightype, spr::light}, {collisions, 0},
          {ignoredir, 1}, {gunrun, 1}, {impulse, 1}, {slowdown, 0}}},
        {obj::o_enemy_rotaboss_shield, nullptr, 14, 130, H::Scaled, spr::rotaboss_shield, SAME, SAME, obj::o_bulletred, 128, 80, 10,
         0,
         {{grav, 0}, {fireoffsety, 48}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {gunrun, 1},
          {impulse, 1}, {bosspart, 1}, {slowdown, 0}, {dropChance, 0}, {canShoot, 0}, {isPart, 1}}},
        {obj::o_enemy_mirror_backup, nullptr, 99, 32, H::Plain, spr::spr_781, SAME, SAME, obj::o_bulletred, 16, 120, 0, 10,
         {{grav, 0}, {dropChance, 0}, {canShoot, 0}, {slowdown, 0}}},
        {obj::o_enemy_tankboss, "T4NKB0T", 40, 630, H::Scaled, spr::tank_boss_body, SAME, SAME, obj::o_bulletred, 256, 80, 30, 11,
         {{grav, 0}, {fireoffsety, 48}, {lightype, spr::light}, {collisions, 0}, {gunrun, 1}, {impulse, 1},
          {slowdown, 0}, {canShoot, 0}}},
        {obj::o_enemy_eyeboss, "W1NT3RMUT3", 41, 630, H::BossScaled, spr::eye_boss, SAME, spr::eye_boss_wreck, obj::o_bulletred, 256,
         80, 30, 12,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {gunrun, 1}, {impulse, 1}, {slowdown, 0},
          {canShoot, 0}, {fireBurst, 3}}},
        {obj::o_boss_trigun, "TR4NKGUN", 26, 32, H::Scaled, spr::trigun, SAME, spr::trigun_wreck, obj::o_bosslaser, 168, 180,
         16, 0,
         {{grav, 0}, {lightype, spr::light}, {collisions, 0}, {ignoredir, 1}, {takeDamage, 0}, {slowdown, 0}}},
    };
}

// The enemies that only the arena's and the Temple of Ai's wave tables (and
// the stage counter's default) name by index: each is an enemy of the table,
// chosen for the planet and the wave that brings it, and set up as that one.
struct WaveEnemy {
    // The object that gets a row of its own. It shouldn't have one in BuildRows already, since a
    // lookup would then find that earlier row and the copy would go unused.
    int32_t object;
    // The object whose row is copied. It must have a row by the time this entry is handled: one
    // from BuildRows, or one added by an earlier entry.
    int32_t model;
};
// An entry gives an object the model's values, not its events. enemy_standard.cpp registers those
// by name: obj_6 and obj_49 run their step from Draw, as o_enemy_spimax and objEnemySmart do, so
// pointing an entry at another model can mean moving its name between the lists there. Likewise
// obj_550 takes the values of o_enemy_v4 but has the plain Create, without the room check in
// V4Create.
constexpr WaveEnemy kWaveEnemies[] = {
    {obj::obj_6, obj::o_enemy_spimax},    // the arena's waves 7 and 10: a crane bot to end them
    {obj::wildfire_enemy, obj::o_enemy_v3},  // the temple's fifth wave: a big-bang walker
    {obj::obj_26, obj::o_enemy_crawler},  // the pads' wave 6, the temple's first wave: a crawler
    {obj::obj_32, obj::o_enemy_spider},   // the pads' wave 5, the temple's third wave: a spider
    {obj::obj_49, obj::objEnemySmart},    // the pads' wave 8: a homing blaster
    {obj::obj_51, obj::objEnemyIoba},     // the temple's second wave: a jumper
    {obj::obj_74, obj::objEnemyDiagon},   // the temple's fourth and fifth waves: a diagon
    {obj::obj_165, obj::o_enemy_heavy},   // the arena's waves 7 to 9: a gunner
    {obj::obj_531, obj::o_enemy_bird},    // waves 4 to 8: a bird bot over the floor
    {obj::obj_532, obj::objEnemyMech},    // waves 5, 6 and 10: a miner, heavy on the ground
    {obj::obj_539, obj::o_enemy_bee},     // the temple's fourth wave, among its flyers: a bee bot
    {obj::obj_543, obj::objEnemyBolter},  // the arena's waves 7 and 9: a bolter
    {obj::obj_550, obj::o_enemy_v4},      // waves 4 to 6, between the walkers: a rampart
};

// Adds the wave enemies behind the ordinary and boss rows, in the order of kWaveEnemies. The
// copies are made from the finished rows, so an edit to a model's row carries over to its wave
// enemy with no second place to keep in step.
std::vector<EnemyRow> BuildRowsWithWaveEnemies() {
    std::vector<EnemyRow> rows = BuildRows();
    // An entry whose model has no row adds nothing and raises no error; the missing object shows
    // up later, when EnemyTable_Find returns null for it.
    for (const WaveEnemy& wave : kWaveEnemies) {
        // The search runs over the same vector that grows below. That works because the loop is
        // left right after the one push_back, before its iterators are used again.
        for (const EnemyRow& row : rows) {
            if (row.object != wave.model) continue;
            // A full copy, with the text, the sprites and the settings. For obj_26 it starts as
            // the crawler's row: CR4WL3R, 2, 12, and so on.
            EnemyRow copy = row;
            // The object is the one value that differs from the model, and it is what lookups go
            // by. The obj_26 row keeps the crawler's sprites and numbers but answers to obj_26.
            copy.object = wave.object;
            // May move the vector to new memory, after which row and the loop's iterators point at
            // nothing valid. The values are therefore taken into copy beforehand, and row isn't
            // touched again.
            rows.push_back(copy);
            // Needed for more than speed: going on would advance an iterator that push_back may
            // have invalidated. It also means that the first row with the model's object is the
            // one copied.
            break;
        }
    }
    // Returned by value, which moves the vector or builds it in place instead of copying the rows.
    return rows;
}

}  // namespace

// The whole table in row order, for callers that go through all of it. The reference stays good
// for the rest of the run, and since the vector is const, no caller can add or change rows through
// it.
const std::vector<EnemyRow>& EnemyTable_Rows() {
    // Built on the first call, not at program start, so the table is ready even for code that asks
    // for it while other files' globals are still being constructed. C++ runs this initialisation
    // once, also when several threads arrive together. Later calls just return the finished
    // vector.
    static const std::vector<EnemyRow> rows = BuildRowsWithWaveEnemies();
    return rows;
}

// Looks up the row for one object index and returns null when the object has none. That is an
// ordinary outcome: o_enemy_shield_part, for example, is an enemy without a row here, so callers
// must test the result. The row belongs to the table and must not be freed; its address stays the
// same throughout the run.
const EnemyRow* EnemyTable_Find(int32_t object) {
    // The index is filled by a lambda that runs once, on the first lookup. From then on a lookup
    // costs one hash access instead of a walk through the rows.
    static const std::unordered_map<int32_t, const EnemyRow*> index = [] {
        std::unordered_map<int32_t, const EnemyRow*> map;
        // Stores addresses of rows inside the table's vector. They stay valid because that vector
        // is complete before the loop starts and never grows afterwards; adding rows later would
        // leave them dangling. emplace keeps the first entry for a key, so if two rows shared an
        // object, the earlier one would win, just as in the search for a wave enemy's model.
        for (const EnemyRow& row : EnemyTable_Rows()) map.emplace(row.object, &row);
        return map;
    }();
    // find, unlike the map's operator[], adds nothing for an unknown object, and it is the lookup
    // that a const map allows.
    const auto it = index.find(object);
    // For obj::obj_26 this gives the copied crawler row, whose object is obj_26, and not the row
    // of o_enemy_crawler itself.
    return it == index.end() ? nullptr : it->second;
}
