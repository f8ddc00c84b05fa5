// The boss terminal: its requirement by room, flag and boss, the use and its
// pop-ups and saves, the refusal latch, the Dronetek HQ shortcut and the overlay.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

// Drives a boss terminal by setting globals and flags, running frames, and reading back canDo, the
// sprite and the calls it makes. The two helpers prepare the inputs: the defeated bosses as one
// whole array, and a terminal with its flag number. unlockid is assigned after the terminal has
// been placed, so the tests run at least one frame before they read canDo. Where sounds, pop-ups
// or saves are counted, a CallSpy is made before the frames under test, and held inputs are set
// and cleared by hand.
class BossTerminalTest : public TerminalTest {
protected:
    // Replaces the whole stage_boss array with 24 zeros and marks the given indices, so defeats
    // from an earlier call do not carry over and an empty list means no boss is beaten. An index
    // must lie in 0 to 23.
    static void SetBosses(std::initializer_list<int> defeated) {
        CValue bosses = CallBuiltin("array_create", {24, 0});
        for (int b : defeated) bosses[b] = 1;
        SetGlobal("stage_boss", bosses);
    }
    ZMObjectBase* BossTerminal(double x, int32_t unlockid) {
        ZMObjectBase* terminal = Place(obj::o_bossterminal, x, kStand);
        SetInstanceValue(terminal, "unlockid", unlockid);
        return terminal;
    }
};

