// The fall scene: the steered tribble's opening glide with its marker, its
// steering with the built-up extra speed, the contact with an enemy, the
// wandering tribble's targets, the screen bounds, the start sound and the
// move on to the start stage at the seventeenth alarm.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

// Runs the fall room frame by frame and reads the two tribbles' positions, speeds and counters.
// Set-up enters the room and tells the steered instance from the wandering one; tests then set the
// held directions and step the game. Steering begins only after the opening glide, so tests of
// movement run Glide first. Drawing, sounds and the room change are observed through the spy.
class FallSceneTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_controls", "scr_goto", "draw_sprite_ext"}; }
    void SetUp() override {
        StoryTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so this check is
        // what stops the rest from running on a half-built fixture.
        if (HasFatalFailure()) return;
        // Both scripts get an empty answer from the test: the directions come from Hold, and the
        // room change is observed as a recorded call.
        m_spy->Answer("scr_controls", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
        // Seeded before the room is entered, so random values drawn while its instances are
        // created repeat from run to run.
        CallBuiltin("random_set_seed", {11});
        m_control = Enter(rm::rm_stage_ionIntro);
        for (const char* name : {"stop", "loading", "pause", "move_left", "move_right", "move_up", "move_down"})
            SetGlobal(name, 0);
        // An instance with iPlay above 0 is the steered one. If the object or either kind is
        // absent, its pointer stays null, which the tests assert before use.
        const CObject* record = Object_GetByIndex(obj::objTribbleFall);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            (InstanceValue(node->instance, "iPlay").real() > 0 ? m_steered : m_wanderer) = node->instance;
    }
    // All four directions are released first, so the list is the complete input state and an empty
    // list lets go of everything.
    static void Hold(std::initializer_list<const char*> inputs) {
        for (const char* name : {"move_left", "move_right", "move_up", "move_down"}) SetGlobal(name, 0);
        for (const char* name : inputs) SetGlobal(name, 1);
    }
    // Past the opening glide.
    void Glide() {
        // The count starts at 30; the limit of 40 frames keeps a glide that never ends from
        // hanging the test.
        for (int i = 0; i < 40 && Number(m_steered, "waitFor") > 0; ++i) Run(1);
        ClearCalls();
    }
    size_t Markers() const {
        size_t n = 0;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext")) n += a.at(0).real() == spr::spr_968;
        return n;
    }

    ZMObjectBase* m_steered = nullptr;
    ZMObjectBase* m_wanderer = nullptr;
};

TEST_F(FallSceneTest, TheRoomIsDimAndHoldsASteeredAndAWanderingTribble) {
    ASSERT_NE(m_steered, nullptr);
    ASSERT_NE(m_wanderer, nullptr);
    EXPECT_DOUBLE_EQ(G("darkness"), 0.3);
    EXPECT_EQ(Live(obj::o_player) + Live(obj::o_player_creator), 0);
    for (ZMObjectBase* t : {m_steered, m_wanderer}) {
        EXPECT_GE(Number(t, "refX"), 64);
        EXPECT_LE(Number(t, "refX"), 320);
        EXPECT_GE(Number(t, "refY"), 64);
        EXPECT_LE(Number(t, "refY"), 152);
    }
}

