// Pause and back navigation: the pause key and its cooldown after a panel,
// the back input resuming, the intro lock, the parent menu pages and the
// screens' back rooms, the pause menu's buttons and sliding stage name, the
// function keys of the inventory pages and the menu's leaderboards key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Drives the o_control object with key events and script globals, then reads the outcome from the
// same globals and from that object's own variables. A test first calls Enter, which changes the
// room, adds a player and clears the globals that would get in the way of a pause. It then sets
// its starting state and runs single frames, since a key or a changed global takes effect only
// when a frame runs. A fake clock is installed for the whole of each test.
class PauseBackTest : public RunningGameTest {
protected:
    // Starts a room; in a stage the player stands in it and the stage is
    // open. The mouse lock is off, so the headless window's missing focus
    // does not pause the game by itself.
    ZMObjectBase* Enter(int32_t room) {
        // Only asks for the change; the frame after it carries it out.
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
        // The player and the globals come after the frame: the instance has to belong to the new
        // room, and entering a room can write these globals itself, as the story room does with
        // playIntro.
        CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_player});
        SetGlobal("loading", 0);
        SetGlobal("playIntro", 0);
        SetGlobal("mouselock", 0);
        return FirstInstance(obj::o_control);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }
    // Presses the keys together for one frame and releases them in the next.
    static void Press(const std::vector<int32_t>& keys) {
        // All keys go down before the one frame, so it sees them together. The release waits for
        // the next frame, so a caller must run one before pressing the same key again.
        for (int32_t key : keys) IO_OnKeyDown(key, 0, false);
        Run(1);
        for (int32_t key : keys) IO_OnKeyUp(key, 0);
    }

    CFakeClock m_clock;
    // Declared after the clock it refers to: members are destroyed in reverse order, so the scope
    // ends while the clock still exists.
    ClockScope m_scope{m_clock};
};

TEST_F(PauseBackTest, EscapePausesAndTheBackInputResumes) {
    Enter(rm::rm_stage_cave);
    Run(4);  // the pause key is dead for the first frames of a room
    IO_OnKeyDown(27, 0, false);  // Escape
    Run(1);
    IO_OnKeyUp(27, 0);
    EXPECT_EQ(G("pause"), 1);
    EXPECT_EQ(G("stop"), 1);
    EXPECT_EQ(G("rido"), 1);
    // The back input is given through its global, so the Escape key has no part in the resuming.
    SetGlobal("move_back", 1);
    Run(1);
    EXPECT_EQ(G("pause"), 0);
    Run(1);
    EXPECT_EQ(G("pause"), 0) << "unpaused, the back input does not pause";
}

TEST_F(PauseBackTest, ThePauseKeyStaysDeadTenFramesAfterTheInventoryCloses) {
    Enter(rm::rm_stage_cave);
    SetGlobal("inventory", 1);
    IO_OnKeyDown(27, 0, false);  // Escape
    Run(5);
    EXPECT_EQ(G("pause"), 0);
    SetGlobal("inventory", 0);
    // With these 8 frames the press that follows falls on the ninth frame after closing and is
    // ignored; the next one falls on the tenth and pauses.
    Run(8);
    // Up and down with no frame between, so the next frame gets a new press and not the key held
    // since the inventory was open.
    IO_OnKeyUp(27, 0);
    IO_OnKeyDown(27, 0, false);
    Run(1);
    EXPECT_EQ(G("pause"), 0);
    IO_OnKeyUp(27, 0);
    IO_OnKeyDown(27, 0, false);
    Run(1);
    IO_OnKeyUp(27, 0);
    EXPECT_EQ(G("pause"), 1);
}

TEST_F(PauseBackTest, AStageWithoutFocusPausesItselfOnce) {
    Enter(rm::rm_stage_cave);
    // Enter has turned the lock off; turned on again, the missing focus counts.
    SetGlobal("mouselock", 1);
    Run(3);
    EXPECT_EQ(G("pause"), 1) << "paused once and not toggled back";
}

