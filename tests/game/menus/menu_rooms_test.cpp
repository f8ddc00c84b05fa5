// The menu rooms' code: the pages, rows, buttons, back marks and sideways
// offsets the main menu's placed buttons get on a desktop, console, browser
// and handheld build; the save-slot room's cursor and the state it clears;
// the story, outro, credits, statistics and leaderboard rooms' settings.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/menus/menu_fixture.h"

namespace {
namespace menu_rooms_test {

using MenuRoomsTest = MenuTest;

// Column j of row i of a two-level array.
double Cell(const CValue& grid, int32_t i, int32_t j) {
    CValue row = grid[i];
    return CValue(row[j]).real();
}

// Row: button, l_r, back.
struct Row {
    // The number a button holds in `rid`, which is its key in the inner map of ReadPages and not
    // its place in the list. Gaps are therefore fine: page 7 has only the rows 16 and 17.
    int32_t row;
    double butid;
    // Sideways offset in units of 40 pixels: -2 is 80 to the left of the page's column, 0 is on
    // it.
    double l_r;
    double back;
};
struct PageRows {
    int32_t page;
    std::vector<Row> rows;
};

// A template because Pages is a protected alias of the fixture, which a free function may not
// name; the tests pass their maps in and the type is deduced.
template <typename PagesT>
void ExpectPages(const PagesT& pages, const std::vector<PageRows>& expected) {
    for (const PageRows& p : expected) {
        SCOPED_TRACE(testing::Message() << "page " << p.page);
        // Checked before at(), which would throw for a missing page. A failed ASSERT leaves only
        // this function, so the pages after it in the list go uncompared while the calling test
        // carries on.
        ASSERT_EQ(pages.count(p.page), 1u);
        const auto& rows = pages.at(p.page);
        // The loop below finds rows that are missing or differ; this count finds rows too many.
        // Pages that `expected` does not name are not looked at.
        EXPECT_EQ(rows.size(), p.rows.size());
        for (const Row& r : p.rows) {
            SCOPED_TRACE(testing::Message() << "row " << r.row);
            ASSERT_EQ(rows.count(r.row), 1u);
            EXPECT_EQ(rows.at(r.row).butid, r.butid);
            EXPECT_EQ(rows.at(r.row).l_r, r.l_r);
            EXPECT_EQ(rows.at(r.row).back, r.back);
        }
    }
}

// The desktop build: every row of the ten pages. The back marks are those the
// buttons' own step has set by now (button 6 always has one).
TEST_F(MenuRoomsTest, TheDesktopMenuHasTheTenPagesOfButtons) {
    Enter(rm::rm_menu);
    EXPECT_EQ(G("rido"), 0) << "the cursor starts on no row";
    EXPECT_DOUBLE_EQ(G("darkness"), 0.4);
    EXPECT_EQ(G("rain"), 0);
    EXPECT_EQ(GlobalValue("dialog").text(), std::string(""));
    Run(1);  // the buttons' first step
    const Pages pages = ReadPages();
    // ExpectPages would pass over an eleventh page, so the number of pages is checked here.
    EXPECT_EQ(pages.size(), 10u);
    // Each entry reads row, butid, l_r, back: {2, 6, -2, 1} on page 6 is button 6 on row 2, two
    // offsets to the left and marked as a back button. Page 3 goes from row 4 to row 6 because its
    // brightness row is not an o_button instance, though a plate is drawn for it.
    ExpectPages(pages, {
                           {1, {{1, 1, 0, 0}, {2, 34, 0, 0}, {3, 2, 0, 0}, {4, 3, 0, 0}}},
                           {2, {{1, 17, 0, 0}, {2, 26, 0, 0}, {3, 16, 0, 0}, {4, 6, 0, 1}}},
                           {3, {{1, 5, 0, 0}, {2, 25, 0, 0}, {3, 10, 0, 0}, {4, 11, 0, 0}, {6, 6, 0, 1}}},
                           {4, {{1, 20, 0, 0}, {2, 21, 0, 0}, {3, 6, 0, 1}}},
                           {5, {{1, 6, 0, 1}}},
                           {6, {{1, 15, 0, 0}, {2, 6, -2, 1}, {3, 24, 0, 0}, {4, 32, 2, 0}}},
                           {7, {{16, 6, -1, 1}, {17, 23, 1, 0}}},
                           {8, {{1, 23, 1, 0}, {2, 6, -1, 1}}},
                           {9, {{8, 6, -1, 1}, {9, 23, 1, 0}}},
                           {10, {{1, 18, 0, 0}, {2, 27, 0, 0}, {3, 28, 0, 0}, {4, 29, 0, 0}, {5, 35, 0, 0}, {6, 6, 0, 1}}},
                       });
    EXPECT_EQ(InstanceCount(obj::objDekoFly), 1) << "instance 31 stays on a desktop";
    // Each button stands in its page's column plus its offset, pages one view apart.
    const double centre = G("view_xw2"), width = G("view_w");
    for (ZMObjectBase* b : Buttons()) {
        const double group = InstanceValue(b, "group").real();
        // For example, button 6 of page 6 has l_r -2 and stands at centre + 5 * width - 80, button
        // 24 at centre + 5 * width and button 32 at 80 to the right of that.
        EXPECT_DOUBLE_EQ(InstanceValue(b, "xhome").real(),
                         centre + (group - 1) * width + InstanceValue(b, "l_r").real() * 40)
            << "button " << InstanceValue(b, "butid").real();
    }
}

// The back button of page 9 gets its mark from its own step, not from the room.
TEST_F(MenuRoomsTest, PageNinesBackButtonIsMarkedOnlyByItsStep) {
    // The answer takes the place of the buttons' step script and is set before the room is
    // entered, so no button can run the real one first. Any back mark found afterwards comes from
    // the setting up of the room.
    CallSpy spy({"scr_ui_button_step"});
    spy.Answer("scr_ui_button_step", [](const CallSpy::Args&) { return CValue(); });
    Enter(rm::rm_menu);
    Run(1);
    const Pages pages = ReadPages();
    // Both cells hold button 6. Page 7's is marked without the step, page 9's is not, although the
    // desktop test finds 1 there once the step has run.
    EXPECT_EQ(pages.at(9).at(8).back, 0);
    EXPECT_EQ(pages.at(7).at(16).back, 1);
}

struct BuildCase {
    const char* name;
    double console, html, switch_os;
    // Only the pages to be compared for this build.
    std::vector<PageRows> pages;
    int32_t flies;
};

TEST_F(MenuRoomsTest, ConsoleBrowserAndHandheldBuildsChangeTheirRows) {
    // Shared by the console and browser cases: the desktop's page 1 without row 4, the quit
    // button.
    const std::vector<PageRows> consolePage1 = {{1, {{1, 1, 0, 0}, {2, 34, 0, 0}, {3, 2, 0, 0}}}};
    // The desktop's page 10 without button 18. The rows below it move up by one, so button 27 goes
    // from row 2 to row 1 and the back button from row 6 to row 5.
    const PageRows page10Short{10, {{1, 27, 0, 0}, {2, 28, 0, 0}, {3, 29, 0, 0}, {4, 35, 0, 0}, {5, 6, 0, 1}}};
    const BuildCase cases[] = {
        {"console",
         1,
         0,
         0,
         {consolePage1[0], {6, {{1, 6, -2, 1}, {2, 24, 0, 0}, {3, 32, 2, 0}, {5, 15, 0, 0}}}},
         0},
        {"browser", 0, 1, 0, {consolePage1[0], page10Short}, 1},
        {"handheld",
         0,
         0,
         1,
         {{1, {{1, 1, 0, 0}, {2, 34, 0, 0}, {3, 2, 0, 0}, {4, 3, 0, 0}}},
          {6, {{2, 6, -2, 1}, {3, 24, 0, 0}, {4, 32, 2, 0}, {5, 15, 0, 0}}},
          page10Short},
         1},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes all three flags, so nothing is left over from the case before, and
        // does so ahead of Enter, because the rows are read straight after it.
        SetGlobal("console", c.console);
        SetGlobal("html", c.html);
        SetGlobal("switch_os", c.switch_os);
        Enter(rm::rm_menu);
        // No Run comes before this, unlike in the desktop test. Page 9, whose back mark needs the
        // buttons' step, is in none of the lists.
        const Pages pages = ReadPages();
        ExpectPages(pages, c.pages);
        // The flags are 0 or 1, so a sum above 0 means that at least one of them is set.
        if (c.html + c.switch_os > 0) {
            EXPECT_EQ(ButtonOf(18), nullptr) << "instance 12 never becomes a button";
        }
        if (c.console > 0) {
            EXPECT_EQ(ButtonOf(3), nullptr) << "no quit button";
        }
        EXPECT_EQ(InstanceCount(obj::objDekoFly), c.flies);
    }
    // The handheld case leaves switch_os at 1; later room entries would get its rows.
    SetGlobal("console", 0);
    SetGlobal("html", 0);
    SetGlobal("switch_os", 0);
}

TEST_F(MenuRoomsTest, TheSlotRoomPutsTheCursorOnTheSlotAndClearsColumnOneBelowRowZero) {
    SetGlobal("saveslot", 3);
    SetGlobal("player_poison", 1);
    SetGlobal("player_burn", 1);
    CValue grid = GlobalValue("invdata");
    ASSERT_TRUE(grid.isArray());
    ASSERT_GE(grid.length(), 124);
    // Gives column 1 a different nonzero number in each row, from 40 in row 0 to 163 in row 123,
    // so a 0 found later was written by the room.
    for (int32_t i = 0; i < 124; ++i) {
        CValue row = grid[i].get();
        row[1] = 40 + i;
        grid[i] = row;
    }
    SetGlobal("invdata", grid);
    CValue replies;
    // Twelve entries, two more than the room clears: entries 0 to 9 must become 0 and entry 10
    // must keep its 5, which pins down where the clearing stops.
    for (int32_t i = 0; i < 12; ++i) replies[i] = 5;
    SetGlobal("replyStore", replies);
    Enter(rm::rm_saveslot);
    EXPECT_EQ(G("rido"), 3);
    EXPECT_DOUBLE_EQ(G("darkness"), 0.2);
    EXPECT_EQ(G("player_poison"), 0);
    EXPECT_EQ(G("player_burn"), 0);
    const CValue after = GlobalValue("invdata");
    EXPECT_EQ(Cell(after, 0, 1), 40) << "row 0 is not touched";
    for (int32_t i = 1; i <= 123; ++i) EXPECT_EQ(Cell(after, i, 1), 0) << "row " << i;
    EXPECT_EQ(Cell(after, 5, 0), Cell(grid, 5, 0)) << "other columns stay";
    const CValue stored = GlobalValue("replyStore");
    for (int32_t i = 0; i <= 9; ++i) EXPECT_EQ(CValue(stored[i]).real(), 0) << i;
    EXPECT_EQ(CValue(stored[10]).real(), 5);
    // The two buttons and the four cards.
    const Pages pages = ReadPages();
    // The buttons of this room have group 0, so ReadPages files them under page 0. The cards are
    // o_saveslot instances and do not appear there.
    ASSERT_EQ(pages.count(0), 1u);
    EXPECT_EQ(pages.at(0).at(5).butid, 6);
    EXPECT_EQ(pages.at(0).at(5).back, 1);
    EXPECT_EQ(pages.at(0).at(6).butid, 8);
    EXPECT_EQ(pages.at(0).at(6).back, 0);
    EXPECT_EQ(InstanceCount(obj::o_saveslot), 4);
    std::set<double> slots;
    const CObject* record = Object_GetByIndex(obj::o_saveslot);
    for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next)
        slots.insert(InstanceValue(node->instance, "vav").real());
    // A set drops duplicates, so together with the count of 4 this proves that each slot number
    // occurs exactly once.
    EXPECT_EQ(slots, (std::set<double>{1, 2, 3, 4}));
}

// The story, ending, credits, statistics and leaderboard rooms.
TEST_F(MenuRoomsTest, TheScreensSetTheirLookCursorAndFlags) {
    struct Case {
        int32_t room;
        double darkness;
        double rido;
        size_t analytics;
    };
    // The story and outro rooms are expected to have the cursor at this same number; the other
    // three have their own: 0, 24 and 1.
    SetGlobal("saveslot", 2);
    const Case cases[] = {{rm::rm_story, 0.2, 2, 0},   {rm::rm_outro, 0.2, 2, 1},    {rm::rm_outro2, 0.2, 2, 1},
                          {rm::rm_outro3, 0.2, 2, 0},  {rm::rm_credits, 0.4, 0, 0},  {rm::rm_stats, 0.2, 24, 0},
                          {rm::rm_leaderboards, 0.2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room);
        // Starting values that differ from every expected result, so a room that leaves one of
        // these globals alone fails the checks.
        SetGlobal("rain", 3);
        SetGlobal("thunder", 3);
        SetGlobal("darkness", 0.9);
        SetGlobal("playIntro", 0);
        SetGlobal("dialog", "text");
        // Made anew for each room, so the count of scr_analytics calls starts at zero.
        CallSpy spy({"scr_analytics"});
        spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
        Enter(c.room);
        EXPECT_DOUBLE_EQ(G("darkness"), c.darkness);
        EXPECT_EQ(G("rain"), 0);
        EXPECT_EQ(G("thunder"), 0);
        EXPECT_EQ(spy.Count("scr_analytics"), c.analytics);
        // Passes without a check for the rooms that make no call; the count above covers those.
        for (const CallSpy::Args& a : spy.Calls("scr_analytics")) EXPECT_EQ(a.at(0).real(), 6);
        if (c.room == rm::rm_story) {
            EXPECT_EQ(G("playIntro"), 1) << "the intro is still to be played";
        }
        if (c.room == rm::rm_credits) {
            EXPECT_EQ(GlobalValue("dialog").text(), std::string(""));
        }
        // The cursor as the room set it, before a press or the menu keys move it.
        EXPECT_EQ(G("rido"), c.rido);
    }
}

TEST_F(MenuRoomsTest, TheFirstOutroLosesItsFiguresInTheHomeRunSkip) {
    for (double skip : {0.0, 1.0}) {
        // Set before the room is entered, as the figures are counted right after that with no
        // further step.
        SetGlobal("homerun_skip", skip);
        Enter(rm::rm_outro);
        EXPECT_EQ(InstanceCount(obj::objVantorOutro), skip > 0 ? 0 : 2) << skip;
    }
    SetGlobal("homerun_skip", 0);
}

TEST_F(MenuRoomsTest, TheStatisticsRoomHasTheLeaderboardsButtonOnlyOnTheDesktopSteamPath) {
    for (const char* flag : {"", "console", "switch_os", "epicStore"}) {
        SCOPED_TRACE(flag);
        if (*flag) SetGlobal(flag, 1);
        Enter(rm::rm_stats);
        const Pages pages = ReadPages();
        ASSERT_EQ(pages.count(0), 1u);
        EXPECT_EQ(pages.at(0).at(24).butid, 6);
        EXPECT_EQ(pages.at(0).at(24).back, 1);
        // Any one of the three flags takes row 25 away, while the back button on row 24, where the
        // cursor starts in this room, stays.
        EXPECT_EQ(pages.at(0).count(25), *flag ? 0u : 1u);
        if (!*flag) {
            EXPECT_EQ(pages.at(0).at(25).butid, 36);
        }
        // Cleared within the same pass, so each flag is tried alone and the leaderboards room
        // below is entered with none set.
        if (*flag) SetGlobal(flag, 0);
    }
    Enter(rm::rm_leaderboards);
    const Pages pages = ReadPages();
    // Row 1 is also where the screens test expects this room's cursor, so it starts on the back
    // button.
    EXPECT_EQ(pages.at(0).at(1).butid, 6);
    ZMObjectBase* hint = FirstInstance(obj::o_stage_showbutton);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(InstanceValue(hint, "keytype").real(), 3);
    EXPECT_EQ(InstanceValue(hint, "kbtype").real(), 3);
}

}  // namespace menu_rooms_test
}  // namespace
