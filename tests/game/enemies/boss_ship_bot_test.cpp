// The ship boss's descent, drift, attack object, aimed fan and sinking; the
// bot boss's spawner shield, visit, arm volleys, home fire and walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/boss_fixture2.h"

namespace {

// Drives the ship boss by calling its move script directly, so one Call stands for one step. Each
// test puts the ship into a phase through its instance variable: 0 descends, 1 fights, 2 sinks.
class ShipBossTest : public BossMoveTest {
protected:
    static constexpr const char* kScript = "scrEnemyMoveShip";
    ZMObjectBase* Ship(double x, double y, double phase = 0) {
        ZMObjectBase* ship = Boss(obj::objBossShip, x, y);
        SetInstanceValue(ship, "phase", phase);
        return ship;
    }
    // Takes the expected angle from the engine's own point_direction, so the test shares its
    // convention of y growing downwards and needs no conversion.
    static double Direction(double x1, double y1, double x2, double y2) {
        return CallBuiltin("point_direction", {x1, y1, x2, y2}).real();
    }
};

TEST_F(ShipBossTest, ItDescendsHoldingItsGunThenFightsInTheSameStep) {
    // One pixel above the fighting height of 148: at 0.5 px a step two calls bring it there, and
    // the third finds it in place and changes the phase.
    ZMObjectBase* ship = Ship(40, 147);
    // Starts at 3 so that the 10 read back after one call shows the descent rewriting the
    // cooldown, not counting it down.
    SetInstanceValue(ship, "firecd", 3);
    PlayerPoint(200, 175);
    SetGlobal("player_hspeed", 2);
    Spy({"scr_sfx", "scr_create_depth"});
    Call(ship, kScript);
    EXPECT_EQ(Get(ship, "y"), 147.5);
    EXPECT_EQ(Number(ship, "firecd"), 10);
    Call(ship, kScript);
    EXPECT_EQ(Get(ship, "y"), 148);
    EXPECT_EQ(Number(ship, "phase"), 0);
    EXPECT_EQ(Created(obj::obj_101), 0);
    Call(ship, kScript);
    EXPECT_EQ(Number(ship, "phase"), 1);
    EXPECT_EQ(CountSound(*m_spy, snd::snd_56), 1);
    EXPECT_EQ(Where(obj::obj_101), (std::vector<Point>{{40 - 80, 148 + 16}}));
    EXPECT_EQ(Depths(obj::obj_101)[0], 200);
    EXPECT_EQ(Number(ship, "fireCount"), 160);
    // The fan: three from each muzzle at the player two steps ahead and 40 px to each side.
    const std::vector<Point> muzzles = {{40 - 148, 180}, {40 - 148, 180}, {40 - 148, 180},
                                        {40 + 98, 180},  {40 + 98, 180},  {40 + 98, 180}};
    // The order counts as well as the places: the left muzzle's three shots come first, which lets
    // i % 3 below choose the aim for both muzzles.
    EXPECT_EQ(Where(obj::obj_494), muzzles);
    const std::vector<ZMObjectBase*> shots = All(obj::obj_494);
    ASSERT_EQ(shots.size(), 6u);
    // The player's x 200 plus two steps at hspeed 2 gives 204; the side shots take 204 + 40 = 244
    // and 204 - 40 = 164, in this order.
    const double aims[] = {204, 244, 164};
    for (size_t i = 0; i < shots.size(); ++i) {
        const Point& m = muzzles[i];
        EXPECT_NEAR(Get(shots[i], "direction"), Direction(m.first, m.second, aims[i % 3], 175), 1e-4) << i;
        EXPECT_NEAR(Get(shots[i], "speed"), 1.2, 1e-4) << i;
    }
    // No new fan while any shot flies, another enemy's included.
    Call(ship, kScript);
    EXPECT_EQ(Created(obj::obj_494), 6);
}

TEST_F(ShipBossTest, TheAttackObjectPauseStartsWhenItIsGoneAndHardModesShortenIt) {
    struct Case {
        double hardmode, hardcore, pause;
    };
    // Each of the two modes takes 20 off the 160, and they add up: 160 - 20 - 20 = 120 with both
    // on.
    const Case cases[] = {{0, 0, 160}, {1, 0, 140}, {0, 1, 140}, {1, 1, 120}};
    for (const Case& c : cases) {
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        ZMObjectBase* ship = Ship(0, 148, 1);
        Make(obj::obj_494, -100, -100);  // keeps the fan back
        Spy({"scr_create_depth"});
        Call(ship, kScript);
        EXPECT_EQ(Number(ship, "fireCount"), c.pause);
        Repeat(ship, kScript, 10);
        EXPECT_EQ(Number(ship, "fireCount"), c.pause);  // the object still exists
        Kill(obj::obj_101);
        // The count runs down to 0 without a new object; the call after that makes it. With 160,
        // the first 160 calls after the kill create nothing and the 161st does.
        Repeat(ship, kScript, int(c.pause));
        EXPECT_EQ(Number(ship, "fireCount"), 0);
        EXPECT_EQ(Created(obj::obj_101), 1);
        Call(ship, kScript);
        EXPECT_EQ(Created(obj::obj_101), 2);
        // The cases share one room, so an attack object left here would still be standing when the
        // next ship is expected to create its first one.
        Kill(obj::objBossShip);
        Kill(obj::obj_101);
        Kill(obj::obj_494);
    }
}

TEST_F(ShipBossTest, ItDriftsToItsMarginAndSinksToItsEndAtOneTenth) {
    ZMObjectBase* ship = Ship(63, 148, 1);  // the room is 384 wide: the margin is at 64
    Make(obj::obj_494, -100, -100);
    Make(obj::obj_101, -100, -100);
    Repeat(ship, kScript, 4);
    EXPECT_EQ(Get(ship, "x"), 64);
    const double hpmax = Number(ship, "hpmax");
    // Exactly a tenth must already start the sinking: the bound is inclusive.
    SetInstanceValue(ship, "hp", hpmax * 0.1);
    Call(ship, kScript);
    ASSERT_EQ(Number(ship, "phase"), 2);
    // Both blockers go before the sinking, since with them in place the zero creations below would
    // hold for a ship still in phase 1 too.
    Kill(obj::obj_494);
    Kill(obj::obj_101);
    Spy({"scr_create_depth"});
    // From 215 the sinking takes 0.5 a step: 215.5, then 216, and the third call leaves y at 216
    // with hp at 0.
    Set(ship, "y", 215);
    Call(ship, kScript);
    EXPECT_EQ(Get(ship, "y"), 215.5);
    EXPECT_EQ(m_spy->Count("scr_create_depth"), 0u);
    Call(ship, kScript);
    Call(ship, kScript);
    EXPECT_EQ(Get(ship, "y"), 216);
    EXPECT_EQ(Number(ship, "hp"), 0);
    // Another phase value: still and silent.
    ZMObjectBase* idle = Ship(10, 10, 5);
    m_spy->Clear();  // its Create made its tanks
    Call(idle, kScript);
    EXPECT_EQ(Get(idle, "y"), 10);
    EXPECT_EQ(m_spy->Count("scr_create_depth"), 0u);
}

// Drives the bot boss through its phases: 0 waits for the player, 1 visits a spawner, 2 drops
// arms, 3 fires from home, 4 walks and leads back to 1. The tests write iPhase and iPhaseCd
// directly to reach a phase or the end of its count.
class BotBossTest : public BossMoveTest {
protected:
    static constexpr const char* kScript = "scrEnemyMoveBot";
    // armsSet 1 means the arms are in place, so a bot put into phase 2 can drop its first pair on
    // the first call.
    ZMObjectBase* Bot(double x, double y) {
        return Boss(obj::objBossBot, x, y, {{"goFire", 0}, {"armsSet", 1}, {"armsY", y}});
    }
    static void Spawners(std::initializer_list<Point> at) {
        for (const Point& p : at) Make(obj::o_enemy_spawn, p.first, p.second);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const CallSpy::Args& args : m_spy->Calls("scr_debug_message")) lines.emplace_back(args.at(0).text());
        return lines;
    }
};