TEST_F(PauseBackTest, BeforeTheIntroThePauseCannotChangeButTheCursorIsSet) {
    Enter(rm::rm_stage_cave);
    Run(4);
    SetGlobal("playIntro", 1);
    // Paused by hand, with the cursor away from row 1, so that Escape shows both effects: the
    // pause stays at 1 and the cursor moves from 3 to 1.
    SetGlobal("pause", 1);
    SetGlobal("rido", 3);
    IO_OnKeyDown(27, 0, false);  // Escape
    Run(1);
    IO_OnKeyUp(27, 0);
    EXPECT_EQ(G("pause"), 1);
    EXPECT_EQ(G("rido"), 1);
}

TEST_F(PauseBackTest, BackStepsGoToTheParentMenuPage) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    struct Case {
        int page;
        int parent;
    };
    // Parents chain upwards: from page 9 four steps lead through 6, 4 and 2 to 1. Page 1 is its
    // own parent, and page 12, which the menu does not have, stays as it is.
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 1}, Case{6, 4}, Case{7, 4}, Case{8, 4},
                          Case{9, 6}, Case{10, 2}, Case{11, 1}, Case{1, 1}, Case{12, 12}}) {
        SetGlobal("menu_group", c.page);
        // A request that one frame uses up and sets back to 0, so each case has to make it again.
        SetInstanceValue(control, "goback", 1);
        Run(1);
        EXPECT_EQ(G("menu_group"), c.parent) << "page " << c.page;
        EXPECT_EQ(InstanceValue(control, "goback").real(), 0);
    }
    SetGlobal("menu_group", 9);
    // Only `kpe` is set here, with `goback` still 0. By `goback`, page 9 did lead to page 6 in the
    // table above.
    SetInstanceValue(control, "kpe", 1);
    Run(1);
    EXPECT_EQ(G("menu_group"), 9) << "on page 9 Escape does not go back";
}

TEST_F(PauseBackTest, ScreensGoBackToTheirRooms) {
    struct Case {
        int32_t room;
        int32_t back;
    };
    for (const Case& c : {Case{rm::rm_leaderboards, rm::rm_stats}, Case{rm::rm_credits, rm::rm_menu},
                          Case{rm::rm_saveslot, rm::rm_menu}}) {
        ZMObjectBase* control = Enter(c.room);
        SetInstanceValue(control, "goback", 1);
        Run(1);
        // Only the target is checked; the change of room is not waited for, and the next Enter
        // asks for a room of its own.
        EXPECT_EQ(InstanceValue(control, "skipto").real(), c.back) << c.room;
    }
}

TEST_F(PauseBackTest, APauseInAStageShowsFiveButtonsThatGoWhenItEnds) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    ASSERT_NE(control, nullptr);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_button), 0);
    EXPECT_EQ(InstanceValue(control, "initdiff").real(), 300);
    // The second round shows that the buttons are created afresh after the first set has gone.
    for (int round = 0; round < 2; ++round) {
        SetGlobal("pause", 1);
        Run(1);
        ASSERT_EQ(InstanceCount(obj::o_button), 5) << round;
        // A multiset keeps duplicates, so two slots with the same butid would fail the comparison;
        // the order of the slots does not matter.
        std::multiset<double> ids;
        for (const char* slot : {"menubut1", "menubut2", "menubut3", "menubut4", "menubut6"}) {
            const CValue button = InstanceValue(control, slot);
            ids.insert(CallBuiltin("variable_instance_get", {button, "butid"}).real());
        }
        EXPECT_EQ(ids, (std::multiset<double>{9, 10, 11, 12, 14})) << round;
        EXPECT_EQ(InstanceValue(control, "menubut5").real(), 0);
        SetGlobal("pause", 0);
        Run(1);
        EXPECT_EQ(CallBuiltin("instance_number", {obj::o_button}).real(), 0) << round;
        EXPECT_EQ(InstanceValue(control, "menubut1").real(), 0) << round;
    }
}

