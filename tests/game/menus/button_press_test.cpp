// What pressing a menu button does: the pages it opens and the back step,
// the rooms it leads to, quitting, the two-press slot delete, the bindings
// reset of the remap pages, the language switch, the option toggles, the
// sound, music and brightness rows, and the pause menu's buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/room_change.h"
#include "tests/game/call_spy.h"
#include "tests/game/menus/menu_fixture.h"

namespace {
namespace button_press_test {

// Drives the menus as a player would, by putting the cursor on a page and row and pressing, and
// then reads the globals, the instance variables and the script calls that result. The global
// menu_group holds the page and rido the cursor's row; PressAt sets up both, while IO_Press
// presses wherever the cursor already stands. A CallSpy counts the calls to the scripts it names,
// and where it is given an answer it replies in the script's place, which keeps a test from
// leaving its room or ending the game. Some tests skip the input and call a menu script directly
// with a chosen instance as self.
double Cell(const CValue& grid, int32_t i, int32_t j) {
    CValue row = grid[i];
    return CValue(row[j]).real();
}

class ButtonPressTest : public MenuTest {
protected:
    // Answers room changes, so the test stays in its room.
    void Hold(CallSpy& spy) {
        // Replies with an empty value in place of the room change. The spy must have been made
        // with scr_goto in its list, as its callers here do.
        spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    }
    // Gives the room asked for, or -1 unless there was exactly one call. A missing change and a
    // doubled one therefore both fail against any expected room.
    static double Target(const CallSpy& spy) {
        return spy.Count("scr_goto") == 1 ? spy.Calls("scr_goto")[0].at(0).real() : -1;
    }
};

TEST_F(ButtonPressTest, PageButtonsOpenTheirPagesAndBackButtonsStepBack) {
    struct Case {
        double page, row, opened;
    };
    // The page column is set afresh for each press, so the rows need not follow on from each
    // other: the first press opens page 2, the second page 3, and the third starts from page 2
    // again.
    const Case cases[] = {
        {1, 3, 2},  {2, 1, 3},  {2, 2, 10}, {2, 3, 4},  {4, 1, 6},  {4, 2, 7},  {6, 3, 9},  // forward
        {2, 4, 1},  {3, 6, 2},  {4, 3, 2},  {5, 1, 1},  {6, 2, 4},  {7, 16, 4}, {9, 8, 6},  {10, 6, 2},
    };
    Enter(rm::rm_menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " row " << c.row);
        PressAt(c.page, c.row);
        EXPECT_EQ(G("menu_group"), c.opened);
        EXPECT_EQ(G("rido"), 1) << "the new page's cursor is on its first row";
    }
}

TEST_F(ButtonPressTest, AFirstPressOnlyLightsTheRowItLandsOn) {
    Enter(rm::rm_menu);
    SetGlobal("menu_group", 1);
    CallSpy spy({"scr_goto"});
    Hold(spy);
    IO_Press();  // the cursor was on no row: the press lights row 1
    EXPECT_EQ(G("rido"), 1);
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    // The cursor now stands on row 1, so the same input acts this time and leads to the slot room.
    IO_Press();
    EXPECT_EQ(Target(spy), rm::rm_saveslot);
}

TEST_F(ButtonPressTest, RoomButtonsLeadToTheirRooms) {
    struct Case {
        int32_t room;
        double page, row;
        int32_t target;
    };
    // Page 0 in the last row means the page the room opened with, which the loop reads from
    // menu_group after the entry.
    const Case cases[] = {{rm::rm_menu, 1, 1, rm::rm_saveslot},
                          {rm::rm_menu, 1, 2, rm::rm_stats},
                          {rm::rm_stats, 0, 25, rm::rm_leaderboards}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room << " row " << c.row);
        Enter(c.room);
        // Made after Enter, so that just the calls from the press onwards are counted.
        CallSpy spy({"scr_goto"});
        Hold(spy);
        PressAt(c.page == 0 ? G("menu_group") : c.page, c.row);
        EXPECT_EQ(Target(spy), c.target);
    }
    // Button 7, the credits, has no place on the menu's pages; pressed it leads there.
    Enter(rm::rm_menu);
    ZMObjectBase* button = ButtonOf(1);
    ASSERT_NE(button, nullptr);
    // The press script goes by the butid of its self, so lending 7 to an existing button is enough
    // to reach the credits branch.
    SetInstanceValue(button, "butid", 7);
    CallSpy spy({"scr_goto"});
    Hold(spy);
    CallScriptAs(button, "scr_ui_button_press");
    EXPECT_EQ(Target(spy), rm::rm_credits);
}

