// Rain and snow drops (falling, contact tests, replacement, freeze), the
// splashes they and the player leave, water drops and bubbles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Places single drops, splashes and bubbles at chosen spots, runs steps and checks where they end
// and what they leave behind. SetUp asks for one raindrop and no snow, so a lone drop that ends
// should be followed by exactly one other. Positions are taken from the view, which ReadView()
// copies into the fixture; a test that has run steps or changed room must call it again before
// comparing with the view. Random speeds and positions are checked by range or against the drop's
// own values.
class WeatherTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stop", 0);
        SetGlobal("hardmode", 1);  // the controller leaves the freeze to the test
        SetGlobal("angledir", 0);
        SetGlobal("rain", 1);
        SetGlobal("snow", 0);
        // Past a room's first two seconds, when new drops start above the view.
        SetGlobal("time_room", 10);
        SetGlobal("time_menu", 10);
        CallBuiltin("random_set_seed", {7});
        ReadView();
    }
    // The camera places the view every step; the tests read where it is.
    void ReadView() {
        viewX = GlobalValue("view_x").real();
        viewY = GlobalValue("view_y").real();
        viewXW = GlobalValue("view_xw").real();
        viewYH = GlobalValue("view_yh").real();
    }
    // Counts the three kinds together, so the population can be checked whichever kind a
    // replacement turns out to be.
    static int Drops() { return Live(obj::o_fx_rain) + Live(obj::o_fx_rain_front) + Live(obj::o_fx_snow); }
    // Runs steps until the instance is gone; the steps it took, or -1.
    static int RunUntilGone(ZMObjectBase* instance, int limit) {
        // The id is read before the first step, because the pointer must not be used once the
        // instance is gone; after that only the id is looked up.
        const int32_t id = int32_t(Get(instance, "id"));
        for (int i = 1; i <= limit; ++i) {
            Run(1);
            if (Instance_Find(id) == nullptr) return i;
        }
        return -1;
    }
    double viewX = 0, viewY = 0, viewXW = 0, viewYH = 0;
};

TEST_F(WeatherTest, ADropThatNeverTestsFallsBelowTheViewAndIsReplacedWithoutASplash) {
    // The ground lies 40 pixels below the drop, right in its path, so falling past it proves that
    // doCol 0 turns the contact test off.
    Row(viewX, viewXW, viewY + 100);
    ZMObjectBase* drop = Make(obj::o_fx_rain, viewX + 100, viewY + 60, spr::spr_fx_rain);
    SetInstanceValue(drop, "doCol", 0);
    ASSERT_GT(RunUntilGone(drop, 200), 0);
    ReadView();
    EXPECT_EQ(Live(obj::o_fx_rainend) + Live(obj::o_fx_rainend_water), 0);
    EXPECT_EQ(Drops(), 1) << "replaced one for one";
    ZMObjectBase* next = FirstInstance(obj::o_fx_rain);
    ASSERT_NE(next, nullptr);
    EXPECT_LT(Get(next, "y"), viewY) << "the replacement waits above the view";
}

TEST_F(WeatherTest, ATestingDropEndsOnGroundWithASplashInsideTheView) {
    // The ground is 18 rows deep because at 2 pixels a step the drop moves 30 to 50 pixels between
    // tests and could pass through a single row of 16 unnoticed.
    for (double y = viewY + 120; y < viewY + 400; y += 16) Row(viewX + 64, viewX + 160, y);
    ZMObjectBase* drop = Make(obj::o_fx_rain, viewX + 100, viewY + 60, spr::spr_fx_rain);
    SetInstanceValue(drop, "doCol", 1);
    // Slow enough that a test every 15 to 25 steps finds it in the ground before the view's bottom.
    Set(drop, "vspeed", 2);
    SetInstanceValue(drop, "vspeed_set", 2);
    CallSpy spy({"scr_create_depth"});
    ASSERT_GT(RunUntilGone(drop, 200), 0);
    bool splashed = false;
    for (const CallSpy::Args& call : spy.Calls("scr_create_depth"))
        if (call[3] == CValue(obj::o_fx_rainend)) {
            splashed = true;
            EXPECT_EQ(call[2].real(), 100);
            EXPECT_GE(call[1].real(), viewY + 120 - 8) << "ends in the ground it found";
            EXPECT_LT(call[1].real(), viewY + 216);
        }
    EXPECT_TRUE(splashed);
}

