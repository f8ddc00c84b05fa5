// The purple boss: the pause after a phase change, the ring, the side attack,
// the hunt's bombs, the way home and the healing sink, and the pillar rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enemies/boss_fixture2.h"

namespace {

// Drives the boss's movement script call by call, with no room steps in between, and checks the
// instance variables, the spied calls and the created instances after each call. Two variables
// steer it: `phase` is the phase asked for and `iPhase` the one already adopted, and while they
// differ the script only waits. Tests therefore write both to start inside a phase, or `phase`
// alone to get the pause. The spy is started after the boss is made and before answers are given,
// and cases in a loop kill what they made so the next one counts only its own instances.
class PurpleBossTest : public BossMoveTest {
protected:
    // Every boss here is made at this point and treats it as home: the way back ends at kX, the
    // sinking ends at kY, and the pillar rows are measured from both.
    static constexpr double kX = 1200;
    static constexpr double kY = 300;
    static constexpr const char* kScript = "scrEnemyMovePurple";
    // The boss as its Create leaves it, or running `phase` already.
    ZMObjectBase* Purple(double phase = 0) {
        ZMObjectBase* boss = Boss(obj::objBossPurple, kX, kY, {{"iWait", 60}, {"iFire", 0}, {"iFireCd", 90}});
        SetInstanceValue(boss, "phase", phase);
        // Equal values mean no phase change is pending, so the very next call runs the phase
        // instead of waiting.
        SetInstanceValue(boss, "iPhase", phase);
        return boss;
    }
    // Fixes the result of a spied function, whatever its arguments. It has to follow Spy, which
    // replaces m_spy and so drops earlier answers; a later call for the same name takes over from
    // then on.
    void Answer(const char* name, double value) {
        m_spy->Answer(name, [value](const CallSpy::Args&) { return CValue(value); });
    }
};

TEST_F(PurpleBossTest, ItWakesNearOrHurtAndEachNewPhaseRunsFiftyTwoCallsLater) {
    ZMObjectBase* boss = Purple();
    const double right = Get(boss, "bbox_right");
    // The range test is strict: at exactly 128 px the boss sleeps on, at 100 px it wakes.
    PlayerPoint(right + 128, kY);  // half the attack range: not yet
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 0);
    PlayerPoint(right + 100, kY);
    Call(boss, kScript);
    ASSERT_EQ(Number(boss, "phase"), 1);
    EXPECT_EQ(Number(boss, "iWait"), 50);
    // The waking call left a wait of 50. 51 calls use it up and adopt the phase, and only the 52nd
    // does the phase's work.
    Repeat(boss, kScript, 51);
    EXPECT_EQ(Number(boss, "iPhase"), 1);
    EXPECT_EQ(Number(boss, "spriteNext"), 0);  // adopted, not run yet
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "spriteNext"), spr::spr_1504);  // the player is to its right
    // iFire names the pillar rows to fire: 1 is the left one, 2 the right one and 3 both.
    EXPECT_EQ(Number(boss, "iFire"), 2);
    EXPECT_EQ(Number(boss, "phase"), 2);
    // A boss hurt before the player came near leaves phase 0 at once.
    ZMObjectBase* hurt = Purple();
    // Far from the boss at (1200, 300), so only the lost hit point can wake it.
    PlayerPoint(0, 0);
    SetInstanceValue(hurt, "hp", Number(hurt, "hpmax") - 1);
    Call(hurt, kScript);
    EXPECT_EQ(Number(hurt, "phase"), 1);
}

