// The big red shot and its end burst.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

class BigRedShotTest : public AttackTest {};

// Each target gets a fresh shot, and only the player may be hurt. The impact and the burst are
// expected from all four.
TEST_F(BigRedShotTest, ItEndsAtItsFirstTouchLeavingTheBurstTurnedAndScaledLikeIt) {
    struct Case {
        int32_t target;
        bool hurts;
    };
    for (const Case& c : {Case{obj::o_player, true}, Case{obj::obj_184, false}, Case{obj::obj_186, false},
                          Case{obj::o_stage_door_open, false}}) {
        // The default spot is in open air, with the target 2 px ahead. For the player the shot
        // starts 40 px to the left instead and flies in at 2 px a step, arriving within the 20
        // frames allowed.
        double x = 200, y = 60;
        if (c.target == obj::o_player) {
            ZMObjectBase* player = PlayerAt(200);
            x = Get(player, "x") - 40;
            y = Get(player, "y") - 35;  // its doubled height stays off the floor
        } else {
            Make(c.target, x + 2, y);
        }
        ZMObjectBase* shot = Launch(obj::o_bulletredbig, x, y, 2, 0);
        // A mirrored, uneven scale, so that a burst left at its default size or scaled alike on
        // both axes would fail.
        Set(shot, "image_xscale", -1.5);
        Set(shot, "image_yscale", 2);
        SpyAttacks();
        for (int i = 0; i < 20 && Live(obj::o_bulletredbig) > 0; ++i) Run(1);
        EXPECT_EQ(Live(obj::o_bulletredbig), 0) << c.target;
        EXPECT_EQ(Hits(), c.hurts ? std::vector<double>{-2} : std::vector<double>{}) << c.target;
        EXPECT_EQ(Created(obj::obj_762), 1);
        ASSERT_EQ(Live(obj::o_bulletredbigEnd), 1);
        ZMObjectBase* burst = LiveOne(obj::o_bulletredbigEnd);
        EXPECT_EQ(Get(burst, "depth"), 20);
        EXPECT_EQ(Get(burst, "image_xscale"), -1.5);
        EXPECT_EQ(Get(burst, "image_yscale"), 2);
        // All that the round made is removed and a frame is run, because the next round expects
        // exactly one live burst and must not meet the old target.
        Kill(obj::o_bulletredbigEnd);
        if (c.target != obj::o_player) Kill(c.target);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(BigRedShotTest, LeavingTheViewLeavesTheBurstButNoImpact) {
    // Direction 90 is up, so the shot leaves past the top, and the burst must carry the same
    // angle.
    ZMObjectBase* shot = Launch(obj::o_bulletredbig, 300, 60, 6, 90);
    SpyAttacks();
    int frames = 0;
    while (Live(obj::o_bulletredbig) > 0 && frames < 100) {
        Run(1);
        ++frames;
    }
    (void)shot;
    EXPECT_EQ(Created(obj::obj_762), 0);
    EXPECT_EQ(Created(obj::o_bulletredbigEnd), 1);
    ZMObjectBase* burst = LiveOne(obj::o_bulletredbigEnd);
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(Get(burst, "image_angle"), 90, 1e-6);
}

TEST_F(BigRedShotTest, TheBurstPlaysOnceAndHoldsWhileFrozen) {
    Make(obj::o_bulletredbigEnd, 100, 60, spr::spr_attack_emitter);
    Run(4);
    Frozen(true);
    // Far more frozen frames than the four already played, so an animation that went on would
    // show.
    Run(30);
    EXPECT_EQ(Live(obj::o_bulletredbigEnd), 1);
    Frozen(false);
    Run(PassFrames(spr::spr_attack_emitter, 1));
    EXPECT_EQ(Live(obj::o_bulletredbigEnd), 0);
}

TEST_F(BigRedShotTest, TheDamageIsReadAtTheHit) {
    ZMObjectBase* player = PlayerAt(200);
    ZMObjectBase* shot = Launch(obj::o_bulletredbig, Get(player, "x") - 40, Get(player, "y") - 20, 4, 0);
    (void)shot;
    // Changed after the launch but before the shot has crossed the 40 px to the player. A value
    // copied at creation would still give -2.
    SetGlobal("dmg_bullet", 5);
    SpyAttacks();
    int frames = 0;
    while (Live(obj::o_bulletredbig) > 0 && frames < 40) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Hits(), std::vector<double>{-5});
}

}  // namespace
