// The talk prompt of a talking character: the talk and button ranges from
// the point above the player, touching, the player's freedom to talk, the
// dash it holds back, and the talk button it shows and hides.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

// Calls the prompt script directly on a hand-made character and reads its result, the dashTalk
// global and the variables of the linked button. Being near and free to talk sets dashTalk, while
// a result of 1 also needs the sprint input. The button follows distance alone, so it can show
// while talking is refused. The globals hold the player's position, and a player instance exists
// only in the touching test.
class TalkPromptTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_dialog"}; }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        // Each of the busy globals here can refuse the talk by itself, so all start at 0 and a
        // test raises the one it means.
        for (const char* name : {"player_fire", "move_left", "move_right", "move_up", "move_down", "move_fire",
                                 "player_usable", "terminal", "pause", "stop", "move_sprint", "dashTalk"})
            SetGlobal(name, 0);
        m_npc = Make(obj::o_empty, 200, 100);
        m_button = Make(obj::o_stage_showbutton, 0, 0);
        SetInstanceValue(m_npc, "talkButton", CValue::Object(m_button));
        SetInstanceValue(m_npc, "showBut", 1);
        for (const char* name : {"isActive", "showBut", "showTalk", "keytype", "kbtype"})
            SetInstanceValue(m_button, name, 0);
    }
    // The player's reference point (8 px above its position) `d` pixels right of the character.
    void PlayerAt(double d) {
        // Measuring from the right edge of the box keeps the distances independent of the sprite's
        // width.
        SetGlobal("playerx", Get(m_npc, "bbox_right") + d);
        SetGlobal("playery", 108 + 8);
    }
    // An id of 0 means that there is no line to open; the height is how far above the character
    // the button is placed.
    double Prompt(double id = 0, double height = 40) { return Call(m_npc, "scrDialogButton", {id, height}).real(); }

    ZMObjectBase* m_npc = nullptr;
    ZMObjectBase* m_button = nullptr;
};

TEST_F(TalkPromptTest, TheBandsDecideTalkAndButton) {
    struct Case {
        double distance, sprint;
        double result, dashTalk;
        bool shown;
    };
    // Talking ends between 31 and 32 pixels and the button between 127 and 128. The second row,
    // near but without sprint, gives result 0 and still sets dashTalk.
    for (const Case& c : {Case{31, 1, 1, 1, true}, Case{31, 0, 0, 1, true}, Case{32, 1, 0, 0, true},
                          Case{127, 1, 0, 0, true}, Case{128, 1, 0, 0, false}}) {
        SetGlobal("dashTalk", 0);
        SetGlobal("move_sprint", c.sprint);
        SetInstanceValue(m_button, "showTalk", 0);
        PlayerAt(c.distance);
        EXPECT_EQ(Prompt(), c.result) << c.distance;
        EXPECT_EQ(G("dashTalk"), c.dashTalk) << c.distance;
        EXPECT_EQ(Number(m_button, "showTalk"), c.shown ? 1 : 0) << c.distance;
        // Unlike showTalk, showBut is not reset between rows, so at 128 the script itself has to
        // clear the 1 left by the row at 127.
        EXPECT_EQ(Number(m_button, "showBut"), c.shown ? 1 : 0) << c.distance;
        if (c.shown) {
            EXPECT_EQ(Number(m_button, "isActive"), 1);
            EXPECT_EQ(Number(m_button, "keytype"), 3);
            EXPECT_EQ(Number(m_button, "kbtype"), 6);
            EXPECT_EQ(Get(m_button, "x"), 200);
            EXPECT_EQ(Get(m_button, "y"), 100 - 40);
        }
    }
    EXPECT_EQ(m_spy->Count("scr_dialog"), 0u) << "a prompt without a line opens nothing";
}

TEST_F(TalkPromptTest, APlayerWhoIsNotFreeNeverTalks) {
    PlayerAt(10);
    SetGlobal("move_sprint", 1);
    for (const char* busy : {"player_fire", "move_left", "move_right", "move_up", "move_down", "move_fire",
                             "player_usable", "terminal", "pause", "stop"}) {
        SetGlobal(busy, 1);
        SetGlobal("dashTalk", 0);
        EXPECT_EQ(Prompt(), 0) << busy;
        EXPECT_EQ(G("dashTalk"), 0) << busy;
        EXPECT_EQ(Number(m_button, "showBut"), 1) << "the button stays while near: " << busy;
        // Lowered again so that the next round tests its own flag alone.
        SetGlobal(busy, 0);
    }
    // An open dialogue blocks talking too, through a text that is not empty and not through a
    // flag.
    SetGlobal("dialog", "a line");
    EXPECT_EQ(Prompt(), 0);
    EXPECT_EQ(G("dashTalk"), 0);
}

TEST_F(TalkPromptTest, TouchingCountsAtAnyDistance) {
    // The player stands on the character while the globals put it 500 pixels away, so the touch
    // must be found from the instances.
    ZMObjectBase* player = Make(obj::o_player, 200, 100);
    ASSERT_NE(player, nullptr);
    PlayerAt(500);
    SetGlobal("move_sprint", 1);
    EXPECT_EQ(Prompt(), 1);
    EXPECT_EQ(Number(m_button, "showTalk"), 1);
    CallScriptAs(player, "scr_destroy");
}

TEST_F(TalkPromptTest, AGivenLineIsOpenedWithSpeakerZero) {
    PlayerAt(5);
    SetGlobal("move_sprint", 1);
    EXPECT_EQ(Prompt(263), 1);
    EXPECT_EQ(G("conversation"), 263);
    ASSERT_EQ(m_spy->Count("scr_dialog"), 1u);
    EXPECT_EQ(Text(m_spy->Calls("scr_dialog")[0][0]), TextOf(263));
    EXPECT_EQ(m_spy->Calls("scr_dialog")[0][1].real(), 0);
}

TEST_F(TalkPromptTest, AHiddenOrMissingButtonIsLeftAlone) {
    SetInstanceValue(m_npc, "showBut", 0);
    // At 50 pixels the player is within the button's range but outside the talk range, hence the
    // result 0.
    PlayerAt(50);
    EXPECT_EQ(Prompt(), 0);
    EXPECT_EQ(Number(m_button, "isActive"), 1) << "active but neither shown nor moved";
    EXPECT_EQ(Number(m_button, "showTalk"), 0);
    EXPECT_EQ(Get(m_button, "x"), 0);
    // With -1 for the button the talk itself must still work.
    SetInstanceValue(m_npc, "talkButton", -1);
    SetGlobal("move_sprint", 1);
    PlayerAt(1);
    EXPECT_EQ(Prompt(), 1);
    // The id is read while the button still exists; afterwards it serves as a reference to an
    // instance that is gone.
    const double id = Get(m_button, "id");
    CallScriptAs(m_button, "scr_destroy");
    Run(1);
    SetInstanceValue(m_npc, "talkButton", id);
    EXPECT_EQ(Prompt(), 1) << "a destroyed button: no error";
    EXPECT_TRUE(Errors().empty()) << Errors();
}

}  // namespace
