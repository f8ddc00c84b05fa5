// The terminals, displays and stations of the generated stages in the running
// game: the first stage's uplink terminal, the Energy Hub's network, the
// arena, the difficulty panels and signs, and the single-use jetpack station.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

class StageTerminalsGameTest : public TerminalTest {
protected:
    void EnterStage(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), room);
        for (const char* name : {"mouselock", "stop", "pause", "inventory", "loading", "stage_end"}) SetGlobal(name, 0);
        SetGlobal("dialog", "");
        ReleaseKeys();
    }
    static std::vector<double> Values(int32_t object, const char* name) {
        std::vector<double> values;
        for (int i = 0; i < InstanceCount(object); ++i) {
            ZMObjectBase* instance =
                Instance_Find(CallBuiltin("instance_find", {object, i}).toInt());
            values.push_back(Number(instance, name));
        }
        std::sort(values.begin(), values.end());
        return values;
    }
};

TEST_F(StageTerminalsGameTest, TheFirstStageHoldsUplinkTerminalOneWithItsMarker) {
    for (int32_t room : {rm::rm_stage_start}) {
        EnterStage(room);
        if (HasFatalFailure()) return;
        // Four terminals; uplink terminal one stands in the hall.
        ASSERT_EQ(InstanceCount(obj::o_stage_terminal), 4) << room;
        ZMObjectBase* terminal = RoomCode_Instance(82);
        ASSERT_NE(terminal, nullptr);
        EXPECT_EQ(Number(terminal, "tid"), 1);
        Run(120);  // the camera has found the player and the fader uncovered the room
        CallSpy spy({"draw_self"});
        Run(2);
        EXPECT_EQ(InstanceCount(obj::o_stage_terminal_red), 4);
        EXPECT_EQ(GlobalValue("questa").real() == Get(terminal, "id"), room != rm::rm_stage_start) << room;
        EXPECT_EQ(spy.CountBy("draw_self", terminal), 2u) << "in view beside the player's entry " << room << " view "
                                                          << GlobalValue("view_x").real() << ","
                                                          << GlobalValue("view_y").real();
    }
}

TEST_F(StageTerminalsGameTest, TheEnergyHubPlacesItsTerminalsAndReadouts) {
    EnterStage(rm::rm_stage_bossroom);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Values(obj::o_bossterminal, "unlockid"), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Values(obj::o_stage_display, "iamboss"), (std::vector<double>{0, 0, 2, 3, 5, 6, 7, 8, 9, 11, 12}));
    EXPECT_EQ(Values(obj::o_stage_display, "guardians"), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(StageTerminalsGameTest, TheArenaFluxSubValveAndRoadPlaceTheirFixtures) {
    EnterStage(rm::rm_stage_arena);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Values(obj::o_bossterminal, "unlockid"), (std::vector<double>{1}));
    EXPECT_EQ(Values(obj::o_stage_display, "guardians"), (std::vector<double>{0, 1, 1, 1}));
    EnterStage(rm::rm_stage_minigame);
    EXPECT_EQ(InstanceCount(obj::o_stage_display), 1);
    EnterStage(rm::rm_stage_casual);
    EXPECT_EQ(Values(obj::o_stage_display, "myid"), (std::vector<double>{0, 1}));
    EnterStage(rm::rm_stage_cavehide);
    EXPECT_EQ(Values(obj::o_stage_winoob, "myid"), (std::vector<double>{0, 5}));
    EnterStage(rm::rm_stage_ionRoad);
    ASSERT_EQ(InstanceCount(obj::o_stage_jetpack), 1);
    // Its create event makes it single use here; the room's code makes the placed one refill.
    EXPECT_EQ(Number(FirstInstance(obj::o_stage_jetpack), "iRefresh"), 1);
}

}  // namespace
