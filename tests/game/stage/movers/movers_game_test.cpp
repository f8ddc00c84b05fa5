// The movers in the running game: in the Drone Tunnel the player touches the
// first switch, the laser barrier tied to its flag opens, and the catapult
// pad further on throws the player up.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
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

constexpr double kGround = 543;  // a player standing on the generated floor at 544

TEST_F(MoversGameTest, TheSwitchOpensTheBarrierAndTheCatapultThrowsThePlayer) {
    EnterStage(rm::rm_stage_ionLadders);
    Run(60);
    ASSERT_EQ(Live(obj::o_stage_switch), 1);
    ASSERT_EQ(Live(obj::o_laserbarrier), 1);
    ASSERT_EQ(Live(obj::o_stage_jump), 1);
    EXPECT_EQ(Number(FirstInstance(obj::o_stage_switch), "unlockid"), 1);
    MovePlayer(168, kGround);
    const int frames = FramesUntil([] { return Live(obj::o_laserbarrier_off) == 1; }, 60);
    EXPECT_GT(frames, 0) << "the barrier opens within 60 frames of the touch";
    EXPECT_EQ(Live(obj::o_laserbarrier), 0);
    EXPECT_EQ(Get(FirstInstance(obj::o_stage_switch), "image_index"), 7);

    MovePlayer(608, kGround);
    double lowest = kGround;
    for (int i = 0; i < 20; ++i) {
        Run(1);
        lowest = std::min(lowest, Get(Player(), "y"));
    }
    EXPECT_LT(lowest, kGround - 24) << "thrown upwards";
}

}  // namespace
