// The main menu's community buttons: the feedback button's fade and the
// invite button's frames under the pointer, nothing drawn or opened off the
// main menu page, and one page opened per press when an address is set.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "game/services/platform/community_links.h"
#include "tests/game/call_spy.h"
#include "tests/game/services/platform/pointer_fixture.h"

namespace {

// Tests the feedback and invite buttons in two ways: by moving the pointer and watching alpha and
// frame, and by sending the mouse event directly and counting url_open calls. The addresses live
// in Community_Links(), which is shared between tests, so the tear-down sets it back to defaults.
// The buttons draw and open pages only while menu_group is 1, which the set-up selects after
// entering the menu.
class CommunityLinksTest : public PlatformPointerTest {
protected:
    void SetUp() override {
        PlatformPointerTest::SetUp();
        if (HasFatalFailure()) return;
        Enter(rm::rm_menu);
        SetGlobal("menu_group", 1);
    }
    void TearDown() override {
        // Without this the example addresses would still be set for a later test, and the check
        // that a press without an address opens nothing would fail.
        Community_Links() = CommunityLinks{};
        PlatformPointerTest::TearDown();
    }
    static double Alpha(ZMObjectBase* i) { return Builtin(i, BuiltinName("image_alpha")).get().real(); }
    static double Frame(ZMObjectBase* i) { return Builtin(i, BuiltinName("image_index")).get().real(); }
    static double X(ZMObjectBase* i) { return Builtin(i, BuiltinName("x")).get().real(); }
    static double Y(ZMObjectBase* i) { return Builtin(i, BuiltinName("y")).get().real(); }
};

TEST_F(CommunityLinksTest, TheButtonsAnswerThePointer) {
    // The pointer is moved away before the room is entered again, so neither button starts under
    // it.
    PointAt(-500, -500);
    Enter(rm::rm_menu);
    ZMObjectBase* feedback = FirstInstance(obj::objUiFeedback);
    ZMObjectBase* invite = FirstInstance(obj::objUiDiscord);
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(invite, nullptr);
    EXPECT_NEAR(Alpha(feedback), 0.8, 1e-6);
    Run(1);
    EXPECT_NEAR(Alpha(feedback), 0.5, 1e-6) << "the first step off the pointer";
    PointAt(X(invite) + 2, Y(invite) + 2);
    // Enough frames for the invite button to run up to frame 4, where it is expected to stop.
    Run(25);
    EXPECT_EQ(Frame(invite), 4);
    EXPECT_EQ(InstanceValue(invite, "imX").real(), 4);
    PointAt(X(feedback) + 2, Y(feedback) + 2);
    Run(12);
    EXPECT_NEAR(Alpha(feedback), 1, 1e-6);
    // The invite button only has to be on its way back by now, not at its first frame.
    EXPECT_LT(Frame(invite), 4);
}

TEST_F(CommunityLinksTest, APressOpensItsPageOnceAndOnlyOnTheMainMenuPage) {
    ZMObjectBase* feedback = FirstInstance(obj::objUiFeedback);
    ZMObjectBase* invite = FirstInstance(obj::objUiDiscord);
    ASSERT_NE(feedback, nullptr);
    CallSpy spy({"url_open", "draw_self"});
    // The answer takes the place of the real call, so no browser opens during the test.
    spy.Answer("url_open", [](const CallSpy::Args&) { return CValue(); });
    // The event goes straight to the instance, so the pointer need not be over the button.
    Event_Perform(feedback, feedback, EVENT_MOUSE, 4);
    EXPECT_EQ(spy.Count("url_open"), 0u) << "no address is set in this build";
    Community_Links().feedbackForm = "https://example.org/feedback";
    Community_Links().communityInvite = "https://example.org/invite";
    Event_Perform(feedback, feedback, EVENT_MOUSE, 4);
    Event_Perform(invite, invite, EVENT_MOUSE, 4);
    ASSERT_EQ(spy.Count("url_open"), 2u);
    EXPECT_STREQ(spy.Calls("url_open")[0][0].text(), "https://example.org/feedback");
    EXPECT_STREQ(spy.Calls("url_open")[1][0].text(), "https://example.org/invite");
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_self", feedback), 1u);
    EXPECT_EQ(spy.CountBy("draw_self", invite), 1u);
    // Drops the two openings above, so that the zeros below count page 2 alone.
    spy.Clear();
    SetGlobal("menu_group", 2);
    Event_Perform(feedback, feedback, EVENT_MOUSE, 4);
    Event_Perform(invite, invite, EVENT_MOUSE, 4);
    Run(1);
    EXPECT_EQ(spy.Count("url_open"), 0u);
    EXPECT_EQ(spy.CountBy("draw_self", feedback) + spy.CountBy("draw_self", invite), 0u);
}

}  // namespace
