// The interface in the real generated game: once the first stage has opened
// (and its intro counts as played) the GUI pass draws the quick bar with the
// healing charges, the stage's name is drawn glyph by glyph, and ten seconds
// of play raise no runtime error.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/hud_fixture.h"

namespace {

const std::set<int32_t> kGlyphSheets = {spr::spr_983,  spr::spr_979,  spr::spr_977,  spr::spr_1558,
                                        spr::spr_1046, spr::spr_1432, spr::spr_180,  spr::spr_1450,
                                        spr::spr_984,  spr::spr_1156, spr::spr_1363, spr::spr_352};

class HudGameRunTest : public GameTest {
protected:
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(HudGameRunTest, TheFirstStageShowsTheQuickBarAndItsNameInGlyphs) {
    ASSERT_TRUE(Start()) << m_release.Text();
    // A new game plays the intro and the start stage's scene first: the test goes to the first stage itself.
    Run(2);
    Run_SetNewRoom(rm::rm_stage_start);
    int frames = 0;
    while (Run_CurrentRoomIndex() != rm::rm_stage_start && frames < 120) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);

    // The stage's intro, which hides the interface until it has played, is not
    // part of the game yet: the test marks it played.
    SetGlobal("playIntro", 0);
    {
        CallSpy spy({HUD_DRAWS, "draw_text_pixel"});
        size_t nameGlyphs = 0;
        std::string name;
        for (int frame = 0; frame < 5; ++frame) {
            spy.Clear();
            Run(1);
            for (const CallSpy::Args& call : spy.Calls("draw_text_pixel"))
                if (name.empty() && call[0].isString()) name = call[0].text();
            for (const Quad& q : HudQuads(spy))
                if (kGlyphSheets.count(q.sprite)) ++nameGlyphs;
    }
    EXPECT_FALSE(name.empty());
    EXPECT_GE(nameGlyphs, name.size() / 2) << name;

    const double charges = CValue(GlobalValue("quickbar")[4]).real();
    const std::vector<Quad> quads = HudQuads(spy);
    auto has = [&quads](int32_t sprite, double frame, double x, double y) {
        for (const Quad& q : quads)
            if (q.sprite == sprite && q.frame == frame && q.x == x && q.y == y) return true;
        return false;
    };
    EXPECT_TRUE(has(spr::spr_939, 0, 10, 206));
    EXPECT_TRUE(has(spr::spr_1018, 76 + charges, 55, 206)) << charges;
    bool digit = false;
    for (const Quad& q : quads) digit = digit || (q.sprite == spr::spr_985 && q.x == 59 && q.y == 206);
    EXPECT_TRUE(digit);
    }

    Run(600);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
    Stop();
    EXPECT_EQ(Errors(), "");
}

}  // namespace
