// The Enigma boss and its body: hidden until hit, rising, hunting to the
// next health catch, retreating immune until the wave is fought (the saw
// blades are no enemies), sinking open and up again, four retreats in all;
// its damage frames by eighths; the body's regeneration, rise, patrol and
// return under the player.
#include <gtest/gtest.h>

#include "tests/game/enemies/boss_fixture.h"

namespace {

// Drives the scripts of a boss head and its separate body call by call and checks phases,
// counters, positions and the recorded script and draw calls. The head's phase runs from 0 hidden
// to 1 rising, 2 hunting, 3 retreating and 4 sinking, then back to 1 with a lower health catch.
// The head copies its phase to the body, but the body's own tests write it directly, so no head is
// needed there. SetUp records sounds, explosions, scrMove and drawing for all tests, and a test
// clears the record before counting afresh.
class EnigmaTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        Spy({"scr_sfx", "scrExplosions", "scrMove", "draw_sprite", "draw_sprite_ext", "scrScreenshakeDistance"});
        PlayerPoint(300, 175);
        SetGlobal("useMe", 0);
        SetGlobal("stage_flash", 0);
    }
    // The head as its Create leaves it, with its two saw blades, put back at
    // (x, y) after the 64 px its Create lowers it.
    ZMObjectBase* Head(double x = 504, double y = 520) {
        ZMObjectBase* head = Boss(obj::objBossEnigma, x, y);
        Set(head, "y", y);
        // Both blade variables must hold instance ids, as the scripts look the blades up through
        // them. They start on the head's own spot and are moved by its script.
        SetInstanceValue(head, "mySwingL", Id(Marker(obj::o_stage_spikes, x, y)));
        SetInstanceValue(head, "mySwingR", Id(Marker(obj::o_stage_spikes, x, y)));
        return head;
    }
    ZMObjectBase* Body(double x = 300, double y = 150) {
        ZMObjectBase* body = Boss(obj::objBossEnigmaBody, x, y);
        SetInstanceValue(body, "mySwingL", Id(Marker(obj::o_stage_spikes, x, y)));
        SetInstanceValue(body, "mySwingR", Id(Marker(obj::o_stage_spikes, x, y)));
        return body;
    }
    static void Step(ZMObjectBase* e, const char* script, int calls = 1) {
        for (int i = 0; i < calls; ++i) Call(e, script);
    }
    static void Head1(ZMObjectBase* head, int calls = 1) { Step(head, "scrEnemyMoveEnigma", calls); }
    // Calls until the phase changes; the number of calls taken.
    static int Until(ZMObjectBase* head, int limit = 2000) {
        const double phase = Number(head, "phase");
        int calls = 0;
        // The call that changes the phase is counted too, so a countdown of n shows up as n + 1.
        // The limit ends the loop if the phase never changes.
        while (Number(head, "phase") == phase && calls < limit) {
            Head1(head);
            ++calls;
        }
        return calls;
    }
    // A fraction of hpmax keeps the tests independent of the boss's actual health.
    static void Hurt(ZMObjectBase* e, double fraction) { SetInstanceValue(e, "hp", Number(e, "hpmax") * fraction); }
};

TEST_F(EnigmaTest, AtFullHealthItStaysHiddenThenAHitRaisesIt) {
    // Made 40 px above its hiding place: unhurt, it goes down to 520 and stays there, silent.
    ZMObjectBase* head = Head(504, 480);
    Head1(head, 50);
    EXPECT_EQ(Get(head, "y"), 520);
    EXPECT_EQ(Number(head, "phase"), 0);
    EXPECT_TRUE(Sounds(*m_spy).empty());
    Hurt(head, 0.99);
    Head1(head);
    EXPECT_EQ(Number(head, "phase"), 1);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{58});
    // The hit that wakes it also sets the first catch, at 80 % of full health.
    EXPECT_NEAR(Number(head, "hpCatch"), Number(head, "hpmax") * 0.8, 1e-6);
    // One pixel per step up to 399.
    EXPECT_EQ(Until(head), 122);
    EXPECT_EQ(Get(head, "y"), 399);
    EXPECT_EQ(Number(head, "countUp"), 1);
    // This is the retreat's countdown, already loaded as the hunt begins.
    EXPECT_EQ(Number(head, "phasecd"), 320);
    EXPECT_EQ(Sounds(*m_spy), (std::vector<double>{58, 71}));
}

