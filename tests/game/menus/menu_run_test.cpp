// The way into the game and around it, played through the engine's keyboard
// input: start-up hands on to the main menu, the start row and an empty slot
// lead through the story screen and the intro sequences into the first
// stage of a new game; in a stage Escape opens the pause menu, whose
// main-menu row (pressed twice) returns to the menu, and the quit row ends
// the program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {
namespace menu_run_test {

constexpr int32_t kEnter = 13;
constexpr int32_t kEscape = 27;
constexpr int32_t kUp = 38;
constexpr int32_t kDown = 40;

class MenuRunTest : public GameTest {
protected:
    static void Press(int32_t key) { PressKey(key); }
    static bool RunUntil(int32_t room, int frames, int* used = nullptr) { return RunUntilRoom(room, frames, used); }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(MenuRunTest, StartUpReachesTheMenuAndAnEmptySlotStartsANewGame) {
    ASSERT_TRUE(Start()) << m_release.Text();
    int frames = 0;
    ASSERT_TRUE(RunUntil(rm::rm_menu, 120, &frames)) << "room " << Run_CurrentRoomIndex();
    Run(5);
    Press(kEnter);  // lights the first row
    EXPECT_EQ(GlobalValue("rido").real(), 1);
    Press(kEnter);  // start
    ASSERT_TRUE(RunUntil(rm::rm_saveslot, 60)) << "room " << Run_CurrentRoomIndex();
    Run(5);
    EXPECT_EQ(GlobalValue("rido").real(), GlobalValue("saveslot").real());
    Press(kEnter);  // selects the slot
    Press(kEnter);  // starts it
    ASSERT_TRUE(RunUntil(rm::rm_story, 60)) << "room " << Run_CurrentRoomIndex();
    for (int i = 0; i < 8 && Run_CurrentRoomIndex() == rm::rm_story; ++i) {
        Run(20);
        Press(kEscape);
    }
    ASSERT_TRUE(RunUntil(rm::rm_intro, 200)) << "room " << Run_CurrentRoomIndex();
    ASSERT_TRUE(RunUntil(rm::rm_stage_ionStart, 500)) << "room " << Run_CurrentRoomIndex();
    EXPECT_GT(GlobalValue("playIntro").real(), 0) << "a new game";
    EXPECT_EQ(GlobalValue("player_headset").real(), 1) << "the new game's loadout";
    Stop();
    EXPECT_EQ(Errors(), "");
}

// A game saved in a stage: Escape pauses, the main-menu row asks to be
// confirmed and returns to the menu; the start row and the used slot
// continue in the saved stage; the quit row ends the program with exit code 0.
TEST_F(MenuRunTest, ThePauseMenuLeadsToTheMenuAUsedSlotContinuesAndQuitEndsTheProgram) {
    ASSERT_TRUE(Start()) << m_release.Text();
    ASSERT_TRUE(RunUntil(rm::rm_menu, 120));
    // Stands in for a game played as far as a stage and saved there.
    Run_SetNewRoom(rm::rm_stage_cave);
    ASSERT_TRUE(RunUntil(rm::rm_stage_cave, 10));
    CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_player});
    SetGlobal("loading", 0);
    SetGlobal("playIntro", 0);
    SetGlobal("mouselock", 0);
    CallScript("scr_save");
    Run(10);
    EXPECT_EQ(GlobalValue("saveslot").real(), 1);

    Press(kEscape);
    ASSERT_EQ(GlobalValue("pause").real(), 1) << "Escape opens the pause menu";
    EXPECT_EQ(InstanceCount(obj::o_button), 5);
    for (int i = 0; i < 4; ++i) Press(kDown);
    EXPECT_EQ(GlobalValue("rido").real(), 5) << "the main-menu row";
    Press(kEnter);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_cave) << "the first press only asks to confirm";
    Press(kEnter);
    int frames = 0;
    ASSERT_TRUE(RunUntil(rm::rm_menu, 60, &frames)) << "room " << Run_CurrentRoomIndex();
    EXPECT_EQ(GlobalValue("pause").real(), 0);
    EXPECT_EQ(GlobalValue("menu_group").real(), 1);

    Run(5);
    Press(kEnter);
    Press(kEnter);
    ASSERT_TRUE(RunUntil(rm::rm_saveslot, 60)) << "room " << Run_CurrentRoomIndex();
    Run(5);
    Press(kEnter);
    Press(kEnter);
    ASSERT_TRUE(RunUntil(rm::rm_stage_cave, 120)) << "the used slot continues where it was saved, not in room "
                                                   << Run_CurrentRoomIndex();

    // Back in the menu, the quit row.
    Run_SetNewRoom(rm::rm_menu);
    ASSERT_TRUE(RunUntil(rm::rm_menu, 10));
    Run(5);
    Press(kEnter);  // lights row 1
    for (int i = 0; i < 3; ++i) Press(kDown);
    EXPECT_EQ(GlobalValue("rido").real(), 4);
    Press(kUp);
    Press(kDown);
    EXPECT_TRUE(Process_State().running);
    Press(kEnter);
    Run(2);
    EXPECT_FALSE(Process_State().running) << "quit ends the program";
    EXPECT_EQ(Process_State().exitCode, 0);
    Stop();
    EXPECT_EQ(Errors(), "");
}

}  // namespace menu_run_test
}  // namespace