TEST_F(WeatherTest, DropsTestOnlyTheFirstKindOfContactThatExists) {
    // Solid ground elsewhere in the room: the drop never tests water.
    Make(obj::obj_184, viewX - 400, viewY - 400);
    // The water overlaps the drop, so a test for water would have found some; the missing test is
    // therefore not due to distance.
    Make(obj::o_water, viewX + 96, viewY + 40, spr::spr_fx_colorlayer);
    ZMObjectBase* drop = Make(obj::o_fx_rain, viewX + 100, viewY + 40, spr::spr_fx_rain);
    SetInstanceValue(drop, "doCol", 1);
    Set(drop, "vspeed", 0);
    SetInstanceValue(drop, "vspeed_set", 0);
    CallSpy spy({"place_meeting"});
    Run(40);
    // Without at least one test by the drop, the loop below would pass with nothing to check.
    ASSERT_GT(spy.CountBy("place_meeting", drop), 0u);
    // The water pool itself looks for a pool above it; only the drop's own tests count.
    for (const CallSpy::Args& call : spy.CallsBy("place_meeting", drop)) EXPECT_NE(call[2], CValue(obj::o_water));
}

TEST_F(WeatherTest, ADropAboveTheRoomIsNeverTested) {
    // The height of -40 is in room coordinates, above the room's top at 0. With no speed the drop
    // stays there for all 60 steps, longer than the longest gap of 25 between tests.
    ZMObjectBase* drop = Make(obj::o_fx_rain, viewX + 100, -40, spr::spr_fx_rain);
    SetInstanceValue(drop, "doCol", 1);
    Set(drop, "vspeed", 0);
    SetInstanceValue(drop, "vspeed_set", 0);
    CallSpy spy({"place_meeting", "scrInstanceExists"});
    Run(60);
    EXPECT_EQ(spy.CountBy("place_meeting", drop), 0u);
}

TEST_F(WeatherTest, AFrozenDropHoldsEverythingButItsAlarm) {
    ZMObjectBase* drop = Make(obj::o_fx_rain, viewX + 100, viewY + 20, spr::spr_fx_rain);
    SetInstanceValue(drop, "doCol", 1);
    Run(1);
    SetGlobal("stop", 1);
    Run(6);  // the next alarm cycle applies the freeze
    // Sampled after the freeze has taken hold, since the drop may still move in the steps before
    // its alarm.
    const double x = Get(drop, "x"), y = Get(drop, "y"), check = Number(drop, "checknow");
    const BuiltinName alarm("alarm");
    for (int i = 0; i < 30; ++i) {
        Run(1);
        EXPECT_EQ(Get(drop, "x"), x);
        EXPECT_EQ(Get(drop, "y"), y);
        EXPECT_EQ(Number(drop, "checknow"), check);
        EXPECT_GT(Builtin(drop, alarm, 0).get().real(), 0) << "its alarm keeps re-arming";
    }
    SetGlobal("stop", 0);
    Run(6);
    EXPECT_GT(Get(drop, "y"), y) << "the saved speed comes back";
}

