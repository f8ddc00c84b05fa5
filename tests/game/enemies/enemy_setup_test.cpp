// The enemy set-up: every block of the enemy and boss tables, the defaults of
// an object no block names, health by difficulty and power cores, the values
// that depend on the room, the player's record or chance, and beaten bosses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enemies/enemy_fixture.h"

namespace {

// A pair of variable name and expected number, used both for the further values of a table row and
// for the list of defaults in a later test. The name goes straight to Number, so it must be
// spelled exactly like the instance variable. Sprite and object indices are held as doubles too,
// so one type serves every kind of value.
struct Setting {
    const char* name;
    double value;
};

// One block in a normal game with no power cores: codename (null keeps the
// default), kind, health, normal / fire / wreck sprites (-1: the object's own,
// which these objects do not have), shot, reach, cooldown, coins (-1: drawn)
// and the further values it sets.
struct BlockRow {
    // The object's index does three jobs: it tells Fresh what to create and Kill what to remove,
    // and it labels the messages when a check fails.
    int32_t object;
    // Where this is null the test expects "Unknown Enemy", the name that an object without a
    // codename of its own keeps.
    const char* name;
    // hpmax is the health after scaling for a normal game, not the base figure. The walker has 7.2
    // here and 12 at hardmode 1, so its normal health is 0.6 of that. Small fixed amounts, such as
    // the 5 of the mine, are not scaled.
    double kitype, hpmax;
    // In the shot column -4 is the engine's "no object". The reach also decides the first
    // cooldown: below 50 the enemy starts with 12 steps whatever its cooldown column says. A coin
    // value of -1 leaves the coin check out, since a random amount cannot be compared with one
    // number.
    double sprite, fire, wreck, ammo, range, cooldown, coins;
    // Just the variables listed here are compared. A value that a block sets but the row leaves
    // out goes unnoticed by this test, so a new setting in a block should be added to its row as
    // well.
    std::vector<Setting> further;
};

const std::vector<BlockRow>& Rows() {
    // The static table is built on the first call and kept for the rest of the run, so callers
    // share one constant copy and the reference returned stays valid.
    static const std::vector<BlockRow> rows = {
    {obj::objEnemyFlee, "FL33", 66, 16, spr::spr_1301, spr::spr_1301, -1, -4, 128, 120, -1,
     {{"collisions", 0}, {"lootChance", 80}}},
    {obj::objEnemyStumpy, "R0T4", 2, 28.8, spr::spr_1118, spr::spr_1118, spr::spr_714, -4, 30, 60, 9,
     {{"hoffy", -20}, {"turnWhenHit", 1}, {"collisionDmg", 1}, {"slowdown", 0}, {"gunrun", 1}}},
    {obj::objEnemyEye, "BR33D", 62, 7.2, spr::spr_945, spr::spr_945, spr::spr_945, -4, 136, 60, 3,
     {{"heads", 1}, {"roundPos", 0}, {"grav", 0}, {"pCatapult", 2}, {"catapultDamage", 2}, {"collisionDmg", 1}}},
    {obj::objEnemySmart, "BL4ST3R", 2, 19.2, spr::spr_314, spr::spr_314, spr::spr_716, obj::objAttackHoming, 144, 120, 14,
     {{"heads", 1}, {"hoffx", 2}, {"hoffy", -27}, {"fireoffsety", -14}, {"fireoffsetx", 12}, {"turnWhenHit", 1}, {"blindfire", 1}}},
    {obj::o_bossrocket_v, nullptr, 0, 1, spr::spr_684, spr::spr_684, spr::spr_bossrocket_v, obj::o_bulletred, 16, 120, 0,
     {}},
    {obj::objEnemyKnight, "KN1GHT", 2, 33.6, spr::spr_625, spr::spr_625, spr::spr_625, obj::o_attack_circle, 128, 60, 9,
     {{"heads", 1}, {"hoffy", -12}, {"turnWhenHit", 1}, {"offsety", 20}, {"gunrun", 1}, {"roundPos", 0}, {"collisionDmg", 1}}},
    {obj::objEnemyMech, "M1N3R", 2, 38.4, spr::spr_236, spr::spr_236, spr::spr_716, obj::o_enemy_mine, 64, 60, 10,
     {{"heads", 1}, {"hoffy", -24}, {"fireoffsetx", -12}, {"fireoffsety", -8}, {"offsety", 0}, {"collisionDmg", 1}, {"gunrun", 1}, {"slowdown", 0}, {"turnWhenHit", 1}, {"walkIntSet", 80}, {"walkAnim", 1}, {"roundPos", 0}, {"speedUp", 0.5}, {"pCatapult", 2}}},
    {obj::objEnemyDiagon, "D14G0N", 53, 38.4, spr::spr_1345, spr::spr_1345, spr::spr_708, obj::objAttackDiagon, 144, 240, 4,
     {{"grav", 0}, {"offsety", 0}, {"ammoFollow", 1}, {"ammoScale", 1}, {"lightype", spr::spr_1442}, {"ignoredir", 1}, {"gunrun", 1}, {"roundPos", 0}, {"collisionDmg", 1}, {"slowdown", 0}, {"dropChance", 0}}},
    {obj::objEnemyTorpedo, "T0RP3D0", 99, 24, spr::spr_1447, spr::spr_1447, spr::spr_708, obj::objAttackTorpedo, 172, 160, 4,
     {{"hoffy", 12}, {"grav", 0}, {"ammoDirection", 1}, {"lightype", spr::spr_167}, {"ignoredir", 1}, {"roundPos", 0}, {"dropChance", 0}}},
    {obj::objEnemyBreed, "P0RT4L", 33, 14.4, spr::spr_785, spr::spr_785, -1, obj::o_attack_circle, 16, 320, 0,
     {}},
    {obj::objEnemyClone, "M1RR0R", 51, 57.6, spr::spr_721, spr::spr_721, spr::spr_1364, obj::obj_492, 144, 30, 14,
     {{"heads", 1}, {"hoffx", 2}, {"hoffy", -27}, {"fireoffsety", -16}, {"fireoffsetx", 12}, {"blindfire", 1}, {"slowdown", 0}, {"gunrun", 1}, {"fireBurst", 3}}},
    {obj::objEnemySplit, "M4C3R4T0R", 2, 60, spr::spr_1466, spr::spr_1466, spr::spr_714, obj::o_bulletred, 26, 60, 9,
     {{"heads", 1}, {"hoffy", -24}, {"fireoffsetx", 8}, {"fireoffsety", -16}, {"collisionDmg", 1}, {"gunrun", 1}, {"slowdown", 0}, {"turnWhenHit", 1}, {"speedUp", 2}}},
    {obj::objEnemySpear, "SK3W3R", 47, 58.8, spr::spr_1373, spr::spr_1065, spr::spr_1575, -4, 30, 60, 9,
     {{"hoffy", -20}, {"turnWhenHit", 1}, {"collisionDmg", 1}, {"spriteTurnSet", 1}, {"spriteTurnAnim", spr::spr_1457}, {"slowdown", 0}, {"speedUp", 2}, {"gunrun", 1}}},
    {obj::objEnemyIonLift, "3XPL0D3R", 49, 1, -1, -1, -1, obj::o_bulletred, 16, 120, 4,
     {{"grav", 0}, {"ignoredir", 1}}},
    {obj::objEnemySum, "S0M S0M", 99, 2.4, spr::spr_1502, spr::spr_1502, spr::spr_1044, -4, 16, 120, 2,
     {{"heads", 1}, {"collisions", 0}, {"offsety", 0}, {"grav", 0}, {"gunrun", 1}, {"collisionDmg", 2}, {"pCatapult", 4}, {"slowdown", 0}, {"dropChance", 0}}},
    {obj::objEnemyIoba, "JUMP3R", 2, 7.2, spr::spr_846, spr::spr_1252, spr::spr_846, obj::objTrail, 8, 60, 9,
     {{"heads", 1}, {"hoffy", -12}, {"pCatapult", 4}, {"turnWhenHit", 1}, {"catapultDamage", 2}, {"gunrun", 1}, {"offsety", -8}, {"roundPos", 0}, {"collisionDmg", 1}}},
    {obj::objEnemyFace, "BURN3R", 63, 58.8, spr::spr_1131, spr::spr_620, spr::spr_1476, obj::objAttackSpitfire, 32, 90, 4,
     {{"spriteTurnSet", 1}, {"hoffy", -12}, {"ammoDirection", 1}, {"lightype", -4}, {"offsety", -8}, {"pCatapult", 4}, {"collisionDmg", 1}, {"slowdown", 0}, {"aggroDirection", 1}}},
    {obj::objEnemyBolter, "B0LT3R", 1, 33.6, spr::spr_1448, spr::spr_1348, spr::spr_1448, obj::objAttackBolt, 28, 144, 4,
     {{"hoffy", -12}, {"sprite_stand", spr::spr_1443}, {"ammoDirection", 1}, {"ammoFollow", 1}, {"offsety", -16}, {"pCatapult", 4}, {"slowdown", 0}}},
    {obj::objEnemyFeder, "F34TH3R", 1, 28.8, spr::spr_1218, spr::spr_362, spr::spr_1218, obj::objAttackAcid, 32, 90, 4,
     {{"heads", 1}, {"hoffy", -12}, {"ammoDirection", 1}, {"offsety", -16}, {"pCatapult", 4}, {"slowdown", 0}, {"lootSpecial", 11}, {"lootSpecial2", 10}, {"lootChance", 10}}},
    {obj::o_enemy_psiorb, "PS1-0RB", 23, 2.4, spr::spr_694, spr::spr_695, spr::spr_694, obj::o_bulletred, 128, 120, 0,
     {{"grav", 0}, {"collisions", 0}, {"dmgExplosion", 1}, {"dropChance", 0}, {"canShoot", 0}, {"lootSpecial", 4}, {"lootChance", 4}}},
    {obj::objEnemyPrimeHead, "PR1M3", 99, 9.6, spr::spr_1000, spr::spr_1000, spr::spr_1474, obj::obj_494, 64, 120, 9,
     {{"grav", 0}, {"aimAtPlayer", 1}, {"lightype", -4}, {"aggro_range", 192}, {"ignoredir", 1}, {"barY", -2}, {"collisions", 0}, {"downanimSkip", 1}}},
    {obj::o_enemy_prime, "PR1M3", 4, 18, spr::spr_624, spr::spr_1304, spr::spr_712, obj::obj_492, 64, 15, 18,
     {{"heads", 1}, {"hoffy", -25}, {"grav", 0}, {"fireoffsety", -23}, {"fireoffsetx", -5}, {"collisions", 0}, {"aggro_range", 192}, {"offsety", -27}, {"turnWhenHit", 1}, {"gunrun", 1}, {"barY", -32}}},
    {obj::objEnemyZombieArm, "Z0MB13", 99, 14.4, spr::spr_385, spr::spr_385, spr::spr_385, obj::obj_491, 64, 60, 4,
     {{"lightype", -4}, {"aggro", 1}, {"aggro_keep", 1}, {"aggro_range", 192}, {"fireoffsetx", 8}, {"fireoffsety", 4}, {"takeDamage", 0}, {"drawHp", 0}, {"ignoredir", 1}, {"collisions", 0}, {"downanimSkip", 1}, {"isPart", 1}, {"grav", 0}}},
    {obj::objEnemyZombieLegs, "Z0MB13", 99, 14.4, spr::spr_1328, spr::spr_1328, spr::spr_1328, -4, 16, 120, 4,
     {{"grav", 0}, {"lightype", -4}, {"ignoredir", 1}, {"collisions", 0}, {"downanimSkip", 1}, {"isPart", 1}}},
    {obj::objEnemyZombieHead, "Z0MB13", 99, 14.4, spr::spr_1506, spr::spr_1506, spr::spr_1506, -4, 56, 120, 9,
     {{"grav", 0}, {"lightype", -4}, {"ignoredir", 1}, {"barY", -2}, {"collisions", 0}, {"downanimSkip", 1}, {"isPart", 1}, {"lootSpecial", 14}, {"lootChance", 20}}},
    {obj::objEnemyZombie2, "Z0MB13", 2, 9.6, spr::spr_737, spr::spr_1529, spr::spr_737, obj::o_bulletred, 24, 60, 9,
     {{"heads", 1}, {"hoffx", 8}, {"hoffy", -3}, {"fireoffsetx", 8}, {"fireoffsety", -4}, {"lightype", -4}, {"offsety", -18}, {"turnWhenHit", 1}, {"walkIntSet", 30}, {"roundPos", 0}}},
    {obj::objEnemyZombie, "Z0MB13", 2, 38.4, spr::spr_1424, spr::spr_1424, spr::spr_1424, -4, 56, 60, 9,
     {{"lightype", spr::spr_1442}, {"heads", 1}, {"hoffy", -20}, {"fireoffsety", -20}, {"fireoffsetx", 8}, {"turnWhenHit", 1}, {"walkIntSet", 34}, {"aggro_range", 192}, {"roundPos", 0}, {"drawHp", 0}, {"barY", -2}, {"downanimSkip", 1}}},
    {obj::objEnemyIon, "3XPL0D3R", 25, 14.4, spr::spr_867, spr::spr_867, spr::spr_704, obj::o_bosslaser, 128, 160, 14,
     {{"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"gunrun", 1}, {"roundPos", 0}}},
    {obj::objEnemyIonFall, "3XPL0D3R", 25, 14.4, spr::spr_867, spr::spr_867, spr::spr_704, obj::o_bosslaser, 128, 160, 14,
     {{"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"gunrun", 1}, {"roundPos", 0}}},
    {obj::o_enemy_heavy, "GUNN3R", 44, 57.6, spr::spr_667, spr::spr_666, spr::spr_668, obj::obj_492, 192, 8, 24,
     {{"hoffx", -15}, {"hoffy", 10}, {"grav", 0}, {"fireoffsetx", 20}, {"fireoffsety", -1}, {"lightype", spr::spr_1442}, {"ignoredir", 1}, {"offsety", 12}, {"collisionDmg", 1}}},
    {obj::o_enemy_hammer, "H4MM3R", 17, 96, spr::spr_630, spr::spr_628, spr::spr_703, obj::o_enemy_hammer_weapon, 30, 120, 30,
     {{"heads", 1}, {"hoffy", -54}, {"fireoffsetx", 4}, {"fireoffsety", -26}, {"sprite_fire_keep", 1}, {"lightype", spr::spr_167}, {"slowdown", 0}, {"walkAnim", 1}}},
    {obj::o_enemy_drill, "DR1LL3R", 20, 57.6, spr::spr_648, spr::spr_648, spr::spr_649, obj::o_enemy_v1, 64, 60, 20,
     {{"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"dontshoot", 1}, {"roundPos", 0}, {"canShoot", 0}}},
    {obj::o_enemy_turret, "AUT0GUN", 16, 38.4, -1, -1, spr::spr_713, -4, 16, 120, 10,
     {}},
    {obj::o_enemy_creator, "SP4WN3R", 11, 192, spr::spr_642, spr::spr_642, spr::spr_642, obj::o_enemy_repair, 64, 180, 20,
     {{"grav", 0}, {"fireoffsety", 32}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"lootSpecial", 15}, {"lootChance", 9}}},
    {obj::o_enemy_loot, "M1M1C", 8, 30, spr::spr_594, spr::spr_594, spr::spr_595, obj::o_bulletred, 128, 60, 20,
     {{"lightype", spr::spr_1442}, {"ignoredir", 1}, {"dontshoot", 1}, {"dropChance", 100}, {"collisionDmg", 1}, {"lootSpecial", 6}, {"lootChance", 5}}},
    {obj::o_enemy_shield, "A3G1S", 32, 19.2, spr::spr_617, spr::spr_617, spr::spr_719, obj::o_bulletred, 64, 60, 20,
     {{"heads", 1}, {"hoffx", -3}, {"hoffy", -5}, {"lightype", spr::spr_1442}, {"collisionDmg", 1}, {"dontshoot", 1}, {"slowdown", 0}, {"gunrun", 1}, {"lootSpecial", 14}, {"lootChance", 10}}},
    {obj::o_enemy_spider, "SP1D3R", 3, 31.2, spr::spr_637, spr::spr_637, spr::spr_711, obj::o_bulletred, 320, 120, 18,
     {{"heads", 2}, {"hoffx", -5}, {"hoffy", -16}, {"grav", 0}, {"fireoffsety", 11}, {"fireoffsetx", -14}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"canShoot", 0}}},
    {obj::o_enemy_jump, "J3TB0T", 38, 28.8, spr::spr_606, spr::spr_606, spr::spr_714, obj::o_chainbombs, 96, 120, 12,
     {{"heads", 1}, {"hoffy", -32}, {"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"sprite_fire_keep", 1}}},
    {obj::o_enemy_v4, "R4MP4RT", 2, 33.6, spr::spr_615, spr::spr_615, spr::spr_615, obj::objAttackBoomerang, 160, 90, 16,
     {{"heads", 1}, {"hoffx", 2}, {"hoffy", -27}, {"fireoffsety", -14}, {"fireoffsetx", 4}, {"turnWhenHit", 1}}},
    {obj::o_enemy_v3, "B1GB4NG", 2, 26.4, spr::spr_614, spr::spr_680, spr::spr_717, obj::o_bossrocket_v, 144, 90, 16,
     {{"heads", 1}, {"hoffy", -27}, {"fireoffsety", -24}, {"fireoffsetx", 8}, {"gunrun", 1}, {"turnWhenHit", 1}}},
    {obj::o_enemy_flower, "FL0W3R", 37, 19.2, spr::spr_598, spr::spr_599, spr::spr_708, obj::o_bulletrgrav, 144, 60, 4,
     {{"hoffy", 12}, {"fireoffsety", -22}, {"lightype", spr::spr_167}, {"ignoredir", 1}, {"offsety", 12}, {"sprite_fire_keep", 1}, {"pCatapult", 4}}},
    {obj::o_enemy_trigun, "TR1GUN", 26, 19.2, spr::spr_664, spr::spr_664, spr::spr_665, obj::o_bosslaser, 168, 180, 16,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}}},
    {obj::o_enemy_lasball, "L4SB4LL", 25, 14.4, spr::spr_646, spr::spr_685, spr::spr_704, obj::o_bosslaser, 136, 160, 14,
     {{"hoffy", -2}, {"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"roundPos", 0}}},
    {obj::o_enemy_spawn, "SP4WN", 21, 24, spr::spr_642, spr::spr_642, spr::spr_643, obj::o_bulletred, 128, 120, 14,
     {{"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"canShoot", 0}, {"gunrun", 1}}},
    {obj::o_enemy_kamika, "K4M1K4", 27, 14.4, spr::spr_611, spr::spr_609, spr::spr_714, obj::o_fx_explosion_dmg, 176, 30, 14,
     {{"heads", 1}, {"hoffx", -2}, {"hoffy", -6}, {"fireoffsety", -8}, {"turnWhenHit", 1}, {"dmgExplosion", 1}, {"canShoot", 0}}},
    {obj::o_enemy_crawler, "CR4WL3R", 2, 14.4, spr::spr_670, spr::spr_670, spr::spr_708, obj::obj_33, 132, 60, 9,
     {{"heads", 1}, {"hoffy", -9}, {"fireoffsety", -9}, {"turnWhenHit", 1}, {"collisionDmg", 1}}},
    {obj::o_enemy_ram, "R4M", 19, 9.6, spr::spr_646, spr::spr_685, spr::spr_704, obj::o_bulletred, 128, 60, 14,
     {{"hoffy", -6}, {"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"dontshoot", 1}, {"roundPos", 0}}},
    {obj::o_enemy_v2, "BL4ST3R", 2, 19.2, spr::spr_612, spr::spr_679, spr::spr_716, obj::obj_492, 144, 30, 14,
     {{"heads", 1}, {"hoffx", 2}, {"hoffy", -27}, {"fireoffsety", -14}, {"fireoffsetx", 12}, {"turnWhenHit", 1}, {"blindfire", 1}, {"fireBurst", 3}}},
    {obj::o_enemy_v5, "PUSH3R", 2, 38.4, spr::spr_616, spr::spr_681, spr::spr_716, obj::o_bulletrota, 128, 52, 12,
     {{"heads", 1}, {"hoffx", 2}, {"hoffy", -16}, {"fireoffsety", -14}, {"fireoffsetx", 12}, {"fireBurst", 3}, {"gunrun", 1}, {"turnWhenHit", 1}, {"blindfire", 1}}},
    {obj::o_enemy_bee, "B33B0T", 9, 14.4, spr::spr_644, spr::spr_644, spr::spr_699, obj::o_chainbombm, 64, 120, 12,
     {{"heads", 1}, {"hoffx", 12}, {"grav", 0}, {"fireoffsety", 8}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"pCatapult", 4}}},
    {obj::o_enemy_rad, "WH33L3R", 28, 8.4, spr::spr_593, spr::spr_593, spr::spr_593, obj::o_fx_explosion_dmg, 16, 60, 12,
     {{"heads", 1}, {"grav", 0}, {"lightype", spr::spr_167}, {"dmgExplosion", 1}, {"collisionDmg", 1}, {"dropChance", 0}, {"canShoot", 0}}},
    {obj::o_enemy_bounce, "B0UNC3B0T", 35, 10.8, spr::spr_593, spr::spr_593, spr::spr_593, obj::o_fx_explosion_dmg, 16, 60, 12,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"dmgExplosion", 1}, {"collisionDmg", 1}, {"dropChance", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"canShoot", 0}, {"slowdown", 0}}},
    {obj::o_enemy_fly, "FLY4", 6, 7.2, spr::spr_604, spr::spr_604, spr::spr_708, obj::o_chainbombs, 128, 60, 12,
     {{"heads", 1}, {"hoffy", -6}, {"grav", 0}, {"lightype", spr::spr_1442}, {"ignoredir", 1}, {"pCatapult", 4}, {"aggro_range", 160}}},
    {obj::o_enemy_bird, "B1RDB0T", 6, 9.6, spr::spr_641, spr::spr_641, spr::spr_700, obj::obj_492, 160, 30, 12,
     {{"heads", 1}, {"hoffx", -10}, {"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"gunrun", 1}, {"offsety", 4}, {"ignoredir", 1}, {"dropChance", 0}, {"pCatapult", 4}, {"aggro_range", 160}}},
    {obj::o_enemy_alienegg, "Alien Egg", 33, 14.4, spr::spr_662, spr::spr_662, spr::spr_720, obj::o_bulletred, 16, 120, 12,
     {}},
    {obj::o_enemy_fish, "F1SHB0T", 46, 6, spr::spr_592, spr::spr_592, spr::spr_701, obj::o_bulletred, 20, 60, 9,
     {{"heads", 1}, {"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"dropChance", 0}, {"canShoot", 0}, {"collisionDmg", 0.5}, {"offsety", 0}}},
    {obj::o_enemy_v1, "W4LK3R", 2, 7.2, spr::spr_607, spr::spr_677, spr::spr_714, obj::o_bulletred, 26, 60, 9,
     {{"heads", 1}, {"hoffy", -20}, {"fireoffsety", -14}, {"turnWhenHit", 1}}},
    {obj::o_enemy_glob, "GLOB", 15, 14.4, spr::spr_634, spr::spr_634, spr::spr_635, obj::o_bulletred, 16, 120, 4,
     {{"collisionDmg", 1}, {"lootSpecial", 12}, {"lootChance", 5}}},
    {obj::o_enemy_drone, "EXPL0R3R", 1, 3.6, spr::spr_596, spr::spr_676, spr::spr_708, obj::obj_491, 18, 90, 4,
     {{"heads", 1}, {"hoffy", -12}, {"fireoffsety", -16}, {"offsety", -16}, {"pCatapult", 4}}},
    {obj::o_enemy_spimin, "D3F3ND3R", 36, 9.6, spr::spr_597, spr::spr_597, spr::spr_708, obj::obj_494, 144, 60, 4,
     {{"hoffy", 12}, {"grav", 0}, {"fireoffsety", 20}, {"lightype", spr::spr_167}, {"offsety", 0}, {"ignoredir", 1}, {"roundPos", 0}, {"dropChance", 0}, {"setOffset", 1}, {"aimAtPlayer", 1}}},
    {obj::o_enemy_spimax, "CR4N3B0T", 36, 70.8, spr::spr_1351, spr::spr_1351, spr::spr_711, obj::obj_494, 196, 30, 20,
     {{"heads", 1}, {"hoffy", 32}, {"aimAtPlayer", 1}, {"grav", 0}, {"fireoffsety", 31}, {"fireoffsetx", -16}, {"lightype", spr::spr_1442}, {"offsety", 12}, {"ignoredir", 1}, {"roundPos", 0}, {"dropChance", 0}}},
    {obj::o_enemy_mirrorbug, "BUG", 31, 16.8, spr::spr_778, spr::spr_778, spr::spr_779, obj::obj_491, 16, 90, 0,
     {{"hoffy", -7}, {"fireoffsety", -7}, {"lightype", spr::spr_167}, {"offsety", -16}, {"dropChance", 0}}},
    {obj::o_enemy_watermine, "U-M1N3", 39, 1, spr::spr_669, spr::spr_669, -1, -4, 160, 120, 0,
     {{"dropChance", 0}, {"gunrun", 1}, {"collisions", 0}, {"collisionDmg", 1}, {"offsety", 0}, {"lightype", spr::spr_1442}, {"grav", 0}, {"roundPos", 0}}},
    {obj::o_enemy_mine, "M1N3", 18, 5, spr::spr_656, spr::spr_656, -1, -4, 0, 120, 0,
     {{"catapultDamage", 8}, {"pCatapult", 5}, {"catapultContact", 1}, {"dmgExplosion", 1}, {"dropChance", 0}}},
    {obj::o_enemy_door_head, "ST0PP3R", 43, 75.6, spr::spr_824, spr::spr_824, spr::spr_823, -4, 196, 80, 20,
     {{"grav", 0}, {"fireoffsety", -40}, {"fireoffsetx", -14}, {"lightype", spr::spr_167}, {"offsety", -48}, {"collisions", 0}, {"canShoot", 0}}},
    {obj::o_enemy_door, "ST0PP3R", 42, 1, spr::spr_821, spr::spr_821, spr::spr_823, obj::o_bulletrota, 196, 80, 20,
     {{"grav", 0}, {"fireoffsety", -40}, {"fireoffsetx", -14}, {"lightype", -4}, {"takeDamage", 0}, {"collisions", 0}, {"collisionDmg", 1}}},
    {obj::o_enemy_ghost, "GH0ST SH3LL", 45, 28.8, spr::spr_673, spr::spr_673, spr::spr_708, obj::o_attack_circle, 16, 90, 1,
     {{"heads", 1}, {"grav", 0}, {"lightype", spr::spr_167}, {"ignoredir", 1}, {"collisions", 0}, {"collisionDmg", 1}, {"sprite_fire_keep", 2}, {"roundPos", 0}}},
    {obj::objBossBot, "R34P41R", 50, 948, spr::spr_185, spr::spr_185, spr::spr_443, -4, 320, 90, 9,
     {{"dropChance", 90}, {"grav", 0}, {"offsety", 0}, {"lightype", spr::spr_167}, {"roundPos", 0}, {"ignoredir", 1}, {"iamboss", 15}, {"slowdown", 0}}},
    {obj::objBossFalla, "ONIBI", 52, 708, spr::spr_1137, spr::spr_586, spr::spr_555, obj::objAttackSpitfire, 256, 160, 9,
     {{"grav", 0}, {"fireoffsetx", 16}, {"offsety", -48}, {"lightype", spr::spr_167}, {"roundPos", 0}, {"iamboss", 17}, {"ammoMirror", 1}, {"ignoredir", 1}}},
    {obj::objBossPurple, "BYRONAUT", 48, 478.8, spr::spr_1578, spr::spr_505, spr::spr_910, -4, 256, 90, 9,
     {{"heads", 1}, {"dropChance", 0}, {"grav", 0}, {"offsety", 0}, {"lightype", spr::spr_167}, {"roundPos", 0}, {"ignoredir", 1}, {"iamboss", 14}, {"pCatapult", 4}, {"sprite_fire_keep", 1}, {"slowdown", 0}, {"iSink", 1}}},
    {obj::objBossLarva, "L4RV4", 58, 987.6, spr::spr_1091, spr::spr_1091, spr::spr_910, obj::objAttackSpacid, 256, 169, 9,
     {{"heads", 1}, {"dropChance", 0}, {"grav", 0}, {"offsety", 0}, {"lightype", spr::spr_167}, {"roundPos", 0}, {"ignoredir", 1}, {"iamboss", 22}, {"outOfRoomActivity", 1}, {"sprite_fire_keep", 1}, {"slowdown", 0}, {"iSink", 1}}},
    {obj::objEnemySnake, "SN4K3", 99, 15.6, spr::spr_72, spr::spr_1505, spr::spr_72, obj::obj_494, 96, 160, 9,
     {{"heads", 1}, {"grav", 0}, {"offsety", 0}, {"lightype", spr::spr_167}, {"roundPos", 0}, {"ignoredir", 1}, {"aimAtPlayer", 1}, {"bosspart", 1}, {"sprite_fire_keep", 1}, {"slowdown", 0}, {"iamboss", 16}}},
    {obj::o_enemy_rotaboss, "S3NT1N3L II", 12, 612, spr::spr_764, spr::spr_764, spr::spr_764, obj::o_bosslaser, 128, 100, 30,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 2}, {"slowdown", 0}, {"myspot_size", 2}, {"collisionDmg", 1}, {"dropChance", 0}}},
    {obj::o_enemy_arkboss, "4RK4N0", 7, 1152, spr::spr_732, spr::spr_732, spr::spr_908, -4, 128, 120, 30,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 3}, {"slowdown", 0}, {"collisionDmg", 1}, {"iSink", 1}, {"roundPos", 0}}},
    {obj::o_enemy_mirror, "EMP3R0R", 10, 864, spr::spr_780, spr::spr_780, spr::spr_774, obj::o_grenade, 160, 50, 50,
     {{"grav", 0}, {"fireoffsety", -18}, {"fireoffsetx", 8}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 4}, {"slowdown", 0}}},
    {obj::o_enemy_mirror2, "EMP3R0R II", 30, 828, spr::spr_775, spr::spr_775, spr::spr_777, obj::o_bosslaser, 96, 120, 50,
     {{"grav", 0}, {"fireoffsety", -24}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 4}, {"slowdown", 0}, {"roundPos", 0}}},
    {obj::o_enemy_tboss, "L0G1TR0N", 22, 792, spr::spr_791, spr::spr_791, spr::spr_706, obj::o_chainbombs, 104, 180, 30,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"iamboss", 5}, {"gunrun", 1}, {"slowdown", 0}, {"collisionDmg", 1}}},
    {obj::o_enemy_boss2_finale, "C4RG0M4T", 24, 756, spr::spr_750, spr::spr_750, spr::spr_739, obj::o_bosslaser, 256, 120, 40,
     {{"grav", 0}, {"fireoffsety", -32}, {"fireoffsetx", -24}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 6}, {"slowdown", 0}, {"myspot_size", 2}}},
    {obj::o_enemy_boss2_fists, nullptr, 65, 120, -1, -1, -1, obj::o_bulletred, 16, 120, 0,
     {{"collisionDmg", 1}, {"grav", 0}}},
    {obj::o_enemy_boss2_head, nullptr, 64, 504, spr::spr_757, spr::spr_757, -1, obj::o_bulletred, 16, 120, 0,
     {{"grav", 0}}},
    {obj::o_enemy_techboss, "B0UNC3R", 7, 708, spr::spr_736, spr::spr_736, spr::spr_764, obj::o_arkball, 128, 80, 30,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 7}, {"slowdown", 0}, {"iSink", 1}}},
    {obj::o_enemy_boss4, "D33P TH0UGHT", 34, 984, spr::spr_799, spr::spr_799, spr::spr_800, -4, 128, 80, 40,
     {{"grav", 0}, {"lightype", spr::spr_1442}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"iamboss", 8}, {"slowdown", 0}}},
    {obj::objBossEnigma, "ENIGM4", 57, 2427.6, spr::spr_1383, spr::spr_1383, spr::spr_1368, -4, 128, 120, 30,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 19}, {"slowdown", 0}, {"roundPos", 0}, {"iSink", 1}}},
    {obj::objBossEnigmaBody, "PART", 59, 1198.8, spr::spr_928, spr::spr_928, spr::spr_928, -4, 16, 120, 4,
     {{"grav", 0}, {"lightype", -4}, {"slowdown", 0}, {"drawHp", 0}, {"ignoredir", 1}, {"collisions", 0}, {"downanimSkip", 1}, {"iSink", 1}}},
    {obj::objBossFish, "GOT3ND0", 60, 756, spr::spr_1554, spr::spr_1554, spr::spr_1554, obj::objAttackGotengo, 16, 60, 4,
     {{"grav", 0}, {"lightype", spr::spr_1442}, {"slowdown", 0}, {"ignoredir", 1}, {"collisions", 0}, {"roundPos", 0}, {"iamboss", 23}, {"outOfRoomActivity", 1}, {"gunrun", 1}, {"iSink", 1}}},
    {obj::objBossVisage, "G0BLAR", 61, 708, spr::spr_1071, spr::spr_1071, spr::spr_1071, obj::o_attack_swamp, 128, 120, 30,
     {{"grav", 0}, {"fireoffsety", 32}, {"lightype", spr::spr_167}, {"collisions", 0}, {"collisionDmg", 1}, {"ignoredir", 1}, {"gunrun", 1}, {"iamboss", 18}, {"slowdown", 0}, {"iSink", 1}}},
    {obj::objBossBigbot, "4S400", 54, 828, spr::spr_1047, spr::spr_1047, spr::spr_668, obj::o_bosslaser, 128, 120, 30,
     {{"grav", 0}, {"dropChance", 0}, {"fireoffsetx", 16}, {"fireoffsety", 2}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 20}, {"slowdown", 0}}},
    {obj::objBossIcebreaker, "ICEBR34KER", 56, 396, spr::spr_803, spr::spr_803, spr::spr_803, -4, 256, 120, 30,
     {{"grav", 0}, {"dropChance", 0}, {"fireoffsetx", 6}, {"fireoffsety", 27}, {"lightype", -4}, {"collisions", 0}, {"collisionDmg", 1}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 1}, {"slowdown", 0}, {"roundPos", 0}}},
    {obj::objBossIceTarget, nullptr, 99, 1, spr::spr_1401, spr::spr_1401, -1, -4, 16, 120, 0,
     {{"dropChance", 0}, {"isPart", 1}, {"grav", 0}, {"roundPos", 0}, {"lightype", -4}}},
    {obj::objBossShip, "AM4T0", 55, 1080, spr::spr_803, spr::spr_803, spr::spr_668, obj::o_bosslaser, 128, 120, 30,
     {{"grav", 0}, {"dropChance", 0}, {"fireoffsetx", 6}, {"fireoffsety", 27}, {"lightype", -4}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 21}, {"slowdown", 0}, {"roundPos", 0}}},
    {obj::objBossShipTank, "TANK", 99, 48, spr::spr_1092, spr::spr_1092, spr::spr_1092, -4, 16, 120, 4,
     {{"grav", 0}, {"lightype", -4}, {"ignoredir", 1}, {"collisions", 0}, {"downanimSkip", 1}, {"isPart", 1}}},
    {obj::o_enemy_swampboss, "SW4MP TH4NG", 29, 864, spr::spr_727, spr::spr_727, spr::spr_722, obj::o_fx_ping, 128, 120, 30,
     {{"grav", 0}, {"fireoffsety", -12}, {"fireoffsetx", 6}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 9}, {"slowdown", 0}}},
    {obj::o_enemy_rotaboss_shield, nullptr, 14, 156, spr::spr_767, spr::spr_767, spr::spr_767, obj::o_bulletred, 128, 80, 10,
     {{"grav", 0}, {"fireoffsety", 48}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"gunrun", 1}, {"impulse", 1}, {"bosspart", 1}, {"slowdown", 0}, {"dropChance", 0}, {"canShoot", 0}, {"isPart", 1}}},
    {obj::o_enemy_mirror_backup, nullptr, 99, 32, spr::spr_781, spr::spr_781, spr::spr_781, obj::o_bulletred, 16, 120, 0,
     {{"grav", 0}, {"dropChance", 0}, {"iamboss", 10}, {"canShoot", 0}}},
    {obj::o_enemy_tankboss, "T4NKB0T", 40, 756, spr::spr_747, spr::spr_747, spr::spr_747, obj::o_bulletred, 256, 80, 30,
     {{"grav", 0}, {"fireoffsety", 48}, {"lightype", spr::spr_167}, {"collisions", 0}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 11}, {"slowdown", 0}, {"canShoot", 0}}},
    {obj::o_enemy_eyeboss, "W1NT3RMUT3", 41, 756, spr::spr_813, spr::spr_813, spr::spr_814, obj::o_bulletred, 256, 80, 30,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"gunrun", 1}, {"impulse", 1}, {"iamboss", 12}, {"slowdown", 0}, {"canShoot", 0}, {"fireBurst", 3}}},
    {obj::o_boss_trigun, "TR4NKGUN", 26, 38.4, spr::spr_664, spr::spr_664, spr::spr_665, obj::o_bosslaser, 168, 180, 16,
     {{"grav", 0}, {"lightype", spr::spr_167}, {"collisions", 0}, {"ignoredir", 1}, {"takeDamage", 0}}},
    };
    return rows;
}

