// The dormant robot: woken by a touch with up or sprint it unfolds, speaks
// its first text and opens unlock flag 2 sixty steps later; stepping off
// folds it, a second waking gives its second text and it stays unfolded.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr int32_t kStage = 73;

class RobotTest : public StoryTest {
protected:
    // The controls are held by the test: the controller does not sample them.
    std::vector<const char*> MoreSpied() const override { return {"scr_dialog", "scr_controls"}; }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
        for (const char* name : {"move_up", "move_sprint", "stop"}) SetGlobal(name, 0);
        m_spy->Answer("scr_dialog", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_controls", [](const CallSpy::Args&) { return CValue(); });
        m_robot = Make(obj::o_stage_robo, 200, 100, spr::spr_robo);
        m_player = Make(obj::o_player, 200, 100);
    }
    // One step with the player on the robot (or far away) and the input held.
    void Step(bool onRobot, const char* held = nullptr) {
        Set(m_player, "x", onRobot ? 200 : -4000);
        Set(m_player, "y", 100);
        if (held) SetGlobal(held, 1);
        Run(1);
        if (held) SetGlobal(held, 0);
    }
    std::vector<std::pair<std::string, double>> Lines() const {
        std::vector<std::pair<std::string, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_dialog")) out.emplace_back(Text(a[0]), a[1].real());
        return out;
    }
    double Activate() const { return InstanceValue(m_robot, "activate").real(); }
    // Steps (with the player where `onRobot` says) until the folding state is `state`.
    int StepsUntil(double state, bool onRobot) {
        int steps = 0;
        while (Activate() != state && steps < 400) {
            Step(onRobot);
            ++steps;
        }
        return steps;
    }

    ZMObjectBase* m_robot = nullptr;
    ZMObjectBase* m_player = nullptr;
};

TEST_F(RobotTest, WakingPlaysItsSoundAndRequestsTheFirstTextInTheSameStep) {
    Step(true);
    EXPECT_DOUBLE_EQ(Activate(), 0) << "overlapping alone does not wake it";
    EXPECT_DOUBLE_EQ(Get(m_robot, "image_index"), 22);
    Step(true, "move_up");
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_91}));
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, double>>{{TextOf(94), 6}}));
    EXPECT_DOUBLE_EQ(Activate(), 1);
    EXPECT_NEAR(InstanceValue(m_robot, "imx").real(), 21.9, 1e-9);
    // Unfolding: 0.1 a step down to 14, whatever the input says.
    const int steps = StepsUntil(2, true);
    EXPECT_GE(steps, 79);
    EXPECT_LE(steps, 81);
    EXPECT_DOUBLE_EQ(Get(m_robot, "image_index"), 14);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(RobotTest, TheUnlockComesSixtyStepsAfterTheWakingAndOnlyWhenTheFlagIsClear) {
    Step(true, "move_sprint");
    ClearCalls();
    for (int i = 0; i < 59; ++i) Step(true);
    EXPECT_DOUBLE_EQ(FlagOf("stage_unlock", kStage, 2), 0);
    Step(true);
    EXPECT_DOUBLE_EQ(FlagOf("stage_unlock", kStage, 2), 1);
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_36}));
    Run(5);
    EXPECT_EQ(Sounds().size(), 1u);

    // A later visit with the flag set: no second unlock sound.
    ZMObjectBase* again = Make(obj::o_stage_robo, 200, 100, spr::spr_robo);
    m_robot = again;
    ClearCalls();
    Step(true, "move_up");
    for (int i = 0; i < 70; ++i) Step(true);
    // Only the new robot wakes (the first is still unfolding) and the set flag plays nothing.
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_91}));
    EXPECT_DOUBLE_EQ(InstanceValue(again, "allSaid").real(), 1);
}

TEST_F(RobotTest, SteppingOffFoldsItAndASecondWakingGivesTheSecondTextOnceUnfolded) {
    Step(true, "move_up");
    StepsUntil(2, true);
    Step(false);
    EXPECT_DOUBLE_EQ(Activate(), 3);
    StepsUntil(0, false);
    EXPECT_DOUBLE_EQ(InstanceValue(m_robot, "allSaid").real(), 2);
    EXPECT_DOUBLE_EQ(Get(m_robot, "image_index"), 22);
    ClearCalls();
    Step(true, "move_sprint");
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_91}));
    EXPECT_TRUE(Lines().empty()) << "the second text waits for the unfolding";
    StepsUntil(2, true);
    EXPECT_TRUE(Lines().empty());
    Step(true);  // the first step unfolded speaks
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, double>>{{TextOf(95), 6}}));
    // It now stays unfolded and cannot be woken again.
    for (int i = 0; i < 30; ++i) Step(false);
    Step(true, "move_up");
    EXPECT_DOUBLE_EQ(Activate(), 2);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(RobotTest, NearWithoutOverlapTheButtonShowsButTheInputDoesNothing) {
    Set(m_player, "x", 240);
    SetGlobal("playerx", 240);
    SetGlobal("playery", 100);
    SetGlobal("dialog", "");
    SetGlobal("move_sprint", 1);
    Run(1);
    SetGlobal("move_sprint", 0);
    EXPECT_DOUBLE_EQ(Activate(), 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_DOUBLE_EQ(InstanceValue(m_robot, "showBut").real(), 1);
    ZMObjectBase* button = Instance_Find(InstanceValue(m_robot, "talkButton").toInt());
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(InstanceValue(button, "showBut").real(), 1);
    EXPECT_DOUBLE_EQ(Get(button, "y"), 100 - 64);
}

}  // namespace