TEST_F(ButtonPressTest, TheQuitButtonEndsTheGame) {
    Enter(rm::rm_menu);
    CallSpy spy({"game_end"});
    // Answered here so that the test can go on and count the call.
    spy.Answer("game_end", [](const CallSpy::Args&) { return CValue(); });
    PressAt(1, 4);
    EXPECT_EQ(spy.Count("game_end"), 1u);
}

TEST_F(ButtonPressTest, TheSlotDeleteArmsOnTheFirstPressAndDeletesOnTheSecond) {
    SetGlobal("saveslot", 2);
    Enter(rm::rm_saveslot);
    CallSpy spy({"scr_goto", "scr_ini_killslot"});
    Hold(spy);
    // The room's own page is passed back in, so the press changes the row and not the page.
    PressAt(G("menu_group"), 6);
    EXPECT_EQ(G("killslot"), 1) << "armed";
    EXPECT_EQ(spy.Count("scr_ini_killslot"), 0u);
    // The cursor leaves the delete button: disarmed.
    SetGlobal("rido", 5);
    Run(1);
    EXPECT_EQ(G("killslot"), 0);
    // After the disarming this press counts as a first one again: it arms and does not delete.
    PressAt(G("menu_group"), 6);
    EXPECT_EQ(G("killslot"), 1);
    // Pressed in place, since the second press has to find the cursor still on the delete button.
    IO_Press();
    EXPECT_EQ(spy.Count("scr_ini_killslot"), 1u);
    EXPECT_EQ(G("killslot"), 0);
    EXPECT_EQ(Target(spy), rm::rm_saveslot) << "the room is entered again";
}

TEST_F(ButtonPressTest, TheDefaultButtonsResetTheBindingsOfTheirRemapPage) {
    struct Case {
        double page, row;
        const char* bindings;
        const char* load;
        const char* save;
    };
    // The remap pages 8 and 9 reset the same gamepad bindings, from different rows, while page 7
    // resets rem.
    const Case cases[] = {{7, 17, "rem", "scr_remap_load", "scr_remap_save"},
                          {9, 9, "rgp", "scr_remapgp_load", "scr_remapgp_save"},
                          {8, 1, "rgp", "scr_remapgp_load", "scr_remapgp_save"}};
    ZMObjectBase* control = Enter(rm::rm_menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bindings);
        // Loaded with argument 1 the script returns the default bindings, which serve as the
        // reference after the press.
        const CValue defaults = CallScript(c.load, {1});
        // Puts 77 into slot 0 of entry 1 so that the reset has something to undo. Row and grid are
        // both written back, so the change reaches the controller whether or not the reads share
        // storage.
        CValue changed = InstanceValue(control, c.bindings);
        CValue row = changed[1].get();
        row[0] = 77;
        changed[1] = row;
        SetInstanceValue(control, c.bindings, changed);
        CallSpy spy({c.save});
        PressAt(c.page, c.row);
        EXPECT_EQ(spy.Count(c.save), 1u);
        const CValue now = InstanceValue(control, c.bindings);
        // The lengths must match first, as the loop below uses the same index in both grids. Each
        // entry has two slots to compare.
        ASSERT_EQ(now.length(), defaults.length());
        for (int32_t i = 0; i < now.length(); ++i)
            for (int32_t slot = 0; slot < 2; ++slot)
                EXPECT_EQ(Cell(now, i, slot), Cell(defaults, i, slot)) << i;
    }
}

