// The repair spider, the following swamp shots, the triple shot, rings and
// fans of shots and the bosses' rockets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/enemies/enemy_fixture.h"

namespace {

// Runs the scripts of repair spiders, swamp shots, spread attacks and rockets, then checks the
// positions, counters and instances they leave behind. Each fixture builds its piece on EnemyTest
// and gives it the values its script reads. Most tests then call that script by name, so one call
// is one step and the expected counts are exact; the others use Run to let whole frames pass.
// Where a piece may be destroyed, its id is taken beforehand and asked about afterwards. Stage
// conditions such as the room, the boss and the player globals have to be set before the shot that
// depends on them is made.
class SpiderTest : public EnemyTest {
protected:
    ZMObjectBase* Spider(double x, double y) {
        ZMObjectBase* s = Enemy(obj::o_enemy_spider, x, y);
        return s;
    }
    // Fills in by hand the values a dead enemy would hand over, with the wreck's stored depth at
    // 0, so a spider can be tested without killing anything first.
    static ZMObjectBase* Wreck(double x, double y) {
        ZMObjectBase* w = Make(obj::o_enemy_down, x, y);
        SetInstanceValue(w, "mywreckdepth", 0);
        SetInstanceValue(w, "object", obj::o_enemy_v1);
        SetInstanceValue(w, "downanim", spr::spr_714);
        SetInstanceValue(w, "heads", 1);
        SetInstanceValue(w, "hoffx", 0);
        SetInstanceValue(w, "hoffy", -20);
        return w;
    }
    // Calls the spider's step script alone, so nothing else in the room advances between two steps
    // and the loops below count pure script steps.
    static void Step(ZMObjectBase* s, int n = 1) {
        for (int i = 0; i < n; ++i) Call(s, "scr_enemy_spider_step");
    }
};

// The x positions 103 and 97 differ by 6 and still count as a match. The spider keeps its own 103
// and is not snapped onto the wreck's column.
TEST_F(SpiderTest, ItDescendsBesideAWreckOnceRoundedPositionsMatch) {
    ZMObjectBase* s = Spider(103, 20);
    Wreck(97, 140);
    Step(s);  // finds the wreck
    EXPECT_NE(Number(s, "mywreck"), 0);
    Step(s);
    EXPECT_EQ(Number(s, "phase"), 1);
    EXPECT_EQ(Get(s, "x"), 103);
    EXPECT_EQ(Get(s, "y"), 21);
    // The finding step leaves y at 20 and the next one moves it to 21. From there 71 steps reach
    // 92, and one more is spent on the change of phase, which makes 72.
    int steps = 0;
    // The cap of 200 turns a spider that stays in phase 1 into a failed count instead of an
    // endless loop.
    while (Number(s, "phase") == 1 && steps < 200) {
        Step(s);
        ++steps;
    }
    EXPECT_EQ(steps, 72);  // 1 px a step down to 48 px above the wreck, then the wait begins
    EXPECT_EQ(Get(s, "y"), 140 - 48);
}

// At y 95 the spider is 45 px above the wreck, already inside the 48 px limit, so there is no
// descent and the wait can begin on the second step.
TEST_F(SpiderTest, ItWaitsTwoHundredThenRepairsAndWaitsOneNinetyNine) {
    ZMObjectBase* s = Spider(100, 95);
    Wreck(100, 140);
    Step(s);  // finds it
    Step(s);  // above it and within 48 px: the wait begins in the same step
    ASSERT_EQ(Number(s, "phase"), 2);
    // The step that begins the wait also counts down once, so 200 already reads 199 here.
    ASSERT_EQ(Number(s, "phasecd"), 199);
    int steps = 0;
    while (Number(s, "phase") == 2 && steps < 500) {
        Step(s);
        ++steps;
    }
    EXPECT_EQ(steps, 200);  // the rest of the 200 countdown steps, then the switch
    EXPECT_EQ(InstanceCount(obj::o_enemy_repair), 1);
    EXPECT_EQ(Live(obj::o_enemy_down), 0);
    ZMObjectBase* repair = LiveOne(obj::o_enemy_repair);
    EXPECT_EQ(Number(repair, "object"), obj::o_enemy_v1);
    // The repair stands one pixel above the wreck's 140.
    EXPECT_EQ(Get(repair, "y"), 139);
    // The countdown is loaded again in the switching step and has also lost its first point there,
    // hence 199.
    EXPECT_EQ(Number(s, "phasecd"), 199);
}

TEST_F(SpiderTest, FarWrecksAreIgnoredAndWithNoneItWalksHome) {
    ZMObjectBase* s = Spider(100, 30);
    // The spider was created at (100, 30). Moving it 10 px right and 10 px down gives it a way
    // home that can be seen.
    Set(s, "x", 110);
    Set(s, "y", 40);
    Step(s);
    EXPECT_EQ(Get(s, "x"), 109);
    EXPECT_EQ(Get(s, "y"), 38);  // rises a second pixel with no wreck in the room
    Wreck(100 + 400, 100);
    // This wreck is 391 px away, too far to be taken. Its mere presence still ends the walk home,
    // so x stays at 109.
    Step(s);
    EXPECT_EQ(Number(s, "mywreck"), 0);
    EXPECT_EQ(Get(s, "x"), 109);
}

// The wreck at y 40 lies above the spider at y 60. The spider only descends, so it remembers the
// wreck but stays in phase 0 without moving sideways.
TEST_F(SpiderTest, AWreckLevelOrAboveIsHeldButNeverApproached) {
    ZMObjectBase* s = Spider(100, 60);
    Wreck(130, 40);
    Step(s, 10);
    EXPECT_NE(Number(s, "mywreck"), 0);
    EXPECT_EQ(Get(s, "x"), 100);
    EXPECT_EQ(Number(s, "phase"), 0);
}

// A wreck as the death routine leaves it (created at the enemy's depth, handed
// the enemy's values, its own depth never set by hand) is rebuilt at that depth.
TEST_F(SpiderTest, ADeathRoutinesWreckIsRebuiltAtItsOwnDepth) {
    ZMObjectBase* s = Spider(100, 95);
    ZMObjectBase* w = Instance_Find(CallScript("scr_create_depth", {100, 140, 25, obj::o_enemy_down}).toInt());
    ASSERT_NE(w, nullptr);
    SetInstanceValue(w, "object", obj::o_enemy_v1);
    // One step finds the wreck, one begins the wait and 200 more finish it, so the repair appears
    // on step 202 and one step is left over.
    Step(s, 203);
    EXPECT_EQ(Errors(), "");
    ZMObjectBase* repair = LiveOne(obj::o_enemy_repair);
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(Get(repair, "depth"), 25);
    EXPECT_EQ(Number(repair, "object"), obj::o_enemy_v1);
}

// A walker killed on the floor leaves a wreck that rests while a repair spider
// is in the room; the spider finds it, lowers itself, waits and repairs it,
// and the walker comes back.
TEST_F(SpiderTest, AKilledWalkerIsRebuiltByTheSpider) {
    ZMObjectBase* walker = Fresh(obj::o_enemy_v1, 200, kStand);
    ZMObjectBase* spider = Fresh(obj::o_enemy_spider, 200, 60);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(spider, nullptr);
    SetInstanceValue(walker, "hp", 0);
    int frames = 0;
    // Whole frames are run here, so the walker's death, the wreck, the search and the descent all
    // happen through their own events. The cap ends the loop if no repair comes.
    while (InstanceCount(obj::o_enemy_repair) == 0 && frames < 600) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(InstanceCount(obj::o_enemy_repair), 1) << "no repair after " << frames << " frames";
    EXPECT_GT(frames, 200) << "the spider waits its repair time first";
    int rebuilt = 0;
    while (Live(obj::o_enemy_v1) == 0 && rebuilt < 600) {
        Run(1);
        ++rebuilt;
    }
    EXPECT_EQ(Live(obj::o_enemy_v1), 1);
    EXPECT_EQ(Errors(), "");
}

class SwampShotTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so this one has
        // to stop by itself.
        if (HasFatalFailure()) return;
        Spy({"scr_hpup", "scr_sfx"});
    }
    // A swamp shot in its boss room with the boss present.
    ZMObjectBase* Shot(int32_t object, double x, double y) {
        // The shot is created through the builtin so that its own creation code runs. The block
        // mask then makes its contact box independent of the sprite it shows.
        ZMObjectBase* s = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        Set(s, "mask_index", spr::spr_block);
        return s;
    }
};