TEST_F(WeatherTest, TheWindSlantsTheRain) {
    struct Case {
        int32_t room;
        int32_t object;
        double angledir;
        double hspeed;  // for a scale of 1
        double angle;
    };
    // The angle is -4 degrees for each unit of angledir, plus the drift: in room 5 a rain drop
    // with angledir 1 and rmx 3 moves at -(1 + 3) = -4 and leans -12. The rm_stats cases must come
    // first, as the loop enters a room only for the others.
    const Case cases[] = {
        {rm::rm_stats, obj::o_fx_rain, 0, 0, 0},
        {rm::rm_stats, obj::o_fx_rain, 2, -2, -8},
        {rm::rm_stats, obj::o_fx_rain_front, 7, -7, -28},
        {5, obj::o_fx_rain_front, 7, -11, -28},
        {5, obj::o_fx_rain, 1, -4, -12},
    };
    for (const Case& c : cases) {
        if (c.room != rm::rm_stats) Enter(c.room);
        SetGlobal("angledir", c.angledir);
        ZMObjectBase* drop = Make(c.object, 100, 100);
        const double scale = Number(drop, "scale");
        EXPECT_NEAR(Get(drop, "hspeed"), -(c.angledir * scale + Number(drop, "rmx")), 1e-5);
        // A rain drop's scale can differ from 1, so the table's speed is compared only when it is
        // 1; a front drop is held to the table each time.
        if (c.object == obj::o_fx_rain_front || scale == 1) { EXPECT_NEAR(Get(drop, "hspeed"), c.hspeed, 1e-5); }
        if (c.room == 5 && c.object == obj::o_fx_rain) { EXPECT_EQ(Number(drop, "rmx"), 3); }
        EXPECT_EQ(Get(drop, "image_angle"), c.angle) << c.room << " " << c.angledir;
        CallBuiltin("instance_destroy", {c.object});
    }
}

TEST_F(WeatherTest, AFrontDropInTheTiltedRoomMovesElevenPixelsLeftPerStep) {
    Enter(5);
    SetGlobal("stop", 0);
    SetGlobal("hardmode", 1);
    SetGlobal("angledir", 7);
    ReadView();
    ZMObjectBase* drop = Make(obj::o_fx_rain_front, viewX + 200, viewY - 40);
    const double x = Get(drop, "x");
    Run(1);
    // The same 11 as in the wind table, here as distance really covered in one step: 7 from
    // angledir and 4 from the room's drift.
    EXPECT_EQ(Get(drop, "x"), x - 11);
}

TEST_F(WeatherTest, FlakesFallSlowlyAndEndInGroundEvenAboveTheView) {
    ZMObjectBase* flake = Make(obj::o_fx_snow, viewX + 100, viewY - 100, spr::spr_fx_snow);
    EXPECT_LE(Get(flake, "vspeed"), 1.2);
    EXPECT_GE(Get(flake, "vspeed"), 0.7);
    const double hspeed = Get(flake, "hspeed");
    EXPECT_TRUE(hspeed == -1 || hspeed == -2);
    CallBuiltin("instance_destroy", {obj::o_fx_snow});
    SetGlobal("rain", 0);
    SetGlobal("snow", 1);
    // Ten columns by seven rows of solid blocks surround the flake. In the 20 steps allowed it
    // falls at most 24 pixels and drifts at most 40, so it is still among them when its test
    // comes.
    for (double x = viewX + 40; x < viewX + 200; x += 16)
        for (double y = viewY - 160; y < viewY - 60; y += 16) Make(obj::obj_184, x, y);
    flake = Make(obj::o_fx_snow, viewX + 150, viewY - 120, spr::spr_fx_snow);
    CallSpy spy({"scr_create_depth"});
    ASSERT_GT(RunUntilGone(flake, 20), 0) << "ended at its first test, above the view";
    EXPECT_EQ(Live(obj::o_fx_snow), 1) << "replaced";
    for (const CallSpy::Args& call : spy.Calls("scr_create_depth")) {
        EXPECT_NE(call[3], CValue(obj::o_fx_rainend));
        EXPECT_NE(call[3], CValue(obj::o_fx_rainend_water));
    }
}

TEST_F(WeatherTest, ThePopulationStaysAtTheRoomsCount) {
    for (const char* kind : {"rain", "snow"}) {
        SetGlobal("rain", std::string(kind) == "rain" ? 40 : 0);
        SetGlobal("snow", std::string(kind) == "snow" ? 40 : 0);
        // The controller fills the room with drops at its start.
        for (int i = 0; i < 40; ++i) CallScriptAs(FirstInstance(obj::o_control), "scr_fx_rain");
        EXPECT_EQ(Drops(), 40) << kind;
        // The count is checked every 100 steps, twenty times over, so a slow loss or growth shows
        // up along with the step at which it began.
        for (int step = 0; step < 2000; step += 100) {
            Run(100);
            ASSERT_EQ(Drops(), 40) << kind << " after " << step + 100 << " steps";
        }
        for (int32_t object : {obj::o_fx_rain, obj::o_fx_snow, obj::o_fx_rainend, obj::o_fx_rainend_water})
            CallBuiltin("instance_destroy", {object});
        Run(1);
    }
}

