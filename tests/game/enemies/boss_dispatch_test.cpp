// The boss movements run through the common enemy step: every boss's AI type
// reaches its own script once per frame, also while it is held, and the
// icebreaker's freeze runs out with the dispatch counting it down too.
#include <gtest/gtest.h>

#include "tests/game/enemies/boss_fixture2.h"

namespace {

class BossDispatchTest : public BossMoveTest {};

TEST_F(BossDispatchTest, EveryBossReachesItsMovementOncePerFrameEvenWhenHeld) {
    struct Case {
        int32_t object;
        const char* script;
    };
    const Case cases[] = {
        {obj::objBossFish, "scrEnemyMoveBossFish"},     {obj::objBossIcebreaker, "scrEnemyMoveIcebreaker"},
        {obj::objBossBigbot, "scrEnemyMoveBigbot"},     {obj::objBossPurple, "scrEnemyMovePurple"},
        {obj::objBossLarva, "scrEnemyMoveLarva"},       {obj::objBossShip, "scrEnemyMoveShip"},
        {obj::objBossBot, "scrEnemyMoveBot"},           {obj::objBossVisage, "scrEnemyMoveVisage"},
        {obj::objBossFalla, "scrEnemyMoveFalla"},
    };
    PlayerPoint(-500, -500);
    for (const Case& c : cases) {
        ZMObjectBase* boss = Boss(c.object, 250, 60);
        Spy({c.script});
        m_spy->Answer(c.script, [](const CallSpy::Args&) { return CValue(); });
        Run(3);
        EXPECT_EQ(m_spy->CountBy(c.script, boss), 3u) << c.script;
        SetInstanceValue(boss, "freezed", 5);  // held, yet a boss still runs its script
        Run(1);
        EXPECT_EQ(m_spy->CountBy(c.script, boss), 4u) << c.script;
        EXPECT_EQ(Number(boss, "freezed"), 4) << c.script;
        Kill(c.object);
        m_spy.reset();
        Run(1);
    }
}

TEST_F(BossDispatchTest, AFrozenIcebreakerCreepsForTwentyEightFramesAfterTheLastTouch) {
    ZMObjectBase* boss = Boss(obj::objBossIcebreaker, 40, 120);
    SetInstanceValue(boss, "phase", 2);
    SetInstanceValue(boss, "takeDamage", 0);
    PlayerPoint(-500, -500);
    ZMObjectBase* shot = Make(obj::o_bullet_charge, 44, 124);
    SetInstanceValue(boss, "freezed", 0);
    Call(boss, "scrEnemyMoveIcebreaker");  // the touch
    CallBuiltin("instance_destroy", {Id(shot)});
    EXPECT_EQ(Number(boss, "freezed"), 56);
    const double x0 = Get(boss, "x");
    Run(27);
    EXPECT_NEAR(Get(boss, "x"), x0 + 27 * 0.2, 1e-3);
    EXPECT_EQ(Number(boss, "freezed"), 2);
    Run(1);
    EXPECT_NEAR(Get(boss, "x"), x0 + 27 * 0.2 + 1, 1e-3);
    EXPECT_GT(Number(boss, "hit"), 0.9);  // the dispatch flashes a frozen enemy (the draw fades it)
}

}  // namespace
