// The controller's small events: Alt+Enter, the world map zoom on the wheel,
// a pad lost during play, and the auto-aim switch on R.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "engine/file/async_request.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

class ControllerEventsTest : public RunningGameTest {
protected:
    // Used by these tests in place of the fixture's general Enter. The room change is only
    // requested by the first call and happens in the frame that follows. The two globals are
    // cleared after that frame, so that whatever the room's start left in them is overwritten. A
    // wrong room is reported without stopping the test, and the result is null if the room has no
    // controller.
    static ZMObjectBase* Enter(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
        SetGlobal("mouselock", 0);
        SetGlobal("loading", 0);
        return FirstInstance(obj::o_control);
    }
    // The press and the release get a frame of their own. Without the second frame a following Tap
    // of the same key might not be seen as a new press.
    static void Tap(int32_t key) {
        IO_OnKeyDown(key, 0, false);
        Run(1);
        IO_OnKeyUp(key, 0);
        Run(1);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(ControllerEventsTest, AltAndEnterTogetherStartTheGraceTime) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    ASSERT_NE(control, nullptr);
    // 18 is Alt and 13 is Enter. Either key by itself must leave altEnter at 0, which also gives
    // the combined press below a known start.
    for (const int32_t alone : {18, 13}) {
        IO_OnKeyDown(alone, 0, false);
        Run(1);
        IO_OnKeyUp(alone, 0);
        Run(1);
        EXPECT_EQ(InstanceValue(control, "altEnter").real(), 0) << alone;
    }
    IO_OnKeyDown(18, 0, false);
    IO_OnKeyDown(13, 0, false);
    Run(1);
    IO_OnKeyUp(13, 0);
    IO_OnKeyUp(18, 0);
    // No frame runs after the releases, so this is the value left by the one frame in which both
    // keys were down.
    EXPECT_GE(InstanceValue(control, "altEnter").real(), 59);
}

TEST_F(ControllerEventsTest, TheWheelZoomsTheOpenWorldMapBetween32And96) {
    Enter(rm::rm_stage_cave);
    struct Case {
        int inventory;
        bool up;
        int turns;
        double scale;
    };
    // The rows build on each other, because the scale carries over. Twelve turns up end at 32,
    // then twenty down must cover the 64 up to 96, at least 3.2 a turn on average. The third row
    // shows that the wheel does nothing with the map closed, and the last that the upper limit
    // holds.
    for (const Case& c : {Case{4, true, 12, 32}, Case{4, false, 20, 96}, Case{0, true, 3, 96}, Case{4, false, 1, 96}}) {
        SetGlobal("inventory", c.inventory);
        // One wheel message per frame, so that every turn is handled in a step of its own.
        for (int i = 0; i < c.turns; ++i) {
            c.up ? IO_OnWheelUp() : IO_OnWheelDown();
            Run(1);
        }
        EXPECT_EQ(G("worldMapScale"), c.scale) << c.inventory << " " << c.up;
    }
}

TEST_F(ControllerEventsTest, APadLostDuringPlayPausesTheGame) {
    struct Case {
        int32_t room;
        int pause;
        int inventory;
        const char* type;
        double pauseAfter;
    };
    // The first row meets all the conditions for a pause. The others break one each: an open
    // inventory, a room that is no stage, and an event that reports a pad found instead of lost.
    for (const Case& c : {Case{rm::rm_stage_cave, 0, 0, "gamepad lost", 1}, Case{rm::rm_stage_cave, 0, 1, "gamepad lost", 0},
                          Case{rm::rm_menu, 0, 0, "gamepad lost", 0},
                          Case{rm::rm_stage_cave, 0, 0, "gamepad discovered", 0}}) {
        Enter(c.room);
        Run(4);
        SetGlobal("pause", c.pause);
        SetGlobal("inventory", c.inventory);
        // Built anew for every row, because posting moves the map away. The event is handled in
        // the frame run after it.
        AsyncEventMap map;
        AsyncEventMap_AddText(&map, "event_type", c.type);
        AsyncEventMap_AddReal(&map, "pad_index", 0);
        Async_PostEvent(std::move(map), EVENT_OTHER_ASYNC_SYSTEM);
        Run(1);
        EXPECT_EQ(G("pause"), c.pauseAfter) << c.room << " " << c.inventory << " " << c.type;
        // Keeps the pause of the first row from reaching the next room.
        SetGlobal("pause", 0);
    }
}

TEST_F(ControllerEventsTest, RTogglesAutoAimAlsoWhilePaused) {
    Enter(rm::rm_stage_cave);
    const double before = G("autoAimSet");
    Tap(82);
    // The switch holds 0 or 1, so 1 - before is the other state whatever the default is. The
    // second tap, made under pause, must bring back the first value.
    EXPECT_EQ(G("autoAimSet"), 1 - before);
    SetGlobal("pause", 1);
    Tap(82);
    EXPECT_EQ(G("autoAimSet"), before);
}

}  // namespace
