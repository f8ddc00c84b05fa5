// The dialogue box, frame by frame with the controller as self: the skip wait,
// typing and blips, closing and the waiting line, the answer area and a pick,
// the positions of what it draws, the speakers, pausing, and the mouse test
// of the answer lines.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/story/story_fixture.h"

namespace {

// Each call of scr_ui_dialog through Story is one frame of the box, so a test counts frames
// exactly and sets the input for each. The state under test is held in variables of the controller
// and in globals such as dialog, character and conversation.
class DialogueBoxTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_text_pixel", "draw_sprite", "draw_sprite_ext", "draw_sprite_stretched", "audio_is_playing"};
    }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        // A fixed view size turns the layout into constants, so the tests can compare drawn
        // positions as plain numbers.
        SetGlobal("view_h", 216);
        SetGlobal("setview_w", 384);
        for (const char* name : {"view_x", "view_y", "mouseactive", "console", "mousex", "mousey", "stage_flash"})
            SetGlobal(name, 0);
        Release();
        // The height of a fully raised box. Closing takes 4 px a frame from it and a new line adds
        // 2.
        SetInstanceValue(m_control, "dialog_h", 36);
        Story("scr_ui_dialog");  // a frame without a line, as the box runs every frame
        // Answers from m_playing at call time, so a test decides which sounds count as playing by
        // assigning the set.
        m_spy->Answer("audio_is_playing", [this](const CallSpy::Args& a) {
            return CValue(m_playing.count(a[0].toInt()) ? 1 : 0);
        });
    }
    // Clears the inputs that this suite sets, so that a press lasts one frame and does not reach
    // the next one.
    static void Release() {
        for (const char* name : {"move_press", "move_press_nomo", "move_press_mouse", "move_jump_press", "move_back",
                                 "move_sprint"})
            SetGlobal(name, 0);
    }
    // One frame of the box; `press` confirms by keyboard in it.
    void Frame(bool press = false) {
        Release();
        if (press) {
            // A keyboard confirm sets both globals, because a line is completed by one and an
            // answer picked by the other. A mouse click is set separately.
            SetGlobal("move_press", 1);
            SetGlobal("move_press_nomo", 1);
        }
        Story("scr_ui_dialog");
    }
    // The node is set before the line, since the box decides by conversation whether the line ends
    // in answers; 0 means a plain message.
    void Say(const std::string& line, double speaker, double node = 0) {
        SetGlobal("conversation", node);
        CallScript("scr_dialog", {line.c_str(), speaker});
    }
    // Frames until the line is complete, pressing at the 31st frame.
    void CompleteLine() {
        // The skip wait starts at 30 and falls by one a frame, so the 31st frame is the first
        // whose press counts. That press only completes the text; closing or opening the answers
        // takes another.
        for (int f = 1; f <= 30; ++f) Frame();
        Frame(true);
    }
    double V(const char* name) const { return Number(m_control, name); }
    std::string Typed() const { return Text(InstanceValue(m_control, "typotext")); }
    // The arguments of every call of a drawing function in this frame.
    std::vector<std::vector<double>> Drawn(const char* name, size_t from = 1) const {
        std::vector<std::vector<double>> out;
        for (const CallSpy::Args& a : m_spy->Calls(name)) {
            std::vector<double> row;
            for (size_t i = from; i < a.size(); ++i) row.push_back(a[i].real());
            out.push_back(row);
        }
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel")) out.push_back(Text(a[0]));
        return out;
    }
    std::set<int32_t> m_playing;
};

TEST_F(DialogueBoxTest, PressesInALinesFirstThirtyFramesDoNothing) {
    // Long enough not to finish by itself: at half a character a frame, 30 frames type only 15 of
    // the 120.
    Say(std::string(120, 'a'), 0);
    for (int f = 1; f <= 30; ++f) {
        Frame(true);
        ASSERT_LT(Typed().size(), 120u) << "frame " << f;
        ASSERT_EQ(V("diaend"), 0) << "frame " << f;
    }
    EXPECT_EQ(V("waitoSkip"), 0);
    Frame(true);
    EXPECT_EQ(Typed(), std::string(120, 'a')) << "the 31st frame's press completes the line";
    EXPECT_EQ(V("typopos"), 120);
    EXPECT_EQ(G("move_press"), 0) << "the press is taken from the game";
    Frame(true);
    EXPECT_EQ(V("diaend"), 1) << "a complete line with node 0 closes";
}

