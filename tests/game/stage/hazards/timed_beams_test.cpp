// Timed laser beams: the mixed beam's 8 growing, 180 burning (the first in the
// frame that marks full size), 8 shrinking and a last unfrozen frame, with its
// hum in each of them, held by a stop; the slow beam grows to eight times its
// height, stands 120 steps and goes.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class TimedBeamTest : public HazardTest {};

TEST_F(TimedBeamTest, TheMixedBeamGrowsBurnsShrinksAndGoesWithItsHumAndLight) {
    const int lights = Live(obj::o_fx_light);
    ZMObjectBase* beam = Make(obj::objLaserMix, 100, 60, spr::spr_stage_beam);
    EXPECT_EQ(Live(obj::o_fx_light), lights + 1);
    CallSpy spy({"scr_sfx"});
    Run(8);
    EXPECT_NEAR(Get(beam, "image_yscale"), 8.1, 1e-5);
    EXPECT_EQ(Number(beam, "size_set"), 0);
    Freeze(true);
    Run(20);
    EXPECT_NEAR(Get(beam, "image_yscale"), 8.1, 1e-5);
    EXPECT_EQ(Get(beam, "image_speed"), 0);
    EXPECT_EQ(spy.CountBy("scr_sfx", beam), 8u) << "no hum while stopped";
    Freeze(false);
    Run(1);
    EXPECT_EQ(Number(beam, "size_set"), 1);
    Run(179);  // the frame that marks full size burns its first frame
    EXPECT_EQ(Number(beam, "killcd"), 0);
    EXPECT_NEAR(Get(beam, "image_yscale"), 8.1, 1e-5);
    Run(8);
    EXPECT_NEAR(Get(beam, "image_yscale"), 0.1, 1e-6);
    EXPECT_EQ(Live(obj::objLaserMix), 1);
    Run(1);
    EXPECT_EQ(Live(obj::objLaserMix), 0) << "removed in unfrozen frame 197";
    EXPECT_EQ(Live(obj::o_fx_light), lights);
    int hums = 0;
    for (const auto& a : spy.Calls("scr_sfx")) hums += a.at(0).real() == 74;
    EXPECT_EQ(hums, 197);
}

TEST_F(TimedBeamTest, TheSlowBeamStandsFor120StepsAtFullHeight) {
    struct Case {
        double scale;
        int steps;  // steps until it is gone
    };
    for (const Case& c : {Case{1, 191}, Case{8, 121}, Case{12, 121}}) {
        ZMObjectBase* beam = Make(obj::objLaserCor, 100, 60, spr::spr_stage_beam);
        Set(beam, "image_yscale", c.scale);
        Freeze(true);  // the slow beam does not read the stop
        Run(c.steps - 1);
        EXPECT_EQ(Live(obj::objLaserCor), 1) << c.scale;
        EXPECT_GE(Get(beam, "image_yscale"), 8 - 1e-5);
        Run(1);
        EXPECT_EQ(Live(obj::objLaserCor), 0) << c.scale;
        Freeze(false);
    }
}

}  // namespace
