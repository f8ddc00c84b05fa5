// The bot boss's body: one bot boss only, the arms drawn on the body only
// while no arm enemy exists and gliding back after a launch, and the shield
// that fades in while the spawners make it immune, flickers, fades out and
// comes back larger.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class BotBodyTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"draw_sprite", "draw_sprite_ext"});
        PlayerPoint(-2000, 100);  // far away: the bot stays in its first phase
    }
    // Draws of a sprite by the bot in the spy's calls of `fn`.
    std::vector<CallSpy::Args> Draws(const ZMObjectBase* bot, const char* fn, int32_t sprite) const {
        std::vector<CallSpy::Args> out;
        for (const CallSpy::Args& a : m_spy->CallsBy(fn, bot))
            if (a.at(0).real() == sprite) out.push_back(a);
        return out;
    }
    static void Spawners(int n) {
        for (int i = 0; i < n; ++i) Make(obj::o_enemy_spawn, 20 + 20 * i, 20);
    }
};

TEST_F(BotBodyTest, ASecondBotBossRemovesItself) {
    ZMObjectBase* first = Boss(obj::objBossBot, 150, 100);
    const double second = Id(Fresh(obj::objBossBot, 200, 100));
    EXPECT_TRUE(Exists(Id(first)));
    EXPECT_FALSE(Exists(second));
    EXPECT_EQ(Number(first, "iWait"), 60);
    EXPECT_EQ(Number(first, "iFireCd"), 90);
    EXPECT_EQ(Number(first, "armsSet"), 1);
    EXPECT_EQ(Number(first, "armsY"), 100);
    EXPECT_EQ(Number(first, "shieldScale"), 1);
}

TEST_F(BotBodyTest, TheArmsShowOnTheBodyOnlyWhileNoArmIsOutAndGlideBack) {
    ZMObjectBase* bot = Boss(obj::objBossBot, 150, 100);
    m_spy->Clear();
    Run(1);
    std::vector<CallSpy::Args> arms = Draws(bot, "draw_sprite", spr::spr_445);
    ASSERT_EQ(arms.size(), 1u);
    EXPECT_EQ(arms[0].at(2).real(), 150);
    EXPECT_EQ(arms[0].at(3).real(), 100);
    // An arm out: none drawn, and no glide.
    SetInstanceValue(bot, "armsSet", 0);
    SetInstanceValue(bot, "armsY", -32);
    Make(obj::objBossBotArm, 300, 20);
    m_spy->Clear();
    Run(2);
    EXPECT_TRUE(Draws(bot, "draw_sprite", spr::spr_445).empty());
    EXPECT_EQ(Number(bot, "armsY"), -32);
    Kill(obj::objBossBotArm);
    // Back: 5 % of the way a frame.
    Run(1);
    const double y1 = -32 + 0.05 * (100 + 32);
    EXPECT_NEAR(Number(bot, "armsY"), y1, 1e-9);
    int frames = 0;
    while (Number(bot, "armsSet") == 0 && frames < 400) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Number(bot, "armsSet"), 1);
    EXPECT_EQ(Number(bot, "armsY"), 100);
    // It glides until the rounded positions meet: 5 % of a gap of 125 px
    // takes about 110 frames to come within half a pixel.
    EXPECT_GT(frames, 90);
    EXPECT_LT(frames, 130);
    // Arms at or below the body arrive at once.
    SetInstanceValue(bot, "armsSet", 0);
    SetInstanceValue(bot, "armsY", 130);
    Run(1);
    EXPECT_EQ(Number(bot, "armsSet"), 1);
    EXPECT_EQ(Number(bot, "armsY"), 100);
}

TEST_F(BotBodyTest, TheShieldFadesInWhileImmuneFlickersFadesOutAndReturnsLarger) {
    ZMObjectBase* bot = Boss(obj::objBossBot, 150, 100);
    Spawners(3);  // more than two spawners: immune
    Run(1);
    EXPECT_EQ(Number(bot, "takeDamage"), 0);
    EXPECT_NEAR(Number(bot, "shieldAlpha"), 0.02, 1e-9);
    EXPECT_EQ(Number(bot, "shieldScale"), 1);
    Run(49);
    EXPECT_NEAR(Number(bot, "shieldAlpha"), 1, 1e-6);
    m_spy->Clear();
    for (int i = 0; i < 20; ++i) {
        Run(1);
        const double a = Number(bot, "shieldAlpha");
        EXPECT_GE(a, 0.8);
        EXPECT_LE(a, 1.02);
    }
    const std::vector<CallSpy::Args> shield = Draws(bot, "draw_sprite_ext", spr::spr_1570);
    ASSERT_EQ(shield.size(), 20u);
    EXPECT_EQ(shield.back().at(2).real(), 150);
    EXPECT_EQ(shield.back().at(8).real(), Number(bot, "shieldAlpha"));
    // The spawners gone: it fades out by 0.02 a frame, then waits at scale 1.2.
    Kill(obj::o_enemy_spawn);
    Run(1);
    EXPECT_EQ(Number(bot, "takeDamage"), 1);
    int frames = 1;
    while (Number(bot, "shieldAlpha") > 1e-9 && frames < 200) {
        Run(1);
        ++frames;
    }
    EXPECT_LE(frames, 52);
    Run(1);
    EXPECT_NEAR(Number(bot, "shieldScale"), 1.2, 1e-9);
    // Back again: it starts 20 % larger and shrinks by 0.01 a frame.
    Spawners(3);
    Run(5);
    EXPECT_NEAR(Number(bot, "shieldScale"), 1.15, 1e-9);
}

}  // namespace