TEST_F(EnigmaTest, ItHuntsAtHalfAPixelAndRetreatsImmuneAtEachCatch) {
    ZMObjectBase* head = Head(504, 520);
    // The body counts as an enemy, and its presence shows that two survivors do not hold up the
    // retreat.
    Body();
    Hurt(head, 0.99);
    Head1(head);
    Until(head);
    ASSERT_EQ(Number(head, "phase"), 2);
    m_spy->Clear();
    Head1(head, 3);
    ASSERT_EQ(m_spy->Count("scrMove"), 3u);
    // The hunt aims at the player's x of 300 with a speed of 0.5.
    EXPECT_EQ(m_spy->Calls("scrMove")[0].at(0).real(), 300);
    EXPECT_EQ(m_spy->Calls("scrMove")[0].at(2).real(), 0.5);
    EXPECT_EQ(m_spy->Calls("scrMove")[0].at(3).real(), 8);
    EXPECT_EQ(Number(head, "phase"), 2);
    // Below 80 %: the retreat, immune, handing the wave number to the arena.
    Hurt(head, 0.79);
    m_spy->Clear();
    Head1(head);
    EXPECT_EQ(Number(head, "phase"), 3);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{51});
    Head1(head);
    EXPECT_EQ(Number(head, "takeDamage"), 0);
    EXPECT_EQ(GlobalValue("useMe").real(), 1);
    ASSERT_GE(m_spy->Count("scrMove"), 1u);
    // The retreat no longer follows the player: it heads for the fixed point (504, 320).
    EXPECT_EQ(m_spy->Calls("scrMove").back().at(0).real(), 504);
    EXPECT_EQ(m_spy->Calls("scrMove").back().at(1).real(), 320);
    // With the head and the body alone (the four blades are no enemies) it
    // ends after 321 steps in all.
    EXPECT_EQ(Until(head) + 1, 321);
    EXPECT_EQ(Number(head, "phase"), 4);
    EXPECT_EQ(Number(head, "takeDamage"), 1);
    // The sink lasts 441 steps, then the next rise with the next catch.
    EXPECT_EQ(Until(head), 441);
    EXPECT_EQ(Number(head, "phase"), 1);
    EXPECT_NEAR(Number(head, "hpCatchBase"), 0.6, 1e-9);
    EXPECT_NEAR(Number(head, "hpCatch"), Number(head, "hpmax") * 0.6, 1e-6);
}

TEST_F(EnigmaTest, TheRetreatWaitsWhileThreeEnemiesLive) {
    ZMObjectBase* head = Head(504, 320);
    Body();
    Boss(obj::objEnemyDummy, 50, 50);
    SetInstanceValue(head, "phase", 3);
    // With the countdown already at 0, the number of living enemies alone can hold the phase:
    // head, body and dummy make three.
    SetInstanceValue(head, "phasecd", 0);
    Head1(head, 500);
    EXPECT_EQ(Number(head, "phase"), 3);
    EXPECT_EQ(Number(head, "takeDamage"), 0);
    Kill(obj::objEnemyDummy);
    // One call is enough once the dummy is gone, and it loads the 440 of the sink.
    Head1(head);
    EXPECT_EQ(Number(head, "phase"), 4);
    EXPECT_EQ(Number(head, "phasecd"), 440);
}

TEST_F(EnigmaTest, AfterTheFourthRetreatItHuntsUntilItDies) {
    ZMObjectBase* head = Head(504, 399);
    SetInstanceValue(head, "phase", 4);
    SetInstanceValue(head, "phasecd", 0);
    for (int round = 0; round < 4; ++round) {
        SetInstanceValue(head, "phase", 4);
        // Skips the 440 calls of sinking, so that one call ends the phase and takes 0.2 off the
        // catch: 0.8, 0.6, 0.4, 0.2, then about 0.
        SetInstanceValue(head, "phasecd", 0);
        Head1(head);
    }
    // 0.8 - 4 x 0.2 counts as 0: no catch is left.
    EXPECT_LT(Number(head, "hpCatchBase"), 1e-9);
    EXPECT_LT(Number(head, "hpCatch"), 1e-6);
    Set(head, "y", 399);
    SetInstanceValue(head, "phase", 2);
    // Leaves 1 health point, which is still above the catch, so the hunt goes on.
    Hurt(head, 1 / Number(head, "hpmax"));
    Head1(head, 20);
    EXPECT_EQ(Number(head, "phase"), 2);
    // Not decreased again.
    SetInstanceValue(head, "phase", 4);
    SetInstanceValue(head, "phasecd", 0);
    Head1(head);
    EXPECT_LT(Number(head, "hpCatchBase"), 1e-9);
    // A fifth decrease would give -0.2 and fail here.
    EXPECT_GT(Number(head, "hpCatchBase"), -1e-9);
}

