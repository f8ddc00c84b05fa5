// The hit flash drawn over a hit instance, and its variant for callers drawn
// from several sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks scr_fx_hit and scr_fx_hit_ext by calling them on placeholder instances and reading the
// built-in draw calls through a CallSpy. SetUp fixes the view and the colour-choosing globals,
// Target builds an instance with the two values that drive the flash, and the tests compare drawn
// alpha, fog colour and the countdown left in "hit". A call both draws and lowers "hit", so the
// number of calls a test makes is part of its expected values.
class HitFlashTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check stops
        // the globals from being set on a failed start.
        if (HasFatalFailure()) return;
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
        SetGlobal("html", 0);
        SetGlobal("firemode", 1);
        // No instance has the id -1, so by default no target counts as scanned and the flash is
        // white.
        SetGlobal("iScan", -1);
        SetGlobal("details", 5);
    }
    // "spawn" defaults to 0, which leaves the alpha to depend on "hit" alone.
    static ZMObjectBase* Target(double x, double y, double hit, double spawn = 0) {
        ZMObjectBase* target = Make(obj::o_empty, x, y);
        SetInstanceValue(target, "hit", hit);
        SetInstanceValue(target, "spawn", spawn);
        return target;
    }
};

// The alpha works out as 0.7 * hit + 0.4 * spawn: hit 1 and spawn 0.5 give 0.7 + 0.2 = 0.9. A call
// takes 0.067 off a positive "hit", drawn or not, and may take it below zero, as 0.01 becomes
// -0.057. The x cases put the edge of visibility 32 px outside the view on both sides.
TEST_F(HitFlashTest, TheFlashDrawsASilhouetteAndCountsDown) {
    struct Case {
        double x;
        double hit;
        double spawn;
        bool drawn;
        double alpha;
        double hitAfter;
    };
    const Case cases[] = {
        {100, 0, 0, false, 0, 0},            // resting: nothing, unchanged
        {100, 0, 0.5, false, 0, 0},          // the spawn glow alone needs a flash
        {100, 0.01, 0, true, 0.007, -0.057},
        {100, 1, 0.5, true, 0.9, 0.933},
        {-33, 1, 0, false, 0, 0.933},        // out of view: fades undrawn
        {-31, 1, 0, true, 0.7, 0.933},
        {384 + 31, 1, 0, true, 0.7, 0.933},
        {384 + 32, 1, 0, false, 0, 0.933},
    };
    for (const Case& c : cases) {
        ZMObjectBase* target = Target(c.x, 100, c.hit, c.spawn);
        CallSpy spy({"draw_sprite_ext", "gpu_set_fog"});
        Call(target, "scr_fx_hit");
        ASSERT_EQ(spy.Count("draw_sprite_ext"), c.drawn ? 1u : 0u) << c.x << " hit " << c.hit;
        if (c.drawn) {
            const CallSpy::Args& draw = spy.Calls("draw_sprite_ext")[0];
            EXPECT_EQ(draw[0], CValue(spr::spr_block));
            EXPECT_EQ(draw[2], CValue(c.x));
            EXPECT_EQ(draw[7], CValue(16777215));
            EXPECT_NEAR(draw[8].real(), c.alpha, 1e-9) << c.x << " hit " << c.hit;
            // Two fog calls are expected per flash: the first turns the sprite into a flat
            // silhouette, the second must undo it or later drawing would be coloured too.
            ASSERT_EQ(spy.Count("gpu_set_fog"), 2u);
            EXPECT_EQ(spy.Calls("gpu_set_fog")[0][1], CValue(16777215));
            EXPECT_FALSE(spy.Calls("gpu_set_fog")[1][0].truth()) << "fog is switched off again";
        }
        EXPECT_NEAR(Number(target, "hit"), c.hitAfter, 1e-9) << c.x << " hit " << c.hit;
        // Clears the instance by object, so the next case starts with its own target only.
        CallBuiltin("instance_destroy", {obj::o_empty});
    }
}

