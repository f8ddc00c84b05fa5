// Falling spikes: the widening trigger zone, the strike, the fall onto the
// ground that leaves a spike block, and the enemies it kills on the way.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Places one hanging spike per test and runs the game frame by frame, reading the spike's own
// variables to see when it starts to fall and what it leaves. The player is a pair of globals
// parked far off at (-1000, -1000), so a spike drops only when a test moves those globals, strikes
// it or sets its falling variable by hand.
class FallingSpikeTest : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerAt(-1000, -1000);
    }
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    // A hanging spike whose box spans x - 8 .. x + 8 and y .. y + 16.
    static ZMObjectBase* Spike(double x, double y) {
        ZMObjectBase* s = Make(obj::o_stage_spike_fall, x, y, spr::spr_stage_spike_fall);
        SetInstanceValue(s, "ymindis", 80);
        return s;
    }
};

TEST_F(FallingSpikeTest, TheTriggerZoneWidensWithDepthAndWorksAboveToo) {
    struct Case {
        double px, py;
        bool drops;
    };
    // Box bottom at 56: dv 44 gives a reach of 32 + 22 = 54 beyond the box's side, strictly.
    const Case cases[] = {
        {200, 100, true},  {200, 150, false}, {261, 100, true},
        {262, 100, false}, {200, 0, true},    {200, 40 - 81, false},
    };
    // Worked limits: the box's right side is at 208, so the reach of 54 ends at 262, which fails
    // while 261 drops. Vertically ymindis is 80: y 150 lies 94 below the bottom at 56, and y -41
    // lies 81 above the top at 40.
    for (const Case& c : cases) {
        ZMObjectBase* spike = Spike(200, 40);
        PlayerAt(c.px, c.py);
        Run(1);
        EXPECT_EQ(Number(spike, "falling"), c.drops ? 1 : 0) << c.px << " " << c.py;
        CallBuiltin("instance_destroy", {Get(spike, "id")});
        PlayerAt(-1000, -1000);
        Run(1);
    }
}

TEST_F(FallingSpikeTest, AStrikeFlashesFirstAndDropsOnTheSecondFrame) {
    ZMObjectBase* spike = Spike(200, 40);
    ZMObjectBase* strike = Make(obj::obj_182, 200, 44);
    Run(1);
    EXPECT_EQ(Number(spike, "hit") > 0, true);
    EXPECT_EQ(Number(spike, "falling"), 0);
    Run(1);
    EXPECT_EQ(Number(spike, "falling"), 1);
    CallBuiltin("instance_destroy", {Get(strike, "id")});
}

TEST_F(FallingSpikeTest, ItFallsFasterKillsEnemiesAndLandsAsASpikeBlock) {
    ZMObjectBase* spike = Make(obj::o_stage_spike_fall, 64, 20);
    // Starts the fall directly, without a trigger or a strike.
    SetInstanceValue(spike, "falling", 1);
    Set(spike, "depth", 33);
    ZMObjectBase* enemy = Make(obj::obj_192, 64, 120);
    SetInstanceValue(enemy, "hp", 5);
    std::vector<double> ys;
    // The spike is gone once it lands, so its y is read only while one is live; 200 frames bound
    // the wait.
    for (int i = 0; i < 200 && Live(obj::o_stage_spike_fall) > 0; ++i) {
        Run(1);
        if (Live(obj::o_stage_spike_fall) > 0) ys.push_back(Get(spike, "y"));
    }
    ASSERT_GT(ys.size(), 20u);
    // From y 20 the first nine readings are 21 to 29.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ys[i], 21 + i) << "one pixel a frame at first";
    EXPECT_EQ(Number(enemy, "hp"), 0);
    ASSERT_EQ(Live(obj::o_block_spike), 1);
    ZMObjectBase* block = FirstInstance(obj::o_block_spike);
    EXPECT_EQ(Get(block, "depth"), 33);
    EXPECT_EQ(Get(block, "y") + 16, kFloor) << "rests on the floor";
}

TEST_F(FallingSpikeTest, WithoutGroundItFallsForEverAndMakesNothing) {
    ZMObjectBase* spike = Make(obj::o_stage_spike_fall, 600, 20);
    SetInstanceValue(spike, "falling", 1);
    // Passing 5000 from 20 within 1500 frames takes more than 3 pixels a frame on average, so the
    // fall must have sped up.
    Run(1500);
    EXPECT_EQ(Live(obj::o_stage_spike_fall), 1);
    EXPECT_EQ(Live(obj::o_block_spike), 0);
    EXPECT_GT(Get(spike, "y"), 5000);
}

}  // namespace
