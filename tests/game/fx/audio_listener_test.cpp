// The audio listener: at the view centre from each room start, then, in a
// stage, 18 px above the player (or at the view centre without one) on every
// third step.
#include "tests/game/music_fixture.h"

namespace {

class AudioListenerTest : public MusicTest {
protected:
    // Runs one step with the player (as the game sees it) at (x, y).
    void StepWithPlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
        Run(1);
    }
};

TEST_F(AudioListenerTest, InAStageItFollowsThePlayerOnEveryThirdStep) {
    ZMObjectBase* control = EnterQuiet(rm::rm_stage_cave);
    RemovePlayer();
    ZMObjectBase* player = Make(obj::o_player, 300, 200);
    ASSERT_NE(player, nullptr);
    for (int step = 1; step <= 8; ++step) {
        StepWithPlayerAt(100 + step, 200 + step);
        ASSERT_GT(G("player_exists"), 0);
        const bool moves = step % 3 == 1;  // steps 1, 4, 7
        if (moves) {
            EXPECT_FLOAT_EQ(Listener().x, 100 + step) << "step " << step;
            EXPECT_FLOAT_EQ(Listener().y, 200 + step - 18) << "step " << step;
        } else {
            EXPECT_NE(Listener().x, 100 + step) << "step " << step;
        }
        EXPECT_EQ(Listener().z, 0);
        EXPECT_EQ(Number(control, "setlistener"), moves ? 2 : (step % 3 == 2 ? 1 : 0)) << "step " << step;
    }
}

TEST_F(AudioListenerTest, OutsideTheStagesItStaysAtTheViewCentreOfTheRoomStart) {
    View(0, 0, 384, 216);
    ZMObjectBase* control = EnterQuiet(rm::rm_menu);
    EXPECT_FLOAT_EQ(Listener().x, 192);
    EXPECT_FLOAT_EQ(Listener().y, 108);
    View(500, 300, 384, 216);
    for (int step = 1; step <= 6; ++step) StepWithPlayerAt(50, 60);
    EXPECT_FLOAT_EQ(Listener().x, 192);
    EXPECT_FLOAT_EQ(Listener().y, 108);
    EXPECT_LT(Number(control, "setlistener"), -5) << "the countdown keeps falling";
}

TEST_F(AudioListenerTest, InAStageWithoutAPlayerItFollowsTheViewCentre) {
    EnterQuiet(rm::rm_stage_cave);
    RemovePlayer();
    for (int step = 1; step <= 7; ++step) {
        View(10 * step, 20 * step, 384, 216);
        Run(1);
        ASSERT_EQ(G("player_exists"), 0);
        if (step % 3 == 1) {
            EXPECT_FLOAT_EQ(Listener().x, 10 * step + 192) << "step " << step;
            EXPECT_FLOAT_EQ(Listener().y, 20 * step + 108) << "step " << step;
        } else {
            EXPECT_NE(Listener().x, 10 * step + 192) << "step " << step;
        }
    }
}

}  // namespace
