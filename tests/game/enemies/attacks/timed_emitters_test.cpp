// The timed attack emitters: doses on their timer, the freeze on the next
// tick, riding on their enemies, the bolt's fade-in and the looping bolter.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Steps the emitters and checks on which tick they dose, freeze or move to their enemy. An emitter
// normally ends with one pass of its animation, so tests that need it longer hold image_speed at 0
// or freeze the game. Freezing acts on the emitter's own tick and not at once, so the step on
// which Frozen is called matters. Doses reads the recorded scrDot calls and needs SpyAttacks
// first.
class TimedEmitterTest : public AttackTest {
protected:
    // An emitter with its ten-frame animation (its own sprite and mask).
    static ZMObjectBase* Emitter(int32_t object, double x, double y) {
        return Make(object, x, y, spr::spr_attack_emitter);
    }
    ZMObjectBase* OnPlayer(int32_t object) {
        ZMObjectBase* player = PlayerAt(100);
        EXPECT_NE(player, nullptr);
        return Emitter(object, Get(player, "x"), Get(player, "y") - 12);
    }
    // The doses given so far, as (amount, kind).
    std::vector<std::pair<double, double>> Doses() const {
        std::vector<std::pair<double, double>> doses;
        // The first argument of scrDot is the amount and the second the kind.
        for (const CallSpy::Args& a : m_spy->Calls("scrDot")) doses.emplace_back(a.at(0).real(), a.at(1).real());
        return doses;
    }
};

