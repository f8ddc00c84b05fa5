// The movement dispatch, the aggro rules, platform riding and decoration
// enemies, run by calling the scripts on enemies placed by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enemies/enemy_fixture.h"

namespace {

// Fixture for scr_enemy_move. Its SetUp wraps five scripts in the spy and replaces four of them
// with empty answers, so a test can tell from the counts which movement rule the dispatch chose
// without the enemy being moved by it. Still supplies the enemy and Move makes one dispatch call;
// frames are run only where a test calls Run itself.
class EnemyMoveTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before the rest builds on a half-made fixture.
        if (HasFatalFailure()) return;
        Spy({"scr_enemy_aggro", "scrEnemyMoveDir", "scr_enemy_move_pong", "scr_enemy_move_arkboss",
             "scr_enemy_move_ghost"});
        // scr_enemy_aggro is missing from this list on purpose of the counts: it is spied on but
        // still runs its real code after the movement rule.
        Idle({"scrEnemyMoveDir", "scr_enemy_move_pong", "scr_enemy_move_arkboss", "scr_enemy_move_ghost"});
    }
    // The movement rules are only counted here: they leave the enemy as it is.
    void Idle(std::initializer_list<const char*> names) {
        // The answer stands in for the script's body and returns a default CValue. It goes through
        // m_spy, so Spy must have been called with the name before Idle is.
        for (const char* name : names) m_spy->Answer(name, [](const CallSpy::Args&) { return CValue(); });
    }
    // An enemy left to the test: it neither falls nor shoots.
    static ZMObjectBase* Still(double x = 200, double y = 100) {
        // With grav and canShoot at 0, whatever changes on the enemy during a test comes from the
        // script called, not from falling or firing. Tests that need gravity, such as the platform
        // and door ones, use Enemy directly.
        ZMObjectBase* e = Enemy(obj::objEnemyDummy, x, y);
        SetInstanceValue(e, "grav", 0);
        SetInstanceValue(e, "canShoot", 0);
        return e;
    }
    static void Move(ZMObjectBase* e) { Call(e, "scr_enemy_move"); }
};

