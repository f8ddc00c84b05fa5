// Dash fields, sky clouds, turbines and wind, and the road ride's car,
// lights and road strips.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Places scenery objects on the stage, drives them by moving the player, setting their fields or
// freezing the game, then runs whole frames and reads their variables back. The set-up here parks
// the player at (-500, -500) and runs one frame, so an object reacts to the player only after a
// test moves them. The cloud and turbine suites are aliases of this class and share that start,
// while the car suite takes the base set-up as it is.
class DashFieldTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerAt(-500, -500);
        Run(1);
    }
};

TEST_F(DashFieldTest, AFieldGrowsWhileThePlayerIsPastItAndShrinksBack) {
    ZMObjectBase* field = Place(obj::objStageDash, 160, 100, spr::spr_stage_dash);
    PlayerAt(200, 112);
    Run(40);
    // The later fall from about 1 to 0.2 within 45 frames means an average change of at least
    // 0.017 a frame.
    EXPECT_NEAR(Get(field, "image_alpha"), 1, 0.021);
    EXPECT_NEAR(Get(field, "image_xscale"), Get(field, "image_alpha"), 1e-9);
    PlayerAt(120, 112);  // not past it
    Run(45);
    EXPECT_NEAR(Get(field, "image_alpha"), 0.2, 0.021);
}

TEST_F(DashFieldTest, EachMarkedStepMakesABurstPairAndTheRightFieldMirrorsThem) {
    ZMObjectBase* right = Place(obj::objStageDashRight, 160, 100, spr::spr_stage_dash);
    EXPECT_EQ(Get(right, "image_alpha"), 1);
    for (int i = 0; i < 3; ++i) {
        // Marked anew before each of the three frames, so three bursts of either kind mean one
        // pair per marked frame.
        SetInstanceValue(right, "dashFx", 1);
        Run(1);
    }
    EXPECT_EQ(Live(obj::objStageDashFx), 3);
    EXPECT_EQ(Live(obj::objStageDashFx2), 3);
    ZMObjectBase* burst = FirstInstance(obj::objStageDashFx);
    EXPECT_LT(Get(burst, "image_xscale"), 0);
    Freeze(true);
    // These 30 frames are more than the 25 that end all three bursts below, so their survival
    // shows that a freeze stops their ageing.
    Run(30);
    Freeze(false);
    EXPECT_EQ(Live(obj::objStageDashFx), 3) << "frozen bursts stay";
    Run(25);
    EXPECT_EQ(Live(obj::objStageDashFx), 0);
}

TEST_F(DashFieldTest, TheOverlayTakesTheFieldsSize) {
    ZMObjectBase* field = Place(obj::objStageDash, 160, 100, spr::spr_stage_dash);
    ZMObjectBase* front = Place(obj::objStageDashFront, 160, 100, spr::spr_stage_dash);
    Run(2);
    EXPECT_EQ(Get(front, "image_xscale"), Get(field, "image_xscale"));
    EXPECT_EQ(Get(front, "image_alpha"), Get(field, "image_alpha"));
}

using CloudTest = DashFieldTest;

TEST_F(CloudTest, ACloudRisesCrossesTheBandAndGivesWayBelowTheScreen) {
    ZMObjectBase* cloud = Place(obj::objStageCloudFall, 100, 300, spr::spr_stage_cloud);
    Run(10);
    EXPECT_LT(Get(cloud, "vspeed"), -2.3);
    EXPECT_LE(std::abs(Get(cloud, "hspeed")), 0.2);
    // Moved by hand to skip the climb from 300 into the band.
    Set(cloud, "y", 100);
    Run(10);
    EXPECT_EQ(Number(cloud, "iActive"), 1);
    Set(cloud, "y", -200);
    // The spy starts only once the cloud is above the screen, so the one call it counts is the
    // replacement's: x from -32 to 416, y 280 and one of two depths.
    CallSpy spy({"scr_create_depth"});
    Run(10);
    ASSERT_EQ(spy.Count("scr_create_depth"), 1u);
    const auto& a = spy.Calls("scr_create_depth")[0];
    EXPECT_EQ(a.at(1).real(), 280);
    EXPECT_GE(a.at(0).real(), -32);
    EXPECT_LE(a.at(0).real(), 416);
    EXPECT_TRUE(a.at(2).real() == 2000 || a.at(2).real() == 2300);
    EXPECT_EQ(Live(obj::objStageCloudFall), 1);
}

using TurbineTest = DashFieldTest;

TEST_F(TurbineTest, TurbinesAndWindStopAtTheirNextAlarmAndWindEnds) {
    ZMObjectBase* turbine = Place(obj::objStageTurbine, 40, 40, spr::spr_stage_turbine);
    // The flip has to reach the animation: an upside-down turbine plays backwards, at speed -1.
    Set(turbine, "image_yscale", -1);
    ZMObjectBase* fly = Place(obj::objStageTurbineFly, 80, 40, spr::spr_stage_turbine);
    ZMObjectBase* wind = Place(obj::objStageWind, 120, 40, spr::spr_stage_wind, {{"iEnd", 1}});
    ZMObjectBase* down = Place(obj::objStageWindDown, 160, 40, spr::spr_stage_wind);
    EXPECT_EQ(Get(down, "image_yscale"), -1);
    Run(10);
    EXPECT_EQ(Get(turbine, "image_speed"), -1);
    EXPECT_EQ(Get(wind, "sprite_index"), spr::spr_1543);
    Freeze(true);
    // A freeze is noticed at an object's next alarm, not at once, so the test waits ten frames
    // before it reads the speeds.
    Run(10);
    for (ZMObjectBase* it : {turbine, fly, wind, down}) EXPECT_EQ(Get(it, "image_speed"), 0);
    Freeze(false);
}

class SupercarTest : public MoverTest {};

TEST_F(SupercarTest, TheCarSettlesTwoPixelsRightOfThePlayer) {
    ZMObjectBase* player = Spawn(200, kStand);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* car = Place(obj::o_supercar, 100, 150, spr::spr_520);
    for (int i = 0; i < 12; ++i) {
        // Set again before each frame to give the car a fixed target; it covers 102 pixels in at
        // most 12 frames.
        PlayerAt(200, kStand);
        Run(1);
    }
    EXPECT_EQ(Get(car, "x"), 202);
    RemovePlayer();
    // Only the recorded position changes, as the player instance is gone; a car that followed the
    // position alone would leave 202.
    PlayerAt(40, kStand);
    Run(3);
    EXPECT_EQ(Get(car, "x"), 202) << "nobody to follow: it stands still";
}

TEST_F(SupercarTest, LightsWrapAndStripsJumpAhead) {
    Run(1);
    const double right = GlobalValue("view_xw").real();
    const double left = GlobalValue("view_x").real();
    ZMObjectBase* light = Place(obj::o_supercar_light, -120, 40, spr::spr_block);
    Run(1);
    Run(1);
    // The range runs from right + 49.5 to right + 64.5, which admits a light still at right + 64
    // as well as one that has moved 7 pixels once or twice.
    EXPECT_NEAR(Get(light, "x"), right + 64 - 7, 7.5);
    ZMObjectBase* strip = Place(obj::o_supercar_ground, left - 125, 180, spr::spr_block);
    Run(2);
    // From 125 pixels left of the view to over 300 inside it is a jump of more than 425 pixels,
    // far beyond normal motion.
    EXPECT_GT(Get(strip, "x"), left + 300);
    Freeze(true);
    const double x = Get(strip, "x");
    Run(3);
    Freeze(false);
    EXPECT_EQ(Get(strip, "x"), x);
}

}  // namespace
