// The interface of a stage in the real generated game: entered after the
// intro has played, every frame's interface pass draws the hit-point bar,
// the energy counter and the minimap window; the minimap toggle and an
// intro hide what they hide.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/hud_fixture.h"

namespace {

class HudStageRunTest : public GameTest {
protected:
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(HudStageRunTest, AfterTheIntroEveryFrameShowsTheBarsTheEnergyAndTheMinimap) {
    ASSERT_TRUE(Start()) << m_release.Text();
    Run(2);
    // A new game's first stage shows the minimap only once the drone has spoken;
    // the test visits the stage with the intro played.
    SetGlobal("playIntro", 0);
    Run_SetNewRoom(rm::rm_stage_start);
    int frames = 0;
    while (Run_CurrentRoomIndex() != rm::rm_stage_start && frames < 120) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
    // The player's arrival ends the intro.
    frames = 0;
    while ((GlobalValue("playIntro").real() != 0 || GlobalValue("player_exists").real() < 1) && frames < 120) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(GlobalValue("playIntro").real(), 0);
    SetGlobal("player_energy", 1234);
    Run(12);  // the minimap waits for the stage's fog

    // The hit-point bar's current part, the energy counter and the minimap window of one frame.
    struct Seen {
        int bar = 0, energy = 0, minimap = 0;
    };
    auto frame = [](CallSpy& spy) {
        spy.Clear();
        Run(1);
        Seen seen;
        for (const Quad& q : HudQuads(spy))
            if (q.sprite == spr::spr_886 && (q.frame == 1 || q.frame == 5) && q.x == 9 && q.y == 7) ++seen.bar;
        for (const CallSpy::Args& a : spy.Calls("draw_number"))
            if (a[0] == CValue(1234) && a[1] == CValue(380)) ++seen.energy;
        for (const CallSpy::Args& a : spy.Calls("scrMapDraw"))
            if (a[0] == CValue(343) && a[1] == CValue(188)) ++seen.minimap;
        return seen;
    };
    {
        CallSpy spy({HUD_DRAWS, "draw_number", "scrMapDraw"});
        for (int i = 0; i < 5; ++i) {
            const Seen seen = frame(spy);
            EXPECT_EQ(seen.bar, 1) << "frame " << i;
            EXPECT_EQ(seen.energy, 1) << "frame " << i;
            EXPECT_EQ(seen.minimap, 1) << "frame " << i;
        }
        // The minimap toggle hides the window; while an intro plays the interface waits.
        ZMObjectBase* controller = FirstInstance(obj::o_control);
        ASSERT_NE(controller, nullptr);
        SetInstanceValue(controller, "minimap", 0);
        const Seen toggled = frame(spy);
        EXPECT_EQ(toggled.minimap, 0);
        EXPECT_EQ(toggled.bar, 1);
        SetInstanceValue(controller, "minimap", 1);
        SetGlobal("playIntro", 1);
        const Seen held = frame(spy);
        EXPECT_EQ(held.bar + held.energy + held.minimap, 0);
        SetGlobal("playIntro", 0);
    }
    Run(30);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
    Stop();
    EXPECT_EQ(Errors(), "");
}

}  // namespace