// After 14 draws "hit" is 1 - 14 * 0.067 = 0.062, still positive, so a 15th draw follows and
// leaves -0.005. The remaining five calls neither draw nor change it.
TEST_F(HitFlashTest, AFullFlashLastsFifteenDraws) {
    ZMObjectBase* target = Target(100, 100, 1);
    CallSpy spy({"draw_sprite_ext"});
    for (int i = 0; i < 20; ++i) Call(target, "scr_fx_hit");
    EXPECT_EQ(spy.Count("draw_sprite_ext"), 15u);
    EXPECT_NEAR(Number(target, "hit"), -0.005, 1e-9);
}

// Cyan needs both conditions at once: the caller's id in iScan and firemode 0. The other two cases
// break one condition each and get white. Colours are stored blue-green-red, so 16776960
// (0xFFFF00) is cyan, not yellow.
TEST_F(HitFlashTest, TheScannerTargetFlashesCyanInFireModeZero) {
    ZMObjectBase* target = Target(100, 100, 1);
    ZMObjectBase* bystander = Target(120, 100, 1);
    SetGlobal("iScan", Get(target, "id"));
    struct Case {
        ZMObjectBase* who;
        double firemode;
        double colour;
    };
    for (const Case& c : {Case{target, 0, 16776960}, Case{target, 1, 16777215}, Case{bystander, 0, 16777215}}) {
        SetGlobal("firemode", c.firemode);
        CallSpy spy({"gpu_set_fog"});
        Call(c.who, "scr_fx_hit");
        ASSERT_EQ(spy.Count("gpu_set_fog"), 2u);
        EXPECT_EQ(spy.Calls("gpu_set_fog")[0][1], CValue(c.colour)) << c.firemode;
    }
}

// With "hit" at 0 the spawn share alone gives 0.4 * 0.5 = 0.2, and the third draw still shows it
// because the call does not lower "spawn". The x of -500 lies far beyond the margin that stops
// scr_fx_hit.
TEST_F(HitFlashTest, TheExtendedFlashGlowsWithSpawnAloneAndHasNoViewTest) {
    ZMObjectBase* target = Target(-500, 100, 0, 0.5);
    CallSpy spy({"draw_sprite_ext"});
    for (int i = 0; i < 3; ++i) Call(target, "scr_fx_hit_ext", {spr::spr_block, 0});
    ASSERT_EQ(spy.Count("draw_sprite_ext"), 3u);
    EXPECT_NEAR(spy.Calls("draw_sprite_ext")[2][8].real(), 0.2, 1e-9);
    EXPECT_EQ(Number(target, "hit"), 0);
}

// Two chances in eleven over 1100 draws give about 200 chips, with a standard deviation near 13,
// so the bounds 120 and 280 leave wide room for another random sequence.
TEST_F(HitFlashTest, ChipsComeTwiceInElevenDrawsNearTheCallerAndStopAtTwelve) {
    CallBuiltin("random_set_seed", {3});
    ZMObjectBase* caller = Target(100, 100, 1);
    int made = 0;
    for (int i = 0; i < 1100; ++i) {
        // The call counts "hit" down, so it is set back to keep the flash going for all 1100
        // draws.
        SetInstanceValue(caller, "hit", 1);
        Call(caller, "scr_fx_hit_ext", {spr::spr_block, 0});
        if (ZMObjectBase* chip = FirstInstance(obj::o_fx_parts)) {
            EXPECT_LE(std::abs(Get(chip, "x") - 100), 4);
            EXPECT_LE(std::abs(Get(chip, "y") - 100), 4);
            EXPECT_EQ(Get(chip, "depth"), 820);
            ++made;
            // Removing the chip at once keeps the loop well below the cap of twelve and makes the
            // next find report a new chip.
            CallBuiltin("instance_destroy", {obj::o_fx_parts});
            Run(1);
        }
    }
    EXPECT_GT(made, 120);
    EXPECT_LT(made, 280);
    for (int i = 0; i < 12; ++i) Make(obj::o_fx_parts, 100, 100);
    CallSpy spy({"irandom"});
    Call(caller, "scr_fx_hit_ext", {spr::spr_block, 0});
    EXPECT_EQ(spy.Count("irandom"), 0u) << "no draw of random numbers at the cap";
}

}  // namespace