TEST_F(PurpleBossTest, ItRisesNinetySixPixelsThenFiresTheRingPastItsFifthFrame) {
    ZMObjectBase* boss = Purple(2);
    PlayerPoint(0, 0);
    // The rise is 1 px a call, from 300 to 204. Reaching the height does not end the phase; the
    // next call notices it and moves on.
    Repeat(boss, kScript, 96);
    EXPECT_EQ(Get(boss, "y"), kY - 96);
    EXPECT_EQ(Number(boss, "phase"), 2);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 3);
    struct Case {
        const char* name;
        bool hurt;
        double start;
        size_t shots;
    };
    // Shots run from the start angle in equal steps and stop before 360. With a step of 30, a
    // start of 0 gives 0 to 330, which is 12 shots, and a start of 30 gives 11. With a step of 18
    // the last angle is 342, which gives 20 or 19.
    const Case cases[] = {
        {"full strength from 0", false, 0, 12},
        {"full strength from 30", false, 30, 11},
        {"below half from 0", true, 0, 20},
        {"below half from 18", true, 18, 19},
    };
    for (const Case& c : cases) {
        ZMObjectBase* ring = Purple(3);
        if (c.hurt) SetInstanceValue(ring, "hp", Number(ring, "hpmax") * 0.49);
        Spy({"irandom", "scr_create_depth"});
        Answer("irandom", c.start);
        // This call only asks for the ring sprite through spriteNext. The shots wait until
        // sprite_index really is that sprite, which the test sets by hand below.
        Call(ring, kScript);
        EXPECT_EQ(Number(ring, "spriteNext"), spr::spr_505) << c.name;
        EXPECT_EQ(Created(obj::obj_494), 0) << c.name;  // the ring sprite is not showing yet
        Set(ring, "sprite_index", spr::spr_505);
        Set(ring, "image_index", 5);
        // Frame 5 is still too early; the frame has to be past it.
        Call(ring, kScript);
        EXPECT_EQ(Created(obj::obj_494), 0) << c.name;
        Set(ring, "image_index", 6);
        Call(ring, kScript);
        // One draw over all three calls: the start angle is picked only when the ring fires, from
        // a range as wide as one step.
        ASSERT_EQ(m_spy->Calls("irandom").size(), 1u) << c.name;
        EXPECT_EQ(m_spy->Calls("irandom")[0].at(0).real(), c.hurt ? 18 : 30) << c.name;
        EXPECT_EQ(Where(obj::obj_494).size(), c.shots) << c.name;
        EXPECT_EQ(Where(obj::obj_494).front(), Point(kX, kY - 2)) << c.name;
        EXPECT_EQ(Depths(obj::obj_494).front(), 200) << c.name;
        // All lists the oldest first, so index i is the i-th shot fired and its angle is the start
        // plus i steps.
        const std::vector<ZMObjectBase*> shots = All(obj::obj_494);
        ASSERT_EQ(shots.size(), c.shots) << c.name;
        const double step = c.hurt ? 18 : 30;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(Get(shots[i], "direction"), c.start + step * double(i), 1e-4) << c.name;
            EXPECT_NEAR(Get(shots[i], "speed"), 1, 1e-4) << c.name;
        }
        EXPECT_EQ(Number(ring, "phase"), 4) << c.name;
        // All counts live instances, so shots left over would be added to the next case's ring.
        Kill(obj::obj_494);
        Kill(obj::objBossPurple);
    }
}

TEST_F(PurpleBossTest, TheSideAttackRunsInTheMiddlePhasesAndWaitsForItsObject) {
    ZMObjectBase* boss = Purple(4);
    PlayerPoint(0, 0);
    Spy({"choose", "scr_create_depth", "scrAttackTripple"});
    // choose picks the kind of side attack: 0 creates obj_33 at the boss and sets a countdown of
    // 160, 1 calls scrAttackTripple and sets 120.
    Answer("choose", 0);
    Call(boss, kScript);
    ASSERT_EQ(Where(obj::obj_33).size(), 1u);
    EXPECT_EQ(Where(obj::obj_33)[0], Point(kX, kY));
    EXPECT_EQ(Depths(obj::obj_33)[0], 0);
    EXPECT_EQ(Number(boss, "iCd"), 160);
    // While the object lives the countdown stands still and nothing is drawn.
    SetInstanceValue(boss, "phase", 6);
    SetInstanceValue(boss, "iPhase", 6);
    Repeat(boss, kScript, 5);
    EXPECT_EQ(Number(boss, "iCd"), 160);
    EXPECT_EQ(m_spy->Count("choose"), 1u);
    Kill(obj::obj_33);
    // With the object gone the countdown resumes from where it stood, 160 to 159.
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "iCd"), 159);
    SetInstanceValue(boss, "iCd", 0);
    Answer("choose", 1);
    const double x = Get(boss, "x");  // before the hunt moves it
    Call(boss, kScript);
    EXPECT_EQ(m_spy->Count("scrAttackTripple"), 1u);
    // The attack gets the x from before the call, so it has to run ahead of the hunt's movement
    // within the same call.
    EXPECT_EQ(m_spy->Calls("scrAttackTripple")[0].at(0).real(), x);
    EXPECT_EQ(Number(boss, "iCd"), 120);
    // Not in the rise.
    ZMObjectBase* rising = Purple(2);
    SetInstanceValue(rising, "iCd", 0);
    m_spy->Clear();
    Call(rising, kScript);
    EXPECT_EQ(m_spy->Count("choose"), 0u);
    // Outside the middle phases the countdown is not touched either, so it does not drop below 0.
    EXPECT_EQ(Number(rising, "iCd"), 0);
}