TEST_F(FallSceneTest, TheOpeningGlideSinksOnePixelAStepWithTheMarkerAndIgnoresTheInput) {
    ASSERT_NE(m_steered, nullptr);
    // Entering the room counted nothing: the room was loading.
    EXPECT_DOUBLE_EQ(Number(m_steered, "waitFor"), 30);
    ClearCalls();
    Hold({"move_right"});
    const double x = Get(m_steered, "x");
    double y = Get(m_steered, "y");
    // The 30th step ends the glide and steers at once.
    for (int i = 0; i < 29; ++i) {
        Run(1);
        EXPECT_DOUBLE_EQ(Get(m_steered, "y") - y, 1) << i;
        y = Get(m_steered, "y");
    }
    EXPECT_DOUBLE_EQ(Get(m_steered, "x"), x);
    // The count falls from 30 to 1 over these 29 steps, so each draw still sees it above 0.
    EXPECT_EQ(Markers(), 29u) << "drawn while the glide's count is above 0 after the step";
    EXPECT_DOUBLE_EQ(G("playerx"), x);
    EXPECT_DOUBLE_EQ(G("view_follow"), obj::objTribbleFall);
    std::vector<double> own;
    // Filtered by caller, so sounds played by other instances do not affect the result.
    for (const CallSpy::Args& a : m_spy->CallsBy("scr_sfx", m_steered)) own.push_back(a.at(0).real());
    EXPECT_EQ(own, (std::vector<double>{snd::snd_118})) << "the start sound, once";
    ClearCalls();
    Run(2);
    EXPECT_EQ(Markers(), 0u);
    EXPECT_GT(Get(m_steered, "x"), x) << "steering now";
    EXPECT_EQ(m_spy->CountBy("scr_sfx", m_steered), 0u);
    Hold({});
}

TEST_F(FallSceneTest, AHeldDirectionBuildsUpToFourPixelsAStepAndOppositeKeysStop) {
    ASSERT_NE(m_steered, nullptr);
    Glide();
    Set(m_steered, "x", 20);
    Set(m_steered, "y", 100);
    Hold({"move_right"});
    Run(1);
    // The speed is 2 plus 0.05 for each step held: 2.05, then 2.10, and 2 + 40 * 0.05 = 4 after
    // the 38 further steps below.
    EXPECT_NEAR(Get(m_steered, "hspeed"), 2.05, 1e-6);
    Run(1);
    EXPECT_NEAR(Get(m_steered, "hspeed"), 2.10, 1e-6);
    Set(m_steered, "x", 20);
    Run(38);
    EXPECT_NEAR(Get(m_steered, "hspeed"), 4, 1e-6);
    Set(m_steered, "x", 20);
    Run(5);
    EXPECT_NEAR(Get(m_steered, "hspeed"), 4, 1e-6) << "the limit holds";
    // Opposite keys and no keys must both stop the motion and clear the build-up on either side.
    // The three steps to the right at the end of each pass give the next one a speed to cancel.
    for (auto inputs : {std::initializer_list<const char*>{"move_left", "move_right"},
                        std::initializer_list<const char*>{}}) {
        Hold(inputs);
        Run(1);
        EXPECT_DOUBLE_EQ(Get(m_steered, "hspeed"), 0);
        EXPECT_DOUBLE_EQ(Number(m_steered, "moveIncHR"), 0);
        EXPECT_DOUBLE_EQ(Number(m_steered, "moveIncHL"), 0);
        Hold({"move_right"});
        Run(3);
    }
    Hold({"move_up", "move_down"});
    Run(1);
    EXPECT_DOUBLE_EQ(Get(m_steered, "vspeed"), 0);
    Hold({"move_up"});
    Run(1);
    // Up is negative, and the speed starts from the first increment, so holding both keys has
    // built up nothing.
    EXPECT_NEAR(Get(m_steered, "vspeed"), -2.05, 1e-6);
    Hold({});
}

