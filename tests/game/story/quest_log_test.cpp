// The quest log page and the quest board: rows, scrolling and the scroll bar,
// details of the picked quest, the filter and its fallback, the mouse wheel
// and pointing, and the board that opens the log and hands out "Guardian
// Hunter".
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/story/story_fixture.h"

namespace {

// The page is tested through what it draws: Draw() clears the recorded calls and runs scrQuestDraw
// once, and the helpers turn the recorded sprite and text calls back into rows, icons, scroll bar
// and texts. They therefore describe the latest frame alone. State carried between frames, such as
// questFilter, questListEnd and scrolledOut, lives on m_control.
class QuestLogTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite", "draw_sprite_ext", "draw_text_pixel", "mouse_wheel_up", "mouse_wheel_down",
                "scrBossGetTotal"};
    }
    void SetUp() override {
        StoryTest::SetUp();
        // A failed ASSERT in the base SetUp leaves that function but not this one, so without the
        // return the lines below would work on a half-built fixture.
        if (HasFatalFailure()) return;
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        // The layout is relative to this view: half of 384 is 192, and the tests expect row texts
        // at 192 - 56.
        SetGlobal("view_xw", 384);
        SetGlobal("view_xw2", 192);
        for (const char* name : {"mouseactive", "mousex", "mousey", "move_switch", "control_input", "blink3"})
            SetGlobal(name, 0);
        m_spy->Answer("mouse_wheel_up", [this](const CallSpy::Args&) { return CValue(m_wheel < 0 ? 1 : 0); });
        m_spy->Answer("mouse_wheel_down", [this](const CallSpy::Args&) { return CValue(m_wheel > 0 ? 1 : 0); });
        // Argument 0 asks for the guardians defeated so far, another value for the total of 23.
        // The lambda reads m_defeated at each call, so a test can change it midway.
        m_spy->Answer("scrBossGetTotal", [this](const CallSpy::Args& a) {
            return CValue(a[0].real() == 0 ? m_defeated : 23);
        });
        // Runs after the answers are set, because building the table already asks scrBossGetTotal
        // for the percentage in quest 15's description.
        Story("scrQuestInit");
    }
    void Take(int count) {
        // Fills the slots downwards as taking quests does, quest 1 in slot 17 and quest 3 in slot
        // 15, but without pop-ups or other effects.
        for (int q = 1; q <= count; ++q) SetAt("iQuest", 18 - q, q);
    }
    void Draw() {
        ClearCalls();
        Story("scrQuestDraw");
    }
    // The y of every list row drawn (the row background, frame 0 or 1).
    std::vector<double> RowYs() const {
        std::vector<double> out;
        // One sprite serves both backgrounds and icons, told apart by frame: 0 and 1 are
        // backgrounds, 3 and up are icons. The background is drawn 9 px above the row's own y,
        // which the + 9 undoes.
        for (const auto& a : m_spy->Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_1144 && a[1].real() < 2) out.push_back(a[3].real() + 9);
        return out;
    }
    std::vector<double> Icons() const {
        std::vector<double> out;
        for (const auto& a : m_spy->Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_1144 && a[1].real() >= 3) out.push_back(a[1].real());
        return out;
    }
    // Gives frame, x and y of each piece; frame 0 is the fixed piece at 262, 44 and frame 1 the
    // one that moves with the cursor.
    std::vector<std::vector<double>> ScrollBar() const {
        std::vector<std::vector<double>> out;
        for (const auto& a : m_spy->Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_1261) out.push_back({a[1].real(), a[2].real(), a[3].real()});
        return out;
    }
    // A negative x or y means that the place doesn't matter; otherwise text and position must
    // match exactly.
    bool Drew(const std::string& text, double x = -1, double y = -1) const {
        for (const auto& a : m_spy->Calls("draw_text_pixel"))
            if (Text(a[0]) == text && (x < 0 || a[1].real() == x) && (y < 0 || a[2].real() == y)) return true;
        return false;
    }
    // The sign gives the direction: below 0 answers mouse_wheel_up, above 0 mouse_wheel_down, and
    // 0 neither.
    int m_wheel = 0;
    double m_defeated = 0;
};