// Walks a table of kitype values through the dispatch and checks three things for each: the right
// rule ran once, scr_enemy_aggro ran once, and scrEnemyMoveDir ran only for the kinds marked as
// pacing.
TEST_F(EnemyMoveTest, EveryKindReachesItsRuleThenAggroAndForWalkersThePacing) {
    struct Case {
        double kind;
        const char* rule;  // "" for the dispatch's own rules
        // True where scrEnemyMoveDir must follow as the last of the spied calls; otherwise it must
        // not be called at all.
        bool pacing;
    };
    // The last rows probe the matching itself. 2.000005 is five millionths off 2 and still has to
    // reach the pong rule, so kinds are not compared bit for bit, while 11 and 99 must reach
    // neither pong nor fly, which shows that neither of those is a fallback.
    const Case cases[] = {
        {0, "scr_enemy_move_pong", true},      {1, "scr_enemy_move_pong", true},
        {2, "scr_enemy_move_pong", true},      {17, "scr_enemy_move_pong", true},
        {32, "scr_enemy_move_pong", true},     {3, "scr_enemy_spider_step", true},
        {4, "scr_enemy_move_fly", false},      {6, "scr_enemy_move_fly", false},
        {25, "scr_enemy_move_fly", false},     {5, "scr_enemy_move_topong", true},
        {7, "scr_enemy_move_arkboss", false},  {8, "", false},
        {9, "scr_enemy_move_path", false},     {10, "scr_enemy_move_mirror", false},
        {12, "scrEnemyMoveRotaboss", false},   {13, "", false},
        {14, "", false},                       {16, "scrEnemyMoveTurret", false},
        {19, "", false},                       {20, "scr_enemy_move_drill", false},
        {21, "scr_enemy_move_spawn", false},   {22, "scr_enemy_move_tboss", false},
        {23, "scrEnemyMoveOrb", false},        {24, "scr_enemy_move_boss2", false},
        {27, "scr_enemy_move_kamika", false},  {28, "scr_enemy_move_rad", false},
        {29, "", false},                       {30, "scr_enemy_move_mirror2", false},
        {31, "scr_enemy_move_fly", true},      {34, "scr_enemy_move_boss4", false},
        {35, "scr_enemy_move_bounce", false},  {36, "scr_enemy_move_wp", false},
        {38, "scr_enemy_move_jump", false},    {39, "scr_enemy_move_watermine", false},
        {40, "scr_enemy_move_tank", false},    {45, "scr_enemy_move_ghost", false},
        {46, "scr_enemy_move_swim", false},    {47, "scr_enemy_move_pog", true},
        {48, "scrEnemyMovePurple", false},     {49, "scrEnemyMoveLift", false},
        {50, "scrEnemyMoveBot", false},        {51, "scrEnemyMoveClone", true},
        {52, "scrEnemyMoveFalla", false},      {53, "scrEnemyMoveDiagon", false},
        {54, "scrEnemyMoveBigbot", false},     {55, "scrEnemyMoveShip", false},
        {56, "scrEnemyMoveIcebreaker", false}, {57, "scrEnemyMoveEnigma", false},
        {58, "scrEnemyMoveLarva", false},      {59, "scrEnemyMoveEnigmaBody", false},
        {60, "scrEnemyMoveBossFish", false},   {61, "scrEnemyMoveVisage", false},
        {62, "scrEnemyMoveEye", false},        {63, "scrEnemyMoveFace", true},
        {64, "scrEnemyMoveBoss2Head", false},  {65, "scrEnemyMoveBoss2Fists", false},
        {66, "scrEnemyMoveFlee", false},       {2.000005, "scr_enemy_move_pong", true},
        {11, "", false},                       {99, "", false},
    };
    ZMObjectBase* e = Still();
    for (const Case& c : cases) {
        SetInstanceValue(e, "kitype", c.kind);
        const bool own = std::string(c.rule).empty();
        // Each row gets a new spy, because the set of watched and idled scripts differs from row
        // to row and the counts must start at zero.
        m_spy.reset();
        if (own) {
            Spy({"scr_enemy_aggro", "scrEnemyMoveDir", "scr_enemy_move_pong", "scr_enemy_move_fly"});
            Idle({"scrEnemyMoveDir"});
        } else {
            Spy({"scr_enemy_aggro", "scrEnemyMoveDir", c.rule});
            Idle({"scrEnemyMoveDir", c.rule});
        }
        Move(e);
        if (!own) {
            EXPECT_EQ(m_spy->Count(c.rule), 1u) << c.kind;
            // Just three scripts are watched in these rows. The rule at the front and, for
            // walkers, scrEnemyMoveDir at the back leave the middle place to the single aggro
            // call.
            EXPECT_EQ(m_spy->Order().front(), c.rule) << c.kind;
        } else {
            EXPECT_EQ(m_spy->Count("scr_enemy_move_pong") + m_spy->Count("scr_enemy_move_fly"), 0u) << c.kind;
        }
        EXPECT_EQ(m_spy->Count("scr_enemy_aggro"), 1u) << c.kind;
        EXPECT_EQ(m_spy->Count("scrEnemyMoveDir"), c.pacing ? 1u : 0u) << c.kind;
        if (c.pacing) { EXPECT_EQ(m_spy->Order().back(), "scrEnemyMoveDir") << c.kind; }
    }
    SetInstanceValue(e, "kitype", 9);
    // Kind 9 is run again to look at the arguments rather than the count: the path, then 1 and 1.
    m_spy.reset();
    Spy({"scr_enemy_move_path"});
    Idle({"scr_enemy_move_path"});
    Move(e);
    const CallSpy::Args& path = m_spy->Calls("scr_enemy_move_path").at(0);
    EXPECT_EQ(path.at(0).real(), pth::pth_1);
    EXPECT_EQ(path.at(1).real(), 1);
    EXPECT_EQ(path.at(2).real(), 1);
    // The spy now holds out only the path rule, so kind 22 runs its real code, and a single call
    // has to take startMove from 0 to 1.
    SetInstanceValue(e, "kitype", 22);
    SetInstanceValue(e, "startMove", 0);
    Move(e);
    EXPECT_EQ(Number(e, "startMove"), 1);
}

