// The pathfinder guide: growth, speed, trail and course towards the quest
// target, arrival, losing the target, the freeze; and the small map objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/call_spy.h"
#include "tests/game/world/world_fixture.h"

namespace {

// Runs the guide object step by step in a cleared room and reads its speed, scale and deviation
// variables after given numbers of steps. The guide heads for the instance in global questa; with
// questa 0 it first spends a step taking an obj_276 marker, or goes if there is none. Because of
// that lost step, expected step counts depend on whether a test sets questa before creating the
// guide. Trail particles, the arrival burst and a few map objects are checked by the same
// stepping.
class PathfinderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (HasFatalFailure()) return;
        EnterStage(rm::rm_stage_test);
        ClearTestArea();
        // The guide's deviation changes at random, and a fixed seed makes each run take the same
        // course.
        CallBuiltin("random_set_seed", {4044});
        SetGlobal("stop", 0);
        SetGlobal("questa", 0);
    }
    static ZMObjectBase* Guide(double x, double y) {
        return Instance_Find(CallScript("scr_create_depth", {x, y, -400, obj::o_pathfinder}).toInt());
    }
    static int Alive(int32_t object) { return Live(object); }
};

TEST_F(PathfinderTest, GrowsSpeedsUpLeavesATrailAndStaysOnCourse) {
    ZMObjectBase* target = Make(obj::obj_276, 1000, 100);
    // Setting the target beforehand lets the guide accelerate from its very first step.
    SetGlobal("questa", CallBuiltin("instance_nearest", {0, 0, obj::obj_276}));
    ZMObjectBase* guide = Guide(20, 500);
    ASSERT_NE(guide, nullptr);
    // From 0.1 to full size in 45 steps is a growth of 0.02 per step.
    EXPECT_NEAR(Get(guide, "image_xscale"), 0.1, 1e-6);
    int trail = 0;
    for (int step = 1; step <= 45; ++step) {
        Run(1);
        if (step == 1) { EXPECT_NEAR(Get(guide, "speed"), 1.04, 1e-6); }
        // Particles last about twenty steps, so the trail is counted at a fixed early step; after
        // the loop, later particles would be in the count.
        if (step == 21) trail = Alive(obj::o_pathfinder_fx);
        const double deviation = Number(guide, "iran");
        // The deviation is random but must stay within 48 to either side on every step, not just
        // at the end.
        EXPECT_LE(std::fabs(deviation), 48) << step;
    }
    EXPECT_NEAR(Get(guide, "image_xscale"), 1.0, 1e-5) << "full size after 45 steps";
    EXPECT_EQ(trail, 1) << "one trail particle by step 21";
    EXPECT_NEAR(Get(guide, "speed"), 1 + 45 * 0.04, 1e-5);
    (void)target;
}

TEST_F(PathfinderTest, TheDeviationNarrowsAndStopsChanging) {
    SetGlobal("questa", 0);
    Make(obj::obj_276, 100000, 0);  // far beyond the room: the guide never arrives
    ZMObjectBase* guide = Guide(20, 300);
    // Long enough for iran_max to narrow to about 12 and for iran_add to drop below 1.
    for (int step = 1; step <= 362; ++step) Run(1);
    EXPECT_LE(std::fabs(Number(guide, "iran")), Number(guide, "iran_max") + 1e-9);
    EXPECT_NEAR(Number(guide, "iran_max"), 12, 0.15);
    const double settled = Number(guide, "iran");
    for (int step = 0; step < 5; ++step) Run(1);
    // Exact equality is intended: one more random change in these five steps would show.
    EXPECT_EQ(Number(guide, "iran"), settled) << "no random change once iran_add is below 1";
    EXPECT_LT(Number(guide, "iran_add"), 1);
    // Gaining 0.04 per step without a limit would give more than 15 by now, so the speed has
    // levelled off at 3.
    EXPECT_NEAR(Get(guide, "speed"), 3, 0.05);
}

TEST_F(PathfinderTest, ATrailParticleFadesInTwentyStepsAndGoesOnTheNext) {
    const CValue id = CallScript("scr_create_depth", {50, 50, -400, obj::o_pathfinder_fx});
    ZMObjectBase* particle = FirstInstance(obj::o_pathfinder_fx);
    ASSERT_NE(particle, nullptr);
    for (int step = 1; step <= 20; ++step) Run(1);
    // After twenty steps the particle is invisible but still exists, which also makes it valid to
    // read its alpha; the removal takes one further step.
    EXPECT_EQ(Alive(obj::o_pathfinder_fx), 1);
    EXPECT_NEAR(Get(particle, "image_alpha"), 0, 1e-5);
    Run(1);
    EXPECT_EQ(Alive(obj::o_pathfinder_fx), 0);
    (void)id;
}

