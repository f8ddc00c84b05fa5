// The world map in the running game: the start-up hands on to the first
// stage, which is marked visited, prices the teleport and builds its terrain
// grid; the map screen shows PAX's emblem and the stage, placed by the
// player's arrival.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

class WorldGameRunTest : public GameTest {};

TEST_F(WorldGameRunTest, TheFirstStageIsVisitedPricedAndMapped) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    // A new game plays the intro and the start stage's scene first: the test goes to the first stage itself.
    Run(2);
    Run_SetNewRoom(rm::rm_stage_start);
    Run(30, nullptr);
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    {  // values of the game are released before it stops
        const CValue visited = GlobalValue("stage_visited");
        EXPECT_EQ(visited[100].real(), 1);
        EXPECT_EQ(GlobalValue("teleportCosts").real(), 800);
        const CValue data = InstanceValue(control, "mapData");
        for (int c = 1; c <= 63; ++c) {
            const CValue column = data[c];
            EXPECT_EQ(column[51].real(), c == 33 || c == 34 ? 0 : 1) << c;  // but the floor's gap
        }
    }

    SetGlobal("view_x", 0);
    SetGlobal("view_y", 0);
    SetGlobal("view_xw", 384);
    SetGlobal("view_yh", 216);
    SetGlobal("view_xw2", 192);
    {
        CallSpy spy({"draw_sprite", "draw_rectangle"});
        CallScriptAs(control, "scrWorldMapPrint", {192, 108});
        int emblems = 0;
        for (const CallSpy::Args& a : spy.Calls("draw_sprite"))
            if (a.at(0).real() == spr::spr_1582) {
                ++emblems;
                EXPECT_EQ(a.at(1).real(), 3);
            }
        EXPECT_EQ(emblems, 1);
        // The two bands and the start stage, which the player's arrival placed
        // on the map (the room's two rectangles, each drawn twice).
        EXPECT_EQ(spy.Count("draw_rectangle"), 6u);
    }
    Stop();
    EXPECT_EQ(Errors(), "");
}

}  // namespace
