// The big bot's wake, tracking volleys, sweeps, single lowering, gun swap and
// close-range pair; the larva's hover height cycle, spits, bomb and crawl.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/boss_fixture2.h"

namespace {

// Runs the movement scripts of two bosses, the big bot and the larva, directly on an instance and
// reads back its variables and what it spawned. A test puts the boss into a state by writing phase
// or fireCount, places the player, then calls the script a known number of times. Such a call does
// not include the engine's own motion, so a test that needs the boss elsewhere writes x itself.
// Projectiles made beforehand hold back the attacks that wait for their kind to be gone, and the
// table tests kill one row's instances before the next.
class BigbotTest : public BossMoveTest {
protected:
    static constexpr const char* kScript = "scrEnemyMoveBigbot";
    ZMObjectBase* Bigbot(double x, double y, double phase = 0) {
        ZMObjectBase* bot = Boss(obj::objBossBigbot, x, y);
        // Written after creation, so a test can begin in a late stage without playing through the
        // earlier ones.
        SetInstanceValue(bot, "phase", phase);
        return bot;
    }
};

TEST_F(BigbotTest, ItWakesOnlyWithThePlayerBelowAndTracksWithADeadZoneRoundTheGun) {
    ZMObjectBase* bot = Bigbot(100, 100);
    EXPECT_EQ(Number(bot, "fireoffsetx"), 16);
    EXPECT_EQ(Number(bot, "ammotype"), obj::o_bosslaser);
    PlayerPoint(100, 100);
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "phase"), 0);
    // One pixel lower is enough to wake it; the equal height just before was not, so the
    // comparison is strict.
    PlayerPoint(100, 101);
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "phase"), 1);
    struct Case {
        double playerx, hspeed;
    };
    // The gun is at x 100 + 16 = 116, and 4 px to either side count as lined up: 112 and 120 give
    // speed 0, while 111 and 121 give -1 and 1.
    const Case cases[] = {{121, 1}, {120, 0}, {116, 0}, {112, 0}, {111, -1}};
    Make(obj::o_bossrocket_v, 0, 0);  // no volley in the way
    for (const Case& c : cases) {
        PlayerPoint(c.playerx, 300);
        Call(bot, kScript);
        EXPECT_EQ(Get(bot, "hspeed"), c.hspeed) << c.playerx;
    }
}

TEST_F(BigbotTest, FiveVolleysOfThreeEachWhenTheLastIsGoneThenTheSweep) {
    ZMObjectBase* bot = Bigbot(100, 100, 1);
    PlayerPoint(116, 300);
    Spy({"scr_create_depth"});
    Call(bot, kScript);
    // The three rockets leave 5 px apart, centred on the bot's own x and 23 px above its y, not at
    // the gun offset used for tracking.
    EXPECT_EQ(Where(obj::o_bossrocket_v), (std::vector<Point>{{95, 77}, {100, 77}, {105, 77}}));
    EXPECT_EQ(Depths(obj::o_bossrocket_v), (std::vector<double>{200, 200, 200}));
    Repeat(bot, kScript, 5);
    EXPECT_EQ(Number(bot, "fireCount"), 1);  // one rocket left holds the next volley
    // Killing the rockets frees the next call to fire. The phase is checked before the call, so it
    // is still 1 with four volleys gone and turns to 2 in the very call that fires the fifth.
    for (int volley = 2; volley <= 5; ++volley) {
        EXPECT_EQ(Number(bot, "phase"), 1);
        Kill(obj::o_bossrocket_v);
        Call(bot, kScript);
    }
    // The count goes on past the kills: 5 volleys of 3 make 15, though just the last three still
    // exist.
    EXPECT_EQ(Created(obj::o_bossrocket_v), 15);
    EXPECT_EQ(Number(bot, "phase"), 2);
}

