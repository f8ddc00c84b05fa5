// The game's own achievement pop-up: its wait, measure, fade-in, hold and
// fade-out frame by frame, the jingle, the queue of pop-ups made together,
// the freeze under a dialogue, the re-measure after a language change, and
// the end of a pop-up with no achievement.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/instance.h"
#include "engine/object/object.h"

#include "tests/game/call_spy.h"
#include "tests/game/services/platform/platform_fixture.h"

namespace {

// Steps the pop-up a counted number of frames at a time and checks its variables, its recorded
// draw and sound calls and the achievementShown marks. SetUp clears the dialogue and the
// highlight, since either one holds the pop-up still, and resets the marks. Make creates a pop-up
// through the game's script and returns the newest instance. The expected numbers depend on every
// Run before them, so adding or removing a frame shifts all later checks in that test.
class AchievementPopupTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        if (HasFatalFailure()) return;
        Enter(rm::rm_stats);
        SetGlobal("dialog", "");
        SetGlobal("highlight", 0);
        for (int32_t n = 0; n <= 23; ++n) SetAt("achievementShown", n, 0);
    }
    static ZMObjectBase* Make(int32_t id) {
        CallScript("scrAchievementPopup", {id});
        ZMObjectBase* last = nullptr;
        const CObject* record = Object_GetByIndex(obj::objAchievementPopup);
        // Keeps the last node, which relies on new instances being added at the end of the
        // object's list. With no object record the result is null.
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            last = node->instance;
        return last;
    }
    static double V(ZMObjectBase* p, const char* name) { return InstanceValue(p, name).real(); }
    // Takes the id and not the pointer, so the question can still be put once the instance has
    // ended.
    static bool Alive(const CValue& id) { return CallBuiltin("instance_exists", {id}).truth(); }
};

TEST_F(AchievementPopupTest, OnePopUpWaitsMeasuresFadesInHoldsFadesOutAndMarksItsAchievement) {
    ZMObjectBase* popup = Make(8);  // "Challenger": ten characters
    ASSERT_NE(popup, nullptr);
    const CValue id = Id(popup);
    EXPECT_EQ(V(popup, "myAch"), 8);
    EXPECT_EQ(V(popup, "iWaitTime"), 220);
    EXPECT_EQ(V(popup, "c_purpur"), 24 + 21 * 256 + 21 * 65536) << "the hue is limited to 255";
    EXPECT_TRUE(Logged("(=) ACHIEVEMENT POPUP CREATED! WAIT: 1 220"));
    CallSpy spy({"draw_text_pixel", "scr_sfx", "draw_rectangle"});
    Run(1);
    // On its own the pop-up drops its wait of 220 in the first frame. In the queue test below, the
    // first of three waits it out.
    EXPECT_EQ(V(popup, "iWaitTime"), 0);
    EXPECT_EQ(V(popup, "myLength"), 0);
    Run(1);
    // 24 + (10 + 8 + 3) * 5: ten letters of the name, eight of "unlocked", three more, at 5 each.
    // This frame only measures and draws no text.
    EXPECT_EQ(V(popup, "myLength"), 129);
    EXPECT_EQ(spy.CountBy("draw_text_pixel", popup), 0u);
    Run(1);
    ASSERT_EQ(spy.CallsBy("scr_sfx", popup).size(), 1u);
    EXPECT_EQ(spy.CallsBy("scr_sfx", popup)[0][0].real(), 183);
    // Each active frame adds 0.02 to the alpha and takes 1 from a showTime of 200.
    EXPECT_DOUBLE_EQ(V(popup, "guiAlpha"), 0.02);
    EXPECT_EQ(V(popup, "showTime"), 199);
    auto texts = spy.CallsBy("draw_text_pixel", popup);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts[0][0].text(), "Challenger unlocked");
    EXPECT_NEAR(texts[0][1].real(), 192 + 24 - 64 + 11.76, 1e-9);
    EXPECT_EQ(texts[1][5].real(), 16776960);
    Run(49);
    EXPECT_NEAR(V(popup, "guiAlpha"), 1, 1e-9) << "after 50 frames of fading in";
    // With the first active frame and the 49 after it this makes 200, which brings showTime to
    // exactly 0.
    Run(150);
    EXPECT_EQ(V(popup, "showTime"), 0);
    EXPECT_EQ(spy.CallsBy("scr_sfx", popup).size(), 1u) << "the jingle plays once";
    // Now 222 frames have run: two before the first active one, 200 of showing and 20 of fading
    // out. The pop-up still exists and its achievement is not marked yet.
    Run(20);
    EXPECT_TRUE(Alive(id));
    EXPECT_EQ(Item(GlobalValue("achievementShown"), 8).real(), 0);
    // Cleared so that the texts read below belong to the last frame alone, which still draws both
    // of them.
    spy.Clear();
    Run(1);  // active frame 223
    EXPECT_EQ(Item(GlobalValue("achievementShown"), 8).real(), 1);
    EXPECT_FALSE(Alive(id));
    texts = spy.CallsBy("draw_text_pixel", popup);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[1][6].real(), 0.8, 1e-9) << "the cyan name in the last frame";
}

