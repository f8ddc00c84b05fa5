// The shooting cycle and its scripted patterns, run by calling the script on
// an enemy placed by the test (box 200..216 x 100..116) with the player's
// position set; shots are counted by what the cycle creates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/enemies/enemy_fixture.h"

namespace {

// Fixture for these tests: SetUp places one enemy in m_e and puts the player at its box, then a
// test writes the enemy's fields with V, runs the script with Shoot and reads the result with N,
// Created or the live instances. Bosses and other objects get their own instance from Shooter or
// Enemy, and their fields are set directly on that instance.
class EnemyShootTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the spy and the enemy would be set up on a broken base.
        if (HasFatalFailure()) return;
        // The spied calls still go through: tests below find the created shots as live instances
        // as well as in the call list.
        Spy({"scr_create_depth", "scr_sfx"});
        m_e = Shooter(obj::objEnemyDummy);
        Player(210, 108);
    }
    static ZMObjectBase* Shooter(int32_t object, double x = 200, double y = 100) {
        ZMObjectBase* e = Enemy(object, x, y);
        // An instance that does not report the requested object is handed back with its grav
        // untouched.
        if (Builtin(e, BuiltinName("object_index")).get().real() != object) return e;
        SetInstanceValue(e, "grav", 0);
        return e;
    }
    static void Player(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    void Shoot(ZMObjectBase* e, int times = 1) {
        // One call stands for one step of the cycle, so times is a number of steps.
        for (int i = 0; i < times; ++i) Call(e, "scr_enemy_shoot");
    }
    // The objects created since the spy was cleared, with their arguments.
    std::vector<CallSpy::Args> Created(double object) const {
        std::vector<CallSpy::Args> out;
        // The fourth argument of scr_create_depth is the object to create, hence index 3.
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == object) out.push_back(a);
        return out;
    }
    double N(const char* name) { return Number(m_e, name); }
    void V(const char* name, const CValue& value) { SetInstanceValue(m_e, name, value); }
    ZMObjectBase* m_e = nullptr;
};

// The countdown takes 120 calls to go from 120 to 0, and the call that finds 0 fires and reloads.
// Shots therefore fall on steps 121, 242 and 363, which is why the loop ends at 363.
TEST_F(EnemyShootTest, ACooldownOfNGivesAShotEveryNPlusOneSteps) {
    V("firecd_init", 120);
    V("firecd", 120);
    V("attack_range", 64);
    V("ignoredir", 1);
    std::vector<int> shotAt;
    for (int step = 1; step <= 363; ++step) {
        // Cleared on each step, so a non-empty Created means a shot on this very step.
        m_spy->Clear();
        Shoot(m_e);
        if (!Created(obj::o_bulletred).empty()) shotAt.push_back(step);
    }
    ASSERT_EQ(shotAt.size(), 3u);
    EXPECT_EQ(shotAt[1] - shotAt[0], 121);
    EXPECT_EQ(shotAt[2] - shotAt[1], 121);
}

TEST_F(EnemyShootTest, ABurstOfThreeThenAPauseOfAHundredSteps) {
    V("ignoredir", 1);
    V("attack_range", 64);
    V("firecd_init", 5);
    V("firecd", 0);
    // A fireBurst of 2 gives three shots. With a cooldown of 5 they come six steps apart, at steps
    // 0, 6 and 12.
    V("fireBurst", 2);
    V("canShoot", 1);
    // The common step holds the cycle while the pause runs.
    int shots = 0;
    std::vector<int> at;
    // The loop ends on the third shot, so fireHold is read on the step that set it, before any of
    // the pause has run.
    for (int step = 0; step < 40 && shots < 3; ++step) {
        m_spy->Clear();
        Shoot(m_e);
        if (!Created(obj::o_bulletred).empty()) {
            ++shots;
            at.push_back(step);
        }
    }
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(N("fireHold"), 100);
    EXPECT_EQ(N("fireCount"), 0);
    EXPECT_EQ(at[1] - at[0], 6);
}