TEST_F(ButtonPressTest, TheLanguageButtonSwitchesLanguageAndRebuildsTheInventory) {
    Enter(rm::rm_menu);
    SetGlobal("language", 0);
    ZMObjectBase* button = ButtonOf(5);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(CallScriptAs(button, "scr_ui_button_label").text(), std::string("ENGLISH"));
    // One press goes to German and the next back to English, each with a fresh spy so that the
    // counts start at 0.
    for (double expected : {1.0, 0.0}) {
        CallSpy spy({"scr_inv_init", "scr_save_options"});
        PressAt(3, 1);
        EXPECT_EQ(G("language"), expected);
        EXPECT_EQ(spy.Count("scr_inv_init"), 1u);
        EXPECT_EQ(spy.Count("scr_save_options"), 1u) << "the options are saved";
        EXPECT_EQ(CallScriptAs(button, "scr_ui_button_label").text(),
                  std::string(expected > 0 ? "DEUTSCH" : "ENGLISH"));
    }
    // With 0 and 1 as the languages, 2 is already out of range. A plain step would give 3; the
    // press must give 0.
    SetGlobal("language", 2);
    PressAt(3, 1);
    EXPECT_EQ(G("language"), 0) << "any language past the last goes back to the first";
}

TEST_F(ButtonPressTest, OptionButtonsToggleTheirOptions) {
    struct Case {
        double page, row;
        const char* option;
        double from, to;
    };
    // Besides the on and off switches there are options that step through values and wrap:
    // control_gptype goes from 2 to 0, and window_w from 1920 back to 768.
    const Case cases[] = {{10, 2, "fx_shadows", 1, 0}, {10, 3, "fx_tv", 0, 1},     {10, 4, "fx_noise", 1, 0},
                          {10, 5, "fx_shake", 0, 1},   {6, 4, "rumble", 0, 1},      {6, 1, "control_gptype", 2, 0},
                          {6, 1, "control_gptype", 0, 1}, {10, 1, "fullscreen", 1, 0}, {3, 2, "window_w", 768, 1152},
                          {3, 2, "window_w", 1920, 768}};
    Enter(rm::rm_menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Written before the spy and the press, so a case does not depend on what the one before
        // it left.
        SetGlobal(c.option, c.from);
        CallSpy spy({"scr_save_options"});
        PressAt(c.page, c.row);
        EXPECT_EQ(G(c.option), c.to);
        EXPECT_EQ(spy.Count("scr_save_options"), 1u) << "the options are saved";
    }
    // The last case ended at width 768, and the height follows it in 16 to 9: 768 times 9 / 16 is
    // 432.
    EXPECT_EQ(G("window_h"), 432);
}