TEST_F(DialogueBoxTest, TypingAndItsBlips) {
    Say(std::string(40, 'b'), 3);
    SetInstanceValue(m_control, "typopos", 0);
    ClearCalls();
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(V("typopos"), 5) << "half a character a frame";
    // One blip for each new character, not for each frame: ten frames type five characters and
    // give five sounds.
    EXPECT_EQ(Sounds(), std::vector<double>(5, 142));
    ClearCalls();
    for (int f = 0; f < 10; ++f) {
        Release();
        SetGlobal("move_sprint", 1);
        Story("scr_ui_dialog");
    }
    EXPECT_EQ(V("typopos"), 15) << "sprint types a character a frame";
    EXPECT_EQ(Sounds(), std::vector<double>(10, 142));
    m_playing = {snd::snd_102};
    ClearCalls();
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_TRUE(Sounds().empty()) << "no blip while sound 102 plays";
    m_playing = {snd::snd_255};
    ClearCalls();
    // Four frames type two characters, so without the playing sound there would be two blips.
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_TRUE(Sounds().empty());
    SetGlobal("character", 16);
    ClearCalls();
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(Sounds(), std::vector<double>(2, 175)) << "speaker 16 always blips with 175";
    // The position is now 15 + 12 * 0.5 = 21, but the text is cut before the position advances. In
    // the last frame it was cut at 20.5, which rounds to 20.
    EXPECT_EQ(Typed(), std::string(20, 'b'));
}

TEST_F(DialogueBoxTest, TheTypewriterRoundsHalvesToEven) {
    Say("abcdef", 0);
    SetInstanceValue(m_control, "typopos", 2.5);
    // The text is taken at 2.5 before the position moves to 3, so the half itself is rounded: 2.5
    // gives 2 characters and 3.5 gives 4.
    Frame();
    EXPECT_EQ(Typed(), "ab");
    SetInstanceValue(m_control, "typopos", 3.5);
    Frame();
    EXPECT_EQ(Typed(), "abcd");
}

TEST_F(DialogueBoxTest, AClosingBoxSinksResetsAndTheWaitingLineRises) {
    Say(std::string(40, 's'), 2);
    CompleteLine();
    // A line that arrives while another is on screen has to wait; it replaces the old one only
    // when the box resets.
    CallScript("scr_dialog", {"next line", 4});
    ClearCalls();
    Frame(true);
    EXPECT_EQ(Sounds().back(), 1);
    EXPECT_EQ(V("diaend"), 1);
    EXPECT_EQ(V("dialog_h"), 32);
    for (int f = 2; f <= 10; ++f) Frame();
    // Ten frames of 4 px bring the box from 36 to -4. The old line stays in global.dialog until
    // the reset in the next frame, when the waiting one takes over.
    EXPECT_EQ(V("dialog_h"), -4);
    EXPECT_EQ(Text(GlobalValue("dialog")), std::string(40, 's'));
    Frame();
    EXPECT_EQ(Text(GlobalValue("dialog")), "next line") << "reset in the 11th frame from the press";
    EXPECT_EQ(G("character"), 4);
    EXPECT_EQ(V("diaend"), 0);
    EXPECT_EQ(V("typopos"), 0);
    EXPECT_EQ(V("typolett"), 1);
    Frame();
    EXPECT_EQ(V("dialog_h"), -2);
    Frame();
    EXPECT_EQ(V("dialog_h"), 0) << "rising 2 px a frame";
}

TEST_F(DialogueBoxTest, ABackPressClosesOnlyAPlainMessage) {
    Say("plain", 1);
    CompleteLine();
    // An answer area of one row, set by hand as for a plain message, which has a single way to
    // close.
    SetInstanceValue(m_control, "answerHeight", 13);
    SetInstanceValue(m_control, "answerHeightMax", 13);
    SetInstanceValue(m_control, "answerOptions", 1);
    SetInstanceValue(m_control, "answerSet", 1);
    ClearCalls();
    Release();
    SetGlobal("move_back", 1);
    Story("scr_ui_dialog");
    EXPECT_EQ(V("diaend"), 1);
    EXPECT_EQ(G("rido"), 2);
    EXPECT_EQ(Sounds(), (std::vector<double>{1}));
}

