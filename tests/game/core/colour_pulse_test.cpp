// The colour pulse overlay: pulses up to 0.15 with a new colour each time,
// only falls while a stage opens, and ends in a full black veil.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Steps a single veil instance through the game frame by frame under a fake clock and reads its
// opacity and blend colour back. Place comes first in the tests: it enters a room, creates the
// veil and keeps it in m_veil, which Alpha and Blend then read. The room picks the behaviour:
// pulses in the menu, a falling veil in a stage that is still opening.
const BuiltinName b_image_alpha("image_alpha");
const BuiltinName b_image_blend("image_blend");
const std::set<double> kPulseColours = {255, 65535, 8388736, 16711935};

class ColourPulseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start()) << m_release.Text();
    }
    // Places the veil in a room: the menu, or a stage still opening.
    void Place(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        SetGlobal("mouselock", 0);
        CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_fx_whiteFall});
        m_veil = FirstInstance(obj::o_fx_whiteFall);
        ASSERT_NE(m_veil, nullptr);
    }
    void TearDown() override {
        Stop();
        EXPECT_EQ(Errors(), "");
        GameTest::TearDown();
    }
    double Alpha() const { return Builtin(m_veil, b_image_alpha).get().real(); }
    double Blend() const { return Builtin(m_veil, b_image_blend).get().real(); }

    ZMObjectBase* m_veil = nullptr;
    // Declared before m_scope, which refers to it: members are destroyed in reverse order, so the
    // scope ends while the clock still exists.
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(ColourPulseTest, APulseRisesToItsTopFallsAndTakesAPulseColour) {
    Place(rm::rm_menu);
    double top = 0;
    for (int i = 0; i < 20; ++i) {
        Run(1);
        top = std::max(top, Alpha());
    }
    EXPECT_GE(top, 0.15 - 1e-9);
    EXPECT_LT(top, 0.17);
    for (int i = 0; i < 20 && Alpha() > 1e-9; ++i) Run(1);
    Run(2);
    EXPECT_EQ(kPulseColours.count(Blend()), 1u) << Blend();
}

TEST_F(ColourPulseTest, WhileAStageOpensTheVeilOnlyFallsAndKeepsChangingColour) {
    Place(rm::rm_stage_cave);
    std::set<double> colours;
    for (int i = 0; i < 60; ++i) {
        // The premise of the test: if loading ended within the 60 frames, the checks below would
        // no longer be about an opening stage.
        ASSERT_EQ(GlobalValue("loading").real(), 1);
        Run(1);
        EXPECT_LE(Alpha(), 0) << i;
        colours.insert(Blend());
    }
    EXPECT_GT(colours.size(), 1u);
}

TEST_F(ColourPulseTest, AfterFifteenSecondsItRisesBlackToFullOpacityAndStays) {
    Place(rm::rm_menu);
    // At 60 frames a second this is a little over 18 seconds, past the fifteen-second mark with
    // time left for the rise.
    Run(1100);
    EXPECT_EQ(Blend(), 0);
    EXPECT_EQ(InstanceValue(m_veil, "iNew").real(), 1);
    EXPECT_GE(Alpha(), 1.15 - 1e-6);  // the opacity is kept in single precision
    EXPECT_LE(Alpha(), 1.17 + 1e-6);
    const double held = Alpha();
    Run(10);
    EXPECT_EQ(Alpha(), held);
}

}  // namespace