TEST_F(EnigmaTest, TheFrameShowsTheDamageByEighthsFlashingOnEachChange) {
    ZMObjectBase* head = Head(504, 520);
    struct Case {
        double fraction;
        double frame;
        bool flash;
    };
    // The frame is the lost health in whole eighths: 0.7 has lost 0.3 x 8 = 2.4, so frame 2. The
    // rows share one head and must keep their order, because a flash depends on the frame before.
    // Going from 7 back to 0 gives none.
    const Case cases[] = {{0.9, 0, false}, {0.875, 1, true}, {0.8, 1, false}, {0.7, 2, true}, {0.3, 5, true},
                          {0.125, 7, true}, {0.01, 7, false}, {0.95, 0, false}, {0.76, 1, true}};
    for (const Case& c : cases) {
        Hurt(head, c.fraction);
        // Cleared for each row, or a flash from the row before would still be seen.
        SetGlobal("stage_flash", 0);
        SetGlobal("glitch", 0);
        Head1(head);
        EXPECT_EQ(Get(head, "image_index"), c.frame) << c.fraction;
        EXPECT_EQ(GlobalValue("stage_flash").real(), c.flash ? 0.2 : 0) << c.fraction;
        EXPECT_EQ(GlobalValue("glitch").real(), c.flash ? 20 : 0) << c.fraction;
    }
}

TEST_F(EnigmaTest, LowHealthBurstsIntoExplosions) {
    ZMObjectBase* head = Head(504, 520);
    struct Case {
        double fraction;
        size_t calls;
    };
    // The bursts add up: each lower health band makes one more call in the same step.
    for (const Case& c : {Case{0.5, 0}, Case{0.39, 1}, Case{0.19, 2}, Case{0.09, 3}}) {
        Hurt(head, c.fraction);
        m_spy->Clear();
        Head1(head);
        EXPECT_EQ(m_spy->Count("scrExplosions"), c.calls) << c.fraction;
    }
    // The record still holds the three calls of the last row, so index 2 is the burst added at the
    // lowest health.
    const CallSpy::Args& last = m_spy->Calls("scrExplosions")[2];
    EXPECT_EQ(last.at(2).real(), 128);
    EXPECT_EQ(last.at(4).real(), 2);
    EXPECT_EQ(last.at(5).real(), 2);
}

TEST_F(EnigmaTest, TheBladesArePinnedAndTheBodyTakesThePhase) {
    ZMObjectBase* head = Head(504, 520);
    ZMObjectBase* body = Body();
    Kill(obj::o_stage_spikes);  // the body's blades too: the head copes with both gone
    Head1(head);
    EXPECT_EQ(Number(body, "phase"), 0);
    ZMObjectBase* head2 = Head(300, 520);
    ZMObjectBase* left = Instance_Find(InstanceValue(head2, "mySwingL").toInt());
    ZMObjectBase* right = Instance_Find(InstanceValue(head2, "mySwingR").toInt());
    // The hit raises the second head to phase 1 in the next call, and the body must have that new
    // phase after the same call.
    Hurt(head2, 0.9);
    Head1(head2);
    // The blades sit 12 px to either side of the head and 12 px below it, the left one mirrored.
    EXPECT_EQ(Get(left, "x"), 288);
    EXPECT_EQ(Get(left, "y"), 532);
    EXPECT_EQ(Get(left, "image_xscale"), -1);
    EXPECT_EQ(Get(right, "x"), 312);
    EXPECT_EQ(Get(right, "y"), 532);
    EXPECT_EQ(Number(body, "phase"), 1);
}

TEST_F(EnigmaTest, TheBodyRegeneratesBelow80PercentWhateverThePhase) {
    ZMObjectBase* body = Body();
    const double max = Number(body, "hpmax");
    // Exactly 80 % is not below the limit, so nothing heals; from 50 % it gains 1 point per call.
    SetInstanceValue(body, "hp", max * 0.8);
    Step(body, "scrEnemyMoveEnigmaBody", 3);
    EXPECT_NEAR(Number(body, "hp"), max * 0.8, 1e-6);
    SetInstanceValue(body, "hp", max * 0.5);
    Step(body, "scrEnemyMoveEnigmaBody", 3);
    EXPECT_NEAR(Number(body, "hp"), max * 0.5 + 3, 1e-6);
    // Zeroed by its head, it heals no more.
    SetInstanceValue(body, "hp", 0);
    Step(body, "scrEnemyMoveEnigmaBody", 3);
    EXPECT_EQ(Number(body, "hp"), 0);
}