// An unchanged firecd is the proof that a gate closed: the cycle stopped before the countdown, not
// merely before the shot.
TEST_F(EnemyShootTest, GatesStopTheWholeCycle) {
    V("ignoredir", 1);
    V("attack_range", 64);
    V("firecd", 5);
    struct Case {
        const char* global;
        CValue value;
        bool runs;
    };
    const Case cases[] = {{"dialog", "Hi", false}, {"scorecap", 1, false}, {"stage_camx", 10, false}};
    for (const Case& c : cases) {
        SetGlobal(c.global, c.value);
        Shoot(m_e);
        EXPECT_EQ(N("firecd"), 5) << c.global;
        // Each gate is opened again so that the next case is stopped by its own global alone. The
        // std::string makes this a comparison of text, not of pointers.
        SetGlobal(c.global, c.global == std::string("dialog") ? CValue("") : CValue(0));
    }
    // A stage_camx of 10 stopped the cycle above, but together with a stage_camy of -10 the two
    // add up to 0 and the countdown moves from 5 to 4.
    SetGlobal("stage_camx", 10);
    SetGlobal("stage_camy", -10);
    Shoot(m_e);
    EXPECT_EQ(N("firecd"), 4);
    V("canShoot", 0);
    Shoot(m_e);
    EXPECT_EQ(N("firecd"), 4);
}

// Eight pixels above a player at y 116 is 108, inside the box's 100..116, so the distance is
// purely horizontal: 236 - 216 = 20 is in reach, while 20.5 is not and freezes the countdown at 4.
TEST_F(EnemyShootTest, ReachIsMeasuredEightPixelsAboveThePlayer) {
    V("attack_range", 20);
    V("firecd", 5);
    Player(216 + 20, 108 + 8);  // exactly at reach
    Shoot(m_e);
    EXPECT_EQ(N("firecd"), 4);
    Player(216 + 20.5, 108 + 8);
    Shoot(m_e);
    EXPECT_EQ(N("firecd"), 4);
    V("wildfire", 1);  // a request holds the trigger until the next expiry
    // Still out of reach, the request alone keeps the countdown going: four calls bring 4 to 0
    // with wildfire still set, and the fifth is the expiry that clears it.
    Shoot(m_e, 4);
    EXPECT_EQ(N("firecd"), 0);
    EXPECT_EQ(N("wildfire"), 1);
    Shoot(m_e);
    EXPECT_EQ(N("wildfire"), 0);
    EXPECT_EQ(N("fired"), 1);
}

TEST_F(EnemyShootTest, FacingDecidesUnlessTheEnemyIgnoresIt) {
    V("attack_range", 200);
    V("firecd", 0);
    Set(m_e, "image_xscale", 1);
    Player(150, 108);  // behind
    Shoot(m_e, 3);
    EXPECT_TRUE(Created(obj::o_bulletred).empty());
    // fired counts expiries, not shots: it reaches 3 although nothing was created.
    EXPECT_EQ(N("fired"), 3);  // every step is a new expiry
    Player(260, 108);
    Shoot(m_e);
    // The spy was not cleared, so this one shot is the total over all four calls.
    EXPECT_EQ(Created(obj::o_bulletred).size(), 1u);
}

TEST_F(EnemyShootTest, AStraightDownShooterNeedsThePlayerWithinEightPixels) {
    struct Case {
        int32_t object;
        double dx;
        bool fires;
    };
    // The offset is taken from the enemy's x of 200, not from the middle of its box at 208: a
    // player at 207.9 is shot at and one at 208 is not. The bird accepts a wider offset, still
    // firing at 9.9.
    const Case cases[] = {{obj::objEnemyDummy, 7.9, true}, {obj::objEnemyDummy, 8, false}, {obj::o_enemy_bird, 9.9, true}};
    for (const Case& c : cases) {
        ZMObjectBase* e = Enemy(c.object, 200, 100);
        // Runs before the fields below are set, so that the test's values are the ones that stand.
        if (c.object == obj::o_enemy_bird) Call(e, "scr_enemy_init");
        SetInstanceValue(e, "kitype", 6);
        SetInstanceValue(e, "ammotype", obj::o_bulletred);  // the bird's own table shot aside
        SetInstanceValue(e, "attack_range", 300);
        SetInstanceValue(e, "firecd", 0);
        Player(200 + c.dx, 180);
        m_spy->Clear();
        Call(e, "scr_enemy_shoot");
        EXPECT_EQ(Created(obj::o_bulletred).size(), c.fires ? 1u : 0u) << c.object << " " << c.dx;
        Kill(c.object);
    }
}

