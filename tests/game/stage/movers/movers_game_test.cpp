// The movers in the running game: on the Drone Tunnel's deck A the player
// touches the switch, the laser barrier tied to its flag opens, and the
// catapult pad beyond it throws the player up.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/stage/movers/mover_fixture.h"

namespace {

class MoversGameTest : public MoverTest {
protected:
    void EnterStage(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), room);
        for (const char* name : {"mouselock", "stop", "pause", "inventory", "loading", "stage_end"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        ReleaseKeys();
    }
    static void MovePlayer(double x, double y) {
        ZMObjectBase* player = Player();
        ASSERT_NE(player, nullptr);
        Set(player, "x", x);
        Set(player, "y", y);
        Set(player, "vspeed", 0);
        Set(player, "hspeed", 0);
    }
};

constexpr double kDeckA = 319;  // a player standing on deck A, whose top is at 320

TEST_F(MoversGameTest, TheSwitchOpensTheBarrierAndTheCatapultThrowsThePlayer) {
    EnterStage(rm::rm_stage_ionLadders);
    Run(60);
    // The deck's switch and barrier share flag 2 of the stage.
    ZMObjectBase* button = RoomCode_Instance(2);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(RoomCode_Instance(19), nullptr);
    ASSERT_EQ(Get(button, "object_index"), obj::o_stage_switch);
    ASSERT_EQ(Live(obj::o_laserbarrier), 1);
    ASSERT_EQ(Live(obj::o_stage_jump), 1);
    EXPECT_EQ(Number(button, "unlockid"), 2);
    EXPECT_EQ(Number(RoomCode_Instance(19), "unlockid"), 2);
    MovePlayer(Get(button, "x") + 8, kDeckA);
    const int frames = FramesUntil([] { return Live(obj::o_laserbarrier_off) == 1; }, 60);
    EXPECT_GT(frames, 0) << "the barrier opens within 60 frames of the touch";
    EXPECT_EQ(Live(obj::o_laserbarrier), 0);
    EXPECT_EQ(Get(button, "image_index"), 7);

    ZMObjectBase* pad = FirstInstance(obj::o_stage_jump);
    ASSERT_NE(pad, nullptr);
    MovePlayer(Get(pad, "x") + 8, kDeckA);
    double lowest = kDeckA;
    for (int i = 0; i < 20; ++i) {
        Run(1);
        lowest = std::min(lowest, Get(Player(), "y"));
    }
    EXPECT_LT(lowest, kDeckA - 24) << "thrown upwards";
}

}  // namespace
