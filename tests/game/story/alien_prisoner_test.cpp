// The alien prisoner: within 64 px, with no line on screen, the sprint press
// and no other input it talks once: an unintelligible line without Lyzz,
// else its escape node or, with its relation above 0, its later node.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

class AlienTest : public StoryTest {
protected:
    // The controls are held by the test: the controller does not sample them.
    std::vector<const char*> MoreSpied() const override { return {"scr_dialog", "scr_controls"}; }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"stop", "inventory", "move_left", "move_right", "move_down", "move_fire",
                                 "move_block", "move_up", "move_sprint_press"})
            SetGlobal(name, 0);
        m_spy->Answer("scr_dialog", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_controls", [](const CallSpy::Args&) { return CValue(); });
        m_alien = Make(obj::o_stage_npcAlien, 200, 100);
        m_button = Make(obj::o_stage_showbutton, 0, 0);
        PlayerAt(30);
    }
    // The player's position `dx` pixels right of the alien's box.
    static void PlayerAt(double dx) {
        SetGlobal("playerx", 216 + dx);
        SetGlobal("playery", 108);
    }
    // One frame with the talk input pressed and, when given, another input held.
    void Press(const char* held = nullptr) {
        SetGlobal("move_sprint_press", 1);
        if (held) SetGlobal(held, 1);
        Run(1);
        SetGlobal("move_sprint_press", 0);
        if (held) SetGlobal(held, 0);
    }
    static void LearnLyzz() { SetFlag("stage_unlock", 94, 14, 1); }
    std::vector<std::pair<std::string, double>> Lines() const {
        std::vector<std::pair<std::string, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_dialog")) out.emplace_back(Text(a[0]), a[1].real());
        return out;
    }

    ZMObjectBase* m_alien = nullptr;
    ZMObjectBase* m_button = nullptr;
};

TEST_F(AlienTest, WhatATalkGivesDependsOnLyzzAndTheRelation) {
    struct Case {
        bool lyzz;
        double relation;
        int text;
        double conversation;  // afterwards
    };
    const Case cases[] = {{false, 0, 294, 7}, {false, 3, 294, 7}, {true, 0, 452, 452}, {true, 1, 456, 456}};
    for (const Case& c : cases) {
        ResetStory();
        SetGlobal("conversation", 7);
        if (c.lyzz) LearnLyzz();
        SetAt("player_relations", 9, c.relation);
        SetGlobal("dialog", "");
        ClearCalls();
        Press();
        ASSERT_EQ(Lines().size(), 1u) << c.text;
        EXPECT_EQ(Lines()[0].first, TextOf(c.text));
        EXPECT_DOUBLE_EQ(Lines()[0].second, 9);
        EXPECT_DOUBLE_EQ(G("conversation"), c.conversation);
        Run(1);  // the spied box shows no line: the next frame clears the talk
    }
}

TEST_F(AlienTest, OtherInputsTheInventoryAndDistanceBlockTheTalkButUpDoesNot) {
    for (const char* held : {"move_left", "move_right", "move_down", "move_fire", "move_block", "inventory"}) {
        Press(held);
        EXPECT_TRUE(Lines().empty()) << held;
    }
    PlayerAt(64);
    Press();
    EXPECT_TRUE(Lines().empty()) << "64 px";
    PlayerAt(63);
    Press("move_up");
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AlienTest, OneTalkUntilTheLineClosesOrThePlayerLeaves) {
    SetGlobal("dialog", "");
    Press();
    ASSERT_EQ(Lines().size(), 1u);
    SetGlobal("dialog", "a line");
    Press();
    Press();
    EXPECT_EQ(Lines().size(), 1u) << "a line on screen";
    // The line stays but the player walks off and back: the talk is free again,
    // yet the button waits for the empty box.
    PlayerAt(100);
    Run(1);
    EXPECT_DOUBLE_EQ(InstanceValue(m_alien, "iSaid").real(), 0);
    PlayerAt(30);
    SetGlobal("dialog", "");
    Press();
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(AlienTest, BetweenSixtyFourAndOneHundredTwentyEightPixelsTheButtonShowsTheTalkButIsNotMoved) {
    Set(m_button, "x", 5);
    PlayerAt(100);
    SetGlobal("dialog", "");
    Run(1);
    EXPECT_DOUBLE_EQ(InstanceValue(m_button, "showTalk").real(), 1);
    EXPECT_DOUBLE_EQ(InstanceValue(m_button, "showBut").real(), 0);
    EXPECT_DOUBLE_EQ(Get(m_button, "x"), 5);
    PlayerAt(30);
    Run(1);
    EXPECT_DOUBLE_EQ(InstanceValue(m_button, "showBut").real(), 1);
    EXPECT_DOUBLE_EQ(Get(m_button, "x"), 200);
}

TEST_F(AlienTest, AStoppedGameFreezesTheAnimationButNotTheTalk) {
    SetGlobal("stoptime", 30);  // the controller holds global.stop at 1 meanwhile
    SetGlobal("dialog", "");
    Press();
    EXPECT_DOUBLE_EQ(Get(m_alien, "image_speed"), 0);
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
