// Catapult pads: which pad throws whom (standing or falling, up held or not,
// rotated), the pushes, the moving pad's track and pauses, the switch that
// turns it into the off pad mid-track, the off pad's animation by distance,
// and the throws of a frozen game.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Tests place single pads at known spots, run exact numbers of steps and read the pad or the
// recorded pushes. The stage is set to kStage because moving pads depend on the stage number.
class CatapultTest : public MoverTest {
protected:
    static constexpr double kX = 160;

    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
    }
    // Records the player's vertical speed at every launch (sound 81).
    static void WatchPushes(CallSpy& spy, std::vector<double>* pushes) {
        // The speed is read inside the sound call, at the moment of the launch, before later steps
        // can change it. A player must exist then, and the vector must outlive the calls that fill
        // it.
        spy.Answer("scr_sfx", [pushes](const CallSpy::Args& a) {
            if (a.at(0).real() == 81) {
                const BuiltinName vspeed("vspeed");
                pushes->push_back(Builtin(FirstInstance(obj::o_player), vspeed).get().real());
            }
            return CValue(0);
        });
    }
};

TEST_F(CatapultTest, WhichPadThrowsAStandingOrAFallingPlayerAndHowHard) {
    struct Case {
        int32_t object;
        int32_t sprite;
        double holdup, up, angle;
        bool falling;
        double push;  // 0: not thrown
    };
    // The plain pad throws standing and falling players, but with holdup only while up is held.
    // The 64 and moving pads throw only falling ones. A turn of 180 degrees makes the push 7,
    // downwards, and the off pad gives a weaker -3.
    const Case cases[] = {
        {obj::o_stage_jump, spr::spr_stage_jump, 0, 0, 0, false, -7},
        {obj::o_stage_jump, spr::spr_stage_jump, 1, 0, 0, false, 0},
        {obj::o_stage_jump, spr::spr_stage_jump, 1, 1, 0, false, -7},
        {obj::o_stage_jump, spr::spr_stage_jump, 0, 0, 0, true, -7},
        {obj::o_stage_jump64, spr::spr_stage_jump, 0, 0, 0, false, 0},
        {obj::o_stage_jump64, spr::spr_stage_jump, 0, 1, 0, false, 0},
        {obj::o_stage_jump64, spr::spr_stage_jump, 0, 0, 0, true, -7},
        {obj::o_stage_jump64, spr::spr_stage_jump, 0, 0, 180, true, 7},
        {obj::o_stage_jumpmove, spr::spr_stage_jumpmove, 0, 0, 0, false, 0},
        {obj::o_stage_jumpmove, spr::spr_stage_jumpmove, 0, 0, 0, true, -7},
        {obj::objStageJumpOff, spr::spr_stage_jumpoff, 0, 0, 0, false, -3},
        {obj::objStageJumpOff, spr::spr_stage_jumpoff, 0, 0, 0, true, -3},
    };
    for (const Case& c : cases) {
        // The old player goes away and a step passes, so no speed or contact carries over from the
        // previous case.
        RemovePlayer();
        Run(1);
        // Falling players drop through a pad held in the air; standing ones stand on its place.
        ZMObjectBase* player = Spawn(kX + 8, c.falling ? 60 : kStand);
        ASSERT_NE(player, nullptr);
        ZMObjectBase* pad =
            Place(c.object, kX + (c.angle != 0 ? 16 : 0), c.falling ? 120 : kStand - 15, c.sprite,
                  {{"holdup", c.holdup}, {"moveIt", 0}});  // a turned pad's box lies left of its x
        Set(pad, "image_angle", c.angle);
        SetInstanceValue(pad, "bottom", 1);
        SetGlobal("move_up", c.up);
        CallSpy spy({"scr_sfx"});
        std::vector<double> pushes;
        WatchPushes(spy, &pushes);
        if (c.falling) {
            // Height and speed are set again after the pad is placed, so each fall starts at rest,
            // 60 px above the pad at y 120. The 40 steps leave time to land.
            Set(player, "y", 60);
            Set(player, "vspeed", 0);
        }
        Run(c.falling ? 40 : 3);
        SetGlobal("move_up", 0);
        const std::string what = std::to_string(c.object) + " holdup " + std::to_string(c.holdup) + " up " +
                                 std::to_string(c.up) + " angle " + std::to_string(c.angle) +
                                 (c.falling ? " falling" : " standing");
        if (c.push == 0) {
            EXPECT_TRUE(pushes.empty()) << what;
        } else {
            // The fatal check guards the index below. Only the first push is compared, because a
            // pad can throw the same player again within the run.
            ASSERT_FALSE(pushes.empty()) << what;
            EXPECT_EQ(pushes[0], c.push) << what;
        }
        CallBuiltin("instance_destroy", {Get(pad, "id")});
        Run(1);
    }
}