TEST_F(BigbotTest, TheSweepGoesWallToWallAndBackToTheMiddleThenLowersOnceAndSwapsTheGun) {
    ZMObjectBase* bot = Bigbot(2, 100, 2);
    SetInstanceValue(bot, "fireCount", 5);
    // Far to the side, so the close-range pair stays out of this test, and deep enough at 2000 for
    // the lowering in phase 4.
    PlayerPoint(-500, 2000);
    Call(bot, kScript);
    EXPECT_EQ(Get(bot, "hspeed"), -2);
    // The first sweep call clears the volley count; left at 5, it would carry over into the next
    // round of volleys.
    EXPECT_EQ(Number(bot, "fireCount"), 0);
    Set(bot, "x", 0);
    Call(bot, kScript);
    EXPECT_EQ(Get(bot, "hspeed"), 0);
    EXPECT_EQ(Number(bot, "phase"), 3);
    Call(bot, kScript);
    EXPECT_EQ(Get(bot, "hspeed"), 2);
    Set(bot, "x", 384);  // the room's width
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "phase"), 4);
    Call(bot, kScript);
    EXPECT_EQ(Get(bot, "hspeed"), -2);
    // Half of the 384 px room, the middle where the lowering takes place.
    Set(bot, "x", 192);
    // The player deep below: it lowers 80 px at 2 per call, still drifting left.
    const int lowering = CallUntil(bot, kScript, 100, [&] { return Number(bot, "phase") != 4; });
    // 80 px at 2 px per call take 40 calls, and the 41st leaves phase 4; y goes from 100 to 180.
    EXPECT_EQ(lowering, 41);
    EXPECT_EQ(Get(bot, "y"), 180);
    EXPECT_EQ(Get(bot, "hspeed"), -2);
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "ammotype"), obj::obj_101);
    EXPECT_EQ(Number(bot, "phase"), 1);
    // The next time it goes straight to the swap; a player at 1340 counts as high.
    SetInstanceValue(bot, "phase", 4);
    // The lowering is not repeated: one call leads from phase 4 to 5 and y stays 180. The swap
    // then toggles back to the first gun.
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "phase"), 5);
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "ammotype"), obj::o_bosslaser);
    SetInstanceValue(bot, "phase", 4);
    PlayerPoint(-500, 1340);
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "phase"), 1);
    EXPECT_EQ(Get(bot, "y"), 180);
}

TEST_F(BigbotTest, ANearPlayerGetsAMirroredPairOnlyDuringTheSweeps) {
    struct Case {
        double phase;
        int pairs;
    };
    // The player stands in reach in all six rows, so the phase alone decides. The rocket made
    // below keeps phase 1 from firing a volley.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 0}};
    for (const Case& c : cases) {
        ZMObjectBase* bot = Bigbot(100, 100, c.phase);
        Make(obj::o_bossrocket_v, 0, 0);
        PlayerPoint(140, 160);  // 24 px right of the box, at its height less 12
        Spy({"scr_create_depth"});
        Call(bot, kScript);
        Call(bot, kScript);  // one pair while one exists
        EXPECT_EQ(Created(obj::obj_404), 2 * c.pairs) << c.phase;
        if (c.pairs) {
            const std::vector<ZMObjectBase*> pair = All(obj::obj_404);
            ASSERT_EQ(pair.size(), 2u);
            EXPECT_EQ(Get(pair[0], "image_xscale"), 1);
            EXPECT_EQ(Get(pair[1], "image_xscale"), -1);
            EXPECT_EQ(Depths(obj::obj_404), (std::vector<double>{200, 200}));
        }
        // A pair left alive would block the pair of the next row, so all three kinds are cleared.
        Kill(obj::objBossBigbot);
        Kill(obj::obj_404);
        Kill(obj::o_bossrocket_v);
    }
    ZMObjectBase* bot = Bigbot(100, 100, 2);
    // The box ends at 100 + 16 = 116, so x 180 is exactly 64 px away, which is already out of
    // reach.
    PlayerPoint(100 + 16 + 64, 112);
    Spy({"scr_create_depth"});
    Call(bot, kScript);
    EXPECT_EQ(Created(obj::obj_404), 0);  // 64 px away
}

// For the larva, phase is no stage number: it holds the height to hover above the player, and
// fireCount is the position in the cycle.
class LarvaTest : public BossMoveTest {
protected:
    static constexpr const char* kScript = "scrEnemyMoveLarva";
    ZMObjectBase* Larva(double x, double y) { return Boss(obj::objBossLarva, x, y); }
};

TEST_F(LarvaTest, ItHoversThirtyTwoAboveFirstAndPicksANewHeightEvery161Calls) {
    struct Case {
        double phase, used;
    };
    // 0 and anything like 129, past the limit of 128, are replaced by 32. The limit itself, a
    // negative and a fraction are used as they are.
    const Case cases[] = {{0, 32}, {129, 32}, {128, 128}, {-5, -5}, {40.7, 40.7}};
    for (const Case& c : cases) {
        ZMObjectBase* larva = Larva(100, 100);
        SetInstanceValue(larva, "phase", c.phase);
        PlayerPoint(300, 400);
        Call(larva, kScript);
        EXPECT_NEAR(Number(larva, "phase"), c.used, 1e-9) << c.phase;
        Kill(obj::objBossLarva);
    }
    ZMObjectBase* larva = Larva(100, 100);
    // One call short of the end: 159 becomes 160, and the next call wraps to 0. Counting 0 to 160
    // makes the 161 calls.
    SetInstanceValue(larva, "fireCount", 159);
    // With the default height the target y is 156 - 32 = 124.
    PlayerPoint(108, 100 + 32 + 24);  // the target 24 px below the box's top left
    Spy({"irandom_range", "move_towards_point"});
    // A fixed answer unlike 32, so that the old and the new height give different targets.
    m_spy->Answer("irandom_range", [](const CallSpy::Args&) { return CValue(90); });
    Call(larva, kScript);
    EXPECT_EQ(Number(larva, "fireCount"), 160);
    Call(larva, kScript);
    EXPECT_EQ(Number(larva, "fireCount"), 0);
    EXPECT_EQ(Number(larva, "phase"), 90);
    ASSERT_EQ(m_spy->Calls("irandom_range").size(), 1u);
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(0).real(), 12);
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(1).real(), 107);
    // The call that picks still aims with the old height.
    EXPECT_EQ(m_spy->Calls("move_towards_point").back().at(1).real(), 100 + 24);
    // Now the new height counts: 156 - 90 = 66.
    Call(larva, kScript);
    EXPECT_EQ(m_spy->Calls("move_towards_point").back().at(1).real(), 100 + 32 + 24 - 90);
}