// Empty on purpose: it gives the set-up tests a suite name, and Fresh, Number, Kill and the other
// helpers are inherited.
class EnemySetupTest : public EnemyTest {};

// Every row is handled the same way: create the object so that its Create event runs the set-up,
// compare the resulting variables with the row, remove the instance and let one game step pass.
// The expected numbers hold for a normal game without power cores in the fixture's starting room;
// other difficulties and rooms have tests of their own below.
TEST_F(EnemySetupTest, EveryBlockGivesItsValues) {
    // The fixed count guards against a row lost by accident, which the loop alone would not
    // notice. It has to change together with the table whenever a block is added or removed.
    ASSERT_EQ(Rows().size(), 97u);
    for (const BlockRow& row : Rows()) {
        ZMObjectBase* e = Fresh(row.object);
        // An ASSERT, not an EXPECT, because the checks below go through this pointer and cannot
        // run without an instance.
        ASSERT_NE(e, nullptr) << row.object;
        // The rocket at index 511 runs no enemy set-up of its own (its Create
        // launches it); its row is read by calling the set-up, which keeps the
        // object's own sprite as the wreck.
        if (row.object == obj::o_bossrocket_v) Call(e, "scr_enemy_init");
        // The turret's and the glob's Create give their own values after the set-up.
        if (row.object == obj::o_enemy_turret || row.object == obj::o_enemy_glob) continue;
        // Every check sits in one loop, so each message carries the object index to show which row
        // failed. The rows for the turret and the glob count towards the 97, but their values are
        // not compared.
        const std::string what = std::to_string(row.object);
        // Wrapping the text in std::string makes this a comparison of characters and not of
        // pointers.
        EXPECT_EQ(std::string(InstanceValue(e, "enemyName").text()), row.name ? row.name : "Unknown Enemy") << what;
        EXPECT_EQ(Number(e, "kitype"), row.kitype) << what;
        // Health is compared with a small tolerance since products such as 12 * 0.6 have no exact
        // binary form. Kinds, sprites, ranges and cooldowns are whole numbers and are compared
        // exactly.
        EXPECT_NEAR(Number(e, "hpmax"), row.hpmax, 1e-9) << what;
        // The two falling kinds of ion start with 8 hit points of their own.
        const bool ion = row.object == obj::objEnemyIonFall || row.object == obj::objEnemyIonLift;
        // Current health normally starts at the maximum. The two exceptions get 8 whatever their
        // maximum is: objEnemyIonFall has a maximum of 14.4 and starts below it, objEnemyIonLift
        // has a maximum of 1 and starts above it. objEnemyIon shares the 14.4 but starts full, so
        // it is not part of the exception.
        EXPECT_NEAR(Number(e, "hp"), ion ? 8 : row.hpmax, 1e-9) << what;
        EXPECT_EQ(Number(e, "sprite"), row.sprite) << what;
        // Many rows repeat the normal sprite in the fire column: a block without a firing sprite
        // falls back to the normal one, as the test of the defaults also shows.
        EXPECT_EQ(Number(e, "sprite_fire"), row.fire) << what;
        EXPECT_EQ(Number(e, "downanim"), row.wreck) << what;
        // Off planet 1 (as here) the zombie's arms fire the turret shot every 80 steps.
        const bool arms = row.object == obj::objEnemyZombieArm;
        // The arms' row holds obj_491 and 60, but in the room of this test they end up with
        // obj_492 and 80. The exception is made here and two lines down, so the table keeps the
        // block's own values.
        EXPECT_EQ(Number(e, "ammotype"), arms ? obj::obj_492 : row.ammo) << what;
        EXPECT_EQ(Number(e, "attack_range"), row.range) << what;
        EXPECT_EQ(Number(e, "firecd_init"), arms ? 80 : row.cooldown) << what;
        // firecd is the running countdown, firecd_init the value it is refilled with. The walker
        // has a reach of 26 and a cooldown of 60, so it starts at 12; o_enemy_v2 has a reach of
        // 144 and starts at its full 30. The arms start at 60, although their refill value is 80,
        // so the later change does not reach the countdown.
        EXPECT_EQ(Number(e, "firecd"), row.range < 50 ? 12 : row.cooldown) << what;
        // A drawn amount is skipped here; its range is checked by the test of the chance draws
        // further down.
        if (row.coins >= 0) { EXPECT_EQ(Number(e, "dropcoin"), row.coins) << what; }
        // The variable's name is added to the message, because the object index alone would not
        // tell which of a row's further values is wrong.
        for (const Setting& s : row.further) EXPECT_EQ(Number(e, s.name), s.value) << what << " " << s.name;
        // Removing the instance and running a step keeps one row's enemy from taking part in the
        // next row's checks.
        Kill(row.object);
        Run(1);
    }
    EXPECT_EQ(Errors(), "");
}