TEST_F(FallSceneTest, AnEnemyContactFlashesAndTakesTheSteeringAway) {
    ASSERT_NE(m_steered, nullptr);
    Glide();
    Set(m_steered, "x", 150);
    Set(m_steered, "y", 100);
    Hold({"move_right"});
    Run(5);
    // Five steps of holding right give 2 + 5 * 0.05 = 2.25.
    const double before = Get(m_steered, "hspeed");
    ZMObjectBase* ion = Make(obj::objEnemyIonFall, 0, 0, spr::spr_block);
    SetInstanceValue(ion, "hp", 100000);
    // The tribble keeps its speed and drifts on during contact, so the enemy is put back over it
    // and halted before each step.
    for (int i = 0; i < 4; ++i) {
        Set(ion, "x", Get(m_steered, "x") - 8);
        Set(ion, "y", Get(m_steered, "y") - 8);
        Set(ion, "hspeed", 0);
        Set(ion, "vspeed", 0);
        Run(1);
        EXPECT_GT(Number(m_steered, "hit"), 0.9) << "set to 1 in the step, faded once by its draw; " << i;
        EXPECT_DOUBLE_EQ(Number(m_steered, "fxCol"), 0.1);
        EXPECT_DOUBLE_EQ(Get(m_steered, "hspeed"), before) << "no steering while touching";
    }
    // Far away, the contact ends. The build-up was kept meanwhile, so the speed goes on from 2.25
    // to 2.30 instead of starting over.
    Set(ion, "x", -4000);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(m_steered, "fxCol"), 0);
    EXPECT_LT(Number(m_steered, "hit"), 0.9) << "the flash fades";
    EXPECT_NEAR(Get(m_steered, "hspeed"), before + 0.05, 1e-6) << "the steering takes over in the same step";
    Hold({});
}

TEST_F(FallSceneTest, TheWandererHeadsForItsTargetsAndEveryTribbleStaysOnTheScreen) {
    ASSERT_NE(m_wanderer, nullptr);
    Glide();
    double speed = 0;
    // Long enough to check the targets again and again; the highest speed seen is kept, as a
    // single frame may catch the wanderer slower.
    for (int i = 0; i < 600; ++i) {
        Run(1);
        speed = std::max(speed, Get(m_wanderer, "speed"));
        EXPECT_GE(Number(m_wanderer, "refX"), 64);
        EXPECT_LE(Number(m_wanderer, "refX"), 320);
        EXPECT_GE(Number(m_wanderer, "refY"), 64);
        EXPECT_LE(Number(m_wanderer, "refY"), 152);
    }
    EXPECT_GE(speed, 0.4 - 1e-6);
    // Pushed hard outside, both are put back to 4..380 x 4..212 in the step (the
    // motion that follows it moves them on by their speed, which the clamp keeps).
    Hold({"move_right", "move_down"});
    for (ZMObjectBase* t : {m_steered, m_wanderer}) {
        Set(t, "x", 500);
        Set(t, "y", 500);
    }
    Run(1);
    for (ZMObjectBase* t : {m_steered, m_wanderer}) {
        // Taking the speed off undoes the motion after the clamp: with an hspeed of 2.05 the
        // steered tribble reads 382.05, which gives 380.
        EXPECT_NEAR(Get(t, "x") - Get(t, "hspeed"), 380, 1e-4);
        EXPECT_NEAR(Get(t, "y") - Get(t, "vspeed"), 212, 1e-4);
    }
    Hold({"move_left", "move_up"});
    Set(m_steered, "x", -50);
    Set(m_steered, "y", -50);
    Run(1);
    EXPECT_NEAR(Get(m_steered, "x") - Get(m_steered, "hspeed"), 4, 1e-4);
    EXPECT_NEAR(Get(m_steered, "y") - Get(m_steered, "vspeed"), 4, 1e-4);
    Hold({});
}

TEST_F(FallSceneTest, TheSceneMovesOnToTheStartStageAtStep988) {
    ASSERT_NE(m_steered, nullptr);
    // The alarm was set in Create; the room's first frame counts no step of it.
    int steps = 0;
    // The limit of 1200 frames ends the loop if the change is never asked for, and the exact count
    // below then fails.
    while (m_spy->Count("scr_goto") == 0 && steps < 1200) {
        Run(1);
        ++steps;
    }
    EXPECT_EQ(steps, 988);
    ASSERT_EQ(m_spy->Count("scr_goto"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_goto")[0].at(0).real(), rm::rm_stage_ionStart);
    // The answered call does not leave the room, so the scene runs on and repeats its request
    // within these 58 frames.
    Run(58);
    EXPECT_EQ(m_spy->Count("scr_goto"), 2u) << "asked again while the change is pending";
}

}  // namespace