// Rows lie 22 px apart from y 32, so row n is at 32 + 22n. With the cursor on row 10 the list
// moves up by 66, three rows: row 4 lands at 54 and row 10 at 186, while rows 1 to 3 are not
// drawn.
TEST_F(QuestLogTest, TenQuestsScrollToTheCursor) {
    Take(10);
    SetGlobal("rido", 10);
    Draw();
    std::vector<double> expected;
    for (int row = 4; row <= 10; ++row) expected.push_back(32 + 22 * row - 66);
    EXPECT_EQ(RowYs(), expected);
    EXPECT_TRUE(ScrollBar().empty()) << "the row count is learnt in the first frame";
    EXPECT_EQ(Number(m_control, "questListEnd"), 10);
    // The scroll bar depends on questListEnd, which the first frame has just raised from 1 to 10,
    // so it takes this second frame to appear.
    Draw();
    const auto bar = ScrollBar();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0], (std::vector<double>{0, 262, 44}));
    EXPECT_EQ(bar[1][0], 1);
    EXPECT_NEAR(bar[1][2] - 44, 136.8, 1e-9);
    EXPECT_TRUE(Drew("Byron Core", 192 - 56, 32 + 22 * 10 - 66)) << "the latest quest is the last row";
    EXPECT_TRUE(Drew("Find the Power Core#on Byron", 280 + 2, 168)) << "the details of the picked row";
    EXPECT_FALSE(Drew("The Arrival")) << "row 1 is scrolled out";
    const auto& texts = m_spy->Calls("draw_text_pixel");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0][3].real(), 1);
    EXPECT_EQ(texts[0][8].real(), 11);
    EXPECT_GT(Number(m_control, "wikiAnim"), 0.09);
}

// Quest 5 has both an unlock and a drop flag. With unlock flag 4 of stage 88 set and its drop flag
// still 0, the task is done but not handed in, which shows as icon 4 and the "RETURN TO" text.
TEST_F(QuestLogTest, AQuestWaitingToBeHandedInPointsBackToItsGiver) {
    SetAt("iQuest", 17, 5);
    SetFlag("stage_unlock", 88, 4, 1);
    SetGlobal("rido", 1);
    Draw();
    EXPECT_EQ(Icons(), (std::vector<double>{4}));
    EXPECT_TRUE(Drew("RETURN TO M4RV", 280 + 2, 168));
    EXPECT_TRUE(Drew("M4RV", 4, 122));
    EXPECT_TRUE(Drew("Ion Armory", 4, 184) || Drew(Text(CallScript("scr_stage_get_name", {rm::rm_stage_ionSchlucht})), 4, 184));
    bool face = false;
    // The face is recognised by its place, 20, 64, and not by its sprite.
    for (const auto& a : m_spy->Calls("draw_sprite_ext"))
        if (a[2].real() == 20 && a[3].real() == 64) face = true;
    EXPECT_TRUE(face) << "the giver's face";
}

// The log starts on the Open filter. Quest 6 has no drop flag of its own, so its unlock flag
// completes it and no open row is left. The filter falls back to 0 within that frame, but after
// its caption was drawn, so "All" and the completed row, icon 5, show one frame later.
TEST_F(QuestLogTest, TheOpenFilterFallsBackToAll) {
    SetAt("iQuest", 17, 6);
    SetFlag("stage_unlock", 73, 2, 1);  // completed
    Draw();
    EXPECT_TRUE(Drew("FILTER: Open"));
    EXPECT_TRUE(RowYs().empty());
    EXPECT_EQ(Number(m_control, "questFilter"), 0);
    Draw();
    EXPECT_TRUE(Drew("FILTER: All"));
    EXPECT_EQ(RowYs().size(), 1u);
    EXPECT_EQ(Icons(), (std::vector<double>{5}));
    SetAt("iQuest", 17, 0);
    SetInstanceValue(m_control, "questFilter", 1);
    Draw();
    EXPECT_EQ(Number(m_control, "questFilter"), 0) << "no quest at all";
}

// The switch is read in every drawn frame, so leaving it at 1 for two draws toggles twice, 1 to 0
// and back to 1. A toggle also puts questListEnd back to 1, to be counted anew for the other list.
TEST_F(QuestLogTest, TheSwitchTogglesTheFilter) {
    Take(3);
    Draw();
    EXPECT_EQ(Number(m_control, "questListEnd"), 3);
    SetGlobal("move_switch", 1);
    Draw();
    EXPECT_EQ(Number(m_control, "questFilter"), 0);
    EXPECT_EQ(Number(m_control, "questListEnd"), 1);
    Draw();
    EXPECT_EQ(Number(m_control, "questFilter"), 1);
    SetGlobal("move_switch", 0);
    EXPECT_TRUE(Drew("> SCANS", 340, 204));
}

TEST_F(QuestLogTest, TheWheelWrapsBetweenOneAndTheTotal) {
    Take(4);
    SetGlobal("mouseactive", 1);
    struct Case {
        int wheel;
        double from, to;
    };
    // With four quests, scrolling down from 4 gives 1 and scrolling up from 1 gives 4; the cursor
    // never rests on 0 or 5.
    for (const Case& c : {Case{1, 1, 2}, Case{1, 4, 1}, Case{-1, 1, 4}, Case{-1, 3, 2}}) {
        SetGlobal("rido", c.from);
        m_wheel = c.wheel;
        Draw();
        EXPECT_EQ(G("rido"), c.to) << c.wheel << " from " << c.from;
    }
    m_wheel = 0;
    SetGlobal("mouseactive", 0);
    SetGlobal("rido", 1);
    m_wheel = 1;
    Draw();
    EXPECT_EQ(G("rido"), 1) << "without the mouse the wheel does nothing";
}