TEST_F(CatapultTest, TheMovingPadRunsOutPausesAndComesBack) {
    struct Case {
        double hardmode, pause;
    };
    // Normal mode pauses for 60 steps at the turn and hard mode for none.
    for (const Case c : {Case{0, 60}, Case{1, 0}}) {
        SetGlobal("hardmode", c.hardmode);
        ZMObjectBase* pad = Place(obj::o_stage_jumpmove, kX, 40, spr::spr_stage_jumpmove);
        EXPECT_EQ(Number(pad, "moveCd_init"), c.pause);
        // The pad moves 1 px a step, so 128 steps take it to the end of its track. With the turn,
        // the pause and 128 steps back, a normal trip is 128 + 1 + 60 + 128 = 317 steps.
        Run(128);
        EXPECT_EQ(Get(pad, "x"), kX + 128);
        Run(1);  // the turning step moves nothing
        EXPECT_EQ(Get(pad, "x"), kX + 128);
        EXPECT_EQ(Number(pad, "moveSide"), 1);
        Run(c.pause);
        EXPECT_EQ(Get(pad, "x"), kX + 128);
        Run(1);
        EXPECT_EQ(Get(pad, "x"), kX + 127);
        Run(127);
        EXPECT_EQ(Get(pad, "x"), kX);
        CallBuiltin("instance_destroy", {Get(pad, "id")});
        Run(1);
    }
}

TEST_F(CatapultTest, MovingPadsStandStillInStagesAboveFifty) {
    // Stage 50 is the last one where the pad moves, 10 px in 10 steps; at 51 it stays at kX.
    for (const double stage : {50.0, 51.0}) {
        SetGlobal("stage_id", stage);
        ZMObjectBase* pad = Place(obj::o_stage_jumpmove, kX, 40, spr::spr_stage_jumpmove);
        Run(10);
        EXPECT_EQ(Get(pad, "x"), stage > 50 ? kX : kX + 10) << stage;
        CallBuiltin("instance_destroy", {Get(pad, "id")});
        Run(1);
    }
}

TEST_F(CatapultTest, TheSwitchTurnsTheMovingPadOffMidTrackAndBackOn) {
    ZMObjectBase* pad = Place(obj::o_stage_jumpmove, kX, 40, spr::spr_stage_jumpmove, {{"unlockid", 1}});
    Run(140);  // out, turned, 11 steps into the pause
    // Position and pause are saved now because the switch replaces the pad by another instance,
    // and the old pointer must not be read afterwards.
    const double x = Get(pad, "x");
    const double cd = Number(pad, "moveCd");
    SetFlag(1, 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_jumpmove), 0);
    ASSERT_EQ(Live(obj::objStageJumpOff), 1);
    ZMObjectBase* off = FirstInstance(obj::objStageJumpOff);
    EXPECT_EQ(Get(off, "x"), x);
    EXPECT_EQ(Number(off, "moveSide"), 1);
    EXPECT_EQ(Number(off, "moveCd"), cd - 1) << "the step of the switch still counts the pause";
    EXPECT_EQ(Number(off, "moveDist"), 128);
    EXPECT_EQ(Number(off, "xx"), kX);
    // The flag's number moves from unlockid to lockid while the pad is off. That is how the off
    // pad knows which flag to watch and can hand the number back below.
    EXPECT_EQ(Number(off, "lockid"), 1);
    EXPECT_EQ(Number(off, "unlockid"), 0);
    // The spy starts after the first switch, so the one camera call counted belongs to turning
    // back on.
    CallSpy spy({"scr_camove"});
    SetFlag(1, 0);
    Run(1);
    ASSERT_EQ(Live(obj::o_stage_jumpmove), 1);
    EXPECT_EQ(Live(obj::objStageJumpOff), 0);
    EXPECT_EQ(Number(FirstInstance(obj::o_stage_jumpmove), "unlockid"), 1);
    EXPECT_EQ(spy.Count("scr_camove"), 1u) << "the off pad points the camera at itself";
}