TEST_F(BotBossTest, MoreThanTwoSpawnersMakeItImmuneInEveryPhase) {
    // No other test here gives phase 9 a behaviour, so the spawner count has to be checked
    // independently of what a phase does.
    for (double phase : {0.0, 3.0, 9.0}) {
        ZMObjectBase* bot = Bot(600, 100);
        SetInstanceValue(bot, "iPhase", phase);
        SetInstanceValue(bot, "iPhaseCd", 50);
        PlayerPoint(-500, -500);
        Spawners({{100, 150}, {200, 150}});
        Call(bot, kScript);
        EXPECT_EQ(Number(bot, "takeDamage"), 1) << phase;
        Spawners({{300, 150}});
        Call(bot, kScript);
        EXPECT_EQ(Number(bot, "takeDamage"), 0) << phase;
        Kill(obj::o_enemy_spawn);
        Kill(obj::objBossBot);
    }
}

TEST_F(BotBossTest, ItWakesAtThePlayersXAndVisitsTheFurthestSpawnerOnce) {
    ZMObjectBase* bot = Bot(600, 100);
    Spawners({{500, 100}, {300, 100}});
    const double right = Get(bot, "bbox_right");
    // The range is measured from the box edge and is strict: a gap of 128 leaves it asleep, 127
    // wakes it.
    PlayerPoint(right + 128, 900);  // height does not matter
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "iPhase"), 0);
    PlayerPoint(right + 127, 900);
    Call(bot, kScript);
    ASSERT_EQ(Number(bot, "iPhase"), 1);
    EXPECT_EQ(Number(bot, "iPhaseCd"), 160);
    ZMObjectBase* far = nullptr;
    for (ZMObjectBase* s : All(obj::o_enemy_spawn))
        if (Get(s, "x") == 300) far = s;
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(Number(bot, "focusUnit"), Id(far));
    Call(bot, kScript);
    EXPECT_NEAR(Get(bot, "speed"), 2, 1e-4);
    EXPECT_NEAR(Get(bot, "direction"), 180, 1e-4);
    // Over the spawner it stops and hovers out its count.
    Set(bot, "x", 300);
    // The flight did not touch the count: it is 160 until the bot is over the spawner, and this
    // call is the first to take one off.
    Call(bot, kScript);
    EXPECT_EQ(Get(bot, "speed"), 0);
    EXPECT_EQ(Number(bot, "iPhaseCd"), 159);
    SetInstanceValue(bot, "iPhaseCd", 0);
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "iPhase"), 2);
    EXPECT_EQ(Number(bot, "focusUnit"), -4);
    EXPECT_EQ(Number(bot, "goFire"), 0);
    // Without spawners phase 1 passes straight on.
    ZMObjectBase* lonely = Bot(600, 100);
    Kill(obj::o_enemy_spawn);
    PlayerPoint(600, 100);
    // The first call wakes it and finds no target, so focusUnit is -4, GameMaker's noone; the
    // second moves on to phase 2 without flying.
    Call(lonely, kScript);
    EXPECT_EQ(Number(lonely, "focusUnit"), -4);
    Call(lonely, kScript);
    EXPECT_EQ(Number(lonely, "iPhase"), 2);
    EXPECT_EQ(Get(lonely, "x"), 600);
}

