// Floating damage numbers and the enemies' damage counters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks the floating damage numbers that scr_fx_dmgnum spawns and the objDmgNumBlend counter that
// adds up lost health. SetUp fixes the detail level, the pause and scanCrit flags and the random
// seed, because the tests change these shared globals and the numbers are partly random. A test
// then spawns a number or counter, puts a CallSpy on draw_number where the drawn result matters,
// advances frames with Run, and compares the recorded arguments or the instance's own variables.
class DamageNumberTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("details", 5);
        SetGlobal("pause", 0);
        SetGlobal("scanCrit", 0);
        CallBuiltin("random_set_seed", {5});
    }
};

TEST_F(DamageNumberTest, ANumberStartsAboveThePointAndShowsTheDamageWithinTenPercent) {
    CallScript("scr_fx_dmgnum", {100, 200, 10, 0, 0, 255});
    ZMObjectBase* number = FirstInstance(obj::o_dmgnum);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(Get(number, "depth"), 0);
    EXPECT_EQ(Number(number, "yy"), 148);
    // The start point is scattered sideways by up to 12 pixels, while the height is exact: 200 -
    // 52 = 148.
    EXPECT_LE(std::abs(Number(number, "xx") - 100), 12);
    EXPECT_EQ(Number(number, "num"), 10);
    EXPECT_EQ(Number(number, "col"), 255);
    CallSpy spy({"draw_number"});
    Run(1);
    ASSERT_EQ(spy.Count("draw_number"), 1u);
    const CallSpy::Args& draw = spy.Calls("draw_number")[0];
    // The spread applies to the drawn text, not to num, which stays 10 above. The first argument
    // arrives as text, so it is parsed and rounded before the 9 to 11 check.
    const double shown = std::round(std::stod(draw[0].text()));
    EXPECT_GE(shown, 9);
    EXPECT_LE(shown, 11);
    EXPECT_EQ(draw[3], CValue(255));
    EXPECT_EQ(draw[5], CValue(1));
    EXPECT_NEAR(draw[4].real(), 0.094 * 0.6, 1e-9);
}

TEST_F(DamageNumberTest, TheDetailLevelCapsTheNumbers) {
    struct Case {
        double details;
        int alive;
        int after;
    };
    // The rows sit on both sides of each cap: at detail 5 a 29th number is accepted and a 30th
    // refused, at detail 1 the same happens at 13 and 14.
    for (const Case& c : {Case{5, 29, 29}, Case{5, 28, 29}, Case{1, 13, 13}, Case{1, 12, 13}}) {
        SetGlobal("details", c.details);
        // These are created directly, so only the script call below is subject to the cap.
        for (int i = 0; i < c.alive; ++i) Make(obj::o_dmgnum, 10, 10);
        CallScript("scr_fx_dmgnum", {100, 200, 10, 0, 0, 255});
        EXPECT_EQ(Live(obj::o_dmgnum), c.after) << c.details << " " << c.alive;
        CallBuiltin("instance_destroy", {obj::o_dmgnum});
        Run(1);
    }
}

TEST_F(DamageNumberTest, ANumberFadesInAndOutAndGoesInItsSixtyFourthFrame) {
    CallScript("scr_fx_dmgnum", {100, 200, 10, 0, 0, 255});
    Run(63);
    EXPECT_EQ(Live(obj::o_dmgnum), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_dmgnum), 0);
}

TEST_F(DamageNumberTest, ACriticalOrAPendingScanCritMakesItWhite) {
    struct Case {
        double crit;
        double scanCrit;
        double colour;
    };
    // Either flag alone gives 16777215 (0xFFFFFF); with neither, the colour passed to the script,
    // 255, is kept.
    for (const Case& c : {Case{1, 0, 16777215}, Case{0, 1, 16777215}, Case{0, 0, 255}}) {
        SetGlobal("scanCrit", c.scanCrit);
        CallScript("scr_fx_dmgnum", {100, 200, 10, c.crit, 0, 255});
        CallSpy spy({"draw_number"});
        Run(1);
        ASSERT_EQ(spy.Count("draw_number"), 1u);
        EXPECT_EQ(spy.Calls("draw_number")[0][3], CValue(c.colour)) << c.crit << c.scanCrit;
        // The pending flag is used up by one number, so the next one is not white as well.
        EXPECT_EQ(GlobalValue("scanCrit").real(), 0);
        CallBuiltin("instance_destroy", {obj::o_dmgnum});
        Run(1);
    }
}

TEST_F(DamageNumberTest, PausedNumbersAreNeitherDrawnNorFaded) {
    CallScript("scr_fx_dmgnum", {100, 200, 10, 0, 0, 255});
    Run(3);
    ZMObjectBase* number = FirstInstance(obj::o_dmgnum);
    // Taken three frames in, while the number is still fading, so any further fade would change
    // it.
    const double alpha = Number(number, "alpha");
    SetGlobal("pause", 1);
    CallSpy spy({"draw_number"});
    // Longer than the 64 frames a number lives, so the survivor below shows that its lifetime
    // stands still too.
    Run(100);
    EXPECT_EQ(spy.Count("draw_number"), 0u);
    EXPECT_EQ(Number(number, "alpha"), alpha);
    EXPECT_EQ(Live(obj::o_dmgnum), 1);
}

TEST_F(DamageNumberTest, AZeroNumberGoesAtOnce) {
    CallScript("scr_fx_dmgnum", {100, 200, 0, 0, 0, 255});
    CallSpy spy({"draw_number", "scr_debug_message"});
    Run(1);
    EXPECT_EQ(Live(obj::o_dmgnum), 0);
    EXPECT_EQ(spy.Count("draw_number"), 1u) << "still drawn in the frame it goes";
    ASSERT_EQ(spy.Count("scr_debug_message"), 1u);
    EXPECT_EQ(spy.Calls("scr_debug_message")[0][0], CValue("(=) NULL DMG DESTROYED"));
}

TEST_F(DamageNumberTest, TheCounterCountsUpToTenTimesTheDamage) {
    ZMObjectBase* counter = Make(obj::objDmgNumBlend, 100, 100);
    CallSpy spy({"draw_number"});
    Run(5);
    EXPECT_EQ(spy.Count("draw_number"), 0u) << "nothing at full health";
    SetInstanceValue(counter, "hpmax", 10);
    SetInstanceValue(counter, "hp", 7);
    // Three of ten health points are lost, so the count has to settle at 3 * 10 = 30 within these
    // frames.
    Run(60);
    ASSERT_FALSE(spy.Calls("draw_number").empty());
    EXPECT_EQ(spy.Calls("draw_number").back()[0], CValue(30));
    EXPECT_EQ(spy.Calls("draw_number").back()[3], CValue(16776960));
    double highest = 0;
    for (const CallSpy::Args& args : spy.Calls("draw_number")) {
        // Repeated values are allowed, but the count may not step back on its way up.
        EXPECT_GE(args[0].real(), highest);
        highest = args[0].real();
    }
}

}  // namespace
