// The generated game as the engine loads it: assets that the game's code
// names by number sit at those numbers, the parents that collision, `with`
// and instance counts go through are in place, and the rooms run in index
// order with no gap.
#include <gtest/gtest.h>

#include <string>

#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class ContentIndicesTest : public RunningGameTest {};

TEST_F(ContentIndicesTest, NamedAssetsSitAtTheIndicesTheGameUses) {
    struct Case {
        const char* getter;
        int32_t index;
        const char* name;
    };
    const Case cases[] = {
        {"object_get_name", 759, "o_fx_staub"},
        {"object_get_name", 786, "o_fx_blitz"},
        {"object_get_name", 140, "objBossBigbot"},
        {"object_get_name", 167, "o_fx_explosion_micro"},
        {"object_get_name", 780, "o_fx_error"},
        {"object_get_name", 726, "objFxExplosion"},
        {"object_get_name", 134, "objBossEnigmaShield"},
        {"object_get_name", 457, "o_enemy_tboss"},
        {"object_get_name", 470, "o_enemy_boss4"},
        {"object_get_name", 471, "o_enemy_boss4_laser"},
        {"object_get_name", 241, "objNpcWicca"},
        {"object_get_name", 825, "objNpcCrafter"},
        {"object_get_name", 256, "o_fx_light"},
        {"object_get_name", 206, "o_anker_parent"},
        {"object_get_name", 746, "o_fx_explosion_dmg"},
        {"object_get_name", 747, "o_fx_explosion_dmg_quiet"},
        {"object_get_name", 748, "o_fx_explosion_dmgblu"},
        {"object_get_name", 264, "o_stage_exit"},
        {"object_get_name", 586, "objStageSpikes"},
        {"object_get_name", 592, "o_stage_spikes"},
        {"object_get_name", 595, "o_stage_axe"},
        {"object_get_name", 599, "o_stage_stone"},
        {"object_get_name", 602, "o_stage_lavabolt"},
        {"object_get_name", 277, "o_stage_switch"},
        {"object_get_name", 295, "o_stage_teleporter"},
        {"object_get_name", 735, "o_text_popup"},
        {"object_get_name", 504, "o_bosslaser"},
        {"object_get_name", 711, "o_player"},
        {"object_get_name", 176, "o_control"},
        {"room_get_name", 124, "rm_stage_ionOutrap"},
        {"room_get_name", 28, "rm_stage_forest"},
        {"room_get_name", 49, "rm_stage_gateway"},
        {"room_get_name", 67, "rm_stage_jump"},
        {"room_get_name", 43, "rm_stage_wildlands"},
        {"room_get_name", 60, "rm_stage_vr"},
        {"room_get_name", 66, "rm_audiotest"},
        {"room_get_name", 129, "rm_stage_ionGaeaTrap"},
        {"room_get_name", 13, "rm_stage_roboss"},
        {"room_get_name", 32, "rm_stage_runaway"},
        {"sprite_get_name", 1538, "spr_1538"},
        {"sprite_get_name", 70, "spr_70"},
        {"audio_get_name", 229, "snd_229"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallBuiltin(c.getter, {c.index}).text(), std::string(c.name)) << c.getter << " " << c.index;
}

TEST_F(ContentIndicesTest, ObjectsHaveTheParentsTheGameFindsThemThrough) {
    struct Case {
        int32_t child;
        int32_t parent;
    };
    const Case cases[] = {
        // Terrain blocks under the solid parent.
        {617, 184}, {627, 184}, {641, 184}, {678, 184}, {680, 184}, {687, 184}, {691, 184}, {696, 184},
        {obj::o_block_fall, 184}, {obj::o_blockvred_damage, 184},
        // Enemies under the enemy parent; bosses under the boss parent, which is an enemy.
        {obj::objEnemyZombieLegs, 192}, {193, 192},
        {457, 193}, {470, 193}, {140, 193}, {obj::o_enemy_rotaboss, 193},
        // Player shots under the shot parent.
        {721, 183}, {725, 183}, {14, 183}, {720, 183},
        // The player under its parent, the anchors under theirs, the sprite lights under theirs.
        {711, 710}, {obj::o_anker_dirleft, 206}, {256, obj::o_light_parent},
        // The shot parent comes under the attacks that break destroyable blocks.
        {183, 182},
        // The front layer and the bubble carry the player's shield.
        {obj::o_player_front, 186}, {obj::o_player_bubble, 186},
        // Parents themselves have none.
        {184, -1}, {192, -1}, {182, -1}, {186, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallBuiltin("object_get_parent", {c.child}).toInt(), c.parent) << "object " << c.child;
}

TEST_F(ContentIndicesTest, InstancesOfAChildCountAsInstancesOfTheParent) {
    Enter(rm::rm_stage_start);
    const int32_t solids = CallBuiltin("instance_number", {184}).toInt();
    const int32_t enemies = CallBuiltin("instance_number", {192}).toInt();
    EXPECT_GT(solids, 0) << "the room's floor is made of terrain blocks";
    CallBuiltin("instance_create_depth", {-500, -500, 0, 617});
    CallBuiltin("instance_create_depth", {-900, -500, 0, 457});
    EXPECT_EQ(CallBuiltin("instance_number", {184}).toInt(), solids + 1);
    EXPECT_EQ(CallBuiltin("instance_number", {192}).toInt(), enemies + 1);
}

TEST_F(ContentIndicesTest, RoomsRunInIndexOrderWithoutGaps) {
    int32_t expected = 0;
    for (CValue r = CValue(0); CallBuiltin("room_exists", {r}).truth(); r = CallBuiltin("room_next", {r}))
        EXPECT_EQ(r.toInt(), expected++);
    EXPECT_EQ(expected, rm::rm_online + 1) << "the last room is the online lobby";
}

}  // namespace
