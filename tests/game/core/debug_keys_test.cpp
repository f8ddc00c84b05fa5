// The debug keys: nothing without the debug mode, the stage flags flipped by
// Shift and a digit, F2 setting the first nine flags and F8 resetting a stage
// only inside one.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Sends key codes to the running game and checks which globals and stage flags they change. Enter
// goes to a room and then sets the two switches the debug keys depend on, so it comes before a
// test's own settings. Tap presses a key for one frame, and Flag reads a table's row for the
// current stage.
constexpr int32_t kShift = 16;
constexpr int32_t kDigit1 = 49;
constexpr int32_t kY = 89;
constexpr int32_t kF2 = 113;
constexpr int32_t kF8 = 119;

class DebugKeysTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start()) << m_release.Text();
    }
    // Shift is let go here because a test may end with it held down. Errors are read after Stop,
    // so those raised while stopping count too.
    void TearDown() override {
        IO_OnKeyUp(kShift, 0);
        Stop();
        EXPECT_EQ(Errors(), "");
        GameTest::TearDown();
    }
    // Starts a room with the debug mode as given.
    static void Enter(int32_t room, int final, int zdebug) {
        // The change is only requested here and takes place in the frame that follows, so the
        // globals are set after it.
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
        SetGlobal("final", final);
        SetGlobal("zdebug", zdebug);
        SetGlobal("mouselock", 0);
    }
    static void Tap(int32_t key) {
        IO_OnKeyDown(key, 0, false);
        Run(1);
        IO_OnKeyUp(key, 0);
        Run(1);
    }
    // The table is an array of rows: stage_id picks the row and k the flag in it.
    static double Flag(const char* table, int32_t k) {
        const CValue all = GlobalValue(table);
        const CValue row = all[GlobalValue("stage_id").toInt()];
        return row[k].real();
    }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(DebugKeysTest, KeysActOnlyInADevelopmentBuildWithTheDebugModeOn) {
    struct Case {
        int final;
        int zdebug;
        bool acts;
    };
    for (const Case& c : {Case{1, 1, false}, Case{0, 0, false}, Case{0, 1, true}}) {
        Enter(rm::rm_stage_cave, c.final, c.zdebug);
        // Cleared for each case, so that a value left by another one cannot pass for this key
        // press.
        SetGlobal("homerun_time", 0);
        Tap(kY);
        EXPECT_EQ(GlobalValue("homerun_time").real(), c.acts ? 5940 : 0) << c.final << " " << c.zdebug;
    }
}

TEST_F(DebugKeysTest, ShiftAndADigitFlipTheStageFlagBackAndForth) {
    Enter(rm::rm_stage_cave, 0, 1);
    const double before = Flag("stage_unlock", 1);
    Tap(kDigit1);
    EXPECT_EQ(Flag("stage_unlock", 1), before) << "the digit alone does nothing";
    // Held across both taps, so the first flips the flag and the second flips it back.
    IO_OnKeyDown(kShift, 0, false);
    Run(1);
    Tap(kDigit1);
    EXPECT_EQ(Flag("stage_unlock", 1), 1 - before);
    Tap(kDigit1);
    EXPECT_EQ(Flag("stage_unlock", 1), before);
}

TEST_F(DebugKeysTest, F2SetsTheFirstNineFlagsUnlessTheInventoryShowsItsFirstPage) {
    Enter(rm::rm_stage_cave, 0, 1);
    // Any page but the first will do; 2 leaves F2 active.
    SetGlobal("inventory", 2);
    Tap(kF2);
    for (int32_t k = 0; k <= 8; ++k) EXPECT_EQ(Flag("stage_unlock", k), 1) << k;
}

TEST_F(DebugKeysTest, F8ResetsTheStageOnlyInsideOne) {
    struct Case {
        int32_t room;
        bool resets;
    };
    for (const Case& c : {Case{rm::rm_menu, false}, Case{rm::rm_stage_cave, true}}) {
        Enter(c.room, 0, 1);
        SetGlobal("inventory", 0);
        Tap(kF2);  // the first nine flags set
        // The changed array is written back explicitly, so the test works whether or not the value
        // shares its storage with the global.
        CValue bosses = GlobalValue("stage_boss");
        bosses[23] = 1;
        SetGlobal("stage_boss", bosses);
        Tap(kF8);
        Run(1);
        const CValue after = GlobalValue("stage_boss");
        EXPECT_EQ(after[23].real(), c.resets ? 0 : 1) << c.room;
        // F2 works in both rooms, so in the menu flag 8 must still be set after F8, while in the
        // cave it is cleared.
        EXPECT_EQ(Flag("stage_unlock", 8), c.resets ? 0 : 1) << c.room;
        EXPECT_EQ(Run_CurrentRoomIndex(), c.room);
    }
}

}  // namespace
