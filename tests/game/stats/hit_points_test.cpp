// The damage and heal rule of the player and the heal sizing: healing skills,
// dash guard, difficulty, armour, the psi shield, the ignored hits and the
// feedback each path asks for.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "tests/game/stats/stats_fixture.h"

namespace {

// Sends heals and hits through scr_hpup and checks both the resulting hit points and the feedback
// scripts recorded by the spy. An accepted hit is scaled, then taken from hit points or paid by
// the psi shield, and each path has its own set of calls. Because recorded calls pile up until
// ClearCalls, a test either clears them before counting or counts over its whole run.
const BuiltinName b_depth("depth");
const BuiltinName b_x("x");

using HitPointsTest = StatsTest;

// The strongest skill alone sets the bonus: 75 gives 10 %, 78 gives 20 % and 85 gives 50 %. With
// all three, a heal of 10 at 5 hit points adds 15, not 18, and ends at 20.
TEST_F(HitPointsTest, HealsUseTheBestHealingSkillAndStopAtTheMaximum) {
    struct Case {
        std::initializer_list<int> skills;
        double hp, heal, expected;
    };
    const Case cases[] = {
        {{}, 10, 5, 15},          {{75}, 10, 10, 21},       {{78}, 10, 10, 22},
        {{75, 85}, 10, 10, 25},   {{75, 78, 85}, 5, 10, 20}, {{85}, 30, 10, 40},
        {{85}, 35, 10, 40},  // 35 + 15 passes the maximum
        {{}, 10, 0.5, 10.5},
    };
    for (const Case& c : cases) {
        Skills(c.skills);
        SetGlobal("player_hpmax", 40);
        SetGlobal("player_hp", c.hp);
        CallScript("scr_hpup", {c.heal});
        EXPECT_DOUBLE_EQ(G("player_hp"), c.expected) << c.hp << " + " << c.heal;
    }
    // The calls were not cleared between cases, so this covers every heal above.
    EXPECT_TRUE(AllCalls().empty()) << "a heal gives no feedback";
}

TEST_F(HitPointsTest, HealsApplySilentlyDuringHitStopHighlightOrPan) {
    // The same three globals make a hit be ignored, as IgnoredHitsChangeNothingAtAll checks, so
    // heals and hits part ways here.
    for (const char* blocker : {"iframes", "highlight", "stage_camx"}) {
        SetGlobal(blocker, 1);
        SetGlobal("player_hpmax", 40);
        SetGlobal("player_hp", 10);
        CallScript("scr_hpup", {10});
        EXPECT_EQ(G("player_hp"), 20) << blocker;
        // Released again so that the next round tests one blocker by itself.
        SetGlobal(blocker, 0);
    }
    EXPECT_TRUE(AllCalls().empty());
}

// Unlike scr_hpup, scr_hpmod adds the skill bonuses up: 75 and 85 give 10 % + 50 %, so 10 becomes
// 16. The result is rounded down: 9 with skill 78 is 10.8 and returns 10.
TEST_F(HitPointsTest, HealSizingAddsTheSkillsAndRoundsDown) {
    struct Case {
        std::initializer_list<int> skills;
        double amount, expected;
    };
    const Case cases[] = {{{75, 85}, 10, 16}, {{75}, 7, 7}, {{}, 10, 10}, {{75, 78, 85}, 10, 18}, {{78}, 9, 10}};
    for (const Case& c : cases) {
        Skills(c.skills);
        EXPECT_EQ(CallScript("scr_hpmod", {c.amount}).real(), c.expected) << c.amount;
    }
}

TEST_F(HitPointsTest, HitsScaleWithDashGuardDifficultyAndArmour) {
    struct Case {
        double hardmode, hardcore, armor, dash;
        std::initializer_list<int> skills;
        double loss;
    };
    // The difficulty bonuses add up instead of multiplying: hardmode adds half, hardcore adds the
    // full hit, and both turn 10 into 25, not 30. The dash guard halves a hit only when skill 74
    // and the dash are both present.
    const Case cases[] = {
        {0, 0, 0, 0, {}, 10},   {1, 0, 0, 0, {}, 15},    {0, 1, 0, 0, {}, 20},  {1, 1, 0, 0, {}, 25},
        {0, 0, 25, 0, {}, 7.5}, {0, 0, 0, 1, {74}, 5},   {0, 0, 0, 1, {}, 10},  {0, 0, 0, 0, {74}, 10},
        {0, 0, 100, 0, {}, 0},
        // Armour outside 0-100 is taken at its bound: never a heal, never more than the hit.
        {0, 0, 150, 0, {}, 0},  {0, 0, -50, 0, {}, 10},
    };
    for (const Case& c : cases) {
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        SetGlobal("armor", c.armor);
        SetGlobal("player_dash", c.dash);
        Skills(c.skills);
        SetGlobal("player_hpmax", 100);
        SetGlobal("player_hp", 50);
        // The size checks below expect exactly one call of each script, so calls from the previous
        // case must go first.
        ClearCalls();
        CallScript("scr_hpup", {-10});
        EXPECT_DOUBLE_EQ(G("player_hp"), 50 - c.loss)
            << "hard " << c.hardmode << " core " << c.hardcore << " armour " << c.armor << " dash " << c.dash;
        // Feedback does not depend on the loss: a hit reduced to 0 by full armour still freezes,
        // draws a number, sounds and rumbles.
        EXPECT_EQ(CallsOf("scr_freeze").size(), 1u);
        ASSERT_EQ(CallsOf("scr_fx_dmgnum").size(), 1u);
        const Call number = CallsOf("scr_fx_dmgnum")[0];
        EXPECT_DOUBLE_EQ(number.args[0], 100);
        EXPECT_DOUBLE_EQ(number.args[1], 182);
        EXPECT_DOUBLE_EQ(number.args[2], -c.loss);
        EXPECT_EQ(number.args[4], 0);
        EXPECT_EQ(number.args[5], 255);
        // The fatal check comes before indexing, since element 0 of an empty list must not be
        // read.
        ASSERT_EQ(CallsOf("scr_sfx").size(), 1u);
        const double sound = CallsOf("scr_sfx")[0].args[0];
        // The sound is drawn at random from two, so either is accepted here; the seeded test at
        // the end checks the draws.
        EXPECT_TRUE(sound == 176 || sound == 177) << sound;
        ASSERT_EQ(CallsOf("scr_rumble").size(), 1u);
        EXPECT_DOUBLE_EQ(CallsOf("scr_rumble")[0].args[0], 0.6);
        EXPECT_EQ(G("screenshake"), 1);
        // Reset so that the next hit has to raise the shake again by itself.
        SetGlobal("screenshake", 0);
    }
}

// A hit of 10 on 4 hit points stores 0, not -6. The single recorded call also proves that no
// freeze, damage number or sound is asked for.
TEST_F(HitPointsTest, ALethalHitLeavesExactlyZeroWithOnlyRumbleAndShake) {
    SetGlobal("screenshake", 0);
    SetGlobal("player_hp", 4);
    CallScript("scr_hpup", {-10});
    EXPECT_EQ(GlobalValue("player_hp").real(), 0);
    ASSERT_EQ(AllCalls().size(), 1u);
    EXPECT_EQ(AllCalls()[0].script, "scr_rumble");
    EXPECT_EQ(G("screenshake"), 1);
    // Exactly the hit points left is lethal too.
    SetGlobal("player_hp", 10);
    CallScript("scr_hpup", {-10});
    EXPECT_EQ(GlobalValue("player_hp").real(), 0);
}

TEST_F(HitPointsTest, IgnoredHitsChangeNothingAtAll) {
    struct Case {
        const char* name;
        double value;
    };
    const Case cases[] = {{"iframes", 3}, {"highlight", 1}, {"stage_camx", 1}, {"stage_camy", 2},
                          {"stage_end", 1}};
    for (const Case& c : cases) {
        SetGlobal(c.name, c.value);
        SetGlobal("player_hp", 30);
        SetGlobal("screenshake", 0);
        CallScript("scr_hpup", {-10});
        // A change of 0 is sent under each blocker too and must leave no trace either.
        CallScript("scr_hpup", {0});
        EXPECT_EQ(G("player_hp"), 30) << c.name;
        EXPECT_EQ(G("screenshake"), 0) << c.name;
        SetGlobal(c.name, 0);
    }
    // A pan below one pixel still lets hits through.
    SetGlobal("stage_camx", 0.5);
    CallScript("scr_hpup", {-10});
    EXPECT_EQ(G("player_hp"), 20);
    // A heal is refused too while the stage is being left.
    SetGlobal("stage_end", 1);
    CallScript("scr_hpup", {5});
    EXPECT_EQ(G("player_hp"), 20);
    // Nothing was cleared in this test, so the one sound belongs to the hit during the half-pixel
    // pan. The ignored hits and the refused heal made none.
    EXPECT_EQ(CallsOf("scr_sfx").size(), 1u);
    EXPECT_EQ(GlobalValue("iframes").real(), 0) << "no hit sets a hit stop";
}

TEST_F(HitPointsTest, WithoutOxygenAHitHasNoFreezeButEverythingElse) {
    SetGlobal("player_oxygen", 0);
    SetGlobal("player_hp", 30);
    CallScript("scr_hpup", {-10});
    EXPECT_EQ(G("player_hp"), 20);
    EXPECT_TRUE(CallsOf("scr_freeze").empty());
    EXPECT_EQ(CallsOf("scr_fx_dmgnum").size(), 1u);
    EXPECT_EQ(CallsOf("scr_sfx").size(), 1u);
    // Numbers off: no number, the rest as usual.
    SetGlobal("fx_numbers", 0);
    ClearCalls();
    CallScript("scr_hpup", {-10});
    EXPECT_TRUE(CallsOf("scr_fx_dmgnum").empty());
    EXPECT_EQ(CallsOf("scr_sfx").size(), 1u);
}

TEST_F(HitPointsTest, TheShieldPaysWithPsiUntilItBreaks) {
    // The runner stands at x 40, away from the x 100 of the usual damage numbers, so the effect
    // position checked later shows which instance it follows.
    ZMObjectBase* runner = Instance_Find(CallBuiltin("instance_create_depth", {40, 60, 0, obj::o_empty}).toInt());
    ASSERT_NE(runner, nullptr);
    SetGlobal("player_shield", 1);
    SetGlobal("player_psi", 100);
    SetGlobal("player_hp", 30);
    SetGlobal("screenshake", 0);
    CallScriptAs(runner, "scr_hpup", {-10});
    // The shield charges 8 psi per hit point: 10 × 8 = 80, which leaves 20 of 100. The damage
    // number then shows the 80 psi as a positive value, while a normal hit shows a negative loss.
    EXPECT_DOUBLE_EQ(G("player_psi"), 20);
    EXPECT_EQ(G("player_hp"), 30);
    ASSERT_EQ(CallsOf("scr_sfx").size(), 1u);
    EXPECT_EQ(CallsOf("scr_sfx")[0].args[0], 93);
    ASSERT_EQ(CallsOf("scr_fx_dmgnum").size(), 1u);
    EXPECT_EQ(CallsOf("scr_fx_dmgnum")[0].args[2], 80);
    EXPECT_EQ(CallsOf("scr_fx_dmgnum")[0].args[4], 1);
    EXPECT_EQ(CallsOf("scr_fx_dmgnum")[0].args[5], 16776960);

    ClearCalls();
    // This hit would cost 80 psi with 20 left. The shield breaks and still absorbs it: neither psi
    // nor hit points change.
    CallScriptAs(runner, "scr_hpup", {-10});
    EXPECT_DOUBLE_EQ(G("player_psi"), 20);
    EXPECT_EQ(G("player_hp"), 30);
    EXPECT_EQ(G("player_shield"), 0);
    ASSERT_EQ(AllCalls().size(), 1u) << "no number, rumble or freeze when the shield breaks";
    EXPECT_EQ(AllCalls()[0].args[0], 109);
    EXPECT_EQ(G("screenshake"), 0);
    // One effect must exist before it is looked up, because the lines below read its built-in
    // variables.
    ASSERT_EQ(InstanceCount(787), 1);
    ZMObjectBase* effect = FirstInstance(787);
    EXPECT_EQ(Builtin(effect, b_depth).get().real(), 100);
    EXPECT_EQ(Builtin(effect, b_x).get().real(), 40);

    // Another break while the effect lives makes no second one.
    SetGlobal("player_shield", 1);
    CallScriptAs(runner, "scr_hpup", {-10});
    EXPECT_EQ(InstanceCount(787), 1);
}

TEST_F(HitPointsTest, EveryAcceptedHitDrawsTheSameRollsForTheSameSeed) {
    // Only the rule's own draws: the damage numbers draw from the same generator
    // and merge with the numbers still shown.
    m_spy->Answer("scr_fx_dmgnum", [](const CallSpy::Args&) { return CValue(); });
    std::vector<double> first;
    for (int run = 0; run < 2; ++run) {
        // The same seed before each run makes both runs start from the same generator state.
        CallBuiltin("random_set_seed", {1234});
        ClearCalls();
        for (int i = 0; i < 20; ++i) {
            // Refilled each time so that no hit becomes lethal; a lethal hit makes no sound and no
            // number and would shorten the lists.
            SetGlobal("player_hp", 100);
            CallScript("scr_hpup", {-1});
        }
        // The hit sounds and the crit values drawn.
        std::vector<double> seen;
        for (const Call& c : CallsOf("scr_sfx")) seen.push_back(c.args[0]);
        for (const Call& c : CallsOf("scr_fx_dmgnum")) seen.push_back(c.args[3]);
        if (run == 0) first = seen;
        else EXPECT_EQ(seen, first);
    }
    // The recorded calls are now those of the second run alone, as each run clears them at its
    // start. A count strictly between 0 and 20 means that both sounds were drawn.
    int sounds176 = 0;
    for (const Call& c : CallsOf("scr_sfx")) sounds176 += c.args[0] == 176;
    EXPECT_GT(sounds176, 0);
    EXPECT_LT(sounds176, 20);
}

}  // namespace
