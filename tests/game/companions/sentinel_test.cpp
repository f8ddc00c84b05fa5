// The sentinel over a stage room: its target point and facing, and the heal
// rule of its Draw event: bursts of 200 heals every 300 hurt, idle frames
// within reach, the beam's swing, and the strength badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/companions/companion_fixture.h"

namespace {

// Runs the sentinel next to a live controller and checks it through instance variables and the
// calls recorded by m_spy. Every test starts with the player at 20 hit points, which makes healing
// possible; tests that must not heal call Hurt(32) or spoil another condition of the heal rule.
class SentinelTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a fixture that is only half set up.
        if (HasFatalFailure()) return;
        Hurt(20);  // below the maximum of 32
        // The strength of 2 given here is the sprite frame the badge test expects.
        SetAt("drone_hp", 1, 2);
    }
    // Hit points below the maximum without a loss the controller would see,
    // which keeps the player in danger for 200 frames.
    void Hurt(double hp) {
        SetGlobal("player_hp", hp);
        SetInstanceValue(m_control, "inDangerHp", hp);
    }
    static ZMObjectBase* Sentinel(double x, double y) { return Make(obj::o_player_sentinel, x, y, 538); }
    // A sentinel kept over the player: with look_dir 0 its target point lies
    // straight above the player, inside its own box, so it never moves.
    static ZMObjectBase* SentinelOverThePlayer() {
        SetGlobal("look_dir", 0);
        return Sentinel(500, 288);
    }
    // Counts the heals recorded since the spy was last cleared. Only calls whose first argument is
    // 0.01, the sentinel's amount, are counted, so a heal of another size does not disturb the
    // totals.
    int Heals() const {
        int n = 0;
        for (const CallSpy::Args& args : m_spy->Calls("scr_hpup")) n += args.at(0).real() == 0.01;
        return n;
    }
    // The heights above the player of the beam ends drawn so far.
    std::vector<double> BeamHeights() const {
        // Screen y grows downwards, so 300, the player's y, minus the drawn y gives a positive
        // height. Heights are kept in drawing order, which the rise and swing checks depend on.
        std::vector<double> heights;
        for (const CallSpy::Args& args : m_spy->Calls("draw_sprite"))
            if (args.at(0).real() == spr::spr_1394) heights.push_back(300 - args.at(3).real());
        return heights;
    }
};

TEST_F(SentinelTest, ItGlidesOnePercentTowards64PixelsBehindAndCloserDuringABurst) {
    struct Case {
        double lookDir, healNow, targetX, targetY;
    };
    // The player stands at (500, 300). Without a burst the target is 64 px behind and 12 px above:
    // 500 - 64 = 436 and 300 - 12 = 288 for look_dir 1. With healNow above zero it is 12 px behind
    // and 18 px above: 488 and 282. Look_dir -1 mirrors only the x.
    const Case cases[] = {{1, 0, 436, 288}, {-1, 0, 564, 288}, {1, 5, 488, 282}, {-1, 5, 512, 282}};
    for (const Case& c : cases) {
        SetGlobal("look_dir", c.lookDir);
        Hurt(32);  // no burst runs down
        ZMObjectBase* sentinel = Sentinel(100, 400);
        SetInstanceValue(sentinel, "healNow", c.healNow);
        Run(1);
        // One frame covers a hundredth of the distance left: for the first case x goes from 100 to
        // 100 + 336 * 0.01 = 103.36 and y from 400 to 400 - 112 * 0.01 = 398.88.
        EXPECT_DOUBLE_EQ(Value(sentinel, "xx"), 100 + (c.targetX - 100) * 0.01) << c.lookDir << " " << c.healNow;
        EXPECT_DOUBLE_EQ(Value(sentinel, "yy"), 400 + (c.targetY - 400) * 0.01) << c.lookDir << " " << c.healNow;
        // Removes the sentinel of this case, so that the next one runs with a single sentinel.
        CallBuiltin("instance_destroy", {obj::o_player_sentinel});
    }
}

TEST_F(SentinelTest, ItFacesThePlayerOnlyBeyondFourPixels) {
    struct Case {
        double xscale, dx;  // playerx - x
        double after;
    };
    // The cases sit on both sides of the limit: at -4 the scale stays 1, at -5 it turns to -1.
    // Within four pixels the old facing is kept whichever way it points, and a sentinel already
    // facing the player does not change beyond them either.
    const Case cases[] = {{1, -3, 1}, {1, -4, 1}, {1, -5, -1}, {1, 5, 1}, {-1, 3, -1}, {-1, 5, 1}, {-1, -5, -1}};
    for (const Case& c : cases) {
        ZMObjectBase* sentinel = Sentinel(500, 100);
        Builtin(sentinel, b_image_xscale) = c.xscale;
        SetGlobal("playerx", 500 + c.dx);
        Run(1);
        EXPECT_EQ(Get(sentinel, b_image_xscale), c.after) << "from " << c.xscale << " player at " << c.dx;
        CallBuiltin("instance_destroy", {obj::o_player_sentinel});
    }
}