TEST_F(EnigmaTest, TheBodyCarriesItsBladesBetweenTheirHolders) {
    ZMObjectBase* body = Body(300, 150);
    ZMObjectBase* right = Instance_Find(InstanceValue(body, "mySwingR").toInt());
    Step(body, "scrEnemyMoveEnigmaBody");
    // The blades hang 72 px to either side of x 300 and 20 px below the body's y.
    EXPECT_EQ(Get(right, "x"), 372);
    EXPECT_EQ(Get(right, "y"), 170);
    ASSERT_EQ(m_spy->Count("draw_sprite"), 2u);
    EXPECT_EQ(m_spy->Calls("draw_sprite")[0].at(0).real(), spr::spr_65);
    // Argument 2 is the drawn x. The left blade is at 300 - 72 = 228, with holders 16 px to each
    // side at 212 and 244; the right one at 372 has them at 356 and 388.
    EXPECT_EQ(m_spy->Calls("draw_sprite")[0].at(2).real(), 212);
    EXPECT_EQ(m_spy->Calls("draw_sprite")[1].at(2).real(), 356);
    ASSERT_EQ(m_spy->Count("draw_sprite_ext"), 2u);
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext")[0].at(2).real(), 244);
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext")[0].at(4).real(), -1);
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext")[1].at(2).real(), 388);
    // A destroyed blade loses its holders too.
    CallBuiltin("instance_destroy", {InstanceValue(body, "mySwingL")});
    m_spy->Clear();
    Step(body, "scrEnemyMoveEnigmaBody");
    EXPECT_EQ(m_spy->Count("draw_sprite"), 1u);
    EXPECT_EQ(m_spy->Count("draw_sprite_ext"), 1u);
}

TEST_F(EnigmaTest, TheBodyRisesPatrolsAndTurnsAtTheWallMargins) {
    ZMObjectBase* body = Body(100, 150);
    SetInstanceValue(body, "phase", 1);
    Step(body, "scrEnemyMoveEnigmaBody");
    EXPECT_EQ(Number(body, "iPhase"), 1);
    SetInstanceValue(body, "phase", 2);
    // 32 calls at 2 px lift it the 64 px from 150 to 86, with one shake per call. The patrol
    // starts in the call after.
    Step(body, "scrEnemyMoveEnigmaBody", 32);
    EXPECT_EQ(Get(body, "y"), 86);
    EXPECT_EQ(m_spy->Count("scrScreenshakeDistance"), 32u);
    Step(body, "scrEnemyMoveEnigmaBody");
    EXPECT_EQ(Number(body, "countUp"), 3);
    // The speed eases by a fiftieth of the way to its target: 3 x 0.02 = 0.06.
    EXPECT_NEAR(Get(body, "hspeed"), 0.06, 1e-6);
    // Beyond the right margin it stops dead and heads left.
    Set(body, "x", 384 - 159);
    Set(body, "hspeed", 2.5);
    SetGlobal("screenshake", 0);
    Step(body, "scrEnemyMoveEnigmaBody");
    EXPECT_EQ(Number(body, "iPhase"), 2);
    EXPECT_EQ(GlobalValue("screenshake").real(), 1);
    EXPECT_NEAR(Get(body, "hspeed"), 0.06, 1e-6);  // eased from 0 towards the old target 3
    Step(body, "scrEnemyMoveEnigmaBody");
    // The new target is set one call after the turn, which is why the speed above still eased
    // towards 3.
    EXPECT_EQ(Number(body, "countUp"), -3);
}

TEST_F(EnigmaTest, TheBodySinksBackAndThenStandsUnderThePlayer) {
    ZMObjectBase* body = Body(100, 150);
    Set(body, "y", 140);
    Set(body, "x", 200);
    Set(body, "hspeed", 1.5);
    SetInstanceValue(body, "phase", 3);
    Step(body, "scrEnemyMoveEnigmaBody");
    EXPECT_EQ(Get(body, "y"), 141);
    // The script shifts x itself by 2 px and leaves hspeed alone.
    EXPECT_NEAR(Get(body, "x"), 198, 1e-4);
    EXPECT_NEAR(Get(body, "hspeed"), 1.5, 1e-6);
    // One call took y from 140 to 141, and nine more bring it to the 150 it was made at.
    Step(body, "scrEnemyMoveEnigmaBody", 9);
    EXPECT_EQ(Get(body, "y"), 150);
    SetInstanceValue(body, "phase", 4);
    PlayerPoint(333, 175);
    Step(body, "scrEnemyMoveEnigmaBody");
    EXPECT_EQ(Get(body, "x"), 333);
}

}  // namespace