TEST_F(PathfinderTest, ArrivalBurstsWithTheGuidesSpeed) {
    Make(obj::obj_276, 120, 300);
    SetGlobal("questa", CallBuiltin("instance_nearest", {0, 0, obj::obj_276}));
    Guide(60, 300);
    int steps = 0;
    // The limit turns a guide that never arrives into a failed expectation instead of an endless
    // loop.
    while (Alive(obj::o_pathfinder) > 0 && steps < 200) {
        Run(1);
        ++steps;
    }
    EXPECT_LT(steps, 200);
    ZMObjectBase* burst = FirstInstance(obj::o_fx_ping);
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(std::hypot(Get(burst, "hspeed"), Get(burst, "vspeed")), 1.0) << "the guide's speed passed on";
}

TEST_F(PathfinderTest, WithoutATargetAMarkerIsTakenOrTheGuideGoes) {
    Guide(100, 100);
    Run(1);
    EXPECT_EQ(Alive(obj::o_pathfinder), 0) << "no target and no marker";

    Make(obj::obj_276, 400, 100);
    // The first guide is already gone, so this one starts afresh with a marker to find.
    ZMObjectBase* guide = Guide(100, 100);
    Run(1);
    EXPECT_NE(GlobalValue("questa").real(), 0);
    EXPECT_EQ(Get(guide, "speed"), 0) << "the marker becomes the target in the first step";
    Run(1);
    EXPECT_GT(Get(guide, "speed"), 1);
}

TEST_F(PathfinderTest, FrozenWhileStoppedAndGoneAfterTenStillSteps) {
    Make(obj::obj_276, 400, 100);
    ZMObjectBase* guide = Guide(100, 100);
    // The first step only takes the marker; after the second the guide is moving, so an unchanged
    // x below really shows the freeze.
    Run(2);
    const double x = Get(guide, "x"), scale = Get(guide, "image_xscale");
    SetGlobal("hardmode", 1);  // keeps the controller from clearing the freeze
    SetGlobal("stop", 1);
    // Twice the ten still steps that end a guide, which shows that frozen steps are not counted as
    // still.
    Run(20);
    EXPECT_EQ(Get(guide, "x"), x);
    EXPECT_EQ(Get(guide, "image_xscale"), scale);
    EXPECT_EQ(Alive(obj::o_pathfinder), 1);
    SetGlobal("stop", 0);
    SetGlobal("hardmode", 0);

    // The tenth still step ends it, light and all.
    SetInstanceValue(guide, "still", 9);
    Set(guide, "speed", 0);
    // With its target taken away the guide does not accelerate in the next step but stays at the
    // speed 0 just set, making that step the tenth still one.
    SetGlobal("questa", 0);
    CallSpy spy({"scr_light_destroy"});
    Run(1);
    EXPECT_EQ(Alive(obj::o_pathfinder), 0);
    EXPECT_GE(spy.Count("scr_light_destroy"), 1u);
}

TEST_F(PathfinderTest, PathMarkersDrawOnlyInDebugAndMapButtonsGoToTheirRooms) {
    ZMObjectBase* marker = Make(obj::o_path3, 50, 50);
    CallSpy spy({"draw_self", "scr_goto"});
    // The stub keeps the room from changing, which would take the objects under test away before
    // the checks below.
    spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    SetGlobal("zdebug", 0);
    Run(1);
    // Counted for the marker alone, since other instances may draw themselves in the same step.
    EXPECT_EQ(spy.CountBy("draw_self", marker), 0u);
    SetGlobal("zdebug", 1);
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_self", marker), 1u);
    SetGlobal("zdebug", 0);

    ZMObjectBase* water = Make(obj::o_map_water, 80, 80);
    EXPECT_NEAR(Get(water, "image_speed"), 0.1, 1e-6);

    ZMObjectBase* bd1 = Make(obj::o_map_bd1, 100, 100);
    ZMObjectBase* bd2 = Make(obj::o_map_bd2, 140, 100);
    // The events are performed directly, without mouse input, and their order fixes which recorded
    // call belongs to which button.
    PerformEvent(bd1, bd1, obj::o_map_bd1, EVENT_MOUSE, 4);
    PerformEvent(bd2, bd2, obj::o_map_bd2, EVENT_MOUSE, 4);
    ASSERT_EQ(spy.Count("scr_goto"), 2u);
    EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_stage_industrial);
    EXPECT_EQ(spy.Calls("scr_goto")[1].at(0).real(), rm::rm_stage_production);
}

}  // namespace