TEST_F(BotBossTest, ItDropsTwoVolleysOfArmsEachAfterTheLastIsGoneAndTheArmsAreBack) {
    ZMObjectBase* bot = Bot(600, 100);
    SetInstanceValue(bot, "iPhase", 2);
    PlayerPoint(600, 300);
    Spy({"scr_create_depth", "scr_debug_message"});
    Call(bot, kScript);
    EXPECT_EQ(Where(obj::objBossBotArm), (std::vector<Point>{{582, 100}, {618, 100}}));
    EXPECT_EQ(Depths(obj::objBossBotArm), (std::vector<double>{590, 590}));
    const std::vector<ZMObjectBase*> arms = All(obj::objBossBotArm);
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_EQ(Number(arms[0], "armSide"), -18);
    EXPECT_EQ(Number(arms[1], "armSide"), 18);
    // Launching clears armsSet. This flag and the arms still alive both gate the next volley, so
    // killing the pair is not enough on its own.
    EXPECT_EQ(Number(bot, "armsSet"), 0);
    EXPECT_EQ(Number(bot, "armsY"), -32);
    EXPECT_EQ(Number(bot, "goFire"), 1);
    Kill(obj::objBossBotArm);
    Call(bot, kScript);  // the arms are not back yet
    EXPECT_EQ(Created(obj::objBossBotArm), 2);
    SetInstanceValue(bot, "armsSet", 1);
    Call(bot, kScript);
    EXPECT_EQ(Created(obj::objBossBotArm), 4);
    SetInstanceValue(bot, "armsSet", 1);
    Call(bot, kScript);  // the second pair still hangs
    EXPECT_EQ(Number(bot, "iPhase"), 2);
    Kill(obj::objBossBotArm);
    Call(bot, kScript);
    EXPECT_EQ(Number(bot, "iPhase"), 3);
    EXPECT_EQ(Number(bot, "iPhaseCd"), 160);
    EXPECT_EQ(Number(bot, "goFire"), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SET BOSS PHASE 3!"}));
    // It follows the player sideways and rises to its home height.
    ZMObjectBase* follower = Bot(600, 104);
    SetInstanceValue(follower, "iPhase", 2);
    SetInstanceValue(follower, "yy", 100);
    // A living arm keeps the follower from launching, which leaves its movement to be seen alone.
    Make(obj::objBossBotArm, 0, 0);
    PlayerPoint(650, 300);
    Repeat(follower, kScript, 3);
    EXPECT_EQ(Get(follower, "x"), 603);
    EXPECT_EQ(Get(follower, "y"), 101);
    // The two sideways checks run one after the other: 603 < 603.5 moves it to 604, then 604 >
    // 603.5 moves it back to 603, so it ends where it began.
    PlayerPoint(603.5, 300);
    Call(follower, kScript);
    EXPECT_EQ(Get(follower, "x"), 603);  // one up, one back
}

TEST_F(BotBossTest, AtHomeItFiresAttackObjectsAndWithThePlayerBelowStartsWalking) {
    ZMObjectBase* bot = Bot(600, 100);
    SetInstanceValue(bot, "iPhase", 3);
    SetInstanceValue(bot, "iPhaseCd", 2);
    Set(bot, "x", 650);
    PlayerPoint(600, 50);
    Spy({"scr_create_depth", "scr_debug_message"});
    // The return home waits for the count: two calls bring 2 down to 0 with the bot standing at x
    // 650, and the third sets off at speed 1.
    Repeat(bot, kScript, 2);
    EXPECT_EQ(Get(bot, "speed"), 0);
    Call(bot, kScript);
    EXPECT_NEAR(Get(bot, "speed"), 1, 1e-4);
    Set(bot, "x", 600);
    Set(bot, "speed", 0);
    Call(bot, kScript);
    EXPECT_EQ(Where(obj::obj_33), (std::vector<Point>{{600, 100}}));
    EXPECT_EQ(Depths(obj::obj_33)[0], 200);
    EXPECT_EQ(Number(bot, "iPhaseCd"), 80);
    SetInstanceValue(bot, "iPhaseCd", 0);
    Call(bot, kScript);
    EXPECT_EQ(Created(obj::obj_33), 2);
    SetInstanceValue(bot, "iPhaseCd", 0);
    Call(bot, kScript);
    EXPECT_EQ(Created(obj::obj_33), 2);  // two exist: none with the player above
    PlayerPoint(600, 300);
    SetInstanceValue(bot, "iPhaseCd", 0);
    // A sideways speed is set so that the 0 below proves that the change to phase 4 stops the bot.
    Set(bot, "hspeed", 1);
    Call(bot, kScript);
    EXPECT_EQ(Created(obj::obj_33), 3);  // three with the player below
    EXPECT_EQ(Number(bot, "iPhase"), 4);
    EXPECT_EQ(Get(bot, "hspeed"), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SET BOSS PHASE 4!"}));
}

TEST_F(BotBossTest, ItWalksTheSpidersWayBetweenItsBoundsWithFewSpawners) {
    struct Case {
        const char* name;
        double x;
        int spawners;
        bool walks;
    };
    // Both bounds are exclusive, so 350 and 820 end the walk while 819 does not; three spawners
    // let it walk and four stop it.
    const Case cases[] = {
        {"inside, three spawners", 500, 3, true},  {"inside, four spawners", 500, 4, false},
        {"on the left bound", 350, 0, false},      {"on the right bound", 820, 0, false},
        {"just inside the right bound", 819, 0, true},
    };
    for (const Case& c : cases) {
        ZMObjectBase* bot = Bot(c.x, 100);
        SetInstanceValue(bot, "iPhase", 4);
        // A count of 1 separates the outcomes in one call: walking refills it to 100, standing
        // lets it fall to 0, and the next call at 0 goes to phase 1.
        SetInstanceValue(bot, "iPhaseCd", 1);
        for (int i = 0; i < c.spawners; ++i) Make(obj::o_enemy_spawn, 40.0 * i, 150);
        PlayerPoint(-500, -500);
        Spy({"scr_enemy_spider_step", "scr_debug_message"});
        // The stub replaces the real spider step, so the bot's x keeps the case's value for the
        // second call.
        m_spy->Answer("scr_enemy_spider_step", [](const CallSpy::Args&) { return CValue(); });
        Call(bot, kScript);
        EXPECT_EQ(m_spy->Count("scr_enemy_spider_step"), c.walks ? 1u : 0u) << c.name;
        EXPECT_EQ(Number(bot, "iPhaseCd"), c.walks ? 100 : 0) << c.name;
        Call(bot, kScript);
        if (!c.walks) {
            EXPECT_EQ(Number(bot, "iPhase"), 1) << c.name;
            EXPECT_EQ(Lines(), (std::vector<std::string>{"SET BOSS PHASE 1! SPAWNS: " + std::to_string(c.spawners) +
                                                         " < 4"}))
                << c.name;
        }
        Kill(obj::o_enemy_spawn);
        Kill(obj::objBossBot);
    }
}

}  // namespace
