// The interface in the real generated game: once the first stage has opened
// (and its intro counts as played) the GUI pass draws the quick bar with the
// healing charges, the stage's name is drawn glyph by glyph, and ten seconds
// of play raise no runtime error; the minimap window is drawn by the map
// script while the minimap is on.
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

namespace {

// The first stage's minimap window comes from the map's drawing script,
// every frame while the minimap is on, centred at (343, 188) with the
// controller's half extents and the player's cell; none while it is off.
TEST_F(HudGameRunTest, TheMinimapWindowIsDrawnByTheMapScriptWhileTheMinimapIsOn) {
    ASSERT_TRUE(Start()) << m_release.Text();
    Run(2);
    Run_SetNewRoom(rm::rm_stage_start);
    for (int frames = 0; Run_CurrentRoomIndex() != rm::rm_stage_start && frames < 120; ++frames) Run(1);
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
    SetGlobal("playIntro", 0);
    ZMObjectBase* controller = FirstInstance(obj::o_control);
    for (double on : {1.0, 0.0}) {
        SCOPED_TRACE(on);
        SetInstanceValue(controller, "minimap", on);
        Run(60);
        CallSpy spy({"scrMapDraw"});
        Run(30);
        const std::vector<CallSpy::Args>& calls = spy.Calls("scrMapDraw");
        ASSERT_EQ(calls.size(), on > 0 ? 30u : 0u);
        for (const CallSpy::Args& a : calls) {
            EXPECT_EQ(a[0].real(), 343);
            EXPECT_EQ(a[1].real(), 188);
            EXPECT_NEAR(a[2].real(), 0.7 * CValue(InstanceValue(controller, "alpha_bot_right")).real(), 1e-9);
            EXPECT_EQ(a[3].real(), CValue(InstanceValue(controller, "mapSizeW")).real());
            EXPECT_EQ(a[4].real(), CValue(InstanceValue(controller, "mapSizeH")).real());
        }
    }
    Stop();
    EXPECT_EQ(Errors(), "");
}

}  // namespace
