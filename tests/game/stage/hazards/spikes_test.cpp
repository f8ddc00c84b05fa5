// Spikes: the tech spikes hurt in any orientation, the still spikes hand only
// an upright touch from above to the catapult, out of view nothing happens
// but the switch-off, and a freeze holds them.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class SpikeTest : public HazardTest {
protected:
    // A spike with a 16 px sprite centred on its origin.
    static ZMObjectBase* Spike(int32_t object, double x = 100, double y = 170) {
        return Make(object, x, y, spr::spr_89);
    }
    // Counts only the calls this spike made itself with exactly this amount, so harm from another
    // source or of another size does not add to the result.
    static int Hurts(const CallSpy& spy, ZMObjectBase* spike, double amount) {
        int n = 0;
        for (const auto& args : spy.CallsBy("scr_hpup", spike)) n += args.at(0).real() == amount;
        return n;
    }
};

TEST_F(SpikeTest, TechSpikesTakeTwelveEveryFrameInAnyOrientation) {
    ZMObjectBase* player = Spawn(100, kStand);
    struct Case {
        double yscale, angle;
    };
    for (const Case& c : {Case{1, 0}, Case{-1, 0}, Case{1, 90}, Case{1, 180}}) {
        ZMObjectBase* spike = Spike(obj::objStageTechSpikes);
        Set(spike, "image_yscale", c.yscale);
        Set(spike, "image_angle", c.angle);
        // A new spy for each orientation starts from zero, so five frames must give exactly five
        // hits and a skipped or doubled frame shows up.
        CallSpy spy({"scr_hpup"});
        RunWithPlayerAt(player, 100, 175, 5);
        EXPECT_EQ(Hurts(spy, spike, -12), 5) << c.yscale << " " << c.angle;
        EXPECT_EQ(Get(spike, "image_speed"), 1);
        CallBuiltin("instance_destroy", {Get(spike, "id")});
    }
}

TEST_F(SpikeTest, StillSpikesThrowOnlyAnUprightPlayerComingFromAbove) {
    ZMObjectBase* player = Spawn(100, kStand);
    struct Case {
        int32_t object;
        double yscale, angle, playerY;
        bool thrown;
    };
    // The spike's origin is at y 170. A player at 169 is one pixel above it and is thrown; at 170
    // or 175 he is not above it and is left alone. The three cases at 169 that expect no throw
    // have a flipped or turned spike.
    const Case cases[] = {
        {obj::objStageSpikes, 1, 0, 169, true},    {obj::o_stage_stachel, 1, 0, 169, true},
        {obj::objStageSpikes, -1, 0, 169, false},  {obj::objStageSpikes, 1, 90, 169, false},
        {obj::o_stage_stachel, 1, 180, 169, false}, {obj::objStageSpikes, 1, 0, 170, false},
        {obj::objStageSpikes, 1, 0, 175, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* spike = Spike(c.object);
        Set(spike, "image_yscale", c.yscale);
        Set(spike, "image_angle", c.angle);
        CallSpy spy({"scr_player_remote_catapult"});
        RunWithPlayerAt(player, 100, c.playerY);
        const auto calls = spy.CallsBy("scr_player_remote_catapult", spike);
        EXPECT_EQ(calls.size(), c.thrown ? 1u : 0u) << c.object << " " << c.yscale << " " << c.angle << " " << c.playerY;
        // A failed EXPECT_EQ does not end the test, so the arguments are read only when there is a
        // call to read them from.
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].at(0).real(), 7);
            EXPECT_EQ(calls[0].at(1).real(), 0);
            EXPECT_EQ(calls[0].at(2).real(), 0);
        }
        CallBuiltin("instance_destroy", {Get(spike, "id")});
        Run(1);
    }
}

TEST_F(SpikeTest, ThePushIsWeakOnTheMoonAndTheSpikeHurts) {
    ZMObjectBase* player = Spawn(100, kStand);
    for (double moon : {0.0, 1.0}) {
        SetGlobal("iMoon", moon);
        // Health is refilled in each pass, or the loss from the first would satisfy the check in
        // the second.
        SetGlobal("player_hp", 100);
        ZMObjectBase* spike = Spike(obj::objStageSpikes);
        CallSpy spy({"scr_player_remote_catapult", "scr_hpup"});
        RunWithPlayerAt(player, 100, 169);
        ASSERT_EQ(spy.CountBy("scr_player_remote_catapult", spike), 1u);
        // The first argument is 7 - 5 * 0 = 7 normally and 7 - 5 * 1 = 2 on the moon.
        EXPECT_EQ(spy.CallsBy("scr_player_remote_catapult", spike)[0].at(0).real(), 7 - 5 * moon);
        EXPECT_LT(GlobalValue("player_hp").real(), 100) << moon;
        CallBuiltin("instance_destroy", {Get(spike, "id")});
        // One player serves both passes, so the catapultCd left by the first push is cleared
        // before the second.
        SetInstanceValue(player, "catapultCd", 0);
        Run(1);
    }
}

TEST_F(SpikeTest, OutOfViewNothingButTheSwitchStillRemovesIt) {
    SetFlag(2, 0);
    ZMObjectBase* spike = Spike(obj::objStageTechSpikes, 3000, 3000);
    SetInstanceValue(spike, "unlockid", 2);
    // With grav set the spike could fall, so an unchanged y means something.
    SetInstanceValue(spike, "grav", 1);
    CallSpy spy({"draw_self", "scr_hpup"});
    Run(10);
    EXPECT_EQ(spy.CountBy("draw_self", spike), 0u);
    EXPECT_EQ(Get(spike, "y"), 3000) << "falls only in view";
    SetFlag(2, 1);
    Run(1);
    EXPECT_EQ(Live(obj::objStageTechSpikes), 0);
}

TEST_F(SpikeTest, UnlockIdZeroNeverRemoves) {
    // Flag 0 is set on purpose: an unlockid of 0 has to mean that no flag is watched, not that
    // flag 0 is.
    SetFlag(0, 1);
    Spike(obj::objStageSpikes, 200, 100);
    Run(10);
    EXPECT_EQ(Live(obj::objStageSpikes), 1);
}

TEST_F(SpikeTest, AFreezeStopsHarmAndAnimationWhichResumes) {
    ZMObjectBase* player = Spawn(100, kStand);
    ZMObjectBase* spike = Spike(obj::objStageTechSpikes);
    Freeze(true);
    CallSpy spy({"scr_hpup"});
    RunWithPlayerAt(player, 100, 175, 5);
    EXPECT_EQ(Hurts(spy, spike, -12), 0);
    EXPECT_EQ(Get(spike, "image_speed"), 0);
    Freeze(false);
    RunWithPlayerAt(player, 100, 175, 1);
    EXPECT_EQ(Get(spike, "image_speed"), 1);
    // The spy has been counting since the freeze, which added nothing, so a total of 1 shows harm
    // returning in the first free frame.
    EXPECT_EQ(Hurts(spy, spike, -12), 1);
}

}  // namespace