TEST_F(DialogueBoxTest, AConversationOpensItsAnswersAndFollowsThePick) {
    Say(TextOf(263), 7, 263);
    CompleteLine();
    // With a node set, this press opens the answers instead of closing the box. The area grows by
    // 2 px a frame, starting in this one.
    Frame(true);
    EXPECT_EQ(V("showDialog"), 1);
    EXPECT_EQ(V("answerHeight"), 2);
    EXPECT_EQ(V("answerSet"), 0);
    Frame();
    EXPECT_EQ(V("answerSet"), 1) << "answers are built in the next frame";
    // Three answers of 13 px each.
    EXPECT_EQ(V("answerHeightMax"), 39);
    SetGlobal("rido", 1);
    // The presses are ignored while the area grows. After frame 20 it stands at 2 * 20 = 40, the
    // first step past 39, so the press of frame 21 is the first to choose.
    for (int f = 3; f <= 20; ++f) {
        Release();
        SetGlobal("move_press_nomo", 1);
        Story("scr_ui_dialog");
        ASSERT_EQ(At("replyStore", 1), 0) << "frame " << f;
    }
    EXPECT_EQ(V("answerHeight"), 40);
    ClearCalls();
    Release();
    SetGlobal("move_press_nomo", 1);
    Story("scr_ui_dialog");
    EXPECT_EQ(At("replyStore", 1), 270) << "the 21st frame picks";
    EXPECT_EQ(At("player_relations", 7), 1);
    EXPECT_EQ(G("stage_flash"), 0.1);
    EXPECT_EQ(Sounds().front(), 1);
    EXPECT_EQ(Text(GlobalValue("dialog")), TextOf(264));
    EXPECT_EQ(G("character"), 7);
    EXPECT_EQ(G("conversation"), 264);
    EXPECT_EQ(V("typopos"), 0.5) << "typing starts again from position 0";
    EXPECT_EQ(V("waitoSkip"), 29) << "30, counted down once in the frame";
    EXPECT_EQ(V("answerSet"), 0);
    EXPECT_EQ(V("showDialog"), 0);
}

TEST_F(DialogueBoxTest, WithoutAReactionLineTheAreaShrinksAwayUnderTheNextLine) {
    Say(TextOf(263), 7, 263);
    CompleteLine();
    Frame(true);
    // Enough frames for the area to open fully; a pick before that would be ignored.
    for (int f = 0; f < 20; ++f) Frame();
    SetGlobal("rido", 2);
    Release();
    SetGlobal("move_press_nomo", 1);
    Story("scr_ui_dialog");
    EXPECT_EQ(Text(GlobalValue("dialog")), "") << "WALK AWAY ends the talk";
    EXPECT_EQ(G("conversation"), 0);
    EXPECT_EQ(V("answerAlpha"), 0);
    // Kept to compare: as long as global.dialog is empty the box does not run its timers, and the
    // height stays where the pick left it.
    const double height = V("answerHeight");
    Frame();
    EXPECT_EQ(V("answerHeight"), height) << "no line: the box's timers rest";
    Say("later", 1);
    Frame();
    // For node 0 the area is set to one row of 13 px and loses 2 px in the same frame.
    EXPECT_EQ(V("answerHeight"), 13 - 2) << "the next line rebuilds the area for its node and it shrinks";
}