// Two enemies go through the same conditions. The ordinary one must skip both its rule and the
// aggro check while held; the boss still gets its rule called, yet loses its horizontal speed just
// the same.
TEST_F(EnemyMoveTest, PansDialoguesAndFreezesHoldEnemiesButNotBosses) {
    ZMObjectBase* e = Still();
    ZMObjectBase* boss = Still(260, 100);
    SetInstanceValue(boss, "iamboss", 3);
    SetInstanceValue(boss, "kitype", 7);
    struct Case {
        double camx, camy;
        const char* dialog;
        bool held;
    };
    // The second row is the odd one: offsets of 10 and -10 cancel out and the enemy moves on,
    // whereas 10 and 0 hold it.
    const Case cases[] = {{10, 0, "", true}, {10, -10, "", false}, {0, 0, "Hi", true}, {0, 0, "", false}};
    for (const Case& c : cases) {
        SetGlobal("stage_camx", c.camx);
        SetGlobal("stage_camy", c.camy);
        SetGlobal("dialog", c.dialog);
        // Both speeds are set anew for each row, since a held row leaves them at 0 and the next
        // one expects to find 1 if nothing holds.
        Set(e, "hspeed", 1);
        Set(boss, "hspeed", 1);
        m_spy->Clear();
        Move(e);
        EXPECT_EQ(m_spy->Count("scr_enemy_move_pong"), c.held ? 0u : 1u) << c.camx << " " << c.camy;
        EXPECT_EQ(m_spy->Count("scr_enemy_aggro"), c.held ? 0u : 1u);
        EXPECT_EQ(Get(e, "hspeed"), c.held ? 0 : 1);
        Move(boss);
        EXPECT_EQ(m_spy->Count("scr_enemy_move_arkboss"), 1u);
        EXPECT_EQ(Get(boss, "hspeed"), c.held ? 0 : 1);
    }
}

// A freeze of 3 swallows exactly three calls, each of which sets hit to 1; the fourth reaches the
// movement rule and leaves hit alone. For kind 45 the calls neither count the freeze down nor
// touch hit, and its rule is not reached while frozen.
TEST_F(EnemyMoveTest, AFreezeHoldsForItsCountExceptForTheGhost) {
    ZMObjectBase* e = Still();
    SetInstanceValue(e, "freezed", 3);
    for (int call = 1; call <= 4; ++call) {
        // Cleared before each call so that a 1 afterwards was written by this call and not left by
        // the one before.
        SetInstanceValue(e, "hit", 0);
        m_spy->Clear();
        Move(e);
        EXPECT_EQ(m_spy->Count("scr_enemy_move_pong"), call < 4 ? 0u : 1u) << call;
        EXPECT_EQ(Number(e, "hit"), call < 4 ? 1 : 0) << call;
    }
    SetInstanceValue(e, "kitype", 45);
    SetInstanceValue(e, "freezed", 3);
    SetInstanceValue(e, "hit", 0);
    for (int call = 0; call < 5; ++call) Move(e);
    EXPECT_EQ(m_spy->Count("scr_enemy_move_ghost"), 0u);
    EXPECT_EQ(Number(e, "freezed"), 3);
    EXPECT_EQ(Number(e, "hit"), 0);
}