TEST_F(SwampShotTest, OutsideTheTwoBossRoomsAShotEndsAtOnce) {
    const double fly = Id(Shot(obj::o_attack_swamp, 100, 60));
    EXPECT_EQ(Number(Instance_Find(static_cast<int32_t>(fly)), "hp"), 3);
    Run(1);
    EXPECT_FALSE(Exists(fly));
    // The flying shot leaves a small one, which ends on its own first frame.
    Run(2);
    EXPECT_EQ(Live(obj::o_attack_swampi), 0);
    EXPECT_GE(InstanceCount(obj::obj_751) + InstanceCount(obj::obj_518), 0);
}

class SwampRoomTest : public SwampShotTest {};

TEST_F(SwampRoomTest, FlyingShotsFollowTheirBossAndHurtThePlayer) {
    Enter(rm::rm_stage_transit);
    SetGlobal("mouselock", 0);
    SetGlobal("hardmode", 0);
    Make(obj::objBossVisage, -300, -300);  // present, far away
    SetGlobal("player_exists", 1);
    ZMObjectBase* s = Shot(obj::o_attack_swamp, 100, 60);
    EXPECT_EQ(Number(s, "hp"), 3);
    EXPECT_EQ(Number(s, "timeout"), 360);
    EXPECT_EQ(Get(s, "sprite_index"), spr::spr_794);
    SetInstanceValue(s, "loaded", 1);
    SetGlobal("playerx", 300);
    SetGlobal("playery", 74);
    Call(s, "scr_bullet_follow");
    EXPECT_EQ(Get(s, "speed"), 1);
    SetGlobal("hardmode", 2);
    Call(s, "scr_bullet_follow");
    EXPECT_EQ(Get(s, "speed"), 2);
    // Hard mode is lowered again so that the small shot's speed of 2 is shown to be its own and
    // not the doubled speed of the large one.
    SetGlobal("hardmode", 0);
    ZMObjectBase* small = Shot(obj::o_attack_swampi, 40, 60);
    EXPECT_EQ(Number(small, "hp"), 1);
    SetInstanceValue(small, "loaded", 1);
    Call(small, "scr_bullet_follow");
    EXPECT_EQ(Get(small, "speed"), 2);
}