TEST_F(DialogueBoxTest, WhatTheBoxDrawsAndWhere) {
    Say("line", 0, 263);
    SetInstanceValue(m_control, "answerHeight", 10);
    // Makes the next frame build the answers for node 263.
    SetInstanceValue(m_control, "answerSet", 0);
    ClearCalls();
    Frame();
    // The answer area pushes the box up by its height, so the top moves from 164 to 154 and the
    // positions below follow it.
    const double t = 164 - 10;
    EXPECT_EQ(Drawn("draw_sprite").at(0), (std::vector<double>{0, 195, t}));
    EXPECT_EQ(Drawn("draw_sprite_stretched").at(0), (std::vector<double>{0, 18, t + 9, 32, 32}));
    const auto texts = m_spy->Calls("draw_text_pixel");
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(Text(texts[0][0]), "DUV");
    EXPECT_EQ(texts[0][1].real(), 18);
    EXPECT_EQ(texts[0][2].real(), t + 7);
    EXPECT_EQ(texts[1][1].real(), 57);
    EXPECT_EQ(texts[1][2].real(), t + 7);
    for (size_t i = 3; i <= 8; ++i) EXPECT_EQ(texts[0][i].real(), (std::vector<double>{0.25, 0.25, 16777215, 1, 1, 2})[i - 3]);
    ClearCalls();
    Frame();
    std::vector<std::vector<double>> panels;
    for (const auto& a : m_spy->Calls("draw_sprite_ext"))
        if (a[0].real() == spr::spr_870) panels.push_back({a[2].real(), a[3].real()});
    EXPECT_EQ(panels, (std::vector<std::vector<double>>{{195, 166}})) << "the answer panel";
    std::vector<double> rows;
    {
    const auto& texts2 = m_spy->Calls("draw_text_pixel");
    // The first two texts are the codename and the line itself; the answers follow from index 2.
    for (size_t i = 2; i < texts2.size(); ++i) rows.push_back(texts2[i][2].real());
    }
    EXPECT_EQ(rows, (std::vector<double>{172, 185, 198}));
    SetGlobal("conversation", 251);
    // Builds the answers for the new node at once. With two of them the last row stays at 198 and
    // the first one at 172 is dropped.
    Story("scrDialogInit");
    ClearCalls();
    Frame();
    rows.clear();
    {
    const auto& texts2 = m_spy->Calls("draw_text_pixel");
    for (size_t i = 2; i < texts2.size(); ++i) rows.push_back(texts2[i][2].real());
    }
    EXPECT_EQ(rows, (std::vector<double>{185, 198})) << "two answers, bottom-aligned";
    SetGlobal("mouseactive", 1);
    SetGlobal("mousex", 70);
    SetGlobal("mousey", 90);
    SetGlobal("view_x", 20);
    SetGlobal("view_y", 30);
    ClearCalls();
    Frame();
    // The mouse position is given in room coordinates and drawn relative to the view: 70 - 20 = 50
    // and 90 - 30 = 60. It is the last sprite of the frame, so it lies on top of the others.
    EXPECT_EQ(Drawn("draw_sprite").back(), (std::vector<double>{0, 50, 60})) << "the cursor";
    EXPECT_EQ(m_spy->Calls("draw_sprite").back()[0].real(), spr::spr_1045);
}

TEST_F(DialogueBoxTest, SpeakersGiveTheirPortraitAndCodename) {
    struct Case {
        CValue speaker;
        double lyzz;
        double portrait;
        const char* codename;
    };
    // Speaker 9 keeps its portrait but has a name only once the flag is set. Numbers without an
    // entry of their own, such as 2.5 and -1, share the portrait and name of 19, which differ from
    // those of speaker 0.
    const Case cases[] = {
        {0, 0, spr::spr_1026, "DUV"},     {7, 0, spr::spr_1033, "EX3"},   {9, 0, spr::spr_1419, "???"},
        {9, 1, spr::spr_1419, "Xzar"},    {16, 0, spr::spr_1215, "M4X"},  {18, 0, spr::spr_1028, "TR1P"},
        {15, 0, spr::spr_829, "W1C4"},    {19, 0, spr::spr_1029, "Duv"},  {2.5, 0, spr::spr_1029, "Duv"},
        {-1, 0, spr::spr_1029, "Duv"},
    };
    for (const Case& c : cases) {
        SetFlag("stage_unlock", 94, 14, c.lyzz);
        // Written straight into the globals, because scr_dialog would make the new line wait while
        // the previous one is still up.
        SetGlobal("dialog", "hi");
        SetGlobal("character", c.speaker);
        ClearCalls();
        Frame();
        ASSERT_FALSE(m_spy->Calls("draw_sprite_stretched").empty());
        EXPECT_EQ(m_spy->Calls("draw_sprite_stretched")[0][0].real(), c.portrait) << c.codename;
        EXPECT_EQ(Texts().at(0), c.codename);
    }
}

TEST_F(DialogueBoxTest, TheHudHidesDuringALineExceptInStage62) {
    Frame();
    EXPECT_EQ(V("hideUI"), 0);
    // Without a line the wait is held at its full 30, so each new line starts with all of it.
    EXPECT_EQ(V("waitoSkip"), 30);
    Say("hello", 0);
    Frame();
    EXPECT_EQ(V("hideUI"), 1);
    SetGlobal("stage_id", 62);
    Frame();
    EXPECT_EQ(V("hideUI"), 0);
}