// The sideways inputs on the sound, music and brightness rows, called as the
// menu cursor script calls them: with the controller as self.
TEST_F(ButtonPressTest, TheLevelRowsStepByATenthWithinTheirBounds) {
    struct Case {
        int32_t room;
        double page, row;
        const char* level;
        double from;
        int direction;
        double to;
    };
    // Volumes stay within 0 and 1, brightness within 1 and 2. A step past a bound lands on it:
    // 0.05 minus 0.1 gives 0, and 1.95 plus 0.1 gives 2. In the menu the levels are rows 3 to 5 of
    // page 3, in the cave stage rows 2 to 4 of page 1.
    const Case cases[] = {
        {rm::rm_menu, 3, 3, "sfx_vol", 0.5, 1, 0.6},         {rm::rm_menu, 3, 3, "sfx_vol", 1, 1, 1},
        {rm::rm_menu, 3, 3, "sfx_vol", 0.05, -1, 0},         {rm::rm_menu, 3, 4, "bgm_vol", 0.3, -1, 0.2},
        {rm::rm_menu, 3, 4, "bgm_vol", 0, -1, 0},            {rm::rm_menu, 3, 5, "brightness", 1.5, 1, 1.6},
        {rm::rm_menu, 3, 5, "brightness", 1, -1, 1},         {rm::rm_menu, 3, 5, "brightness", 1.95, 1, 2},
        {rm::rm_stage_cave, 1, 2, "sfx_vol", 0.7, -1, 0.6}, {rm::rm_stage_cave, 1, 3, "bgm_vol", 0.9, 1, 1},
        {rm::rm_stage_cave, 1, 4, "brightness", 2, 1, 2},     {rm::rm_stage_cave, 1, 4, "brightness", 1.2, -1, 1.1},
    };
    // No room has this id, so the first case enters its room. After that a room is entered when it
    // changes, which works because the cases are grouped by room.
    int32_t room = -1;
    ZMObjectBase* control = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " from " << c.from << " by " << c.direction);
        if (room != c.room) control = Enter(room = c.room);
        SetGlobal("menu_group", c.page);
        SetGlobal("rido", c.row);
        SetGlobal(c.level, c.from);
        SetGlobal("move_right", c.direction > 0 ? 1 : 0);
        SetGlobal("move_left", c.direction < 0 ? 1 : 0);
        // Both are cleared first, so the 60 and 12 checked below come from this call. They are
        // expected even where the bound kept the level unchanged, as with sfx_vol from 1 upwards.
        SetInstanceValue(control, "saveOptions", 0);
        SetInstanceValue(control, "ridlock", 0);
        CallScriptAs(control, "scr_controls_rido_volume");
        EXPECT_DOUBLE_EQ(G(c.level), c.to);
        EXPECT_EQ(InstanceValue(control, "saveOptions").real(), 60) << "an options save is asked for";
        EXPECT_EQ(InstanceValue(control, "ridlock").real(), 12);
    }
    // Other pages of the menu, other rows, and no sideways input change nothing.
    control = Enter(rm::rm_menu);
    struct Still {
        double page, row;
        int direction;
    };
    // The first three have an input but the wrong place: another page, then the rows just above
    // and just below the levels. The last is on the sound row with no direction held.
    for (const Still& s : {Still{2, 3, 1}, Still{3, 2, 1}, Still{3, 6, -1}, Still{3, 3, 0}}) {
        SetGlobal("menu_group", s.page);
        SetGlobal("rido", s.row);
        SetGlobal("sfx_vol", 0.5);
        SetGlobal("bgm_vol", 0.5);
        SetGlobal("move_right", s.direction > 0 ? 1 : 0);
        SetGlobal("move_left", s.direction < 0 ? 1 : 0);
        SetInstanceValue(control, "saveOptions", 0);
        CallScriptAs(control, "scr_controls_rido_volume");
        EXPECT_EQ(G("sfx_vol"), 0.5);
        EXPECT_EQ(G("bgm_vol"), 0.5);
        EXPECT_EQ(InstanceValue(control, "saveOptions").real(), 0);
    }
    // The direction globals were written by hand, with no key behind them to release, so they are
    // cleared by hand too.
    SetGlobal("move_right", 0);
    SetGlobal("move_left", 0);
}

// A new music level reaches the playing track; raised from silence the room's
// track starts again.
TEST_F(ButtonPressTest, TheMusicRowSetsTheTracksVolumeAndRestartsItFromSilence) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    SetGlobal("menu_group", 3);
    SetGlobal("rido", 4);
    struct Case {
        double from;
        int direction;
        size_t restarts;
    };
    // From 0 upwards the level becomes 0.1 and the track has to start again. From 0.5 it goes to
    // 0.6 or 0.4, where the track is already audible and just its volume is set.
    for (const Case& c : {Case{0, 1, 1}, Case{0.5, 1, 0}, Case{0.5, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.direction);
        SetGlobal("bgm_vol", c.from);
        SetGlobal("move_right", c.direction > 0 ? 1 : 0);
        SetGlobal("move_left", c.direction < 0 ? 1 : 0);
        CallSpy spy({"scr_bgm_volume", "scr_bgm"});
        CallScriptAs(control, "scr_controls_rido_volume");
        ASSERT_EQ(spy.Count("scr_bgm_volume"), 1u);
        // Checked against the global after the step, so the script has to pass on the new level
        // and not the one it started from.
        EXPECT_DOUBLE_EQ(spy.Calls("scr_bgm_volume")[0].at(0).real(), G("bgm_vol"));
        ASSERT_EQ(spy.Count("scr_bgm"), c.restarts);
        if (c.restarts > 0) {
            EXPECT_EQ(spy.Calls("scr_bgm")[0].at(0).real(), 1);
            // The second argument is the current room, whose track is the one to start.
            EXPECT_EQ(spy.Calls("scr_bgm")[0].at(1).real(), rm::rm_menu);
        }
    }
    SetGlobal("move_right", 0);
    SetGlobal("move_left", 0);
}