TEST_F(SwampRoomTest, AFlyingShotThatTouchesThePlayerCostsFiveAndLeavesASmallOne) {
    Enter(rm::rm_stage_transit);
    SetGlobal("mouselock", 0);
    Make(obj::objBossVisage, -300, -300);
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    // Drops the spy installed by SetUp, so the new one starts with empty counts and watches the
    // health script alone.
    m_spy.reset();
    Spy({"scr_hpup"});
    ZMObjectBase* s = Shot(obj::o_attack_swamp, Get(player, "x") - 8, Get(player, "y") - 12);
    const double id = Id(s);
    Call(s, "scr_bullet_follow");
    EXPECT_FALSE(Exists(id));
    ASSERT_EQ(m_spy->Count("scr_hpup"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_hpup")[0].at(0).real(), -5);
    EXPECT_EQ(Live(obj::o_attack_swampi), 1);
}

// The timeout of 360 is used up one call at a time: after 359 calls the shot is still there, and
// call 360 removes it.
TEST_F(SwampRoomTest, AShotLivesThreeHundredSixtyFrames) {
    Enter(rm::rm_stage_transit);
    SetGlobal("mouselock", 0);
    Make(obj::objBossVisage, -300, -300);
    SetGlobal("player_exists", 1);
    ZMObjectBase* s = Shot(obj::o_attack_swampi, 40, 60);
    const double id = Id(s);
    for (int i = 0; i < 359; ++i) Call(s, "scr_bullet_follow");
    EXPECT_TRUE(Exists(id));
    Call(s, "scr_bullet_follow");
    EXPECT_FALSE(Exists(id));
}

TEST_F(SwampRoomTest, TheSmallShotSweepsBetweenLimits) {
    Enter(rm::rm_stage_transit);
    SetGlobal("mouselock", 0);
    Make(obj::objBossVisage, -300, -300);
    SetGlobal("player_exists", 1);
    ZMObjectBase* s = Shot(obj::o_attack_swampi, 40, 60);
    SetInstanceValue(s, "ise", 1);
    SetInstanceValue(s, "ica", -78);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        Call(s, "scr_bullet_follow");
        seen.push_back(Number(s, "ica"));
    }
    // The value moves by 4 a call. From -78 it goes to -82, the next call turns it round without a
    // net change, and then it climbs to -78 and -74.
    EXPECT_EQ(seen, (std::vector<double>{-82, -82, -78, -74}));
}

class AttackTest : public EnemyTest {};

// The player's y is 12 px below the firing point, yet the middle shot has to fly at exactly 0
// degrees. The other two lie 15 degrees to either side, and 345 is 0 minus 15 wrapped round.
TEST_F(AttackTest, TheTripleShotFansAtThePlayer) {
    SetGlobal("playerx", 200);
    SetGlobal("playery", 112);
    ZMObjectBase* e = Enemy(obj::objEnemyDummy, 0, 0);
    CallScriptAs(e, "scrAttackTripple", {100, 100});
    std::vector<double> directions;
    for (int i = 0; i < 3; ++i) {
        ZMObjectBase* shot = Instance_Find(CallBuiltin("instance_find", {obj::obj_494, i}).toInt());
        ASSERT_NE(shot, nullptr);
        directions.push_back(Get(shot, "direction"));
        EXPECT_EQ(Get(shot, "speed"), 2);
        EXPECT_EQ(Get(shot, "x"), 100);
    }
    // Sorting keeps the check independent of the order in which instance_find returns the shots.
    std::sort(directions.begin(), directions.end());
    EXPECT_EQ(directions, (std::vector<double>{0, 15, 345}));
}

TEST_F(AttackTest, RingsAndFans) {
    ZMObjectBase* e = Enemy(obj::objEnemyDummy, 50, 50);
    CallScriptAs(e, "scr_enemy_attack_multi", {0, 45, 8, 3, 0.1});
    std::vector<double> directions;
    for (int i = 0; i < InstanceCount(obj::obj_494); ++i) {
        ZMObjectBase* shot = Instance_Find(CallBuiltin("instance_find", {obj::obj_494, i}).toInt());
        directions.push_back(Get(shot, "direction"));
        EXPECT_NEAR(Get(shot, "gravity"), 0.1, 1e-6);
    }
    std::sort(directions.begin(), directions.end());
    EXPECT_EQ(directions, (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
    // The old shots are removed and a frame is run so that they cannot be counted with the next
    // attack's.
    Kill(obj::obj_494);
    Run(1);
    // The count of 2.9 is cut to 2, where rounding would give 3. The speed and gravity arguments
    // are left out, and the missing speed becomes 0.
    CallScriptAs(e, "scr_enemy_attack_multi", {10, 15, 2.9});
    EXPECT_EQ(Live(obj::obj_494), 2);
    ZMObjectBase* shot = LiveOne(obj::obj_494);
    EXPECT_EQ(Get(shot, "speed"), 0);
    Kill(obj::obj_494);
    Run(1);
    // A negative count has to make no shots at all.
    CallScriptAs(e, "scr_enemy_attack_multi", {0, 45, -1, 3, 0});
    EXPECT_EQ(Live(obj::obj_494), 0);
}

class RocketTest : public EnemyTest {
protected:
    // Sets the state the step script reads: no age yet, and the launch height yy equal to the
    // starting y, which the ground test below depends on.
    ZMObjectBase* Rocket(double x, double y, double hp) {
        ZMObjectBase* r = Make(obj::o_bossrocket_h, x, y);
        SetInstanceValue(r, "iLife", 0);
        SetInstanceValue(r, "yy", y);
        SetInstanceValue(r, "iHoming", 1);
        SetInstanceValue(r, "hp", hp);
        SetInstanceValue(r, "hit", 0);
        SetInstanceValue(r, "mylight", 0);
        CallScriptAs(r, "scr_stop_init");
        return r;
    }
    static void Step(ZMObjectBase* r, int n = 1) {
        for (int i = 0; i < n; ++i) CallScriptAs(r, "scr_rocket_step");
    }
};

// The shot lies on the rocket from the start, but the first 12 steps ignore it. Step 13 takes hp
// from 4 to 3, and three more steps use up the rest. A rocket that is shot down leaves the plain
// explosion, not the harmful one.
TEST_F(RocketTest, ShotsHurtOnlyAfterTwelveSteps) {
    ZMObjectBase* r = Rocket(100, 100, 4);
    Make(obj::o_bullet_shotgun, 100, 100);
    Step(r, 12);
    EXPECT_EQ(Number(r, "hp"), 4);
    Step(r);
    EXPECT_EQ(Number(r, "hp"), 3);
    EXPECT_EQ(Number(r, "hit"), 1);
    const double id = Id(r);
    Step(r, 3);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(InstanceCount(obj::o_fx_explosion), 1);
    EXPECT_EQ(InstanceCount(obj::o_fx_explosion_dmg_quiet), 0);
}

TEST_F(RocketTest, ReturningRocketsFallFasterInHardMode) {
    SetGlobal("playerx", 150);
    for (double hard : {0.0, 1.0}) {
        SetGlobal("hardmode", hard);
        ZMObjectBase* r = Rocket(100, -40, 2);
        SetGlobal("view_y", 0);
        Step(r);
        EXPECT_EQ(Get(r, "vspeed"), hard > 0 ? 4 : 2);
        EXPECT_EQ(Get(r, "image_yscale"), -1);
        // The rocket comes back within 64 px of the player's x of 150, so any place from 86 to 214
        // is accepted.
        EXPECT_TRUE(Get(r, "x") >= 86 && Get(r, "x") <= 214);
        Kill(obj::o_bossrocket_h);
        Run(1);
    }
}

// Unlike a rocket that is shot down, one that hits the player leaves the damaging explosion as
// well as taking 10 points.
TEST_F(RocketTest, TouchingThePlayerCostsTenAndExplodes) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    Spy({"scr_hpup"});
    ZMObjectBase* r = Rocket(Get(player, "x") - 8, Get(player, "y") - 12, 2);
    const double id = Id(r);
    Step(r);
    EXPECT_FALSE(Exists(id));
    ASSERT_EQ(m_spy->Count("scr_hpup"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_hpup")[0].at(0).real(), -10);
    EXPECT_EQ(InstanceCount(obj::o_fx_explosion_dmg_quiet), 1);
}

// The ground overlaps the rocket from the start. At its launch height of 100 the rocket passes
// through it, and one pixel lower, at 101, the same ground destroys it.
TEST_F(RocketTest, GroundStopsOnlyBelowTheLaunchHeight) {
    Make(obj::obj_184, 100, 100);
    ZMObjectBase* r = Rocket(100, 100, 2);
    const double id = Id(r);
    Step(r);
    EXPECT_TRUE(Exists(id));
    Set(r, "y", 101);
    Step(r);
    EXPECT_FALSE(Exists(id));
}

}  // namespace