TEST_F(BossTerminalTest, TheRequirementByRoomFlagBossAndArena) {
    // Rows often come in pairs around a boundary. In rm_stage_bossroom, unlockid 9 is refused at
    // arena 9 and usable at 10, and unlockid 10 is refused with six hub flags and usable with
    // seven. The same unlockid can depend on another boss in another room: 2 needs boss 5 in
    // rm_stage_bossroom but 15 in rm_stage_ionGaeaCity.
    const struct {
        int32_t room;
        int unlockid;
        std::initializer_list<int> bosses;
        int arena;
        int hubFlags;
        int usable;
    } cases[] = {
        {rm::rm_stage_bossroom, 1, {2}, 0, 0, 1},      {rm::rm_stage_bossroom, 1, {5}, 0, 0, 0},
        {rm::rm_stage_bossroom, 2, {5}, 0, 0, 1},      {rm::rm_stage_bossroom, 3, {6}, 0, 0, 1},
        {rm::rm_stage_bossroom, 4, {7}, 0, 0, 1},      {rm::rm_stage_bossroom, 4, {}, 0, 0, 0},
        {rm::rm_stage_bossroom, 5, {}, 0, 0, 1},       {rm::rm_stage_bossroom, 8, {}, 0, 0, 1},
        {rm::rm_stage_bossroom, 9, {}, 9, 0, 0},       {rm::rm_stage_bossroom, 9, {}, 10, 0, 1},
        {rm::rm_stage_bossroom, 10, {}, 0, 6, 0},      {rm::rm_stage_bossroom, 10, {}, 0, 7, 1},
        {rm::rm_stage_bossroom, 11, {0, 2}, 10, 9, 0}, {rm::rm_stage_ionGaeaCity, 2, {15}, 0, 0, 1},
        {rm::rm_stage_ionGaeaCity, 3, {9}, 0, 0, 1},   {rm::rm_stage_ionGaeaCity, 4, {}, 0, 0, 0},
        {rm::rm_stage_ionGaeaCity, 7, {0}, 0, 0, 1},   {rm::rm_stage_ionGaeaCity, 7, {}, 0, 0, 0},
        {rm::rm_stage_ionByCity, 1, {12}, 0, 0, 1},    {rm::rm_stage_ionByCity, 5, {21}, 0, 0, 1},
        {rm::rm_stage_ionByCity, 2, {21}, 0, 0, 0},    {rm::rm_stage_ionPaxTrap, 3, {4}, 0, 0, 1},
        {rm::rm_stage_ionPaxTrap, 3, {}, 0, 0, 0},     {rm::rm_stage_ionDark, 6, {15}, 0, 0, 1},
        {rm::rm_stage_ionDark, 6, {}, 0, 0, 0},        {rm::rm_stage_ionDark, 3, {}, 0, 0, 1},
        {rm::rm_stage_emperor, 3, {}, 0, 0, 1},        {rm::rm_stage_arena, 2, {}, 0, 0, 1},
        {rm::rm_stage_lab, 1, {}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        EnterRoom(c.room);
        SetBosses(c.bosses);
        SetGlobal("arena", c.arena);
        // Sets flags 1 to hubFlags and clears the rest up to 9, leaving out the terminal's own
        // flag, since a terminal whose flag is already set counts as used and would report canDo
        // 0. With hubFlags 6, flags 1 to 6 are set and 7 to 9 are cleared, whatever the previous
        // row left.
        for (int i = 1; i <= 9; ++i) SetFlag(i, i <= c.hubFlags && i != c.unlockid ? 1 : 0);
        if (c.unlockid <= 9 && c.hubFlags > 0) SetFlag(c.unlockid, 0);
        ZMObjectBase* terminal = BossTerminal(200, c.unlockid);
        Run(1);
        EXPECT_EQ(Number(terminal, "canDo"), c.usable) << "room " << c.room << " unlockid " << c.unlockid;
    }
}

TEST_F(BossTerminalTest, InHarvesterFourTheRequirementFollowsTheBossBothWaysElsewhereItStays) {
    for (int32_t room : {rm::rm_stage_ionPaxTrap, rm::rm_stage_ionByCity}) {
        EnterRoom(room);
        // Boss 4 meets the requirement in rm_stage_ionPaxTrap and boss 12 meets it for unlockid 1
        // in rm_stage_ionByCity, so one list makes the terminal usable in both rooms.
        SetBosses({4, 12});
        ZMObjectBase* terminal = BossTerminal(200, 1);
        Run(1);
        EXPECT_EQ(Number(terminal, "canDo"), 1);
        // Taking the defeats back shows whether canDo is worked out again or kept: it drops to 0
        // in rm_stage_ionPaxTrap, while in rm_stage_ionByCity the 1 from the earlier frame stays.
        SetBosses({});
        Run(1);
        EXPECT_EQ(Number(terminal, "canDo"), room == rm::rm_stage_ionPaxTrap ? 0 : 1) << room;
    }
}

TEST_F(BossTerminalTest, UseSetsTheFlagWithTheRoomsPopupAndSave) {
    const struct {
        int32_t room;
        const char* popup;
        bool save;
        int arena;
    } cases[] = {
        {rm::rm_stage_bossroom, "Guardian Energy transfered!", true, 0},
        {rm::rm_stage_ionGaeaCity, "Guardian Energy transfered!", true, 0},
        {rm::rm_stage_descent, "Lava drain in progress..", false, 0},
        {rm::rm_stage_arena, "", true, 1},
        {rm::rm_stage_ionByCity, "", false, 0},
        {rm::rm_stage_lab, "", false, 0},
    };
    for (const auto& c : cases) {
        EnterRoom(c.room);
        // Covers the rows that depend on a boss: 15 for unlockid 2 in rm_stage_ionGaeaCity and 12
        // for unlockid 1 in rm_stage_ionByCity. A refusal would otherwise hide the pop-up and save
        // being checked.
        SetBosses({0, 2, 12, 15});
        SetGlobal("arena", 0);
        ZMObjectBase* terminal = BossTerminal(200, c.room == rm::rm_stage_ionGaeaCity ? 2 : 5);
        if (c.room == rm::rm_stage_ionByCity) SetInstanceValue(terminal, "unlockid", 1);
        ASSERT_NE(Spawn(200), nullptr);
        CallSpy spy({"scr_sfx", "scr_popup", "scr_save"});
        SetGlobal("move_up", 1);
        // The input stays down for three frames, yet one sound and at most one pop-up and one save
        // are expected, so the use must happen once per terminal and not once per frame.
        Run(3);
        SetGlobal("move_up", 0);
        // Repeats the choice of unlockid made above, because the flag to check is the one the
        // terminal was given: 2, 1 or 5 by room.
        const int flag = c.room == rm::rm_stage_ionGaeaCity ? 2 : c.room == rm::rm_stage_ionByCity ? 1 : 5;
        EXPECT_EQ(Flag(flag).real(), 1) << c.room;
        EXPECT_EQ(CountSound(spy, 35), 1) << c.room;
        const std::vector<std::string> popups = Texts(spy, "scr_popup");
        EXPECT_EQ(popups.size(), c.popup[0] ? 1u : 0u) << c.room;
        if (!popups.empty()) {
            EXPECT_EQ(popups[0], c.popup);
        }
        EXPECT_EQ(spy.Count("scr_save"), c.save ? 1u : 0u) << c.room;
        EXPECT_EQ(GlobalValue("arena").real(), c.arena) << c.room;
        EXPECT_EQ(Get(terminal, "sprite_index"), spr::spr_312);
    }
}

TEST_F(BossTerminalTest, ARefusalSoundsOncePerPressButNotForAPressBegunBeforeTheFirstArmedFrame) {
    EnterRoom(rm::rm_stage_bossroom);
    SetBosses({});
    ASSERT_NE(Spawn(200), nullptr);
    // The press starts before the terminal exists, so its first armed frame already sees the input
    // held. That is the one case where the refusal stays silent.
    SetGlobal("move_up", 1);
    ZMObjectBase* terminal = BossTerminal(200, 10);
    CallSpy spy({"scr_sfx", "scr_popup"});
    Run(5);
    EXPECT_EQ(CountSound(spy, 82), 0) << "held since the terminal's first frame";
    EXPECT_EQ(spy.Count("scr_popup"), 5u) << "asked on every held frame";
    ASSERT_FALSE(spy.Calls("scr_popup").empty());
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "Not enough Energy!");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 12632256);
    // A released frame re-arms the refusal, and the four held frames after it may sound once. Two
    // rounds therefore give two sounds, not eight.
    for (int press = 0; press < 2; ++press) {
        SetGlobal("move_up", 0);
        Run(1);
        SetGlobal("move_up", 1);
        Run(4);
    }
    SetGlobal("move_up", 0);
    EXPECT_EQ(CountSound(spy, 82), 2);
    EXPECT_EQ(Flag(10).real(), 0);
    EXPECT_EQ(Get(terminal, "sprite_index"), spr::spr_309);
}

