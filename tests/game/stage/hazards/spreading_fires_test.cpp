// Spreading fires: growth to full size in 18 steps, 180 / 120 / 60 burning
// steps for 0 / 1 / 2 fires passed on, a chain 16 px apart that stops at solid
// ground, water that puts a fire out at once, the second light that stays,
// and the static fire that burns dry for ever and shrinks in water even while
// stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class SpreadingFireTest : public HazardTest {
protected:
    static ZMObjectBase* Fire(double x, double left = 0, double right = 0) {
        ZMObjectBase* fire = Make(obj::o_stage_fire, x, kFloor, spr::spr_stage_fire);
        SetInstanceValue(fire, "brandL", left);
        SetInstanceValue(fire, "brandR", right);
        return fire;
    }
    // Steps until the fire starts shrinking (its lifespan at 0), at most `limit`.
    static int BurningSteps(ZMObjectBase* fire, int limit = 400) {
        int steps = 0;
        while (Number(fire, "lifespan") > 0 && steps < limit) Run(1), ++steps;
        return steps;
    }
    static void Water(double x, double y) {
        ZMObjectBase* water = Make(obj::o_water, x, y);
        Set(water, "image_xscale", 4);
        Set(water, "image_yscale", 4);
    }
};

TEST_F(SpreadingFireTest, BurningTimeByFiresPassedOn) {
    struct Case {
        double left, right;
        int burning;
        int made;
    };
    for (const Case& c : {Case{0, 0, 180, 0}, Case{1, 0, 120, 1}, Case{0, 1, 120, 1}, Case{1, 1, 60, 2}}) {
        ZMObjectBase* fire = Fire(160, c.left, c.right);
        int grow = 0;
        while (Get(fire, "image_xscale") < 1 - 1e-9 && grow < 50) Run(1), ++grow;
        EXPECT_EQ(grow, 18) << "0.1 to 1 in 18 steps";
        const int burning = grow + BurningSteps(fire);
        EXPECT_EQ(burning, c.burning) << c.left << c.right;
        EXPECT_EQ(Live(obj::o_stage_fire), 1 + c.made);
        Run(220);
        EXPECT_EQ(Live(obj::o_stage_fire), 0) << "every fire shrinks away";
    }
}

TEST_F(SpreadingFireTest, AChainPassesOnEvery16PxAndStopsAtSolidGround) {
    // The fires passed on show a flame standing on its origin, so that a
    // grown fire does not reach into the floor it rests on.
    CallBuiltin("object_set_sprite", {obj::o_stage_fire, spr::spr_stage_fire});
    ZMObjectBase* wall = Make(obj::obj_184, 256, kFloor - 16);
    (void)wall;
    ZMObjectBase* fire = Fire(160, 3, 5);
    const double depth = Get(fire, "depth");
    CallSpy spy({"scr_create_depth"});
    Run(100);
    std::vector<double> xs;
    for (const auto& a : spy.Calls("scr_create_depth"))
        if (a.at(3).real() == obj::o_stage_fire) {
            xs.push_back(a.at(0).real());
            EXPECT_EQ(a.at(2).real(), depth);
        }
    std::sort(xs.begin(), xs.end());
    // Three to the left; to the right the wall 32 px beside the fourth fire stops the chain.
    const std::vector<double> expected = {112, 128, 144, 176, 192, 208, 224};
    EXPECT_EQ(xs, expected);
    for (const auto& a : spy.Calls("scr_create_depth"))
        if (a.at(3).real() == obj::o_stage_fire) { EXPECT_LT(a.at(1).real(), kFloor); }
}

TEST_F(SpreadingFireTest, AFireOnTheGroundStandsAndOneInTheAirFalls) {
    ZMObjectBase* standing = Fire(100);
    ZMObjectBase* falling = Make(obj::o_stage_fire, 200, 100, spr::spr_stage_fire);
    Set(standing, "hspeed", 3);
    Run(1);
    EXPECT_EQ(Get(standing, "hspeed"), 0);
    EXPECT_NEAR(Get(falling, "gravity"), 0.1, 1e-6);
    const double lightx = 200, lighty = 100;
    Run(30);
    EXPECT_GT(Get(falling, "y"), 100);
    // The second light stays where the fire was made.
    ZMObjectBase* light2 = Instance_Find(InstanceValue(falling, "mylight2").toInt());
    ASSERT_NE(light2, nullptr);
    EXPECT_EQ(Get(light2, "x"), lightx);
    EXPECT_EQ(Get(light2, "y"), lighty);
}

TEST_F(SpreadingFireTest, WaterPutsItOutAtOnce) {
    Water(280, 120);
    ZMObjectBase* inside = Make(obj::o_stage_fire, 300, 140, spr::spr_stage_fire);
    const CValue light1 = InstanceValue(inside, "mylight"), light2 = InstanceValue(inside, "mylight2");
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_fire), 0) << "created in water: gone in its first step";
    EXPECT_FALSE(CallBuiltin("instance_exists", {light1}).truth());
    EXPECT_FALSE(CallBuiltin("instance_exists", {light2}).truth());
    ZMObjectBase* fire = Fire(100);
    Run(30);
    EXPECT_GT(Number(fire, "lifespan"), 100);
    Set(fire, "x", 300);
    Set(fire, "y", 140);
    Set(fire, "gravity", 0);
    const double lifespan = Number(fire, "lifespan");
    Run(5);
    EXPECT_EQ(Number(fire, "lifespan"), lifespan) << "no burning in water";
    EXPECT_LT(Get(fire, "image_xscale"), 1);
}

TEST_F(SpreadingFireTest, AStaticFireBurnsForEverDryAndShrinksInWaterAlsoWhileStopped) {
    ZMObjectBase* dry = Make(obj::o_stage_fire_static, 100, kFloor, spr::spr_stage_fire);
    Run(600);  // far beyond a ground fire's burning time
    EXPECT_EQ(Live(obj::o_stage_fire_static), 1);
    EXPECT_EQ(Get(dry, "image_xscale"), 1);
    Water(280, 120);
    ZMObjectBase* wet = Make(obj::o_stage_fire_static, 300, 140, spr::spr_stage_fire);
    Set(wet, "image_xscale", 0.5);
    Set(wet, "image_yscale", 0.5);
    Freeze(true);
    Run(4);
    EXPECT_NEAR(Get(wet, "image_xscale"), 0.3, 1e-5);
    Run(5);
    EXPECT_EQ(Live(obj::o_stage_fire_static), 1) << "only the dry one is left";
    Freeze(false);
}

}  // namespace