// objEnemyDummy has no row in the table, so what it holds after the set-up are the starting values
// that every block builds on. A change to one of these defaults also changes the enemies whose
// block does not set that variable, even if their row does not list it.
TEST_F(EnemySetupTest, AnObjectNoBlockNamesKeepsTheDefaults) {
    ZMObjectBase* e = Fresh(obj::objEnemyDummy);
    EXPECT_STREQ(InstanceValue(e, "enemyName").text(), "Unknown Enemy");
    // Several values depend on each other. With a reach of 16, below 50, the first cooldown is 12
    // although firecd_init is 120. The health of 1 is kept whole: scaled like the walker's it
    // would have been 0.6. mySpawn starts at -2, the value the drill also returns to when its
    // released enemy is gone.
    const Setting defaults[] = {{"kitype", 0},         {"hpmax", 1},        {"hp", 1},          {"ammotype", obj::o_bulletred},
                                {"attack_range", 16},  {"firecd_init", 120}, {"firecd", 12},     {"dropChance", 12},
                                {"dropQuality", 20},   {"aggro_range", 96}, {"offsety", -12},   {"myspot", -1},
                                {"lightype", spr::spr_1431}, {"spriteTurnAnim", spr::spr_622}, {"myplatform", -1},
                                {"danumObject", -4},   {"showAggro", 60},   {"teleport_cd", 120}, {"hpCatchBase", 0.8},
                                {"mySpawn", -2},       {"laserCont", 3},    {"mylaser", -4},    {"bulletDepth", 10},
                                {"setAccuracy", 2},    {"canShoot", 1},     {"takeDamage", 1},  {"drawHp", 1},
                                {"phasecd", 200},      {"pathspeed", 1},    {"phase_timer", 480}, {"critBuff", 0},
                                {"canScanThis", -1},   {"iDestroy", 0},     {"mylight", 0},     {"sentHp", 1}};
    for (const Setting& s : defaults) EXPECT_EQ(Number(e, s.name), s.value) << s.name;
    // These are relations, not fixed numbers: the normal sprite comes from whatever the object
    // itself shows, and the firing sprite copies the normal one. They go on holding if the dummy
    // object is given another picture.
    EXPECT_EQ(Number(e, "sprite"), Get(e, "sprite_index"));
    EXPECT_EQ(Number(e, "sprite_fire"), Number(e, "sprite"));
    // The hold time is two seconds counted in steps, so it follows the room speed; at 60 steps a
    // second it would be 120.
    EXPECT_EQ(Number(e, "laserHold"), 2 * Get(e, "room_speed"));
    // The facing is drawn by chance, so either side is accepted but never 0. The offsets rax and
    // ray are random as well, and the check is limited to their range of -8 to 8, both ends
    // included.
    EXPECT_TRUE(Number(e, "dir") == -1 || Number(e, "dir") == 1);
    for (const char* r : {"rax", "ray"}) EXPECT_TRUE(Number(e, r) >= -8 && Number(e, r) <= 8) << r;
}