TEST_F(ButtonPressTest, TheRightKeyRaisesTheSoundRowOfTheGeneralPage) {
    Enter(rm::rm_menu);
    SetGlobal("menu_group", 3);
    SetGlobal("rido", 3);
    SetGlobal("sfx_vol", 0.5);
    Run(1);
    // Key 39 is the right arrow. It goes down and up with a frame between, so the menu sees it
    // held; one such press must give a single step, from 0.5 to 0.6.
    IO_OnKeyDown(39, 0, false);
    Run(1);
    IO_OnKeyUp(39, 0);
    Run(1);
    EXPECT_DOUBLE_EQ(G("sfx_vol"), 0.6);
    EXPECT_EQ(G("rido"), 3) << "the cursor stays on its row";
}

TEST_F(ButtonPressTest, ThePauseMenuResumesAndReturnsToTheMainMenuOnASecondPress) {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run(1);
    // The stage is brought into play by hand: a player is created and the loading, intro and mouse
    // lock globals are cleared before Escape (key 27) is pressed.
    CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_player});
    SetGlobal("loading", 0);
    SetGlobal("playIntro", 0);
    SetGlobal("mouselock", 0);
    Run(4);
    IO_OnKeyDown(27, 0, false);
    Run(1);
    IO_OnKeyUp(27, 0);
    Run(1);
    ASSERT_EQ(G("pause"), 1);
    // Maps each row to its button id. Comparing the whole map also catches a button that is
    // missing, added or on another row; row 5 holds button 14, used below.
    std::map<double, double> rows;
    for (ZMObjectBase* b : Buttons()) rows[InstanceValue(b, "rid").real()] = InstanceValue(b, "butid").real();
    EXPECT_EQ(rows, (std::map<double, double>{{1, 9}, {2, 10}, {3, 11}, {4, 12}, {5, 14}}));
    // Resume.
    PressAt(0, 1);
    EXPECT_EQ(G("pause"), 0);
    EXPECT_EQ(G("stop"), 0);
    // Pause again; the main-menu row asks to be confirmed, and the cursor leaving it clears that.
    IO_OnKeyDown(27, 0, false);
    Run(1);
    IO_OnKeyUp(27, 0);
    Run(1);
    ASSERT_EQ(G("pause"), 1);
    // Made after the resume and the second pause, so whatever those called is not counted.
    CallSpy spy({"scr_goto", "scr_analytics"});
    Hold(spy);
    PressAt(0, 5);
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    ZMObjectBase* quit = ButtonOf(14);
    ASSERT_NE(quit, nullptr);
    // The first press is remembered on the button instance itself, unlike the slot delete, which
    // keeps it in the global killslot.
    EXPECT_EQ(InstanceValue(quit, "confirm").real(), 1);
    // Row 4 is simply another row. The confirm flag falls on the next frame, so the press after it
    // has to arm the button again.
    SetGlobal("rido", 4);
    Run(1);
    EXPECT_EQ(InstanceValue(quit, "confirm").real(), 0);
    PressAt(0, 5);
    // Set to 1 just before the confirming press, so that the 0 below shows the way back to the
    // main menu clears it.
    SetGlobal("teleported", 1);
    IO_Press();
    EXPECT_EQ(Target(spy), rm::rm_menu);
    ASSERT_EQ(spy.Count("scr_analytics"), 1u);
    EXPECT_EQ(spy.Calls("scr_analytics")[0].at(0).real(), 5);
    EXPECT_EQ(G("teleported"), 0);
    EXPECT_EQ(G("pause"), 0);
}

}  // namespace button_press_test
}  // namespace
