// The controls in the game as it runs from its start-up into the first
// stage: keys move the player's inputs, Shift+M mutes and brings back the
// music, M toggles the minimap, and a bindings file changes the keys at the
// next room start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

class ControlsGameTest : public GameTest {
protected:
    static void Key(int32_t key, bool down) { down ? IO_OnKeyDown(key, 0, false) : IO_OnKeyUp(key, 0); }
    static double G(const char* name) { return GlobalValue(name).real(); }
    // Holds a key for one frame; the value of an input global in it.
    static double WithKey(int32_t key, const char* input) {
        Key(key, true);
        Run(1);
        const double value = G(input);
        Key(key, false);
        Run(1);
        return value;
    }

    CFakeClock m_clock;
};

TEST_F(ControlsGameTest, KeysMusicMinimapAndABindingsFileInTheFirstStage) {
    ClockScope scope(m_clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    // A new game plays the intro and the start stage's scene first: the test goes to the first stage itself.
    Run(2);
    Run_SetNewRoom(rm::rm_stage_start);
    Run(30);
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
    SetGlobal("mouselock", 0);
    Key(39, true);
    Run(1);
    EXPECT_EQ(G("move_right"), 1);
    EXPECT_EQ(G("control_input"), 1);
    Key(39, false);
    Run(1);
    EXPECT_EQ(G("move_right"), 0);

    {
        CallSpy spy({"scr_bgm"});
        SetGlobal("bgm_vol", 1);
        Key(16, true);
        WithKey(77, "bgm_vol");
        EXPECT_EQ(G("bgm_vol"), 0);
        ASSERT_GE(spy.Count("scr_bgm"), 1u);
        EXPECT_EQ(spy.Calls("scr_bgm")[0].at(0).real(), 1);
        EXPECT_EQ(spy.Calls("scr_bgm")[0].at(1).real(), rm::rm_stage_start);
        WithKey(77, "bgm_vol");
        EXPECT_EQ(G("bgm_vol"), 1);
        Key(16, false);
        Run(1);
    }

    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    const double minimap = InstanceValue(control, "minimap").real();
    WithKey(77, "move_right");
    EXPECT_EQ(InstanceValue(control, "minimap").real(), 1 - minimap);

    const std::filesystem::path file = std::filesystem::path(SaveArea()) / "save" / "controlsx.ini";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[keys]\r\nmap10=\"76.000000\"\r\n";
    Run_SetNewRoom(rm::rm_stage_start);
    Run(2);
    SetGlobal("mouselock", 0);
    EXPECT_EQ(WithKey(76, "move_right"), 1) << "L now moves right";
    EXPECT_EQ(WithKey(39, "move_right"), 0) << "the arrow no longer does";
    EXPECT_EQ(WithKey(68, "move_right"), 1) << "D still does";
    Stop();
    EXPECT_EQ(Errors(), "");
}

}  // namespace
