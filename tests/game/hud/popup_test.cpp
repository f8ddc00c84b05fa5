// Message popups: the five-entry queue without duplicates, the popup object
// made on demand, and its display of entry 0 before the entries move down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

// Queues messages with scr_popup and reads the result straight from the popup object's two
// parallel arrays, pBufferTxt for the texts and pBufferCol for the colours. The first accepted
// call makes the one o_text_popup instance, and later calls fill its next free entry. The timing
// test then runs the game frame by frame, checks how entry 0 is drawn and sees both arrays shift
// together.
class PopupTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        // With stage 1 and no player scr_popup drops its message, so the tests start from stage 0,
        // where a player is not needed.
        SetGlobal("stage", 0);
        SetGlobal("player_exists", 0);
    }
    static ZMObjectBase* Popup() { return FirstInstance(obj::o_text_popup); }
    // Needs a popup instance to read from, which is why the test that queues nothing counts
    // instances instead.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        const CValue buffer = InstanceValue(Popup(), "pBufferTxt");
        for (int32_t i = 0; i < 5; ++i) texts.push_back(CallBuiltin("string", {buffer[i]}).text());
        return texts;
    }
};

TEST_F(PopupTest, TheFirstCallMakesThePopupObjectAndFillsEntryZero) {
    ASSERT_EQ(InstanceCount(obj::o_text_popup), 0);
    CallScript("scr_popup", {"HELLO", 255});
    ASSERT_EQ(InstanceCount(obj::o_text_popup), 1);
    EXPECT_EQ(Get(Popup(), "depth"), -990000);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"HELLO", "", "", "", ""}));
    EXPECT_EQ(InstanceValue(Popup(), "pBufferCol")[0], CValue(255));
    EXPECT_EQ(InstanceValue(Popup(), "pBufferCol")[1], CValue(16777215));
    CallScript("scr_popup", {"AGAIN", 65280});
    EXPECT_EQ(InstanceCount(obj::o_text_popup), 1) << "later calls reuse it";
}

TEST_F(PopupTest, DuplicatesEmptyTextsAndASixthMessageAreDropped) {
    CallScript("scr_popup", {"A", 255});
    CallScript("scr_popup", {"A", 65280});
    CallScript("scr_popup", {"", 255});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "", "", "", ""}));
    EXPECT_EQ(InstanceValue(Popup(), "pBufferCol")[0], CValue(255)) << "the first colour stays";
    // B to E fill entries 1 to 4; F finds no free entry and is dropped without replacing an older
    // message.
    for (const char* text : {"B", "C", "D", "E", "F"}) CallScript("scr_popup", {text, 255});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(PopupTest, AStageWithoutPlayerQueuesNothing) {
    SetGlobal("stage", 1);
    CallScript("scr_popup", {"LOST", 255});
    EXPECT_EQ(InstanceCount(obj::o_text_popup), 0);
    SetGlobal("player_exists", 1);
    CallScript("scr_popup", {"FOUND", 255});
    EXPECT_EQ(InstanceCount(obj::o_text_popup), 1);
}

// The alpha climbs by 0.1 a frame to 1 at frame 10, is still 1 at frame 100, and is back to 0.5 at
// frame 110 and 0 at frame 120. The list counts from 0, so alphas[109] belongs to frame 110.
TEST_F(PopupTest, EntryZeroShowsFor120FramesThenTheQueueMovesDown) {
    CallScript("scr_popup", {"AB", 255});
    CallScript("scr_popup", {"NEXT", 65280});
    std::vector<double> alphas;
    for (int frame = 1; frame <= 120; ++frame) {
        CallSpy spy({HUD_DRAWS});
        Run(1);
        const std::vector<Quad> glyphs = QuadsOf(spy, spr::spr_983);
        const std::vector<Quad> backdrop = QuadsOf(spy, spr::spr_883);
        ASSERT_EQ(glyphs.size(), 2u) << frame;
        ASSERT_EQ(backdrop.size(), 1u) << frame;
        alphas.push_back(glyphs[0].alpha);
        if (frame == 1) {
            // The text is 10 px wide and centred in the 384-px room: 192 - 5 = 187. The backdrop
            // leaves 2 px on each side, hence 185, 174 and 14 x 10. The glyph's own alpha is put
            // into the expected quad, so this line leaves the alpha to the checks after the loop.
            EXPECT_EQ(glyphs[0], (Quad{spr::spr_983, 1, 187, 176, 5, 6, 255, glyphs[0].alpha, 0}));
            EXPECT_EQ(backdrop[0].x, 185);
            EXPECT_EQ(backdrop[0].y, 174);
            EXPECT_EQ(backdrop[0].w, 14);
            EXPECT_EQ(backdrop[0].h, 10);
            EXPECT_EQ(backdrop[0].colour, 0);
            EXPECT_NEAR(backdrop[0].alpha, glyphs[0].alpha / 2, 1e-9);
        }
    }
    EXPECT_NEAR(alphas[0], 0.1, 1e-9);
    EXPECT_NEAR(alphas[9], 1, 1e-9);
    EXPECT_NEAR(alphas[99], 1, 1e-9);
    EXPECT_NEAR(alphas[109], 0.5, 1e-9);
    EXPECT_NEAR(alphas[119], 0, 1e-9);
    // Frame 120 still drew the two glyphs of AB, so the shift comes after the drawing of that
    // frame. The freed last entry gets colour 12632256, not the white that unused entries start
    // with.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"NEXT", "", "", "", ""}));
    EXPECT_EQ(InstanceValue(Popup(), "pBufferCol")[0], CValue(65280));
    EXPECT_EQ(InstanceValue(Popup(), "pBufferCol")[4], CValue(12632256));
    CallScript("scr_popup", {"AB", 255});
    EXPECT_EQ(Texts()[1], "AB") << "a shown text may come again";
}

}  // namespace