TEST_F(TimedEmitterTest, EachDosesATouchingPlayerEveryTwoStepsFromItsFirstTick) {
    struct Case {
        int32_t object;
        int first;
        double amount, kind;
    };
    for (const Case& c : {Case{obj::objAttackSpitfire, 2, 1, 1}, Case{obj::objAttackAcid, 4, 0.1, 0},
                          Case{obj::objAttackFire, 10, 0.1, 1}}) {
        ZMObjectBase* e = OnPlayer(c.object);
        Set(e, "image_speed", 0);  // held, so it lives long enough to count
        SpyAttacks();
        Run(c.first - 1);
        // Held once more, so that the animation stands still through the counted steps even if its
        // speed was put back meanwhile.
        Set(e, "image_speed", 0);
        EXPECT_TRUE(Doses().empty()) << c.object;
        Run(1);
        ASSERT_EQ(Doses().size(), 1u) << c.object;
        EXPECT_NEAR(Doses()[0].first, c.amount, 1e-9);
        EXPECT_EQ(Doses()[0].second, c.kind);
        // The step after a dose gives none and the next one does: for the fire, doses on steps 10
        // and 12 but not on 11.
        Run(1);
        EXPECT_EQ(Doses().size(), 1u);
        Run(1);
        EXPECT_EQ(Doses().size(), 2u);
        Kill(c.object);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(TimedEmitterTest, APlayerWhoLeavesTheFireBeforeItsFirstTickTakesNothing) {
    ZMObjectBase* e = OnPlayer(obj::objAttackFire);
    SpyAttacks();
    Run(5);
    // The fire is moved away after step 5. The 10 steps that follow carry it past its first tick
    // on step 10, so a dose would show.
    Set(e, "x", 300);
    Run(10);
    EXPECT_TRUE(Doses().empty());
}

TEST_F(TimedEmitterTest, AFlameLivesOnePassOfItsAnimationAndAFrozenOneHoldsItButKeepsDosing) {
    Emitter(obj::objAttackSpitfire, 100, 60);
    int frames = 0;
    while (Live(obj::objAttackSpitfire) > 0 && frames < 100) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(frames, PassFrames(spr::spr_attack_emitter, 1));

    ZMObjectBase* e = OnPlayer(obj::objAttackSpitfire);
    Run(3);
    Frozen(true);
    SpyAttacks();
    Run(1);  // the tick at step 4 holds the animation
    EXPECT_EQ(Get(e, "image_speed"), 0);
    const double index = Get(e, "image_index");
    Run(40);
    EXPECT_EQ(Live(obj::objAttackSpitfire), 1);
    EXPECT_EQ(Get(e, "image_index"), index);
    // The spy is armed after step 3, so the dose on step 2 is left out. Doses on steps 4, 6 and so
    // on up to 44 make 21.
    EXPECT_EQ(Doses().size(), 21u) << "one dose every 2 steps through the freeze";
    Frozen(false);
    Run(PassFrames(spr::spr_attack_emitter, 1));
    EXPECT_EQ(Live(obj::objAttackSpitfire), 0);
}

TEST_F(TimedEmitterTest, TheDiagonFreezesOnlyAtItsEightStepTick) {
    ZMObjectBase* e = Emitter(obj::objAttackDiagon, 100, 60);
    SpyAttacks();
    Run(2);  // its first tick came at step 1
    Frozen(true);
    // With ticks on steps 1 and 9, these six steps end on step 8, the last one before the freeze
    // is noticed.
    Run(6);
    EXPECT_EQ(Get(e, "image_speed"), 1) << "still animating until the tick at step 9";
    Run(1);
    EXPECT_EQ(Get(e, "image_speed"), 0);
    Frozen(false);
}

TEST_F(TimedEmitterTest, AcidRidesAheadOfTheNearestLarvaAndStaysPutWithoutOne) {
    ZMObjectBase* alone = Emitter(obj::objAttackAcid, 120, 40);
    Run(2);
    EXPECT_EQ(Get(alone, "x"), 120);
    EXPECT_EQ(Get(alone, "y"), 40);
    Kill(obj::objAttackAcid);
    ZMObjectBase* larva = Make(obj::objBossLarva, 200, 80);
    SetInstanceValue(larva, "dontmove", 1);  // the larva's own crawl would move it after the acid
    ZMObjectBase* acid = Emitter(obj::objAttackAcid, 120, 40);
    // The acid is mirrored, so it sits 8 px to the left: beside a larva at (200, 80) that is (192,
    // 112).
    Set(acid, "image_xscale", -1);
    Run(1);
    EXPECT_EQ(Get(acid, "x"), Get(larva, "x") - 8);
    EXPECT_EQ(Get(acid, "y"), Get(larva, "y") + 32);
}

TEST_F(TimedEmitterTest, FireSitsOnTheBigBotAndThenOnTheNearestLarvaWhenBothExist) {
    ZMObjectBase* bot = Make(obj::objBossBigbot, 60, 60);
    ZMObjectBase* fire = Emitter(obj::objAttackFire, 10, 10);
    Run(1);
    EXPECT_EQ(Get(fire, "x"), Get(bot, "x"));
    EXPECT_EQ(Get(fire, "y"), Get(bot, "y") + 16);
    // The larva is much farther from the fire than the bot is, yet the fire moves to it: an
    // existing larva goes before the bot.
    ZMObjectBase* larva = Make(obj::objBossLarva, 250, 90);
    SetInstanceValue(larva, "dontmove", 1);  // the larva's own crawl would move it after the fire
    Run(1);
    EXPECT_EQ(Get(fire, "x"), Get(larva, "x") + 8);
    EXPECT_EQ(Get(fire, "y"), Get(larva, "y") + 14);
}

TEST_F(TimedEmitterTest, TheBoltFadesInOverTenStepsAndTheBolterNeverEndsByItself) {
    ZMObjectBase* bolt = Emitter(obj::objAttackBolt, 100, 60);
    Set(bolt, "image_speed", 0);
    EXPECT_EQ(Get(bolt, "image_alpha"), 0);
    // The alpha climbs from 0 by about a tenth a step, so it is still short of 1 after nine. The
    // margins allow for rounding in the sum.
    Run(9);
    EXPECT_LT(Get(bolt, "image_alpha"), 1 - 1e-5);
    // Its pass ends with this step: frozen, it holds its frame and lives on.
    Frozen(true);
    Run(1);
    EXPECT_NEAR(Get(bolt, "image_alpha"), 1, 1e-5);
    Run(1);
    ASSERT_EQ(Live(obj::objAttackBolt), 1);
    EXPECT_NEAR(Get(bolt, "image_alpha"), 1, 1e-5) << "and stops there";
    Frozen(false);

    Emitter(obj::objAttackBolter, 100, 60);
    // Sixty steps are far more than one pass of the ten-frame animation, which would have ended
    // the other emitters.
    Run(60);
    EXPECT_EQ(Live(obj::objAttackBolter), 1);
}

TEST_F(TimedEmitterTest, TheirSoundsAtCreation) {
    SpyAttacks();
    Emitter(obj::objAttackDiagon, 100, 60);
    Emitter(obj::objAttackSpitfire, 100, 60);
    Emitter(obj::objAttackAcid, 100, 60);
    Emitter(obj::objAttackFire, 100, 60);
    // Four emitters are made but three sounds are heard, in order of creation, so one of them is
    // silent. The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(Sounds(*m_spy), (std::vector<double>{136, 102, 149}));
}

}  // namespace
