// The scan-me marker: thirty steps of contact with the scanner reveal its hidden
// object, a set unlock flag reveals it at once, the hint near the player, and the
// marker with a weapon selected.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/scanner/scanner_fixture.h"

namespace {

// Runs the marker's draw event by hand, because that event carries its scan progress, its preview
// and the reveal of the hidden object. Each draw in contact adds 2 to scanSet, and a draw that
// finds it at 60 creates the object and hands over position, angle and ids. The inherited setup
// puts the player at kAt with the scanner selected, so a default marker is in contact from the
// first draw. Tests break that contact by moving the marker or by setting firemode to 1.
class ScanMeTest : public ScannerTest {
protected:
    // A marker hiding a switched-off terminal, 8 px right of and 16 px above it.
    static ZMObjectBase* Marker(double x = kAt, double y = kStand - 8) {
        ZMObjectBase* m = Place(obj::objScanMe, x, y);
        SetInstanceValue(m, "scanOb", obj::objStageTerminalOff);
        SetInstanceValue(m, "corrX", 8);
        SetInstanceValue(m, "corrY", -16);
        SetInstanceValue(m, "scanAngle", 90);
        SetInstanceValue(m, "trigid", 7);
        return m;
    }
    // Performs the event directly instead of running frames, so the number of draws is exact and
    // no other instance acts in between.
    static void Draw(ZMObjectBase* m, int times = 1) {
        for (int i = 0; i < times; ++i) PerformEvent(m, m, obj::objScanMe, EVENT_DRAW, 0);
    }
    static ZMObjectBase* Hidden() { return FirstInstance(obj::objStageTerminalOff); }
    // Counts the draws of one sprite, which tells the hidden object's preview from the marker's
    // own sprites.
    static int Previews(const CallSpy& spy, int32_t sprite) {
        int n = 0;
        for (const CallSpy::Args& args : spy.Calls("draw_sprite_ext")) n += args.at(0).real() == sprite ? 1 : 0;
        return n;
    }
};

TEST_F(ScanMeTest, ThirtyStepsOfContactRevealTheHiddenObjectOnTheNext) {
    ZMObjectBase* m = Marker();
    SetInstanceValue(m, "unlockid", 4);
    CallSpy spy({"scr_sfx", "draw_sprite_ext"});
    for (int i = 1; i <= 30; ++i) {
        // Cleared before every draw, so the 0.1 below must come from that draw and not from an
        // earlier one.
        SetGlobal("stage_flash", 0);
        Draw(m);
        ASSERT_EQ(InstanceValue(m, "scanSet").real(), 2 * i);
        EXPECT_EQ(GlobalValue("stage_flash").real(), 0.1);
    }
    EXPECT_GE(Sounds(spy, 6), 30) << "one for each step (and the scanner's own while it fills)";
    EXPECT_EQ(Previews(spy, spr::spr_stage_terminal_off), 30);
    EXPECT_EQ(Hidden(), nullptr);
    Draw(m);
    ZMObjectBase* hidden = Hidden();
    ASSERT_NE(hidden, nullptr);
    // The corrections are added to the marker's position: x is 100 + 8 = 108, and y is 16 above
    // the marker, which itself stands 8 above kStand.
    EXPECT_EQ(Get(hidden, "x"), kAt + 8);
    EXPECT_EQ(Get(hidden, "y"), kStand - 8 - 16);
    EXPECT_EQ(Get(hidden, "depth"), 2000);
    EXPECT_EQ(Get(hidden, "image_angle"), 90);
    EXPECT_EQ(InstanceValue(hidden, "unlockid").real(), 4);
    EXPECT_EQ(InstanceValue(hidden, "trigid").real(), 7);
    EXPECT_TRUE(InstanceValue(hidden, "platform").isUndefined()) << "a marker without a platform leaves it";
    EXPECT_EQ(Sounds(spy, 76), 1);
    EXPECT_EQ(GlobalValue("stage_flash").real(), 0.3);
    // The marker's removal is checked after a full frame, not straight after the draw that
    // revealed the object.
    Run(1);
    EXPECT_EQ(InstanceCount(obj::objScanMe), 0);
}

TEST_F(ScanMeTest, ProgressWaitsWhenContactIsLostAndASetFlagRevealsAtOnce) {
    ZMObjectBase* m = Marker();
    Draw(m, 30);
    // Thirty draws have already brought scanSet to 60, yet nothing appears: the reveal itself
    // needs contact as well, and losing contact takes no progress away.
    Set(m, "x", kAt + 150);  // out of contact
    Draw(m, 3);
    EXPECT_EQ(InstanceValue(m, "scanSet").real(), 60);
    EXPECT_EQ(Hidden(), nullptr);

    ZMObjectBase* flagged = Marker(300);
    // Flag 6 matches the marker's unlockid, and that match replaces the whole scan.
    SetInstanceValue(flagged, "unlockid", 6);
    SetFlag(6, 1);
    SetGlobal("firemode", 1);
    Draw(flagged);
    EXPECT_NE(Hidden(), nullptr) << "revealed without contact and without the scanner";
}

TEST_F(ScanMeTest, TheHintGrowsNearThePlayerAndFadesAway) {
    ZMObjectBase* m = Marker(kAt + 100);
    Draw(m, 40);
    // Forty draws reach the ceiling of 0.8 with the player 100 pixels away. At 300 pixels each
    // draw takes off 0.02, so three of them leave 0.74.
    EXPECT_NEAR(InstanceValue(m, "hintAlpha").real(), 0.8, 1e-9);
    Draw(m);
    EXPECT_NEAR(InstanceValue(m, "hintAlpha").real(), 0.8, 1e-9) << "no further";
    SetGlobal("playerx", kAt - 200);
    Draw(m, 3);
    EXPECT_NEAR(InstanceValue(m, "hintAlpha").real(), 0.74, 1e-9);
}

TEST_F(ScanMeTest, WithAWeaponSelectedThereIsNoScanAndInHardModeTheMarkerIsDim) {
    ZMObjectBase* m = Marker();
    SetGlobal("firemode", 1);
    CallSpy spy({"draw_sprite_ext"});
    Draw(m, 3);
    EXPECT_EQ(InstanceValue(m, "scanSet").real(), 0);
    EXPECT_EQ(Previews(spy, spr::spr_stage_terminal_off), 0);
    EXPECT_EQ(Get(m, "image_alpha"), 1);
    SetGlobal("hardmode", 2);
    Draw(m);
    // Compared as floats, since 0.1 has no exact binary form and a double comparison could fail on
    // rounding alone.
    EXPECT_FLOAT_EQ(Get(m, "image_alpha"), 0.1f);
    SetGlobal("hardmode", 0);
}

TEST_F(ScanMeTest, AHiddenObjectWithoutASpriteIsRevealedWithoutAPreview) {
    ZMObjectBase* m = Marker();
    SetInstanceValue(m, "scanOb", obj::obj_3);
    CallSpy spy({"draw_sprite_ext"});
    // Thirty draws fill the progress and the next one reveals, the same count as for an object
    // with a sprite.
    Draw(m, 31);
    EXPECT_EQ(InstanceCount(obj::obj_3), 1);
    for (const CallSpy::Args& args : spy.Calls("draw_sprite_ext")) EXPECT_EQ(args.at(0).real(), spr::spr_1034);
}

}  // namespace