TEST_F(EnemyMoveTest, TheDispatchesOwnRules) {
    // The player is 200 px to the right of the drifting enemy, so one call moves it by 200 * 0.007
    // = 1.4, to x 101.4.
    SetGlobal("playerx", 300);
    SetGlobal("playery", 100);
    // Drift towards the player.
    ZMObjectBase* drift = Still(100, 100);
    SetInstanceValue(drift, "kitype", 29);
    Move(drift);
    EXPECT_NEAR(Get(drift, "x"), 100 + 200 * 0.007, 1e-4);  // positions are single precision
    // Following object 481.
    Enemy(obj::o_enemy_rotaboss, 57, 43);
    ZMObjectBase* follower = Still(10, 10);
    SetInstanceValue(follower, "kitype", 13);
    // One call puts the follower straight onto the other's position, from (10, 10) to (57, 43),
    // with no easing in between.
    Move(follower);
    EXPECT_EQ(Get(follower, "x"), 57);
    EXPECT_EQ(Get(follower, "y"), 43);
}

TEST_F(EnemyMoveTest, ThePsiDrainerDrainsOnlyWithinTwelvePixels) {
    struct Case {
        double gap;
        bool drains;
    };
    // The limit is strict. The box ends at x 216, so a player at 227.9 is drained and one at 228
    // is not. Draining takes all 50 points in one call and marks the enemy for removal.
    const Case cases[] = {{11.9, true}, {12, false}};
    for (const Case& c : cases) {
        SetGlobal("player_psi", 50);
        ZMObjectBase* ram = Enemy(obj::o_enemy_ram, 200, 100);  // box 200..216 x 100..116
        SetGlobal("playerx", 216 + c.gap);
        SetGlobal("playery", 112);  // 12 above is level with the box
        Set(ram, "speed", 0);
        Move(ram);
        EXPECT_EQ(GlobalValue("player_psi").real(), c.drains ? 0 : 50) << c.gap;
        EXPECT_EQ(Number(ram, "iDestroy"), c.drains ? 1 : 0) << c.gap;
        // The speed goes from 0 to 0.5 in both rows, whether or not it drains.
        EXPECT_NEAR(Get(ram, "speed"), 0.5, 1e-9);
        Kill(obj::o_enemy_ram);
    }
}

// Kind 8 loses a fifth of its speed per call while it stands on the row, from 2 to 1.6. The same
// enemy 100 px higher keeps the full 2.
TEST_F(EnemyMoveTest, GroundFrictionSlowsOnlyOnTheGround) {
    Row(0, 384, 176);
    ZMObjectBase* grounded = Still(100, 160);
    SetInstanceValue(grounded, "kitype", 8);
    Set(grounded, "hspeed", 2);
    Move(grounded);
    EXPECT_NEAR(Get(grounded, "hspeed"), 1.6, 1e-6);
    ZMObjectBase* flying = Still(100, 60);
    SetInstanceValue(flying, "kitype", 8);
    Set(flying, "hspeed", 2);
    Move(flying);
    EXPECT_EQ(Get(flying, "hspeed"), 2);
}

TEST_F(EnemyMoveTest, ARailBelowRemovesCollidingNonBosses) {
    struct Case {
        double collisions, boss;
        bool removed;
    };
    // A collisions value of -1 removes the enemy as 1 does and only 0 spares it, so the test is
    // for nonzero, not for positive. A nonzero iamboss spares it even with collisions on.
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {-1, 0, true}, {1, 2, false}};
    // Made once and left for all rows; only the enemy is replaced. It lies 16 px below the enemy's
    // origin, directly under its box.
    Make(obj::obj_598, 100, 116);
    for (const Case& c : cases) {
        ZMObjectBase* e = Still(100, 100);
        SetInstanceValue(e, "collisions", c.collisions);
        SetInstanceValue(e, "iamboss", c.boss);
        Move(e);
        EXPECT_EQ(Number(e, "iDestroy"), c.removed ? 1 : 0) << c.collisions << " " << c.boss;
        if (c.removed) { EXPECT_EQ(Number(e, "hp"), -1); }
        Kill(obj::objEnemyDummy);
    }
}