TEST_F(PauseBackTest, TheStageNameClosesInOverThirtyFramesAndALostButtonStaysLostWhilePaused) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    ASSERT_NE(control, nullptr);
    Run(1);
    SetGlobal("pause", 1);
    Run(29);
    // The distance shrinks by 10 a frame from 300: 300 - 29 * 10 = 10. The thirtieth frame reaches
    // 0 and four more leave it there.
    EXPECT_EQ(InstanceValue(control, "initdiff").real(), 10);
    Run(5);
    EXPECT_EQ(InstanceValue(control, "initdiff").real(), 0) << "never below 0";
    // The id is kept before the button is destroyed, to compare with the variable both during the
    // pause and after it.
    const CValue lost = InstanceValue(control, "menubut3");
    CallBuiltin("instance_destroy", {lost});
    Run(2);
    EXPECT_EQ(CallBuiltin("instance_number", {obj::o_button}).real(), 4) << "not recreated while paused";
    EXPECT_EQ(InstanceValue(control, "menubut3").real(), lost.real()) << "the variable keeps the lost button";
    SetGlobal("pause", 0);
    Run(1);
    EXPECT_EQ(CallBuiltin("instance_number", {obj::o_button}).real(), 0);
    EXPECT_EQ(InstanceValue(control, "menubut1").real(), 0);
    EXPECT_EQ(InstanceValue(control, "menubut3").real(), lost.real()) << "only a live button is reset";
}

TEST_F(PauseBackTest, FunctionKeysOpenTheInventoryPagesInAStageThatRuns) {
    constexpr int32_t kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118;
    // Differs from every value the keys write, so finding 7 after the press means the variable was
    // not written.
    constexpr int kUntouched = 7;
    struct Case {
        std::vector<int32_t> keys;
        int32_t room;
        int pause;
        int inventory, worldMap, wikiMode;
    };
    // In the two pairs the higher key decides, whichever went down first: F4 with F5 gives F5's
    // result, F7 with F1 gives F7's. The last two cases, a paused stage and the menu, open
    // nothing.
    const Case cases[] = {
        {{kF1}, rm::rm_stage_cave, 0, 1, kUntouched, kUntouched},
        {{kF2}, rm::rm_stage_cave, 0, 2, kUntouched, kUntouched},
        {{kF3}, rm::rm_stage_cave, 0, 3, kUntouched, kUntouched},
        {{kF4}, rm::rm_stage_cave, 0, 4, 1, kUntouched},
        {{kF5}, rm::rm_stage_cave, 0, 4, 0, kUntouched},
        {{kF6}, rm::rm_stage_cave, 0, 5, kUntouched, 0},
        {{kF7}, rm::rm_stage_cave, 0, 5, kUntouched, 1},
        {{kF4, kF5}, rm::rm_stage_cave, 0, 4, 0, kUntouched},
        {{kF7, kF1}, rm::rm_stage_cave, 0, 5, kUntouched, 1},
        {{kF1}, rm::rm_stage_cave, 1, 0, kUntouched, kUntouched},
        {{kF4}, rm::rm_menu, 0, 0, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(c.room);
        SetGlobal("pause", c.pause);
        SetGlobal("inventory", 0);
        SetGlobal("wikiMode", kUntouched);
        SetInstanceValue(control, "worldMap", kUntouched);
        Press(c.keys);
        const std::string which = "room " + std::to_string(c.room) + " key " + std::to_string(c.keys.front());
        EXPECT_EQ(G("inventory"), c.inventory) << which;
        EXPECT_EQ(InstanceValue(control, "worldMap").real(), c.worldMap) << which;
        EXPECT_EQ(G("wikiMode"), c.wikiMode) << which;
        // Lets the release arrive, so the key of the next case counts as a new press.
        Run(1);
    }
}

TEST_F(PauseBackTest, F1InTheMenuGoesToTheLeaderboards) {
    constexpr int32_t kF1 = 112;
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    Press({kF1});
    EXPECT_EQ(InstanceValue(control, "skip").real(), 0) << "not in a stage";
    control = Enter(rm::rm_menu);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "skip").real(), 0);
    Press({kF1});
    EXPECT_EQ(InstanceValue(control, "skip").real(), 1);
    EXPECT_EQ(InstanceValue(control, "skipto").real(), rm::rm_leaderboards);
    // The key only starts the way out, so the room changes some frames later. The limit of 300
    // frames makes a change that never comes fail the check below instead of hanging the test.
    for (int frame = 0; frame < 300 && Run_CurrentRoomIndex() == rm::rm_menu; ++frame) Run(1);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_leaderboards);
}

}  // namespace