TEST_F(DialogueBoxTest, PausedNothingIsDrawnOrTypedButAClosingBoxStillResets) {
    Say("paused line", 0);
    SetGlobal("pause", 1);
    const double pos = V("typopos");
    ClearCalls();
    // More frames than the skip wait, each with a press, so a wait that ran on during the pause
    // would show as a typed or closed line.
    for (int f = 0; f < 40; ++f) Frame(true);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(V("typopos"), pos);
    EXPECT_EQ(V("hideUI"), 1);
    EXPECT_EQ(V("waitoSkip"), 30) << "the skip wait counts only while not paused";
    // Marks the box as closing by hand. The pause does not stop this part, and the 11 frames are
    // those of a normal close.
    SetInstanceValue(m_control, "diaend", 1);
    for (int f = 0; f < 11; ++f) Frame();
    EXPECT_EQ(Text(GlobalValue("dialog")), "");
}

TEST_F(DialogueBoxTest, TheMouseFindsTheAnswerLineUnderIt) {
    SetGlobal("mouseactive", 1);
    SetGlobal("mousex", 100);
    struct Case {
        double last, y, row;
    };
    // The results fit bands of 14 px whose borders belong to no row: 164 to 178, 178 to 192 and
    // 192 to 206. The first number is the index of the last answer, and fewer answers fill the
    // bands from the bottom: with 0, only 193 to 205 hits.
    for (const Case& c : {Case{2, 170, 0}, Case{2, 185, 1}, Case{2, 200, 2}, Case{2, 178, -1}, Case{2, 164, -1},
                          Case{2, 206, -1}, Case{0, 193, 0}, Case{0, 205, 0}, Case{0, 192, -1}, Case{0, 185, -1},
                          Case{1, 180, 0}, Case{1, 200, 1}}) {
        // A value that is no row, so a miss can be seen to leave the selection as it was.
        SetGlobal("rido", 5);
        SetGlobal("mousey", c.y);
        EXPECT_EQ(CallScript("scrControlConvMouse", {c.last}).real(), c.row) << c.last << " at y " << c.y;
        EXPECT_EQ(G("rido"), c.row == -1 ? 5 : c.row) << c.last << " at y " << c.y;
    }
    // In the view this is y 178 and, with the values below, x 140 - 40 = 100, so the border
    // between the first two rows is hit again with a moved camera.
    SetGlobal("mousey", 178 + 30);
    SetGlobal("view_y", 30);
    SetGlobal("view_x", 40);
    SetGlobal("mousex", 140);
    EXPECT_EQ(CallScript("scrControlConvMouse", {2}).real(), -1) << "on the border between rows";
    SetGlobal("mousey", 200);
    EXPECT_EQ(CallScript("scrControlConvMouse", {2}).real(), 0) << "rows follow the view";
    // In the view these are 50 and 360, to the left and right of the answer lines.
    for (double x : {90.0, 400.0}) {
        SetGlobal("mousex", x);
        EXPECT_EQ(CallScript("scrControlConvMouse", {2}).real(), -1) << "x " << x;
    }
    // Back on a valid position, so that the open console, and after it the inactive mouse, is the
    // only reason for the miss.
    SetGlobal("mousex", 140);
    SetGlobal("rido", 1);
    SetGlobal("console", 1);
    EXPECT_EQ(CallScript("scrControlConvMouse", {2}).real(), -1);
    SetGlobal("console", 0);
    SetGlobal("mouseactive", 0);
    EXPECT_EQ(CallScript("scrControlConvMouse", {2}).real(), -1);
    EXPECT_EQ(G("rido"), 1) << "untouched";
}

TEST_F(DialogueBoxTest, AMouseClickPicksTheLineUnderTheMouse) {
    Say(TextOf(263), 7, 263);
    CompleteLine();
    Frame(true);
    for (int f = 0; f < 20; ++f) Frame();
    SetGlobal("mouseactive", 1);
    SetGlobal("mousex", 100);
    SetGlobal("mousey", 60);
    // Row 0 is selected before the click, so a click that used the old selection and not the
    // position would choose an answer here.
    SetGlobal("rido", 0);
    Release();
    SetGlobal("move_press_mouse", 1);
    Story("scr_ui_dialog");
    EXPECT_EQ(At("replyStore", 1), 0) << "a click outside the lines chooses nothing";
    // The middle row, which is answer 1, with the same result as choosing it by keyboard.
    SetGlobal("mousey", 185);
    Release();
    SetGlobal("move_press_mouse", 1);
    Story("scr_ui_dialog");
    EXPECT_EQ(At("replyStore", 1), 270);
}

}  // namespace