TEST_F(EnemyShootTest, TheLobTable) {
    struct Case {
        double px, py;
        double hs, vs;
    };
    // Distances from the box 200..216 x 100..116.
    const Case cases[] = {{216 + 128, 108, 5, 6}, {216 + 100, 108, 4, 5}, {216 + 24, 108, 2, 2},
                          {216 + 23, 108, 1, 2},  {216 + 60, 108, 3, 5},  {216 + 60, 100 + 70, 3, 3},
                          {216 + 80, 100 + 40, 3, 4}, {216 + 80, 100 - 40, 3, 6}, {216 + 100, 100 - 70, 4, 7}};
    V("ignoredir", 1);
    V("attack_range", 400);
    V("ammotype", obj::obj_513);
    for (const Case& c : cases) {
        V("firecd", 0);
        Player(c.px, c.py);
        Shoot(m_e);
        ZMObjectBase* shot = LiveOne(obj::obj_513);
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(Get(shot, "hspeed"), c.hs, 1e-9) << c.px << " " << c.py;
        // Negated because y grows downwards, so a lob starts with a negative vspeed.
        EXPECT_NEAR(Get(shot, "vspeed"), -c.vs, 1e-9) << c.px << " " << c.py;
        EXPECT_EQ(N("myfire"), 0);
        // Removed so that LiveOne finds the next case's shot and not this one.
        Kill(obj::obj_513);
    }
}

TEST_F(EnemyShootTest, AimedAndThrownShots) {
    V("ignoredir", 1);
    V("attack_range", 400);
    V("ammotype", obj::obj_492);
    V("aimAtPlayer", 1);
    for (double hard : {0.0, 1.0}) {
        SetGlobal("hardmode", hard);
        // The direction may differ from shot to shot, so the range of 8 degrees to either side of
        // 0 is checked over 30 shots.
        for (int i = 0; i < 30; ++i) {
            V("firecd", 0);
            Player(300, 116);  // 16 above the player is level with the origin: direction 0
            Shoot(m_e);
            ZMObjectBase* shot = LiveOne(obj::obj_492);
            ASSERT_NE(shot, nullptr);
            const double d = Get(shot, "direction");
            EXPECT_TRUE(d <= 8 || d >= 352) << d;
            EXPECT_EQ(Get(shot, "speed"), hard > 0 ? 2 : 1);
            // The sprite must point along the flight, give or take full turns. fmod keeps the sign
            // of its operand, so 720 is added first: an angle of -5 with a direction of 355 gives
            // 360, then 0.
            EXPECT_NEAR(std::fmod(Get(shot, "image_angle") - d + 720, 360), 0, 1e-3);
            Kill(obj::obj_492);
        }
    }
    // hardmode is still 1 from the last pass of the loop, so the throw is measured under it.
    V("aimAtPlayer", 0);
    V("firecd", 0);
    // Facing left turns the throw to -12 although the player stands to the right; ignoredir lets
    // the shot happen.
    Set(m_e, "image_xscale", -1);
    Shoot(m_e);
    ZMObjectBase* thrown = LiveOne(obj::obj_492);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(Get(thrown, "hspeed"), -12);
    EXPECT_EQ(N("myfire"), 0);
}

TEST_F(EnemyShootTest, AnAttachedShotStaysAtTheGun) {
    V("ignoredir", 1);
    V("attack_range", 400);
    V("firecd", 0);
    V("fireoffsetx", 10);
    V("fireoffsety", -4);
    Shoot(m_e);
    ZMObjectBase* shot = LiveOne(obj::o_bulletred);
    ASSERT_NE(shot, nullptr);
    Set(m_e, "x", 250);
    Set(m_e, "image_xscale", -1);
    Shoot(m_e);
    // The x offset is mirrored with the facing, 250 - 10 = 240, while the y offset is not, 100 - 4
    // = 96.
    EXPECT_EQ(Get(shot, "x"), 240);
    EXPECT_EQ(Get(shot, "y"), 96);
    // A lower depth is drawn later, so the shot appears in front of its enemy.
    EXPECT_EQ(Get(shot, "depth"), Get(m_e, "depth") - 100);
    EXPECT_EQ(N("firing"), 1);
}

TEST_F(EnemyShootTest, TheShotCounterWrapsAfterTen) {
    V("ignoredir", 1);
    V("attack_range", 400);
    std::vector<double> seen;
    for (int i = 0; i < 12; ++i) {
        V("firecd", 0);
        Shoot(m_e);
        seen.push_back(N("secFire"));
    }
    // The counter is read after each shot: the tenth leaves 10 and the eleventh 0, a cycle of
    // eleven values.
    const std::vector<double> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1};
    EXPECT_EQ(seen, expected);
}

