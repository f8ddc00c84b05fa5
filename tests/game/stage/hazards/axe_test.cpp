// Swinging axe and turning obstacle: the axe's start angle, its waits at the
// ends, the turning sound and shake by distance, the frozen speed bound, and
// the obstacle's turn, freeze mask and view test.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Places swinging axes and turning obstacles and checks their angles, waits, sound, shake and
// freezing. SetUp keeps the player at (-2000, -2000), so effects that depend on distance stay out
// until a test calls PlayerAt. Tests write the angle and swing variables directly to bring a turn
// to a known frame, and Sounds47 recognises that turn by the axe's scr_sfx calls with sound 47.
class AxeTest : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerAt(-2000, -2000);
    }
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    static ZMObjectBase* Axe(double x = 150, double y = 20) { return Make(obj::o_stage_axe, x, y, spr::spr_stage_axe); }
    static int Sounds47(const CallSpy& spy, ZMObjectBase* axe) {
        int n = 0;
        for (const auto& a : spy.CallsBy("scr_sfx", axe)) n += a.at(0).real() == 47;
        return n;
    }
};

TEST_F(AxeTest, StartAnglesAreWholeNumbersWithinForty) {
    for (int i = 0; i < 12; ++i) {
        ZMObjectBase* axe = Axe();
        const double angle = Get(axe, "image_angle");
        EXPECT_GE(angle, -40);
        EXPECT_LE(angle, 40);
        EXPECT_EQ(angle, std::round(angle));
        CallBuiltin("instance_destroy", {Get(axe, "id")});
    }
}

TEST_F(AxeTest, ItWaitsTenFramesAtTheFirstEndThenOne) {
    ZMObjectBase* axe = Axe();
    // At 40 with swing 1 the axe already stands at its end, so the frames counted below are pure
    // waiting.
    Set(axe, "image_angle", 40);
    SetInstanceValue(axe, "swing", 1);
    CallSpy spy({"scr_sfx"});
    Run(10);
    EXPECT_EQ(Sounds47(spy, axe), 0);
    Run(1);
    EXPECT_EQ(Sounds47(spy, axe), 1) << "turns in the eleventh frame";
    EXPECT_EQ(Number(axe, "swing"), 0);
    // The turning frame already includes one step of acceleration: 0.1 + 0.05 = 0.15.
    EXPECT_NEAR(Number(axe, "swingspeed"), 0.15, 1e-9) << "restarts at 0.1 and speeds up";
    // Run to the other end and count the frames spent there before the turn.
    int atEnd = 0;
    for (int i = 0; i < 400 && Sounds47(spy, axe) < 2; ++i) {
        Run(1);
        // The frame in which the second sound comes is left out, so this counts the arrival and
        // the wait but not the turn.
        if (Get(axe, "image_angle") <= -40 && Sounds47(spy, axe) < 2) ++atEnd;
    }
    EXPECT_EQ(Sounds47(spy, axe), 2);
    EXPECT_EQ(atEnd, 2) << "the arriving frame and one frame of wait at a later end";
}

TEST_F(AxeTest, TheTurnShakesByDistanceFromBelowThePivot) {
    struct Case {
        double distance, shake;
    };
    // The shake falls off in a straight line, 0.4 * (1 - 128 / 256) = 0.2, and reaches nothing at
    // 256. A shake of -1 marks the case where none is expected.
    for (const Case& c : {Case{0, 0.4}, Case{128, 0.2}, Case{256, -1}}) {
        ZMObjectBase* axe = Axe(150, 20);
        Set(axe, "image_angle", -40);
        SetInstanceValue(axe, "swing", 0);
        // With no wait left at the -40 end, the turn falls in the single frame run below.
        SetInstanceValue(axe, "swingcd", 0);
        SetGlobal("screenshake", -1);
        // The player's point 16 px above its origin, `distance` right of (x + 64, y + 112).
        PlayerAt(150 + 64 + c.distance, 20 + 112 + 16);
        Run(1);
        if (c.shake < 0)
            EXPECT_LE(GlobalValue("screenshake").real(), 1e-6) << "not raised at " << c.distance;
        else
            EXPECT_NEAR(GlobalValue("screenshake").real(), c.shake, 1e-6) << c.distance;
        CallBuiltin("instance_destroy", {Get(axe, "id")});
        Run(1);
    }
}

TEST_F(AxeTest, AFrozenAxeSwingsAtMostOneDegreeAFrame) {
    SetGlobal("player_cryo", 1);
    ZMObjectBase* axe = Axe();
    Set(axe, "image_angle", 0);
    SetInstanceValue(axe, "swing", 1);
    // Twice the frozen bound, so that the limit has something to cut.
    SetInstanceValue(axe, "swingspeed", 2);
    Run(1);
    ZMObjectBase* shot = Make(obj::o_bullet_charge, 150, 20);
    double angle = Get(axe, "image_angle");
    Run(1);
    CallBuiltin("instance_destroy", {Get(shot, "id")});
    EXPECT_NEAR(std::fabs(Get(axe, "image_angle") - angle), 2, 1e-4) << "the first frozen frame keeps the old bound";
    EXPECT_EQ(Number(axe, "freeze"), 159);
    // The freeze stands at 159 here, so the 100 frames checked all lie within it.
    for (int i = 0; i < 100; ++i) {
        angle = Get(axe, "image_angle");
        Run(1);
        EXPECT_LE(std::fabs(Get(axe, "image_angle") - angle), 1 + 1e-4) << i;
    }
}

TEST_F(AxeTest, TheObstacleTurnsTwoDegreesInViewAndStandsStillFrozen) {
    ZMObjectBase* ob = Make(obj::o_stage_turnob, 150, 100, spr::spr_stage_turnob);
    Run(10);
    // Ten frames at -2 degrees.
    EXPECT_EQ(Get(ob, "image_angle"), -20);
    ZMObjectBase* far = Make(obj::o_stage_turnob, 5000, 100, spr::spr_stage_turnob);
    Run(5);
    EXPECT_EQ(Get(far, "image_angle"), 0);
    SetGlobal("player_cryo", 1);
    ZMObjectBase* shot = Make(obj::o_bullet_charge, 150, 100);
    Run(1);
    CallBuiltin("instance_destroy", {Get(shot, "id")});
    const double angle = Get(ob, "image_angle");
    Run(5);
    EXPECT_EQ(Get(ob, "image_angle"), angle);
    EXPECT_EQ(Get(ob, "mask_index"), spr::spr_14);
    // Six frames have run since the shot was made, which fits a count that started at 200.
    EXPECT_EQ(Number(ob, "freeze"), 194);
}

}  // namespace
