// The shared cursor rido: the 12-step repeat lock and its sound, and one
// rule per screen (pause menu, answers, store, statistics, menu pages, save
// slots) and per inventory tab.
#include <gtest/gtest.h>

#include "tests/game/controls/controls_fixture.h"

namespace {

// Single bits, so that one case can hold several directions: kUp | kDown is 12.
enum Dir : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

// One expected step: the cursor before the call, the directions held during it and the cursor
// after it.
struct Move {
    double from;
    unsigned dirs;
    double want;
};

// Sets the globals that choose a screen, makes one navigation call and reads the cursor back. Call
// keeps the repeat lock as it is, for the timing test; From and Expect clear it first, so that
// each move counts.
class ControlsCursorTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        if (HasFatalFailure()) return;
        Screen(rm::rm_7, 0);
    }
    // A room and the stage flag; every screen closed.
    void Screen(int32_t room, double stage) {
        // The controller is fetched again with the room, so that later instance writes reach the
        // one of the current room. Closing every screen matters because more than one rule can act
        // in a single call, as the case paused with answers shows.
        m_control = Room(room);
        for (const char* name : {"pause", "conversation", "store_open", "inventory", "scorecap", "butLbHold",
                                 "console", "html", "switch_os", "wikiMode"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("stage", stage);
    }
    // One navigation call with these directions held.
    void Call(unsigned dirs) {
        // All four directions are written on every call, so one held in an earlier call cannot
        // carry over.
        SetGlobal("move_left", dirs & kLeft ? 1 : 0);
        SetGlobal("move_right", dirs & kRight ? 1 : 0);
        SetGlobal("move_up", dirs & kUp ? 1 : 0);
        SetGlobal("move_down", dirs & kDown ? 1 : 0);
        CallScriptAs(m_control, "scr_controls_rido");
    }
    // The cursor after one unlocked call from `from`.
    double From(double from, unsigned dirs) {
        SetGlobal("rido", from);
        // A move leaves a lock of 12 steps behind, which would swallow the next call if it were
        // not cleared.
        SetInstanceValue(m_control, "ridlock", 0);
        Call(dirs);
        return G("rido");
    }
    void Expect(std::initializer_list<Move> moves, const char* screen) {
        for (const Move& m : moves)
            EXPECT_EQ(From(m.from, m.dirs), m.want) << screen << ": from " << m.from << " dirs " << m.dirs;
    }
    ZMObjectBase* m_control = nullptr;
};

TEST_F(ControlsCursorTest, HeldDownRepeatsEveryTwelveStepsAndSoundsTheStepAfter) {
    SetGlobal("stage", 1);
    SetGlobal("pause", 1);
    SetGlobal("rido", 1);
    SetInstanceValue(m_control, "ridlock", 0);
    SetInstanceValue(m_control, "ridset", 1);
    CallSpy spy({"scr_sfx"});
    std::vector<double> seen;
    std::vector<int> moves, sounds;
    for (int step = 0; step < 60; ++step) {
        // Cursor and sound count are noted before each call so that the step of a move and the
        // step of its sound are recorded apart. Held for 60 steps, the cursor moves at 0, 12, 24,
        // 36 and 48, the last time from 5 round to 1.
        const double before = G("rido");
        const size_t heard = spy.Count("scr_sfx");
        Call(kDown);
        if (G("rido") != before) moves.push_back(step), seen.push_back(G("rido"));
        if (spy.Count("scr_sfx") != heard) sounds.push_back(step);
    }
    EXPECT_EQ(seen, (std::vector<double>{2, 3, 4, 5, 1}));
    EXPECT_EQ(moves, (std::vector<int>{0, 12, 24, 36, 48}));
    EXPECT_EQ(sounds, (std::vector<int>{1, 13, 25, 37, 49}));
    for (double code : Sounds(spy)) EXPECT_EQ(code, snd::snd_147);
    // Taps: released between presses, every press moves at once.
    SetGlobal("rido", 1);
    for (int tap = 0; tap < 5; ++tap) {
        Call(kDown);
        // The call with nothing held is the release; it lifts the lock, so the next press need not
        // wait out the 12 steps.
        Call(0);
    }
    EXPECT_EQ(G("rido"), 1) << "five rows round the cycle";
    // Five taps end on the row they began on, which would look the same if nothing had moved. Two
    // presses ending on 3 rule that out.
    SetGlobal("rido", 1);
    Call(kDown);
    Call(0);
    Call(kDown);
    EXPECT_EQ(G("rido"), 3);
}

TEST_F(ControlsCursorTest, StageScreens) {
    SetGlobal("stage", 1);
    SetGlobal("pause", 1);
    // Rows 1 to 5 wrap at both ends, up and down together cancel out, and a cursor beyond the
    // rows, such as 7, stays where it is.
    Expect({{0, kUp, 1}, {1, kUp, 5}, {5, kDown, 1}, {3, kUp | kDown, 3}, {7, kDown, 7}}, "pause");
    SetGlobal("pause", 0);
    SetGlobal("conversation", 1);
    SetGlobal("dialog", "which one?");
    SetInstanceValue(m_control, "answerOptions", 3);
    Expect({{2, kDown, 0}, {0, kUp, 2}, {1, kDown, 2}}, "answers");
    SetGlobal("pause", 1);
    // Both rules act in the same call: the pause rule takes 1 to 2, and the answer rule then wraps
    // 2 round to 0, since three answers use rows 0 to 2.
    Expect({{1, kDown, 0}}, "paused with answers: the pause rule then the answer rule");
    SetGlobal("pause", 0);
    SetGlobal("conversation", 0);
    SetGlobal("store_open", 1);
    // The cells 1 to 81 form rows of nine, and each direction wraps within its row or column: 81
    // right is 73, 81 down is 9. Two directions add up: 40 up and right is 40 - 9 + 1 = 32.
    Expect({{81, kRight, 73}, {81, kDown, 9}, {1, kUp, 73}, {10, kLeft, 18}, {0, kUp, 72}, {40, kUp | kRight, 32}},
           "store");
}

TEST_F(ControlsCursorTest, RoomScreens) {
    Screen(rm::rm_stats, 0);
    // Rows are eight wide, but the third ends at 23. Up from 1 therefore wraps to 17, while up
    // from 8 reaches only 16. Below them lie 24 and 25, side by side.
    Expect({{8, kUp, 16}, {1, kUp, 17}, {17, kDown, 24}, {23, kDown, 24}, {24, kDown, 1}, {25, kDown, 8},
            {1, kLeft, 8}, {16, kRight, 9}, {24, kLeft, 25}, {25, kUp, 23}, {12, kDown, 20}},
           "statistics");
    Screen(rm::rm_leaderboards, 0);
    Expect({{0, 0, 1}, {3, kDown, 3}}, "leaderboards");
    Screen(rm::rm_saveslot, 0);
    // Cells 1 to 4 wrap sideways, and an unknown cell such as 9 is left alone.
    Expect({{0, kLeft, 1}, {1, kLeft, 4}, {4, kRight, 1}, {3, kDown, 6}, {6, kUp, 4}, {1, kLeft | kUp, 6},
            {9, kDown, 9}},
           "save slots");
    Screen(rm::rm_7, 0);
    SetGlobal("scorecap", 1);
    Expect({{4, kDown, 5}, {1, kUp, 5}}, "score panel");
}

TEST_F(ControlsCursorTest, MenuPages) {
    Screen(rm::rm_menu, 0);
    SetGlobal("menu_group", 1);
    Expect({{1, kUp, 4}, {4, kDown, 1}}, "page 1, desktop");
    // The number of rows is worked out during the call, which is why the console flag alone
    // shortens the page to three.
    EXPECT_EQ(V(m_control, "groupmax"), 4);
    SetGlobal("console", 1);
    Expect({{1, kUp, 3}, {3, kDown, 1}}, "page 1, console");
    SetGlobal("console", 0);
    SetGlobal("menu_group", 10);
    SetGlobal("html", 1);
    Expect({{1, kUp, 5}}, "page 10 on the browser");
    SetGlobal("html", 0);
    SetGlobal("menu_group", 6);
    // Rows 2 to 4 form a ring sideways: right from 4 gives 2, and left from 2 gives 4.
    Expect({{2, kRight, 3}, {4, kRight, 2}, {2, kLeft, 4}, {3, kLeft, 2}}, "page 6 sideways");
    // Row 1 of page 6: left and right change the column and ask for an options save.
    SetInstanceValue(m_control, "icell", 0);
    SetInstanceValue(m_control, "saveOptions", 0);
    EXPECT_EQ(From(1, kRight), 1);
    EXPECT_EQ(V(m_control, "icell"), 1);
    EXPECT_EQ(V(m_control, "saveOptions"), 60) << "asked through scr_save_options";
    // The lock is set although the cursor stayed on row 1, so a held direction changes the column
    // at the same pace as it moves the cursor.
    EXPECT_EQ(V(m_control, "ridlock"), 12);
    // From clears the lock each time, so both calls count: the column goes from 1 to 0 and then
    // round to 2.
    EXPECT_EQ(From(1, kLeft), 1);
    EXPECT_EQ(From(1, kLeft), 1);
    EXPECT_EQ(V(m_control, "icell"), 2) << "0 wraps to 2";
    SetGlobal("menu_group", 7);
    // With left and right both held the row changes once, from 17 to 16; a second toggle would
    // bring it back to 17.
    Expect({{17, kLeft | kRight, 16}, {16, kRight, 17}, {1, kUp, 17}}, "page 7: the last two rows toggle once");
    SetGlobal("menu_group", 3);
    Expect({{2, kRight, 2}}, "pages 1 to 5 ignore sideways moves");
}

// The menu room sets the cursor to 0, a row no button holds: the first move
// up or down lights the page's first row instead of wrapping round to its
// last (on the main page, quitting); pages whose rows start further down
// keep their wrap.
TEST_F(ControlsCursorTest, AMenuPageWithNoRowLitLightsItsFirstRow) {
    Screen(rm::rm_menu, 0);
    for (double group : {1.0, 2.0, 3.0, 10.0}) {
        SetGlobal("menu_group", group);
        Expect({{0, kUp, 1}, {0, kDown, 1}}, "no row lit");
    }
    SetGlobal("menu_group", 7);
    Expect({{0, kUp, 17}}, "page 7 starts at row 16");
    SetGlobal("menu_group", 9);
    Expect({{0, kUp, 9}}, "page 9 starts at row 8");
}

TEST_F(ControlsCursorTest, InventoryTabs) {
    SetGlobal("stage", 1);
    SetGlobal("invsize", 25);
    SetGlobal("inventory", 1);
    // The bag starts at 11 and ends at 11 + 25 - 1 = 35, in rows of five: 16 down is 21. Positions
    // outside the tab, such as 0 and 40, go to 11 even with no direction held. Up and down stop at
    // the edges, as 12 and 33 show, while sideways moves cross between bag and equipment.
    Expect({{0, 0, 11}, {40, 0, 11}, {20, kRight, 2}, {2, kLeft, 20}, {3, kLeft | kUp, 1}, {12, kUp, 12},
            {33, kDown, 33}, {11, kLeft, 1}, {35, kRight, 8}, {7, kRight, 26}, {10, kDown, 10}, {16, kDown, 21}},
           "inventory");
    SetGlobal("invsize", 12);  // the bag ends at 22
    // With 12 places the end is 11 + 12 - 1 = 22, so left from 6 stops at that last place. A call
    // that starts on 23, past the end, goes back to 11.
    Expect({{6, kLeft, 22}, {22, kRight, 23}, {23, 0, 11}}, "short bag");
    SetGlobal("invsize", 25);
    SetGlobal("butLbHold", 1);
    Expect({{20, kRight, 20}, {2, kLeft, 20}}, "left shoulder held: the bag stays, the equipment moves");
    SetGlobal("butLbHold", 0);
    SetGlobal("inventory", 2);
    // The bag position 11 does not exist on this tab, so the cursor goes to 36 without a
    // direction. The layout has no constant step: down from 37 adds 4, while down from 56 wraps to
    // 37.
    Expect({{11, 0, 36}, {36, kUp, 54}, {37, kUp, 56}, {37, kDown, 41}, {57, kRight, 75}, {123, kRight, 53},
            {36, kLeft, 103}, {103, kRight, 36}, {38, kLeft, 108}, {58, kLeft, 37}, {40, kUp, 36},
            {55, kDown, 36}, {56, kDown, 37}},
           "skills");
    SetGlobal("inventory", 3);
    // Two rows of four, 124 to 127 and 128 to 131, each wrapping sideways: left from 124 is 127,
    // right from 131 is 128.
    Expect({{1, 0, 124}, {124, kUp, 128}, {124, kLeft, 127}, {131, kRight, 128}, {132, kDown, 132}}, "crafting");
    SetGlobal("inventory", 6);
    Expect({{3, kUp, 8}, {8, kDown, 3}, {1, kLeft, 10}, {10, kRight, 1}}, "survival gear");
    SetGlobal("inventory", 5);
    // The two lists get different lengths, so a rule reading the wrong one would wrap at the wrong
    // row. Scans wrap at 9 and quests at 4, and in the quests 7 lies past the end and returns to
    // 1.
    SetInstanceValue(m_control, "wikiListEnd", 9);
    SetInstanceValue(m_control, "questListEnd", 4);
    Expect({{1, kUp, 9}, {9, kDown, 1}}, "scans");
    SetGlobal("wikiMode", 1);
    Expect({{1, kUp, 4}, {4, kDown, 1}, {7, 0, 1}}, "quests");
    SetGlobal("inventory", 7);
    SetInstanceValue(m_control, "listEnd", 3);
    Expect({{3, kDown, 1}}, "constructor");
    EXPECT_EQ(V(m_control, "iConstructorTotal"), 14) << "the cursor step set up the constructor table";
}

}  // namespace