TEST_F(EnemyShootTest, TheRotatingBossAlternatesLasersAndRocketsAndKeepsMinions) {
    SetGlobal("hardmode", 1);
    ZMObjectBase* boss = Shooter(obj::o_enemy_rotaboss, 200, 100);
    Player(210, 130);  // within 32 px at the side, the boss above y 196
    std::vector<double> ammo;
    for (int i = 0; i < 8; ++i) {
        SetInstanceValue(boss, "firecd", 0);
        // A live rocket would hold back the shot in the laser phases, so none may be left over
        // from the previous pass.
        Kill(obj::o_bossrocket_v);
        Call(boss, "scr_enemy_shoot");
        ammo.push_back(Number(boss, "ammotype"));
    }
    EXPECT_EQ(ammo.front(), obj::o_bosslaser);
    EXPECT_EQ(ammo[4], obj::o_bossrocket_v);
    EXPECT_EQ(Live(obj::o_enemy_bird), 2);  // one more minion for each hard-mode level
    // While a rocket is alive in the laser phases the shot waits.
    SetInstanceValue(boss, "phase", 1);
    Shooter(obj::o_bossrocket_v, 10, 10);
    Call(boss, "scr_enemy_shoot");
    EXPECT_EQ(Number(boss, "firecd"), 9);
}

TEST_F(EnemyShootTest, TheArkBossFiresSixShotsThenItsWeapon) {
    ZMObjectBase* ark = Shooter(obj::o_enemy_arkboss, 200, 100);
    std::vector<double> ammo;
    for (int i = 0; i < 7; ++i) {
        SetInstanceValue(ark, "firecd", 0);
        Call(ark, "scr_enemy_shoot");
        ammo.push_back(Number(ark, "ammotype"));
    }
    // The first six expiries use the ordinary shot, and the seventh switches to the weapon and
    // moves the gun to 16.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ammo[i], obj::obj_506) << i;
    EXPECT_EQ(ammo[6], obj::o_arkboss_weapon);
    EXPECT_EQ(Number(ark, "fireoffsety"), 16);
    // Its gun follows the animation step.
    SetInstanceValue(ark, "sui", 8);
    // With 50 steps left no expiry can interfere, which shows that the gun offset is updated on
    // steps without a shot too.
    SetInstanceValue(ark, "firecd", 50);
    Call(ark, "scr_enemy_shoot");
    EXPECT_EQ(Number(ark, "fireoffsety"), -20);
    SetInstanceValue(ark, "sui", 20);
    Call(ark, "scr_enemy_shoot");
    EXPECT_EQ(Number(ark, "fireoffsety"), -20);
}

TEST_F(EnemyShootTest, TheCargoBossSpawnsEveryFiveShots) {
    ZMObjectBase* boss = Shooter(obj::o_enemy_boss2_finale, 200, 100);
    std::vector<size_t> rockets, fires;
    for (int i = 0; i < 5; ++i) {
        SetInstanceValue(boss, "firecd", 0);
        m_spy->Clear();
        Call(boss, "scr_enemy_shoot");
        rockets.push_back(Created(obj::o_bossrocket_v).size());
        fires.push_back(Created(obj::o_stage_fire).size());
    }
    // One entry per expiry: rockets come in pairs on the second and third, the fire on the fourth,
    // and after the fifth the phase is back at 0.
    EXPECT_EQ(rockets, (std::vector<size_t>{0, 2, 2, 0, 0}));
    EXPECT_EQ(fires, (std::vector<size_t>{0, 0, 0, 1, 0}));
    EXPECT_EQ(Number(boss, "phase"), 0);
}

TEST_F(EnemyShootTest, TheSwampBossWaitsThenAttacksAndDropsSkyVolleys) {
    ZMObjectBase* boss = Shooter(obj::o_enemy_swampboss, 200, 100);
    SetInstanceValue(boss, "firecd", 0);
    Call(boss, "scr_enemy_shoot");
    EXPECT_EQ(Number(boss, "phase"), 0);
    EXPECT_EQ(Live(obj::o_attack_swamp), 1);
    // The first expiry left the phase at 0; with hp down to 80% of hpmax the next one moves it to
    // 1.
    SetInstanceValue(boss, "hp", Number(boss, "hpmax") * 0.8);
    SetInstanceValue(boss, "firecd", 0);
    Call(boss, "scr_enemy_shoot");
    EXPECT_EQ(Number(boss, "phase"), 1);
    SetInstanceValue(boss, "phase", 8);
    for (int i = 0; i < 20; ++i) {
        // Set again on each pass so that all 20 expiries play the same phase. The volley size may
        // vary, hence a range instead of one number.
        SetInstanceValue(boss, "phase", 8);
        SetInstanceValue(boss, "firecd", 0);
        m_spy->Clear();
        Call(boss, "scr_enemy_shoot");
        const size_t volley = Created(obj::o_attack_swampi).size();
        EXPECT_TRUE(volley >= 6 && volley <= 8) << volley;
    }
    EXPECT_EQ(GlobalValue("screenshake").real(), 1);
}