TEST_F(LarvaTest, AtItsTargetItSpitsFourAboveHalfHealthAndTwoAtOrBelow) {
    // The expected positions and scales run in parallel, one entry per spit in the order they are
    // made.
    struct Case {
        const char* name;
        double hpShare;
        std::vector<Point> at;
        std::vector<double> scales;
    };
    const Case cases[] = {
        {"full", 1, {{108, 102}, {92, 102}, {92, 98}, {92, 102}}, {1, -1, 1, -1}},
        {"half", 0.5, {{108, 102}, {92, 102}}, {1, -1}},
    };
    for (const Case& c : cases) {
        ZMObjectBase* larva = Larva(100, 100);
        SetInstanceValue(larva, "hp", Number(larva, "hpmax") * c.hpShare);
        // The target y is 140 - 32 = 108. Spitting needs the target inside the larva's box.
        PlayerPoint(108, 132 + 8);  // the target 8 px below the larva's origin: inside its box
        Spy({"scr_create_depth"});
        Call(larva, kScript);
        EXPECT_EQ(Where(obj::obj_268), c.at) << c.name;
        std::vector<double> scales;
        for (ZMObjectBase* s : All(obj::obj_268)) scales.push_back(Get(s, "image_xscale"));
        EXPECT_EQ(scales, c.scales) << c.name;
        for (double depth : Depths(obj::obj_268)) EXPECT_EQ(depth, 200) << c.name;
        Call(larva, kScript);  // none while one exists
        EXPECT_EQ(Where(obj::obj_268).size(), c.at.size()) << c.name;
        Kill(obj::obj_268);
        Kill(obj::objBossLarva);
    }
}

TEST_F(LarvaTest, ItBombsAPlayerWellBelowItLateInTheCycleOnly) {
    struct Case {
        const char* name;
        double fireCount, playerx, playery;
        bool bomb;
    };
    // Each row changes one condition: 140 is the first count that bombs, x 140 is too far aside,
    // and the player must be more than 16 px lower, so 116 fails and 117 passes.
    const Case cases[] = {
        {"late, below", 140, 108, 200, true},          {"too early", 139, 108, 200, false},
        {"late, beside", 140, 140, 200, false},         {"late, only 16 px lower", 140, 108, 116, false},
        {"late, 17 px lower", 140, 108, 117, true},
    };
    for (const Case& c : cases) {
        ZMObjectBase* larva = Larva(100, 100);
        SetInstanceValue(larva, "fireCount", c.fireCount);
        // A spit that already exists keeps the larva from spitting, so the bomb is tested by
        // itself.
        Make(obj::obj_268, 0, 0);
        PlayerPoint(c.playerx, c.playery);
        Spy({"scr_create_depth"});
        Call(larva, kScript);
        EXPECT_EQ(Created(obj::o_chainbombm), c.bomb ? 1 : 0) << c.name;
        if (c.bomb) {
            EXPECT_EQ(Where(obj::o_chainbombm)[0], Point(108, 102)) << c.name;
        }
        Kill(obj::objBossLarva);
        Kill(obj::o_chainbombm);
        Kill(obj::obj_268);
    }
}

TEST_F(LarvaTest, ItCrawlsAtOnePixelUnlessWithinThreePixelsOfTheTarget) {
    ZMObjectBase* larva = Larva(100, 100);
    Make(obj::obj_268, 0, 0);
    PlayerPoint(200, 132);  // the target (200, 100)
    Call(larva, kScript);
    EXPECT_NEAR(Get(larva, "speed"), 1, 1e-4);
    EXPECT_NEAR(Get(larva, "direction"), 0, 1e-4);
    const double right = Get(larva, "bbox_right");
    // A marker course: if the script aimed again, it would overwrite 45 with 0. The distance is
    // taken from the box's right edge, not from x.
    Set(larva, "direction", 45);
    PlayerPoint(right + 3, 132);
    Call(larva, kScript);
    EXPECT_NEAR(Get(larva, "direction"), 45, 1e-4);  // exactly 3 px: the course stays
    PlayerPoint(right + 3.1, 132);
    Call(larva, kScript);
    EXPECT_NEAR(Get(larva, "direction"), 0, 1e-4);
}

}  // namespace
