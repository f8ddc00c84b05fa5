// Energy rail: what rests on it is carried 7 px left per pass (items twice),
// removed exactly 64 px past the view's left edge, the dying player only
// carried, and the player hurt 100 per step and removed past the margin.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class EnergyRailTest : public HazardTest {
protected:
    static constexpr double kRailY = 120;
    static ZMObjectBase* Rail(double x) { return Make(obj::o_energyrail, x, kRailY, spr::spr_stage_energyrail); }
    static double ViewLeft() { return CallScript("__view_get", {0, 0}).real(); }
};

TEST_F(EnergyRailTest, BoxesOnTopAreCarriedAndRemovedExactly64PxPastTheView) {
    Freeze(true);  // the rail works also while stopped; the boxes hold still
    const double left = ViewLeft() - 64;
    Rail(100);
    ZMObjectBase* resting = Make(obj::o_block_16161, 100, kRailY - 16);
    ZMObjectBase* at = Make(obj::o_block_16161, left, 40);
    ZMObjectBase* inside = Make(obj::o_block_16161, left + 1, 60);
    Set(inside, "hspeed", 2);
    Run(1);
    EXPECT_EQ(Get(resting, "x"), 93);
    EXPECT_EQ(Get(inside, "x"), left + 1 - 7) << "63 px left of the view: moved";
    EXPECT_EQ(Get(inside, "hspeed"), 0) << "boxes stop completely";
    EXPECT_EQ(Live(obj::o_block_16161), 2) << "64 px left of the view: removed";
    (void)at;
    Freeze(false);
}

TEST_F(EnergyRailTest, ItemsMoveInBothPassesWhileOneStillTouches) {
    Freeze(true);
    Rail(100);
    ZMObjectBase* resting = Make(obj::o_item, 100, kRailY - 16);
    ZMObjectBase* far = Make(obj::o_item, 300, 20);
    Run(1);
    EXPECT_EQ(Get(resting, "x"), 86) << "7 + 7 px: it still touches for the second pass";
    EXPECT_EQ(Get(far, "x"), 286) << "every item of the room moves";
    // Touching only the rail's left edge: the first pass carries it off, so the second does not run.
    Set(resting, "x", 90);
    Set(far, "x", 300);
    Run(1);
    EXPECT_EQ(Get(resting, "x"), 83);
    EXPECT_EQ(Get(far, "x"), 293);
    Freeze(false);
}

TEST_F(EnergyRailTest, ThePlayerLoses100PerStepAndIsRemovedPastTheMargin) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Rail(200);
    CallSpy spy({"scr_hpup"});
    spy.Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(0); });  // the player survives the test
    for (int i = 0; i < 3; ++i) {
        SetGlobal("player_hp", 1000);
        Set(player, "x", 204);
        Set(player, "y", kRailY - 1);
        Set(player, "vspeed", 0);
        Set(player, "gravity", 0.5);
        Run(1);
    }
    const auto calls = spy.CallsBy("scr_hpup", FirstInstance(obj::o_energyrail));
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& a : calls) EXPECT_EQ(a.at(0).real(), -100);
    // Carried off the left of the view: the player object itself goes.
    const double left = ViewLeft() - 64;
    Rail(left - 8);
    SetGlobal("player_hp", 1000);
    Set(player, "x", left - 4);
    Set(player, "y", kRailY - 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_player), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(EnergyRailTest, TheDyingPlayerIsCarriedToTheMarginAndLeftThere) {
    Freeze(true);
    const double left = ViewLeft() - 64;
    Rail(left - 16);
    ZMObjectBase* dying = Make(obj::o_player_down, left - 10, kRailY - 16);
    ZMObjectBase* before = Make(obj::o_player_down, left + 3, 20);
    Run(1);
    EXPECT_EQ(Get(dying, "x"), left - 10) << "past the margin: left in place";
    EXPECT_EQ(Get(before, "x"), left - 4);
    Run(1);
    EXPECT_EQ(Get(before, "x"), left - 4);
    EXPECT_EQ(Live(obj::o_player_down), 2) << "never removed";
    Freeze(false);
}

}  // namespace