TEST_F(WeatherTest, ASplashSlidesLeftInTheDriftingRoomsAndIgnoresTheFreeze) {
    SetGlobal("stop", 1);
    ZMObjectBase* splash = Make(obj::o_fx_rainend, 100, 100, spr::spr_fx_rainend);
    EXPECT_EQ(Get(splash, "hspeed"), 0);
    ASSERT_GT(RunUntilGone(splash, 30), 0) << "plays to its end while frozen";
    SetGlobal("stop", 0);
    Enter(12);
    splash = Make(obj::o_fx_rainend_water, 100, 100, spr::spr_fx_rainend_water);
    EXPECT_LE(Get(splash, "hspeed"), -2);
    EXPECT_GE(Get(splash, "hspeed"), -5);
}

TEST_F(WeatherTest, ThePlayerSplashesOnlyRunningAlongTheGroundInWater) {
    struct Case {
        double onwater, inwater, hspeed, ground;
        bool splash;
    };
    // Either water flag with movement and ground gives a splash, in both directions of travel. An
    // inwater of -1 blocks it even though onwater is 1, so the two flags can't simply be joined
    // with an or.
    const Case cases[] = {
        {1, 0, 2, 1, true},  {0, 1, -2, 1, true}, {1, -1, 2, 1, false},
        {1, 0, 0, 1, false}, {1, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        // A bare object carrying these four values takes the player's place, so nothing else moves
        // it or changes them.
        ZMObjectBase* runner = Make(obj::o_empty, 300, 200);
        SetInstanceValue(runner, "onwater", c.onwater);
        SetInstanceValue(runner, "inwater", c.inwater);
        SetInstanceValue(runner, "ground", c.ground);
        Set(runner, "hspeed", c.hspeed);
        for (int i = 0; i < 30; ++i) {
            CallSpy spy({"scr_create_depth"});
            Call(runner, "scr_fx_watersplash");
            ASSERT_EQ(spy.Count("scr_create_depth"), c.splash ? 1u : 0u);
            // Thirty rounds are there to try the random positions; without a splash there is no
            // position to try.
            if (!c.splash) break;
            const CallSpy::Args& call = spy.Calls("scr_create_depth")[0];
            EXPECT_LE(std::abs(call[0].real() - 300), 8);
            EXPECT_GE(call[1].real(), 196);
            EXPECT_LE(call[1].real(), 200);
            EXPECT_EQ(call[2].real(), 100);
            EXPECT_EQ(call[3], CValue(obj::o_fx_rainend));
        }
        CallBuiltin("instance_destroy", {obj::o_empty});
        CallBuiltin("instance_destroy", {obj::o_fx_rainend});
    }
}

TEST_F(WeatherTest, ASplashJumpsOntoTheNearestWaterSurface) {
    // Made before any water exists, so there is no surface to find and the height must stay at
    // 240.
    ZMObjectBase* lonely = Make(obj::o_fx_splash, 150, 240, spr::spr_fx_splash);
    EXPECT_EQ(Get(lonely, "y"), 240) << "no water: stays where it was made";
    // 64 px of water centred at y 200: its surface is at 168.
    ZMObjectBase* water = Make(obj::o_water, 200, 200, spr::spr_fx_colorlayer);
    Set(water, "image_yscale", 4);
    ZMObjectBase* splash = Make(obj::o_fx_splash, 210, 208, spr::spr_fx_splash);
    EXPECT_EQ(Get(splash, "x"), 210);
    // The splash starts 40 pixels below the surface, inside the water, and is lifted to 200 - 32 =
    // 168 while its x is kept.
    EXPECT_EQ(Get(splash, "y"), 168);
    EXPECT_EQ(Number(splash, "mywat"), Get(water, "id"));
}

TEST_F(WeatherTest, ABubbleAboveTheWaterPopsAtOnceAndOneUnderItRises) {
    ZMObjectBase* water = Make(obj::o_water, 200, 200, spr::spr_fx_colorlayer);
    Set(water, "image_xscale", 8);
    Set(water, "image_yscale", 8);  // 128 x 128, from y 136 to 264
    ZMObjectBase* above = Make(obj::o_fx_bubbles, 200, 140, spr::spr_fx_bubbles);
    ZMObjectBase* under = Make(obj::o_fx_bubbles, 200, 240, spr::spr_fx_bubbles);
    // With its animation stopped the bubble can't end by reaching its last frame, so only its
    // movement is under test.
    Set(under, "image_speed", 0);
    const double y = Get(under, "y");
    EXPECT_LE(Get(under, "vspeed"), -0.5);
    Run(1);
    EXPECT_EQ(Instance_Find(int32_t(Get(above, "id"))), nullptr);
    EXPECT_LT(Get(under, "y"), y);
    SetGlobal("stop", 1);
    // These three steps let the freeze take hold before the height is sampled.
    Run(3);
    const double frozen = Get(under, "y");
    Run(3);
    EXPECT_EQ(Get(under, "y"), frozen) << "held while frozen";
}

TEST_F(WeatherTest, TheShieldBurstGrowsAndFadesForTwentySteps) {
    SetGlobal("playerx", 300);
    SetGlobal("playery", 200);
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* burst = Make(obj::o_fx_bubbleoff, 0, 0, spr::spr_fx_bubbleoff);
    EXPECT_EQ(Get(burst, "x"), 300);
    // The burst is made at 0, 0 but moves itself to the player, 14 pixels higher: 200 - 14 = 186.
    EXPECT_EQ(Get(burst, "y"), 186);
    ASSERT_EQ(spy.Count("scr_sfx"), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0][0], CValue(110));
    // The freeze is on for the whole life of the burst, so growing to double size in 20 steps and
    // vanishing on the 21st also shows that it ignores the freeze.
    SetGlobal("stop", 1);
    Run(20);
    EXPECT_NEAR(Get(burst, "image_xscale"), 2, 1e-5);
    EXPECT_EQ(Live(obj::o_fx_bubbleoff), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_fx_bubbleoff), 0);
}