// A resting pointer must not fight the other inputs: scrolledOut remembers the row last pointed
// at, and the row is picked when that changes. So the cursor can be moved to 3 while the mouse
// stays on row 2, and moving to row 1 picks again.
TEST_F(QuestLogTest, PointingPicksARowOnce) {
    Take(3);
    SetGlobal("mouseactive", 1);
    SetGlobal("rido", 1);
    SetGlobal("mousex", 150);
    SetGlobal("mousey", 32 + 22 * 2);
    Draw();
    EXPECT_EQ(G("rido"), 2);
    EXPECT_EQ(Number(m_control, "scrolledOut"), 2);
    SetGlobal("rido", 3);
    Draw();
    EXPECT_EQ(G("rido"), 3) << "the same row is not picked again";
    SetGlobal("mousey", 32 + 22 * 1);
    Draw();
    EXPECT_EQ(G("rido"), 1);
    // The height fits row 3, so the x of 100, which lies just outside the row, is what keeps the
    // cursor on 1.
    SetGlobal("mousex", 100);
    SetGlobal("mousey", 32 + 22 * 3);
    Draw();
    EXPECT_EQ(G("rido"), 1) << "on the edge";
}

// Slot 17 holds a real quest; 99 and -2 are no quest numbers, and slot 19 holds a valid one but
// lies above the slots the list reads. One row remains. With filter 0 no row can be missing merely
// because its quest is closed.
TEST_F(QuestLogTest, DamagedSlotsAreSkipped) {
    CValue slots = Zeros(21);
    slots[17] = 3;
    slots[16] = 99;
    slots[15] = -2;
    slots[19] = 4;
    SetGlobal("iQuest", slots);
    SetInstanceValue(m_control, "questFilter", 0);
    Draw();
    EXPECT_EQ(RowYs().size(), 1u);
    // Not even an array any more: the page must draw no row and raise no runtime error.
    SetGlobal("iQuest", CValue());
    Draw();
    EXPECT_TRUE(RowYs().empty());
    EXPECT_TRUE(Errors().empty()) << Errors();
}

class QuestBoardTest : public QuestLogTest {
protected:
    // One frame with the up key pressed at the board. The board reacts in its draw event, so that
    // event is performed directly; inventory goes back to 0 first so that a later 5 comes from
    // this touch. m_board has to be set before the call.
    void Touch() {
        SetGlobal("move_up", 1);
        SetGlobal("inventory", 0);
        ClearCalls();
        PerformEvent(m_board, m_board, obj::objStageQuests, EVENT_DRAW, 0);
    }
    ZMObjectBase* m_board = nullptr;
};

TEST_F(QuestBoardTest, TheBoardOpensTheLogAndHandsOutTheGuardianQuest) {
    m_board = Make(obj::objStageQuests, 100, 100);
    // The player stands on the board's own position so that the two are in contact.
    ZMObjectBase* player = Make(obj::o_player, 100, 100);
    // Three guardians defeated are one too few: the board opens the log but gives no quest. At
    // four it also hands out quest 15, which takes the first free slot, 17.
    m_defeated = 3;
    Touch();
    EXPECT_EQ(G("inventory"), 5);
    EXPECT_EQ(G("wikiMode"), 1);
    EXPECT_EQ(Sounds(), (std::vector<double>{146}));
    EXPECT_EQ(CallScript("scrQuestGetSlot", {15}).real(), -1);
    m_defeated = 4;
    Touch();
    EXPECT_EQ(CallScript("scrQuestGetSlot", {15}).real(), 17);
    EXPECT_EQ(Popups().at(0).first, "New Quest: Guardian Hunter");
    Touch();
    EXPECT_TRUE(Popups().empty()) << "later it only opens";
    EXPECT_EQ(G("inventory"), 5);
    SetGlobal("dialog", "talking");
    SetGlobal("inventory", 0);
    Touch();
    SetGlobal("dialog", "");
    EXPECT_EQ(G("inventory"), 0) << "not while a line is up";
    SetGlobal("move_up", 0);
    ClearCalls();
    // Performed directly because Touch() would set move_up to 1 again; without the key the board
    // must stay closed.
    PerformEvent(m_board, m_board, obj::objStageQuests, EVENT_DRAW, 0);
    EXPECT_EQ(G("inventory"), 0);
    CallScriptAs(player, "scr_destroy");
}

}  // namespace