TEST_F(CatapultTest, ATimedPadHoldsEachStateForItsWholeTimer) {
    Place(obj::o_stage_jumpmove, kX, 40, spr::spr_stage_jumpmove, {{"onOff", 1}, {"moveIt", 0}});
    // The on pad counts its 120 steps down, then the swap takes a step.
    Run(121);
    ASSERT_EQ(Live(obj::objStageJumpOff), 1);
    ZMObjectBase* off = FirstInstance(obj::objStageJumpOff);
    EXPECT_EQ(Number(off, "onOffTimer"), 120) << "the off pad starts a whole period";
    EXPECT_EQ(Number(off, "onOffTime"), 120);
    Run(60);
    EXPECT_EQ(Live(obj::objStageJumpOff), 1) << "half way through its period the off pad stays";
    EXPECT_EQ(Live(obj::o_stage_jumpmove), 0);
    // With the 60 steps above this makes 121: 120 to count the timer down and one for the swap,
    // the same as for the on pad.
    Run(61);
    EXPECT_EQ(Live(obj::o_stage_jumpmove), 1) << "then it turns back on";
    EXPECT_EQ(Number(FirstInstance(obj::o_stage_jumpmove), "onOffTimer"), 120);
}

TEST_F(CatapultTest, TheOffPadAnimatesFasterAsThePlayerComesNear) {
    ZMObjectBase* off = Place(obj::objStageJumpOff, kX, 40, spr::spr_stage_jumpoff, {{"moveIt", 0}});
    struct Case {
        double distance, speed;
    };
    // Distances are measured from kX + 16, and the speed rises from 0 at 100 px to 0.6 at 10 px.
    // The order matters, since the frozen check below relies on the 0.6 of the last case.
    for (const Case c : {Case{100, 0}, Case{50, 0.1}, Case{20, 0.2}, Case{10, 0.6}}) {
        PlayerAt(kX + 16 + c.distance, 48);
        Run(1);
        EXPECT_NEAR(Get(off, "image_speed"), c.speed, 1e-6) << c.distance;
    }
    Freeze(true);
    // The player is now 184 px from that point, where a running pad would stand still, so keeping
    // 0.6 shows that the freeze skips the update.
    PlayerAt(kX + 200, 48);
    Run(2);
    EXPECT_NEAR(Get(off, "image_speed"), 0.6, 1e-6) << "frozen, it keeps its speed";
    Freeze(false);
}

TEST_F(CatapultTest, FrozenPadsStillThrow) {
    ZMObjectBase* player = Spawn(kX + 8, kStand);
    ASSERT_NE(player, nullptr);
    Place(obj::o_stage_jump, kX, kStand - 15, spr::spr_stage_jump);
    Freeze(true);
    CallSpy spy({"scr_player_remote_catapult"});
    Run(2);
    Freeze(false);
    // Two frozen steps give at least two calls, so the pad throws on each step of contact.
    EXPECT_GE(spy.Count("scr_player_remote_catapult"), 2u);
    // The script takes the strength as a positive 7, while the upward speed measured in the table
    // test is -7.
    EXPECT_EQ(spy.Calls("scr_player_remote_catapult")[0].at(0).real(), 7);
}

}  // namespace