// The critical-hit bonus follows the scan of the enemy's own kind: its scan
// progress, asked for by its object, once that kind has been scanned.
TEST_F(EnemySetupTest, AScannedKindSetsItsCriticalBonus) {
    // The first walker serves to find out its scan id and to show that the bonus is 0 before any
    // scan. The bonus itself has to be read from a second walker, because it is worked out during
    // the set-up and not updated in those already standing.
    ZMObjectBase* first = Fresh(obj::o_enemy_v1);
    const double id = Number(first, "canScanThis");
    // This must stop the test on failure: the id is used as an array index below, and the default
    // of -1, meaning no scan id, would point outside the array.
    ASSERT_GE(id, 0) << "the walker has a scan id";
    EXPECT_EQ(Number(first, "critBuff"), 0) << "not scanned yet";
    Kill(obj::o_enemy_v1);
    Run(1);
    CValue done;
    // Filling from index 220 down to 0 brings the array to its full 221 entries with the first
    // write, so it does not have to grow step by step.
    for (int32_t i = 220; i >= 0; --i) done[i] = 0;
    // One entry differs from 0, so a bonus of 5 can come from nowhere but the walker's own slot. A
    // set-up that looked at another kind's entry would read 0 and fail.
    done[int32_t(id)] = 5;
    // The list has to be in the global before the next walker is created, since the set-up reads
    // it at that moment.
    SetGlobal("iScanDone", done);
    EXPECT_EQ(Number(Fresh(obj::o_enemy_v1), "critBuff"), 5) << "scanned in the stage with id 5";
}