TEST_F(WeatherTest, ADripFadesInFallsSplashesAndHangsTheNext) {
    Row(viewX + 64, viewX + 160, viewY + 150);
    ZMObjectBase* drop = Make(obj::o_fx_waterdrop, viewX + 100, viewY + 40, spr::spr_fx_waterdrop);
    SetInstanceValue(drop, "rnspd", 0.1);
    CallSpy spy({"scr_create_depth", "draw_sprite"});
    Run(5);
    EXPECT_EQ(Get(drop, "y"), viewY + 40) << "hangs while it fades in";
    ASSERT_GT(RunUntilGone(drop, 200), 0);
    // The order matters: the first creation is the next drip, at the old hanging place, and the
    // second is the splash.
    ASSERT_EQ(spy.Count("scr_create_depth"), 2u);
    const CallSpy::Args& next = spy.Calls("scr_create_depth")[0];
    EXPECT_EQ(next[0].real(), viewX + 100);
    EXPECT_EQ(next[1].real(), viewY + 40);
    EXPECT_EQ(next[2].real(), 1400);
    EXPECT_EQ(next[3], CValue(obj::o_fx_waterdrop));
    EXPECT_EQ(spy.Calls("scr_create_depth")[1][3], CValue(obj::o_fx_rainend));
    EXPECT_GT(spy.Count("draw_sprite"), 5u) << "the wet spot is drawn every frame";
}

TEST_F(WeatherTest, ADripOutsideTheViewDoesNothing) {
    // 300 pixels left of the view, the drip must not even begin its fade: after 20 steps its alpha
    // is still 0 and it has not drawn itself.
    ZMObjectBase* drop = Make(obj::o_fx_waterdrop, viewX - 300, viewY + 40, spr::spr_fx_waterdrop);
    CallSpy spy({"draw_sprite", "draw_self"});
    Run(20);
    EXPECT_EQ(Get(drop, "image_alpha"), 0);
    EXPECT_EQ(spy.CountBy("draw_self", drop), 0u);
}

}  // namespace