TEST_F(EnemyMoveTest, AMovingPlatformCarriesTheEnemyItRemembers) {
    struct Case {
        double hspeed, vspeed, platform, move;
        bool carried;
    };
    // Carrying needs platform, move and some speed together. The last three rows each take one of
    // these away.
    const Case cases[] = {{2, 0, 1, 1, true}, {0, -1, 1, 1, true}, {2, 0, 1, 0, false}, {2, 0, 0, 1, false},
                          {0, 0, 1, 1, false}};
    for (const Case& c : cases) {
        ZMObjectBase* block = Make(obj::obj_184, 100, 120);
        SetInstanceValue(block, "platform", c.platform);
        SetInstanceValue(block, "move", c.move);
        Set(block, "hspeed", c.hspeed);
        Set(block, "vspeed", c.vspeed);
        ZMObjectBase* e = Enemy(obj::objEnemyDummy, 100, 104);  // its box ends on the block's top
        SetInstanceValue(e, "canShoot", 0);
        // The return value of this first call is left unchecked, because the block only becomes
        // the remembered one here; the second call is the one that can carry.
        Call(e, "scr_enemy_platform");  // remembers the nearest block
        const CValue carried = Call(e, "scr_enemy_platform");
        EXPECT_EQ(carried.real(), c.carried ? 1 : 0) << c.hspeed << " " << c.vspeed << " " << c.platform << c.move;
        // The enemy is set to 112, 8 above the block's 120, even when the platform has no speed
        // and the call returns 0.
        if (c.platform > 0 && c.move > 0) { EXPECT_EQ(Get(e, "y"), 112); }
        // A purely vertical ride leaves the enemy without horizontal speed, while a horizontal one
        // gives it the block's own hspeed.
        if (c.carried && c.vspeed != 0) { EXPECT_EQ(Get(e, "hspeed"), 0); }
        if (c.carried && c.hspeed != 0) { EXPECT_EQ(Get(e, "hspeed"), c.hspeed); }
        Kill(obj::objEnemyDummy);
        Kill(obj::obj_184);
    }
}

TEST_F(EnemyMoveTest, AnEnemyStuckInAClosedDoorIsRemoved) {
    // The two doors start left and right of the enemy's x, 96 and 104 around 100.
    Make(obj::o_stage_door, 96, 80, spr::spr_block);
    Make(obj::o_stage_door, 104, 80, spr::spr_block);
    ZMObjectBase* e = Enemy(obj::objEnemyDummy, 100, 90);
    Call(e, "scr_enemy_platform");
    EXPECT_EQ(Number(e, "iDestroy"), 1);
    EXPECT_EQ(Number(e, "hp"), 0);
    ZMObjectBase* walking = Enemy(obj::objEnemyDummy, 100, 90);
    // Horizontal speed is enough to escape removal, and it also resets the antistuck count from 5
    // to 0.
    Set(walking, "hspeed", 1);
    SetInstanceValue(walking, "antistuck", 5);
    Call(walking, "scr_enemy_platform");
    EXPECT_EQ(Number(walking, "iDestroy"), 0);
    EXPECT_EQ(Number(walking, "antistuck"), 0);
    ZMObjectBase* flyer = Enemy(obj::objEnemyDummy, 100, 90);
    // Without gravity the enemy is not treated as stuck, though it sits in the same doors.
    SetInstanceValue(flyer, "grav", 0);
    Call(flyer, "scr_enemy_platform");
    EXPECT_EQ(Number(flyer, "iDestroy"), 0);
}