TEST_F(EnemySetupTest, HealthScalesWithDifficulty) {
    struct Case {
        double hardmode, hardcore, walker, mine;
    };
    // The walker's base health is 12. Normal multiplies it by 0.6 (7.2), hardmode 1 leaves it at
    // 12, hardcore on top of that gives 1.1 times (13.2), and hardmode 2 gives 1.4 times (16.8).
    // The mine stands beside it as the kind with fixed health: it must stay at 5 in all four rows.
    const Case cases[] = {{0, 0, 7.2, 5}, {1, 0, 12, 5}, {1, 1, 13.2, 5}, {2, 0, 16.8, 5}};
    for (const Case& c : cases) {
        // Both globals are set before the enemies are created, because health is worked out once
        // in the set-up and a later change would not reach them.
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        ZMObjectBase* walker = Fresh(obj::o_enemy_v1);
        ZMObjectBase* mine = Fresh(obj::o_enemy_mine);
        EXPECT_NEAR(Number(walker, "hpmax"), c.walker, 1e-9) << c.hardmode << " " << c.hardcore;
        EXPECT_EQ(Number(mine, "hpmax"), c.mine);
        // The walker's block does not set slowdown, so this is the general rule: 1 in a normal
        // game, 0 on any higher difficulty tested here.
        EXPECT_EQ(Number(walker, "slowdown"), c.hardmode > 0 ? 0 : 1);
        // phasecd is watched as a value that difficulty must leave alone; it stays at its default
        // of 200 in every row.
        EXPECT_EQ(Number(walker, "phasecd"), 200);
        // Both kinds are removed before the next difficulty, so Fresh starts each round without
        // the enemies of the round before.
        Kill(obj::o_enemy_v1);
        Kill(obj::o_enemy_mine);
        Run(1);
    }
}

