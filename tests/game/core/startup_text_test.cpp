// The start-up room's two status lines: every glyph lies inside the part of
// the room that its draw shows, and the lines sit centred on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/host/frame_step.h"
#include "engine/room/room_draw_state.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

class StartupTextTest : public RunningGameTest {
protected:
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

// A glyph drawn by the start-up room and the room area its draw pass showed.
struct Glyph {
    double x = 0, y = 0;
    VisibleRegion shown;
};

TEST_F(StartupTextTest, TheStatusLinesLieWhollyInsideTheShownRoomAndAreCentred) {
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_init);
    std::vector<Glyph> glyphs;
    CallSpy spy({"draw_sprite_ext"});
    spy.Answer("draw_sprite_ext", [&](const CallSpy::Args& a) {
        if (a.at(0).real() == spr::spr_983) glyphs.push_back({a.at(2).real(), a.at(3).real(), RoomDraw_State().visibleRegion});
        return CValue();
    });
    Run(1);
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_init);
    // "Options init completed!" # "Audio init completed!": 23 + 1 + 21 glyphs, 5 wide, 6 high.
    ASSERT_EQ(glyphs.size(), 45u);
    double left = 1e9, right = -1e9;
    for (const Glyph& g : glyphs) {
        SCOPED_TRACE(testing::Message() << "glyph at " << g.x << ", " << g.y << " in " << g.shown.left << ".."
                                        << g.shown.right << " x " << g.shown.top << ".." << g.shown.bottom);
        EXPECT_GE(g.x, g.shown.left);
        EXPECT_LE(g.x + 5, g.shown.right);
        EXPECT_GE(g.y, g.shown.top);
        EXPECT_LE(g.y + 6, g.shown.bottom);
        left = std::min(left, g.x);
        right = std::max(right, g.x + 5);
    }
    const VisibleRegion& shown = glyphs.front().shown;
    const double middle = (shown.left + shown.right) / 2;
    EXPECT_NEAR((left + right) / 2, middle, 3) << "the lines sit centred on what is shown";
}

}  // namespace