TEST_F(EnemyMoveTest, ADecorationEnemyBecomesScenery) {
    ZMObjectBase* e = Enemy(obj::o_enemy_v1, 120, 80);
    Set(e, "image_xscale", -1);
    Set(e, "image_angle", 30);
    Set(e, "depth", 33);
    SetInstanceValue(e, "deko", 1);
    // The id is read before the frame, because the enemy is gone after it and only the id can
    // still be asked about.
    const double id = Id(e);
    Run(1);
    EXPECT_FALSE(Exists(id));
    ZMObjectBase* deko = LiveOne(obj::o_deko_enemy);
    ASSERT_NE(deko, nullptr);
    EXPECT_EQ(Get(deko, "x"), 120);
    EXPECT_EQ(Get(deko, "y"), 80);
    EXPECT_EQ(Get(deko, "image_xscale"), -1);
    EXPECT_EQ(Get(deko, "image_angle"), 30);
    EXPECT_EQ(Get(deko, "depth"), 33);
    EXPECT_EQ(Get(deko, "sprite_index"), spr::spr_block);
}

// scr_enemy_aggro, called on an enemy whose box is 200..216 x 100..116.
class EnemyAggroTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        if (HasFatalFailure()) return;
        m_e = Enemy(obj::objEnemyDummy, 200, 100);
        SetInstanceValue(m_e, "grav", 0);
        // Without a player no enemy stays aggressive, so the fixture starts with one present.
        SetGlobal("player_exists", 1);
    }
    // Sets player_exists again as well, so a test that cleared it gets the player back by placing
    // it.
    void Player(double x, double y) {
        SetGlobal("player_exists", 1);
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    void Aggro() { Call(m_e, "scr_enemy_aggro"); }
    double N(const char* name) { return Number(m_e, name); }
    void V(const char* name, double value) { SetInstanceValue(m_e, name, value); }
    // Set by SetUp and used by Aggro, N and V. A test that kills the dummies has to work on an
    // enemy of its own afterwards.
    ZMObjectBase* m_e = nullptr;
};

TEST_F(EnemyAggroTest, SightNeedsAStrictSideGapHeightGapAndFacing) {
    struct Case {
        double px, py, direction, dir;
        bool aggro;
    };
    // Gaps are measured from the box edges: 311 - 216 = 95 is seen, 312 - 216 = 96 is not. The
    // last three rows set aggroDirection, so a player 40 px to the left is seen only when dir is
    // -1, but one 10 px away is noticed from behind.
    const Case cases[] = {
        {216 + 95, 108, 0, 1, true},   {216 + 96, 108, 0, 1, false},  // side gap below 96
        {208, 116 + 23, 0, 1, true},   {208, 116 + 24, 0, 1, false},  // height gap below 24
        {200 - 40, 108, 1, 1, false},  {200 - 10, 108, 1, 1, true},   // behind: only within attack_range 16
        {200 - 40, 108, 1, -1, true},
    };
    for (const Case& c : cases) {
        V("aggro", 0);
        // Without this the 90 calls of keep time from a row that saw the player would carry aggro
        // into the next.
        V("aggro_keep", 0);
        V("aggroDirection", c.direction);
        V("dir", c.dir);
        Player(c.px, c.py);
        Aggro();
        EXPECT_EQ(N("aggro"), c.aggro ? 1 : 0) << c.px << " " << c.py << " " << c.direction;
        if (c.aggro) { EXPECT_EQ(N("aggro_keep"), 90); }
    }
}

TEST_F(EnemyAggroTest, OutsideTheRoomOnlyDamageWakesIt) {
    // Only 14 px from the box, this player would be seen if oov were not set.
    Player(230, 108);
    V("oov", 1);
    Aggro();
    EXPECT_EQ(N("aggro"), 0);
    V("hp", 0.5);
    Aggro();
    EXPECT_EQ(N("aggro"), 1);
    // Damage keeps the enemy aggressive for 180 calls, twice as long as sight does, and the new hp
    // is stored for later comparison.
    EXPECT_EQ(N("aggro_keep"), 180);
    EXPECT_EQ(N("aggro_hp"), 0.5);
}