TEST_F(EnemySetupTest, DifficultyMovesReachAndCooldown) {
    // Both settings are raised together for the whole test, so it proves the combined result and
    // does not tell which of the two moves a given value.
    SetGlobal("hardmode", 2);
    SetGlobal("hardcore", 1);
    // Compared with the normal table, o_enemy_spimax refills in 22 steps instead of 30 and reaches
    // 228 instead of 196. o_enemy_spimin, objEnemyDiagon and objEnemyTorpedo also gain 32 px of
    // reach, objEnemySnake gains 24 (96 to 120). The other rows show changes of behaviour,
    // ammunition and loot: o_enemy_tboss swaps o_chainbombs for o_chainbombm, and the loot chance
    // of objEnemyFlee rises from 80 to 100.
    const struct {
        int32_t object;
        const char* name;
        double value;
    } cases[] = {{obj::o_enemy_spimax, "firecd_init", 22}, {obj::o_enemy_spimax, "attack_range", 228},
                 {obj::o_enemy_spimin, "attack_range", 176}, {obj::objEnemyDiagon, "attack_range", 176},
                 {obj::objEnemyTorpedo, "attack_range", 204}, {obj::objEnemySnake, "attack_range", 120},
                 {obj::objEnemyZombie, "gunrun", 1},         {obj::objEnemyZombie2, "gunrun", 1},
                 {obj::o_enemy_tboss, "ammotype", obj::o_chainbombm}, {obj::objEnemyFlee, "lootChance", 100}};
    // The row type has no name, so the loop variable has to be declared with auto. An object may
    // appear twice, once for each variable checked, and is created anew each time.
    for (const auto& c : cases) {
        ZMObjectBase* e = Fresh(c.object);
        EXPECT_EQ(Number(e, c.name), c.value) << c.object << " " << c.name;
        Kill(c.object);
        Run(1);
    }
}