TEST_F(AchievementPopupTest, ADialogueFreezesItAndALanguageChangeMeasuresAgain) {
    ZMObjectBase* popup = Make(8);
    // 58 of these frames are active, more than the 50 of the fade-in. The alpha is full and
    // showTime is at 142, so showTime is the value that would reveal a missed freeze.
    Run(60);
    const double showTime = V(popup, "showTime"), alpha = V(popup, "guiAlpha");
    CallSpy spy({"draw_text_pixel", "draw_rectangle"});
    SetGlobal("dialog", "HELLO");
    Run(30);
    EXPECT_EQ(V(popup, "showTime"), showTime);
    EXPECT_EQ(V(popup, "guiAlpha"), alpha);
    EXPECT_EQ(spy.CountBy("draw_text_pixel", popup), 0u);
    SetGlobal("dialog", "");
    // The dialogue is empty again, so this shows that the highlight alone is enough to hold the
    // pop-up.
    SetGlobal("highlight", 1);
    Run(5);
    EXPECT_EQ(V(popup, "showTime"), showTime);
    SetGlobal("highlight", 0);

    SetGlobal("language", 1);
    spy.Clear();
    // The change takes three frames: this one sets the length to 0 but still draws, in the new
    // language; the next measures without drawing; the third draws as usual.
    Run(1);
    EXPECT_EQ(V(popup, "myLength"), 0);
    auto boxes = spy.CallsBy("draw_rectangle", popup);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0][0].real(), boxes[0][2].real()) << "the box has no width in the changing frame";
    EXPECT_STREQ(spy.CallsBy("draw_text_pixel", popup)[0][0].text(), "Challenger freigeschaltet");
    spy.Clear();
    Run(1);
    // The same sum as in English with the fourteen letters of "freigeschaltet": 24 + 27 * 5 = 159.
    EXPECT_EQ(V(popup, "myLength"), 24 + (10 + 14 + 3) * 5);
    EXPECT_EQ(spy.CountBy("draw_text_pixel", popup), 0u);
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_text_pixel", popup), 2u);
    SetGlobal("language", 0);
}

TEST_F(AchievementPopupTest, PopUpsMadeTogetherShowOneAfterAnother) {
    // A braced list is evaluated from left to right, so the pop-ups are created in this order and
    // each wait is 220 longer than the one before.
    ZMObjectBase* popups[3] = {Make(3), Make(4), Make(5)};
    EXPECT_EQ(V(popups[2], "iWaitTime"), 660);
    CallSpy spy({"scr_sfx"});
    int jingle[3] = {0, 0, 0};
    for (int frame = 1; frame <= 700; ++frame) {
        Run(1);
        // The spy is never cleared here and its counts only grow, so the first frame with a count
        // above 0 is the one that played the jingle.
        for (int k = 0; k < 3; ++k)
            if (jingle[k] == 0 && spy.CountBy("scr_sfx", popups[k]) > 0) jingle[k] = frame;
    }
    // The wait plus two frames, 220 + 2. The allowance grows by 2 for each pop-up, as small shifts
    // add up along the queue.
    EXPECT_NEAR(jingle[0], 222, 2);
    EXPECT_NEAR(jingle[1], 442, 4);
    EXPECT_NEAR(jingle[2], 662, 6);
    // The third starts near frame 662 and needs about 220 more, so at frame 700 it is still
    // showing and unmarked.
    for (int32_t n : {3, 4, 5}) EXPECT_EQ(Item(GlobalValue("achievementShown"), n).real(), n == 5 ? 0 : 1);
}

TEST_F(AchievementPopupTest, APopUpWithNoAchievementEndsAtOnceWithNothingDrawnOrMarked) {
    // 0 and 24 lie just outside the achievements 1 to 23, and -3 is a negative number.
    for (double id : {0.0, 24.0, -3.0}) {
        SCOPED_TRACE(id);
        // Created directly and not through the script, so that myAch can be set by hand before the
        // first frame runs.
        const CValue made = CallBuiltin("instance_create_depth", {0, 0, -990000, obj::objAchievementPopup});
        ZMObjectBase* popup = nullptr;
        const CObject* record = Object_GetByIndex(obj::objAchievementPopup);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (Id(node->instance) == made) popup = node->instance;
        ASSERT_NE(popup, nullptr);
        SetInstanceValue(popup, "myAch", id);
        CallSpy spy({"draw_text_pixel", "draw_rectangle", "scr_sfx"});
        Run(1);
        EXPECT_FALSE(Alive(made));
        EXPECT_EQ(spy.CountBy("draw_text_pixel", popup) + spy.CountBy("draw_rectangle", popup), 0u);
        // Entry 0 is included, since an id of 0 would otherwise be able to mark it unnoticed.
        for (int32_t n = 0; n <= 23; ++n) EXPECT_EQ(Item(GlobalValue("achievementShown"), n).real(), 0);
    }
}

}  // namespace