TEST_F(EnemyAggroTest, AggroKeepsNinetyCallsThenFadesOutOfSight) {
    Player(230, 108);
    Aggro();
    ASSERT_EQ(N("aggro"), 1);
    Player(1000, 108);
    // From 90, the 89 calls leave 1; the next one takes it to 0 and aggro ends in that same call.
    for (int i = 0; i < 89; ++i) Aggro();
    EXPECT_EQ(N("aggro"), 1);
    EXPECT_EQ(N("aggro_keep"), 1);
    Aggro();
    EXPECT_EQ(N("aggro"), 0);
    // A boss never calms down.
    V("iamboss", 4);
    Player(230, 108);
    Aggro();
    Player(1000, 108);
    for (int i = 0; i < 200; ++i) Aggro();
    EXPECT_EQ(N("aggro"), 1);
    // Without a player nobody stays aggressive, and the keep time stands still.
    V("aggro_keep", 7);
    // iamboss is still 4 here, so the missing player overrules even the boss's lasting aggro.
    SetGlobal("player_exists", 0);
    Aggro();
    EXPECT_EQ(N("aggro"), 0);
    EXPECT_EQ(N("aggro_keep"), 7);
}

TEST_F(EnemyAggroTest, DamageIsNoticedOnceForEachNewLow) {
    Player(1000, 108);
    // The stored hp of 100 against the current 70 counts as a hit, after which 70 becomes the
    // mark.
    V("aggro_hp", 100);
    V("hp", 70);
    Aggro();
    EXPECT_EQ(N("aggro"), 1);
    EXPECT_EQ(N("aggro_keep"), 180);
    EXPECT_EQ(N("aggro_hp"), 70);
    // The keep time runs out with hp unchanged at 70. The further call shows that old damage does
    // not wake the enemy again; only 69, a new low, does.
    for (int i = 0; i < 180; ++i) Aggro();
    EXPECT_EQ(N("aggro"), 0);
    Aggro();
    EXPECT_EQ(N("aggro"), 0);
    V("hp", 69);
    Aggro();
    EXPECT_EQ(N("aggro"), 1);
}

TEST_F(EnemyAggroTest, InTheFinaleRoomEveryoneIsAggressiveForGood) {
    Enter(rm::rm_stage_ionFinale);
    SetGlobal("mouselock", 0);
    // Far outside the room, flagged oov and far from the player: neither sight nor damage could
    // make this one aggressive.
    ZMObjectBase* e = Enemy(obj::objEnemyDummy, -300, -300);
    SetInstanceValue(e, "oov", 1);
    Player(1000, 1000);
    Call(e, "scr_enemy_aggro");
    EXPECT_EQ(Number(e, "aggro"), 1);
    // 200 calls outlast both keep times, 90 and 180.
    for (int i = 0; i < 200; ++i) Call(e, "scr_enemy_aggro");
    EXPECT_EQ(Number(e, "aggro"), 1);
}

TEST_F(EnemyAggroTest, WalkersFireAtBlocksRightInFrontOfThem) {
    Kill(obj::objEnemyDummy);
    ZMObjectBase* walker = Enemy(obj::objEnemyFace, 200, 100);
    // Runs before the values below are set, so that they are what the aggro script sees.
    Call(walker, "scr_enemy_init");
    SetInstanceValue(walker, "attack_range", 40);
    SetInstanceValue(walker, "dir", 1);
    SetInstanceValue(walker, "aggro", 1);
    SetInstanceValue(walker, "aggro_keep", 50);
    Player(230, 108);
    // Moved 32 right, the box spans 232 to 248 and so covers x 240. Once dir is -1 the block is
    // behind, and the next call takes wildfire back to 0.
    Make(obj::o_block_16161, 240, 99);  // meets the box moved 32 right and 1 up
    Call(walker, "scr_enemy_aggro");
    EXPECT_EQ(Number(walker, "wildfire"), 1);
    SetInstanceValue(walker, "dir", -1);
    Call(walker, "scr_enemy_aggro");
    EXPECT_EQ(Number(walker, "wildfire"), 0);
}

}  // namespace