TEST_F(EnemySetupTest, PowerCoresRaiseBossHealth) {
    // The four power-core flags.
    SetCell("stage_unlock", 71, 4, 1);
    // Each core is one cell of the stage_unlock grid, addressed by two indices. The cells must be
    // set before the boss is created, as the bonus is part of its set-up.
    SetCell("stage_unlock", 114, 3, 1);
    SetCell("stage_unlock", 40, 12, 1);
    SetCell("stage_unlock", 112, 8, 1);
    ZMObjectBase* rotaboss = Fresh(obj::o_enemy_rotaboss);
    // All four cells are counted into bossCore, and bossUp becomes 150. Health then rises from the
    // table's 612 to 792, which is 180 and not 150, so the bonus is not simply added to the
    // finished number.
    EXPECT_EQ(Number(rotaboss, "bossCore"), 4);
    EXPECT_EQ(Number(rotaboss, "bossUp"), 150);
    EXPECT_NEAR(Number(rotaboss, "hpmax"), 792, 1e-9);
    // This boss is created while all four cores are still set, so its unchanged 1152, the same as
    // in the table, shows that the bonus is given by kind and not to every boss.
    ZMObjectBase* ark = Fresh(obj::o_enemy_arkboss);  // no power-core bonus
    EXPECT_NEAR(Number(ark, "hpmax"), 1152, 1e-9);
    // The strengthened boss is removed first. Its health was fixed at creation, so clearing the
    // flags can be seen only on a new one.
    Kill(obj::o_enemy_rotaboss);
    SetCell("stage_unlock", 71, 4, 0);
    SetCell("stage_unlock", 114, 3, 0);
    SetCell("stage_unlock", 40, 12, 0);  // one core left: no bonus
    // The pointer is reused for the second boss; the first one is gone by now. With the cell at
    // 112, 8 still set, the bonus is 0 and not a quarter of the full one, and health is back at
    // 612.
    rotaboss = Fresh(obj::o_enemy_rotaboss);
    EXPECT_EQ(Number(rotaboss, "bossUp"), 0);
    EXPECT_NEAR(Number(rotaboss, "hpmax"), 612, 1e-9);
}

