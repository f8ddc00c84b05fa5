// The attack objects bosses and table enemies make by index: standing or
// flying, each hurts the player by the shot damage and ends there; a standing
// one ends after its time, a flying one at solid ground, a lob falls back.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Runs the attack objects through their possible ends: on the player, after their time, at a wall
// and on the floor. Each test loops over objects or launches one, lets frames pass and then asks
// whether the instance still exists and which hits and impacts the spy recorded. SpyAttacks starts
// a new record for every object, and solid ground is removed at the end of a round so it cannot
// stop the next attack.
constexpr int32_t kAttackObjects[] = {obj::side_attack, obj::heavy_attack, obj::larva_spit, obj::bigbot_close_attack,
                                      obj::twin_laser,  obj::second_shot,  obj::lob_rocket, obj::lob_shot};

class AttackObjectsTest : public AttackTest {};

TEST_F(AttackObjectsTest, OnThePlayerAnAttackHurtsByTheShotDamageAndEnds) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    for (int32_t object : kAttackObjects) {
        SpyAttacks();
        Launch(object, Get(player, "x") - 8, Get(player, "y") - 20);
        Run(1);
        EXPECT_EQ(Live(object), 0) << object;
        // The fixture sets dmg_bullet to 2, and a hit arrives at scr_hpup as a negative amount.
        EXPECT_EQ(Hits(), std::vector<double>{-2}) << object;
        EXPECT_EQ(Created(obj::shot_impact), 1) << object;
    }
}

TEST_F(AttackObjectsTest, AStandingAttackEndsAfterItsTimeAndAFlyingOneAtSolidGround) {
    for (int32_t object : {obj::heavy_attack, obj::larva_spit, obj::bigbot_close_attack, obj::twin_laser,
                           obj::second_shot}) {
        SpyAttacks();
        // Ids are kept instead of pointers, since the instances are expected to be gone when they
        // are looked up.
        const double standing = Id(Launch(object, 200, 40));
        Make(obj::solid_ground, 240, 120);
        // At 4 px a frame the 40 px to the block take 10 frames, so 12 are enough, while the
        // standing one at y 40 is well clear of it.
        const double walled = Id(Launch(object, 200, 128, 4, 0));
        Run(12);
        EXPECT_TRUE(Exists(standing)) << object << " stands a while";
        EXPECT_FALSE(Exists(walled)) << object << " ends at the wall";
        Run(50);
        EXPECT_FALSE(Exists(standing)) << object << " is gone after its time";
        EXPECT_TRUE(Hits().empty());
        Kill(obj::solid_ground);
        Run(1);
    }
}

TEST_F(AttackObjectsTest, TheSideAttackDropsToTheGroundRunsTowardThePlayerAndEndsAtAWall) {
    SpyAttacks();
    // Puts the player's position to the right of the attack at 200, which is why hspeed must come
    // out as plus 2.
    SetGlobal("playerx", 320);
    Set(Make(obj::solid_ground, 160, 160), "image_xscale", 16);  // the floor, 160 to 416
    Make(obj::solid_ground, 272, 144);                            // a wall standing on it
    ZMObjectBase* attack = Make(obj::side_attack, 200, 100);
    const double id = Id(attack);
    Run(30);
    ASSERT_TRUE(Exists(id)) << "it stands a while";
    EXPECT_GT(Get(attack, "x"), 200) << "it runs toward the player";
    EXPECT_LT(Get(attack, "y"), 160) << "on the floor";
    EXPECT_GT(Get(attack, "y"), 130) << "down on the floor";
    EXPECT_EQ(Get(attack, "hspeed"), 2);
    // The wall is 72 px from the start, at most 36 frames of running at 2 px a frame.
    Run(40);
    EXPECT_FALSE(Exists(id)) << "it ends at the wall";
    EXPECT_TRUE(Hits().empty());
    Kill(obj::solid_ground);
    Run(1);
}

TEST_F(AttackObjectsTest, ALobRisesFallsBackAndEndsOnTheGround) {
    for (int32_t object : {obj::lob_rocket, obj::lob_shot}) {
        SpyAttacks();
        // Ten blocks of 16 px reach from 130 to 290. In 50 frames at 3 px a frame the lob gets to
        // 250 at most, so it comes down on this floor.
        Set(Make(obj::solid_ground, 130, 170), "image_xscale", 10);
        ZMObjectBase* lob = Make(object, 100, 140);
        Set(lob, "hspeed", 3);
        // y grows downward, so a negative vspeed throws the lob up.
        Set(lob, "vspeed", -5);
        const double id = Id(lob);
        Run(10);
        ASSERT_TRUE(Exists(id)) << object;
        EXPECT_LT(Get(lob, "y"), 140) << object << " rises first";
        Run(40);
        EXPECT_FALSE(Exists(id)) << object << " came down on the ground";
        EXPECT_EQ(Created(obj::shot_impact), 1) << object;
        Kill(obj::solid_ground);
        Run(1);
    }
}

}  // namespace