TEST_F(EnemyShootTest, TheMountedDefenderNeverShootsAtItsBlindSide) {
    ZMObjectBase* d = Shooter(obj::o_enemy_spimin, 200, 100);
    SetInstanceValue(d, "setOffset", 0);
    Player(205, 40);  // above
    SetInstanceValue(d, "firecd", 0);
    Call(d, "scr_enemy_shoot");
    EXPECT_TRUE(Created(obj::obj_494).empty());
    // The blocked expiry is still spent: the cooldown reloads in full even though nothing was
    // created.
    EXPECT_EQ(Number(d, "firecd"), Number(d, "firecd_init"));
    Player(205, 150);  // below
    SetInstanceValue(d, "firecd", 0);
    Call(d, "scr_enemy_shoot");
    EXPECT_EQ(Created(obj::obj_494).size(), 1u);
}

TEST_F(EnemyShootTest, TheSweepingAimEasesFromItsDirection) {
    V("kitype", 4);
    V("ignoredir", 1);
    V("attack_range", 400);
    for (double dir : {1.0, -1.0}) {
        V("dir", dir);
        V("firecd", 0);
        Player(200, 30);  // straight above the gun: 90 degrees
        Shoot(m_e);
        ZMObjectBase* shot = LiveOne(obj::o_bulletred);
        ASSERT_NE(shot, nullptr);
        // The aim covers 2% of the way from dir to the target of 90: from 1 it reaches 1 + 89 *
        // 0.02 = 2.78, and from -1 it reaches -1 + 91 * 0.02 = 0.82.
        EXPECT_NEAR(Get(shot, "image_angle"), dir + (90 - dir) * 0.02, 1e-3) << dir;
        Kill(obj::o_bulletred);
    }
}

TEST_F(EnemyShootTest, APhaseBossFacingAwayAdvancesItsPhaseOnEveryExpiry) {
    ZMObjectBase* boss = Shooter(obj::o_enemy_rotaboss, 200, 100);
    SetInstanceValue(boss, "ignoredir", 0);
    Set(boss, "image_xscale", 1);
    Player(100, 108);  // behind it
    for (int i = 0; i < 3; ++i) {
        SetInstanceValue(boss, "firecd", 0);
        Call(boss, "scr_enemy_shoot");
    }
    // Three expiries, three phases: the phase moves on even when facing suppresses the shot.
    EXPECT_EQ(Number(boss, "phase"), 3);
    EXPECT_TRUE(Created(obj::o_bosslaser).empty());
}

TEST_F(EnemyShootTest, TwinLasersWhileThePlayerPassesBeneath) {
    ZMObjectBase* e = Shooter(obj::objEnemyDummy, 100, 60);
    struct Case {
        double dx, py;
        bool fires;
    };
    // The player must be less than 24 pixels to the side and lower than the enemy at y 60; level
    // with it, nothing fires.
    const Case cases[] = {{23, 100, true}, {24, 100, false}, {0, 60, false}};
    for (const Case& c : cases) {
        // Lasers of the previous case would otherwise be counted in this one.
        Kill(obj::obj_500);
        Player(100 + c.dx, c.py);
        Call(e, "scr_enemy_shoot_t5");
        Call(e, "scr_enemy_laser_control");
        EXPECT_EQ(Live(obj::obj_500), c.fires ? 2 : 0) << c.dx << " " << c.py;
    }
    Player(100, 100);
    Call(e, "scr_enemy_shoot_t5");
    Call(e, "scr_enemy_laser_control");
    EXPECT_EQ(Number(e, "firing"), 1);
    // mylal holds the instance id of the left laser, which sits 14 pixels left of the enemy and 8
    // above it: 100 - 14 = 86 and 60 - 8 = 52.
    const double left = Number(e, "mylal");
    ZMObjectBase* l = Instance_Find(static_cast<int32_t>(left));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Get(l, "x"), 86);
    EXPECT_EQ(Get(l, "y"), 52);
}

}  // namespace