TEST_F(EnemySetupTest, ByronautIsWeakerForPlayersWhoDiedOften) {
    struct Case {
        double died, visited73, hardmode;
        // The expected health after scaling: 288 and 252 are 0.6 of 480 and 420, in the same way
        // as the usual 478.8 is 0.6 of 798.
        double hpmax;
    };
    // 9 deaths leave the boss at full strength, 15 bring it down to 288 and 25 to 252, so there
    // are two steps of relief. The last two rows keep the 25 deaths and show what cancels it:
    // having visited stage 73, which gives the full 478.8, or hardmode 1, which gives 798.
    const Case cases[] = {{15, 0, 0, 288}, {25, 0, 0, 252}, {9, 0, 0, 478.8}, {25, 1, 0, 478.8}, {25, 0, 1, 798}};
    for (const Case& c : cases) {
        // All three conditions are written in every round, including the zeros, so that nothing is
        // left over from the row before.
        SetGlobal("stats_died", c.died);
        SetItem("stage_visited", 73, c.visited73);
        SetGlobal("hardmode", c.hardmode);
        // The boss is created after the player's record has been set, because the relief is
        // decided in the set-up.
        ZMObjectBase* boss = Fresh(obj::objBossPurple);
        EXPECT_NEAR(Number(boss, "hpmax"), c.hpmax, 1e-9) << c.died << " " << c.visited73 << " " << c.hardmode;
        Kill(obj::objBossPurple);
        Run(1);
    }
}

TEST_F(EnemySetupTest, ChanceDrawsStayInTheirRanges) {
    // One draw could fall inside the range by luck, so forty enemies are created to give a wrong
    // limit a good chance to show. The test depends on no particular random sequence: any draw
    // within the limits passes.
    for (int i = 0; i < 40; ++i) {
        ZMObjectBase* flee = Fresh(obj::objEnemyFlee);
        const double coins = Number(flee, "dropcoin");
        const double loot = Number(flee, "lootSpecial");
        // Here the coin amount that the table marks with -1 is checked, with both ends, 32 and 36,
        // allowed.
        EXPECT_TRUE(coins >= 32 && coins <= 36) << coins;
        // The loot number comes from two separate groups, 20 to 47 and 60 to 64. A number between
        // them, such as 50, is an error even though it lies between the lowest and the highest.
        EXPECT_TRUE((loot >= 20 && loot <= 47) || (loot >= 60 && loot <= 64)) << loot;
        // The quality has three grades, 1 to 3, and 0 is not among them.
        EXPECT_TRUE(Number(flee, "lootQuality") >= 1 && Number(flee, "lootQuality") <= 3);
        Kill(obj::objEnemyFlee);
    }
}

TEST_F(EnemySetupTest, TheExtraHeadComesWithLateStagesAndTheTimedMode) {
    struct Case {
        double stage, homerun, extra;
    };
    // Stage 24 without the timed mode gives no extra head and stage 25 does, so 25 is the first
    // late stage. The third row takes the early stage 3 with homerun on, which proves that the
    // mode is enough by itself.
    const Case cases[] = {{24, 0, 0}, {25, 0, 1}, {3, 1, 1}};
    for (const Case& c : cases) {
        SetGlobal("stage_id", c.stage);
        SetGlobal("homerun", c.homerun);
        // Both kinds are created under the same conditions. o_enemy_v2 follows the expected
        // column, while the walker must stay at 0 in all three rounds, so the extra head depends
        // on the kind as well as on the stage or mode.
        EXPECT_EQ(Number(Fresh(obj::o_enemy_v2), "headExtra"), c.extra) << c.stage << " " << c.homerun;
        EXPECT_EQ(Number(Fresh(obj::o_enemy_v1), "headExtra"), 0);
        Kill(obj::o_enemy_v2);
        Kill(obj::o_enemy_v1);
    }
}

TEST_F(EnemySetupTest, ABeatenBossIsRemovedAfterItsUnlocks) {
    // The spies have to be in place before the bosses are created, since the scripts run during
    // creation. They count the calls and still let the scripts work: the second run of the unlocks
    // comes from inside scr_boss_init.
    Spy({"scr_enemy_bossunlocks", "scr_boss_init"});
    // The index is the boss number from the table: o_enemy_rotaboss has iamboss 2, so entry 2
    // marks it as beaten. objBossFish has number 23 and is not affected, which makes it the
    // control.
    SetItem("stage_boss", 2, 1);
    // The boss is already removed when its creation ends, so its id is taken from the returned
    // object at once and its existence is asked for afterwards.
    const double beaten = Id(Fresh(obj::o_enemy_rotaboss));
    const double other = Id(Fresh(obj::objBossFish));
    EXPECT_FALSE(Exists(beaten));
    EXPECT_TRUE(Exists(other));
    // The set-up's own check and then scr_boss_init each run the unlocks.
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 2u);
    // scr_boss_init runs once for each of the two bosses, beaten or not. Both runs of the unlocks
    // counted above therefore belong to the beaten one.
    EXPECT_EQ(m_spy->Count("scr_boss_init"), 2u);
}

// Rooms that change the set-up.
class EnemySetupRoomTest : public EnemyTest {};

// Every case enters its room first and creates the enemy there, because the set-up looks at the
// current room. One variable is compared for each case, and the other values of the enemy are not
// checked here.
TEST_F(EnemySetupRoomTest, RoomsChangeDropsReachHealthAndBossNumbers) {
    struct Case {
        int32_t room, object;
        const char* name;
        double value;
    };
    // Against the normal table, the transfer room takes the walker's drop chance from 12 to 0 and
    // its coins from 9 to 0, and the snow room cuts the reach of o_enemy_kamika from 176 to 128.
    // Health goes from 60 to 28.8 for objEnemySplit, from 15.6 up to 24 for objEnemySnake and from
    // 756 to 288 for o_enemy_eyeboss. objBossVisage loses its boss number 18, and the loot chance
    // of objEnemyZombieHead goes from 20 to 100.
    const Case cases[] = {{rm::rm_stage_transfer, obj::o_enemy_v1, "dropChance", 0},
                          {rm::rm_stage_transfer, obj::o_enemy_v1, "dropcoin", 0},
                          {rm::rm_stage_snow, obj::o_enemy_kamika, "attack_range", 128},
                          {rm::rm_stage_ionRuins, obj::objEnemySplit, "hpmax", 28.8},
                          {rm::rm_stage_ionByup, obj::objEnemySnake, "hpmax", 24},
                          {rm::rm_stage_ionBoss, obj::o_enemy_eyeboss, "hpmax", 288},
                          {rm::rm_stage_ionLaser, obj::objBossVisage, "iamboss", 0},
                          {rm::rm_stage_ionLab, obj::objEnemyZombieHead, "lootChance", 100}};
    for (const Case& c : cases) {
        Enter(c.room);
        SetGlobal("mouselock", 0);
        // These rooms bring their own contents, so the enemy is created 300 px outside the top
        // left corner, away from them.
        ZMObjectBase* e = Fresh(c.object, -300, -300);
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(Number(e, c.name), c.value, 1e-9) << c.room << " " << c.object << " " << c.name;
        // The enemy is removed before the next room is entered, so each case looks at an instance
        // created in its own room.
        Kill(c.object);
    }
}

// The counterpart of the test of the beaten boss above: the record says beaten in both, but here
// the room makes the exception and the boss stays.
TEST_F(EnemySetupRoomTest, ABeatenBossStaysInItsRematchRoom) {
    Enter(rm::rm_stage_ionByup);
    // 16 is the boss number the table gives objEnemySnake. With another index the snake would not
    // count as beaten and would survive for the wrong reason. The entry is set after entering the
    // room and before the snake is created.
    SetItem("stage_boss", 16, 1);
    const double snake = Id(Fresh(obj::objEnemySnake, -300, -300));
    EXPECT_TRUE(Exists(snake));
}

}  // namespace