TEST_F(BossTerminalTest, AUsedTerminalIsInertFromTheStart) {
    EnterRoom(rm::rm_stage_bossroom);
    // The flag is set before the terminal is placed. Unlockid 5 in this room needs no boss, so the
    // canDo of 0 checked at the end can come only from the flag.
    SetFlag(5, 1);
    ASSERT_NE(Spawn(200), nullptr);
    ZMObjectBase* terminal = BossTerminal(200, 5);
    CallSpy spy({"scrScanStep", "scr_sfx", "draw_sprite"});
    spy.Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
    SetGlobal("move_up", 1);
    Run(3);
    SetGlobal("move_up", 0);
    EXPECT_EQ(Get(terminal, "sprite_index"), spr::spr_312);
    // Counts by caller, so a sound or sprite asked for by the player or the room does not disturb
    // the result.
    EXPECT_EQ(spy.CountBy("scr_sfx", terminal), 0u);
    EXPECT_EQ(spy.CountBy("draw_sprite", terminal), 0u);
    EXPECT_EQ(Number(terminal, "canDo"), 0);
}

TEST_F(BossTerminalTest, TheHomeRunShortcutEndsTheCountdownOnEveryHeldFrame) {
    const struct {
        // The third column is the number of sounds expected over three held frames: none when both
        // switches are 0, three when either is 1.
        int homerun, zdebug, calls;
    } cases[] = {{0, 0, 0}, {1, 0, 3}, {0, 1, 3}};
    for (const auto& c : cases) {
        EnterRoom(rm::rm_stage_emperor);
        ASSERT_NE(Spawn(200), nullptr);
        BossTerminal(200, 0);
        SetGlobal("zdebug", c.zdebug);
        CallSpy spy({"scr_sfx"});
        // Up, or look-up (through the aim, as the controls set it), at the terminal.
        for (int frame = 0; frame < 3; ++frame) {
            // The countdown as the controller runs it, not yet run out.
            SetGlobal("homerun", c.homerun);
            // The countdown and killall are put back before each frame. Without that, the 0 and 1
            // left by the first frame would also satisfy the checks in the second and third, and a
            // shortcut that worked once would pass.
            SetGlobal("homerun_time", 500);
            SetGlobal("killall", 0);
            if (c.zdebug) Aim(1);
            else SetGlobal("move_up", 1);
            Run(1);
            EXPECT_EQ(GlobalValue("killall").real(), c.calls ? 1 : 0) << c.homerun << c.zdebug << " frame " << frame;
            EXPECT_EQ(GlobalValue("homerun_time").real(), c.calls ? 0 : 500);
            if (c.calls) {
                EXPECT_EQ(GlobalValue("homerun_skip").real(), 1);
                // In the zdebug case homerun went in as 0, so the 1 read here was written by the
                // shortcut itself.
                EXPECT_EQ(GlobalValue("homerun").real(), 1);
            }
        }
        // Releases both inputs and clears the switches so the next case starts without a held
        // press or a leftover countdown.
        Aim(0);
        SetGlobal("move_up", 0);
        SetGlobal("zdebug", 0);
        SetGlobal("homerun", 0);
        SetGlobal("killall", 0);
        EXPECT_EQ(CountSound(spy, 35), c.calls) << c.homerun << c.zdebug;
    }
}

TEST_F(BossTerminalTest, TheOverlayIsDrawnOnlyInViewAndItsFrameAdvancesEveryTenFrames) {
    EnterRoom(rm::rm_stage_lab);
    ZMObjectBase* inside = BossTerminal(200, 1);
    // At x 500 this terminal lies well past the 384-wide view, while the one at 200 is inside it.
    ZMObjectBase* outside = BossTerminal(500, 2);
    CallSpy spy({"draw_sprite"});
    Run(20);
    const std::vector<double> frames = DrawnFrames(spy, "draw_sprite", inside, spr::spr_310);
    // Must hold before the indexing below. One draw per frame makes the index a frame count: draw
    // 8 still shows image 0 and draw 10 shows image 1, so the change falls at index 9 or 10.
    ASSERT_EQ(frames.size(), 20u);
    EXPECT_EQ(frames[8], 0);
    EXPECT_EQ(frames[10], 1);
    EXPECT_TRUE(DrawnFrames(spy, "draw_sprite", outside, spr::spr_310).empty());
}

}  // namespace
