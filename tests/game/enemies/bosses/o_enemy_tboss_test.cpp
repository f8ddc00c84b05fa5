// The T-boss and its spawner: the spawner hatches the boss only with the
// player strictly inside its region and goes in a stage whose T-boss is
// beaten (setting unlock 4); the boss fires alternating rings at animation
// ends with the player near and releases one follower at a time when hurt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class TBossTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
    }
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_enemy_step", "scr_sfx", "scr_light_create", "scr_light_destroy"});
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    static void AnimationEnd(ZMObjectBase* i) { Event_Perform(i, i, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }
    // The directions of the shots of the newest ring.
    static std::vector<double> Ring() {
        std::vector<double> directions;
        const CObject* record = Object_GetByIndex(obj::obj_494);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next) {
            if (node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) continue;
            directions.push_back(Get(node->instance, "direction"));
            EXPECT_EQ(Get(node->instance, "speed"), 2);
            EXPECT_EQ(Get(node->instance, "depth"), -400);
        }
        Kill(obj::obj_494);
        return directions;
    }
};

TEST_F(TBossTest, TheSpawnerHatchesOnlyWithThePlayerStrictlyInsideItsRegion) {
    struct Case {
        double px, py;
        bool hatches;
    };
    const Case cases[] = {{440, 128, true},  {337, 75, true},   {544, 183, true}, {336, 128, false},
                          {545, 128, false}, {440, 74, false},  {440, 184, false}, {100, 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        ZMObjectBase* spawner = Fresh(obj::o_enemy_tboss_spawn, 200, 300);
        ASSERT_NE(spawner, nullptr);
        Set(spawner, "depth", 55);
        Watch();
        PlayerPoint(c.px, c.py);
        DrawOnce(spawner);
        EXPECT_EQ(Exists(Id(spawner)), !c.hatches);
        EXPECT_EQ(Created(obj::o_enemy_tboss), c.hatches ? 1 : 0);
        if (c.hatches) {
            const CallSpy::Args made = FirstCreated(obj::o_enemy_tboss);
            EXPECT_EQ(made.at(0).real(), 200);
            EXPECT_EQ(made.at(1).real(), 300);
            EXPECT_EQ(made.at(2).real(), 55);
            EXPECT_EQ(CountSound(*m_spy, 51), 1);
            EXPECT_EQ(m_spy->Count("scr_light_destroy"), 1u);
            // A live boss holds any other spawner back.
            ZMObjectBase* second = Fresh(obj::o_enemy_tboss_spawn, 250, 300);
            DrawOnce(second);
            EXPECT_TRUE(Exists(Id(second)));
        } else {
            EXPECT_NEAR(Get(spawner, "image_speed"), 0.1, 1e-6);
        }
        CallBuiltin("instance_destroy", {obj::o_enemy_tboss});
        CallBuiltin("instance_destroy", {obj::o_enemy_tboss_spawn});
    }
}

TEST_F(TBossTest, InAStageWhoseTBossIsBeatenTheSpawnerSetsUnlockFourAndGoes) {
    SetItem("stage_boss", 5, 1);
    ZMObjectBase* spawner = Fresh(obj::o_enemy_tboss_spawn, 200, 300);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(StageSlot(4), 0);
    DrawOnce(spawner);
    EXPECT_FALSE(Exists(Id(spawner)));
    EXPECT_EQ(StageSlot(4), 1);
    EXPECT_EQ(m_spy->Count("scr_light_destroy"), 1u);
    // A slot already set keeps its value.
    SetStageSlot(4, 3);
    DrawOnce(Fresh(obj::o_enemy_tboss_spawn, 200, 300));
    EXPECT_EQ(StageSlot(4), 3);
    EXPECT_EQ(Created(obj::o_enemy_tboss), 0);
}

TEST_F(TBossTest, RingsAlternateAtAnimationEndsOnlyWithThePlayerNear) {
    ZMObjectBase* boss = Boss(obj::o_enemy_tboss, 300, 200);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(Number(boss, "shootDira"), 0);
    PlayerPoint(300, 250);
    AnimationEnd(boss);
    EXPECT_EQ(Ring(), (std::vector<double>{45, 135, 215, 305}));
    PlayerPoint(300, 400);  // too far: nothing, and no flip
    AnimationEnd(boss);
    EXPECT_EQ(Ring(), std::vector<double>{});
    PlayerPoint(360, 200);
    AnimationEnd(boss);
    EXPECT_EQ(Ring(), (std::vector<double>{0, 72, 144, 216, 288}));
    AnimationEnd(boss);
    EXPECT_EQ(Ring(), (std::vector<double>{45, 135, 215, 305}));
}

TEST_F(TBossTest, AFollowerEvery241UnstoppedFramesBelowEightyPercentOneAtATime) {
    ZMObjectBase* boss = Boss(obj::o_enemy_tboss, 300, 200);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(Number(boss, "followCd"), 240);
    const double hpmax = Number(boss, "hpmax");
    SetInstanceValue(boss, "hp", hpmax * 0.8);  // exactly 80 %: none
    DrawOnce(boss, 300);
    EXPECT_EQ(Created(obj::obj_101), 0);
    EXPECT_EQ(Number(boss, "followCd"), 0);
    SetInstanceValue(boss, "hp", hpmax * 0.79);
    SetInstanceValue(boss, "followCd", 240);
    std::vector<int> releases;
    for (int frame = 1; frame <= 1000; ++frame) {
        if (frame == 300) SetGlobal("stop", 1);
        if (frame == 310) SetGlobal("stop", 0);
        const int before = Created(obj::obj_101);
        DrawOnce(boss);
        if (Created(obj::obj_101) > before) releases.push_back(frame);
        if (frame < 600) Kill(obj::obj_101);  // later a live follower holds the next
    }
    // 240 frames of countdown and the releasing frame (ten stopped frames
    // add to the second); the third follower lives on and holds the fourth.
    EXPECT_EQ(releases, (std::vector<int>{241, 492, 733}));
    const CallSpy::Args made = FirstCreated(obj::obj_101);
    EXPECT_EQ(made.at(2).real(), -200);
    // Up high (y 100 or less) it never releases one.
    Kill(obj::obj_101);
    Set(boss, "y", 100);
    SetInstanceValue(boss, "followCd", 0);
    const int before = Created(obj::obj_101);
    DrawOnce(boss, 5);
    EXPECT_EQ(Created(obj::obj_101), before);
}

}  // namespace