TEST_F(PurpleBossTest, TheHuntFollowsThePlayerAndBombsWhenAboveUnlessSpared) {
    struct Case {
        const char* name;
        double died, hardmode;
        bool bombExists;
        int bombs;
        double countUpAfter;
    };
    // The countdown starts at 1, so the bomb falls due in the one call made. Being spared takes 19
    // deaths with hardmode 0 and still restarts the countdown at 240. A bomb that already exists
    // leaves it at 0 instead, without a restart.
    const Case cases[] = {
        {"a due bomb", 0, 0, false, 1, 240},
        {"spared after 19 deaths", 19, 0, false, 0, 240},
        {"18 deaths", 18, 0, false, 1, 240},
        {"hard mode spares no one", 40, 1, false, 1, 240},
        {"a bomb still falling", 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* boss = Purple(6);
        SetGlobal("stats_died", c.died);
        SetGlobal("hardmode", c.hardmode);
        if (c.bombExists) Make(obj::o_chainbomb, 0, 0);
        SetInstanceValue(boss, "countUp", 1);
        PlayerPoint(kX + 30, kY + 100);  // 14 px right of the box
        Spy({"scr_create_depth"});
        Call(boss, kScript);
        EXPECT_EQ(Created(obj::o_chainbomb), c.bombs) << c.name;
        if (c.bombs) {
            EXPECT_EQ(Where(obj::o_chainbomb)[0].second, kY + 32) << c.name;
            EXPECT_EQ(Depths(obj::o_chainbomb)[0], 200) << c.name;
        }
        EXPECT_EQ(Number(boss, "countUp"), c.countUpAfter) << c.name;
        // Each call closes 2% of the horizontal gap to the player: 30 px away gives a move of 0.6
        // px.
        EXPECT_NEAR(Get(boss, "x"), kX + 30 * 0.02, 1e-4) << c.name;
        EXPECT_EQ(Number(boss, "phase_time"), 1) << c.name;
        Kill(obj::objBossPurple);
        // A bomb left alive would hold back the one the next case expects.
        Kill(obj::o_chainbomb);
    }
    // Further away than 24 px: no bomb; after 533 calls it fires again or goes home.
    ZMObjectBase* boss = Purple(6);
    SetGlobal("stats_died", 0);
    SetGlobal("hardmode", 0);
    // By the measure used above this is 44 px right of the box, outside the 24 px.
    PlayerPoint(kX + 60, kY + 100);
    Spy({"scr_create_depth", "choose"});
    // Answers with the second argument offered, which is the way home, phase 7.
    m_spy->Answer("choose", [](const CallSpy::Args& args) { return args.at(1); });
    SetInstanceValue(boss, "phase_time", 532);
    // phase_time goes from 532 to 533 here, but the limit is checked before the count, so the
    // phase ends one call later.
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 6);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 7);
    EXPECT_EQ(Created(obj::o_chainbomb), 0);
}

TEST_F(PurpleBossTest, ItReturnsHomeAndSinksHealingPastItsMaximum) {
    ZMObjectBase* boss = Purple(7);
    PlayerPoint(0, 0);
    Set(boss, "x", kX + 200);
    Set(boss, "y", kY - 3);
    SetInstanceValue(boss, "phase_time", 40);
    Call(boss, kScript);
    EXPECT_NEAR(Get(boss, "x"), kX + 196, 1e-4);
    EXPECT_EQ(Number(boss, "phase_time"), 0);
    // The limit keeps a boss that never arrives from hanging the test; the checks that follow
    // would then fail. The arrival must be exact, not just near kX.
    CallUntil(boss, kScript, 2000, [&] { return Number(boss, "phase") != 7; });
    EXPECT_EQ(Get(boss, "x"), kX);
    ASSERT_EQ(Number(boss, "phase"), 8);
    SetInstanceValue(boss, "iPhase", 8);  // past the pause
    // A full boss still heals 0.1 per sinking call: the bar clamps its fill.
    const double hpmax = Number(boss, "hpmax");
    // It sinks 1 px a call from 3 px above home, so three calls bring it to kY and add 3 x 0.1 to
    // hp.
    Repeat(boss, kScript, 3);
    EXPECT_NEAR(Number(boss, "hp"), hpmax + 0.3, 1e-9);
    EXPECT_EQ(Get(boss, "y"), kY);
    SetGlobal("useMe", 4);
    SetInstanceValue(boss, "countUp", 9);
    // Already at home height, this call ends the phase: it clears useMe and countUp and picks what
    // comes next.
    Call(boss, kScript);
    EXPECT_EQ(GlobalValue("useMe").real(), 0);
    EXPECT_EQ(Number(boss, "countUp"), 0);
    const double next = Number(boss, "phase");
    // choose is not answered in this test, so either result may come up.
    EXPECT_TRUE(next == 9 || next == 1) << next;
    // Above its maximum the ring is still the full-strength one.
    ZMObjectBase* ring = Purple(3);
    SetInstanceValue(ring, "hp", hpmax + 5);
    Set(ring, "sprite_index", spr::spr_505);
    Set(ring, "image_index", 6);
    Spy({"irandom"});
    Call(ring, kScript);
    EXPECT_EQ(m_spy->Calls("irandom").at(0).at(0).real(), 30);
}