TEST_F(SentinelTest, AHurtIdlePlayerGetsABurstOf200HealsEvery300Frames) {
    ZMObjectBase* sentinel = SentinelOverThePlayer();
    // The count-down takes 300 frames to get from 300 to 0, and the burst starts only on the frame
    // after it reaches 0. That is why the checks come in pairs, at 300 and at 301 frames.
    Run(300);
    EXPECT_EQ(Heals(), 0);
    EXPECT_EQ(Value(sentinel, "healCooldown"), 0);
    Run(1);
    EXPECT_EQ(Heals(), 1) << "the first burst on the 301st frame";
    EXPECT_EQ(Get(sentinel, b_x), 500) << "stays over the player";
    Run(199);
    EXPECT_EQ(Heals(), 200);
    EXPECT_EQ(CallsWith("scr_sfx", snd::snd_173), 200);
    // Compared with a tolerance because adding 0.01 two hundred times gathers rounding errors.
    EXPECT_NEAR(G("player_hp"), 22, 1e-9) << "200 × 0.01 without healing skills";
    // The cooldown is back at 300 while the burst runs and stays there until its last heal. The
    // next burst therefore needs 300 full frames after heal 200, and heal 201 falls on frame 500 +
    // 301 = 801.
    EXPECT_EQ(Value(sentinel, "healCooldown"), 300) << "no count-down during the burst";
    Run(300);
    EXPECT_EQ(Heals(), 200);
    Run(1);
    EXPECT_EQ(Heals(), 201) << "the next burst 300 frames after the last";

    // The beam's end rises from the player towards 28 px, then swings between 12 and 28.
    const std::vector<double> heights = BeamHeights();
    // One beam end is drawn per heal, 201 in all. The size is asserted fatally because the next
    // line indexes the list.
    ASSERT_EQ(heights.size(), 201u);
    // The height starts at 0 and covers 4 percent of the way to 28 on the first heal, which gives
    // 1.12.
    EXPECT_NEAR(heights[0], 28 * 0.04, 1e-9);
    // The search is for exactly 28.0, so the rise has to land on the bound and not merely come
    // near it. Everything before this point is the rise, everything from it on is the swing.
    const auto top = std::find(heights.begin(), heights.end(), 28.0);
    ASSERT_NE(top, heights.end());
    EXPECT_TRUE(std::is_sorted(heights.begin(), top)) << "rising to the top";
    EXPECT_EQ(*std::min_element(top, heights.end()), 12);
    EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 28);
    EXPECT_EQ(std::count(top, heights.end(), 28.0), 2) << "held one frame at the bound";
}

TEST_F(SentinelTest, NoHealAndNoCountDownUnlessThePlayerIsHurtAndIdleAndTheGameRuns) {
    struct Case {
        const char* name;
        double value;
        bool counts;
    };
    // Each row but the last breaks one condition, so the cooldown must stay at 5 with no heal. The
    // last row breaks none and shows that the setup can heal: five frames take the cooldown from 5
    // to 0, the other five of the ten heal, and the cooldown is back at 300.
    const Case cases[] = {{"player_hp", 32, false},   {"player_hp", 40, false},    {"player_hspeed", 2, false},
                          {"player_vspeed", -1, false}, {"inDanger", 20, false},   {"inventory", 1, false},
                          {"stoptime", 20, false},     {"pause", 1, false},        {"player_hspeed", 0, true}};
    for (const Case& c : cases) {
        ZMObjectBase* sentinel = SentinelOverThePlayer();
        // Hit points go through Hurt so that inDangerHp changes with them; a plain SetGlobal would
        // leave the two apart.
        if (std::string(c.name) == "player_hp")
            Hurt(c.value);
        else
            SetGlobal(c.name, c.value);
        SetInstanceValue(sentinel, "healCooldown", 5);
        Run(10);
        EXPECT_EQ(Value(sentinel, "healCooldown"), c.counts ? 300 : 5) << c.name << " " << c.value;
        EXPECT_EQ(Heals(), c.counts ? 5 : 0) << c.name << " " << c.value;
        // The order matters: in the player_hp cases this line sets the hit points to 0, and
        // Hurt(20) then restores the value the next case starts from. Clearing the spy lets
        // Heals() start from zero again.
        SetGlobal(c.name, 0);
        Hurt(20);
        m_spy->Clear();
        CallBuiltin("instance_destroy", {obj::o_player_sentinel});
    }
}

TEST_F(SentinelTest, ABurstInterruptedOutOfReachResumesWhereItStopped) {
    ZMObjectBase* sentinel = SentinelOverThePlayer();
    // With the cooldown at 0 the burst starts on the first frame, so 50 frames give 50 heals and
    // leave 200 - 50 = 150 in healNow.
    SetInstanceValue(sentinel, "healCooldown", 0);
    Run(50);
    EXPECT_EQ(Heals(), 50);
    SetGlobal("playerx", 700);
    Run(20);
    EXPECT_EQ(Heals(), 50) << "out of reach";
    EXPECT_EQ(Value(sentinel, "healNow"), 150);
    SetGlobal("playerx", 500);
    // Exactly the 150 heals left over are given, one per frame from the first, with no new
    // cooldown in between.
    Run(150);
    EXPECT_EQ(Heals(), 200);
    EXPECT_EQ(Value(sentinel, "healNow"), 0);
}

TEST_F(SentinelTest, TheStrengthBadgeShowsFor320DrawnFrames) {
    // At full hit points no burst starts, so the run is about the badge alone.
    Hurt(32);
    ZMObjectBase* sentinel = Sentinel(100, 100);
    Run(100);
    SetGlobal("pause", 1);
    Run(10);
    SetGlobal("pause", 0);
    // Together with the first 100 frames this makes 400 unpaused ones, more than the 320 the badge
    // lasts, so the count also shows that it stops. The pause falls in the middle, with 220 badge
    // frames still to come.
    Run(300);
    int badges = 0;
    for (const CallSpy::Args& args : m_spy->Calls("draw_sprite")) {
        if (args.at(0).real() != spr::spr_511) continue;
        ++badges;
        EXPECT_EQ(args.at(1).real(), 2) << "the frame of its strength";
    }
    EXPECT_EQ(badges, 320) << "paused frames draw nothing and count nothing";
    EXPECT_EQ(Value(sentinel, "showHp"), 0);
}

}  // namespace