TEST_F(PurpleBossTest, TheDoubleFireAsksForBothRowsAndMayRunAgainAtOnce) {
    ZMObjectBase* boss = Purple(9);
    PlayerPoint(0, 0);
    Spy({"choose"});
    Answer("choose", 9);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "spriteNext"), spr::spr_1515);
    EXPECT_EQ(Number(boss, "iFire"), 3);
    Call(boss, kScript);  // the same phase: no pause
    // Drawing 9 again leaves phase equal to iPhase, so the second call runs in full and draws once
    // more.
    EXPECT_EQ(m_spy->Count("choose"), 2u);
    ASSERT_EQ(m_spy->Calls("choose")[0].size(), 3u);
    // Then phase 1 replaces the double fire with one side.
    Answer("choose", 1);
    Call(boss, kScript);
    // 51 calls of pause and one that runs phase 1, which overwrites the 3 in iFire.
    Repeat(boss, kScript, 52);
    EXPECT_EQ(Number(boss, "iFire"), 1);  // the player is to its left
    EXPECT_EQ(Number(boss, "spriteNext"), spr::spr_1384);
}

TEST_F(PurpleBossTest, PillarRowsFireOnTheFixedLineAfterTheCountedCalls) {
    ZMObjectBase* boss = Purple(2);
    PlayerPoint(0, 0);
    SetInstanceValue(boss, "iFire", 3);
    // Two calls bring the countdown to 0 without firing; the rows come in the next call that is
    // not paused.
    SetInstanceValue(boss, "iFireCd", 2);
    Spy({"scr_create_depth", "scr_debug_message"});
    Call(boss, kScript);
    Call(boss, kScript);
    EXPECT_EQ(Created(obj::objAttackPillar2), 0);
    // A paused call does not count.
    SetInstanceValue(boss, "phase", 3);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "iFireCd"), 0);
    EXPECT_EQ(Created(obj::objAttackPillar2), 0);
    SetInstanceValue(boss, "iPhase", 3);
    Call(boss, kScript);
    // The left row starts 116 px left of kX and the right row 96 px right of it, each going
    // outwards in steps of 32. The boss has risen in the calls before, yet the rows stand at 460,
    // measured from its home height.
    const std::vector<Point> expected = {{1084, kY + 160}, {1052, kY + 160}, {1020, kY + 160}, {988, kY + 160},
                                         {956, kY + 160},  {1296, kY + 160}, {1328, kY + 160}, {1360, kY + 160},
                                         {1392, kY + 160}, {1424, kY + 160}};
    EXPECT_EQ(Where(obj::objAttackPillar2), expected);
    for (double depth : Depths(obj::objAttackPillar2)) EXPECT_EQ(depth, 200);
    std::vector<double> waits;
    for (ZMObjectBase* p : All(obj::objAttackPillar2)) waits.push_back(Number(p, "iWait"));
    // Within a row each pillar waits 16 calls' worth more than the one before, starting at 40 next
    // to the boss, so the row goes off outwards. The left row is created first.
    const std::vector<double> expectedWaits = {40, 56, 72, 88, 104, 40, 56, 72, 88, 104};
    EXPECT_EQ(waits, expectedWaits);
    std::vector<std::string> lines;
    for (const CallSpy::Args& args : m_spy->Calls("scr_debug_message")) lines.emplace_back(args.at(0).text());
    EXPECT_EQ(lines, (std::vector<std::string>{"PURPLE BOSS FIRE PILLARS!", "TOTAL PILLARS: 10"}));
    // Firing clears the request and sets the countdown to 50 for the next one.
    EXPECT_EQ(Number(boss, "iFire"), 0);
    EXPECT_EQ(Number(boss, "iFireCd"), 50);
    // One side only: the left row alone.
    Kill(obj::objAttackPillar2);
    SetInstanceValue(boss, "iFire", 1);
    SetInstanceValue(boss, "iFireCd", 0);
    // Forgets the ten creations above, so the count below is this call's alone.
    m_spy->Clear();
    Call(boss, kScript);
    EXPECT_EQ(Where(obj::objAttackPillar2).size(), 5u);
    // The fifth and outermost pillar: 1084 - 4 x 32 = 956.
    EXPECT_EQ(Where(obj::objAttackPillar2).back().first, 956);
}

}  // namespace
