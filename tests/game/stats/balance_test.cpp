// The stat balance: what a fresh character gets, and how gear, skills,
// artifacts, planet, difficulty and damaged values change it.
#include "tests/game/stats/stats_fixture.h"

namespace {

// Drives scr_balance through script globals: a test sets up gear, skills, bonuses or flags, calls
// Balance, then reads the derived globals and arrays back. SetUp first brings the character to a
// bare state, so each expected value is a starting value plus what the test itself added. The
// balance is recalculated from its inputs on each call, which lets table-driven tests run many
// cases on one character, provided that they clear the inputs of the case before.
class BalanceTest : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the writes below would run on a half-prepared game.
        if (HasFatalFailure()) return;
        // A fresh character: no gear, attribute points 0, bonuses 0, not on ICAR.
        for (int32_t row = 1; row <= 10; ++row) Wear(row, 0);
        for (int32_t i = 1; i <= 4; ++i) SetAt("player_stats", i, 0);
        SetGlobal("player_hpbonus", 0);
        SetGlobal("player_psibonus", 0);
        SetGlobal("player_level", 1);
        SetGlobal("firemode", 0);
        // The planet has to be set because the balance lowers the psi maximum on stage 2, as the
        // ICAR test shows; 320 is the value without that cut.
        SetGlobal("stage_id", 55);  // TERRA
    }
    static void Balance() { CallScript("scr_balance"); }
};

TEST_F(BalanceTest, AFreshCharacterGetsTheStartingValues) {
    // Psi starts exactly at the expected maximum, so the later check of 320 shows that the balance
    // neither cuts nor changes a full pool.
    SetGlobal("player_psi", 320);
    Balance();
    struct Expect {
        const char* name;
        double value;
    };
    // The psi minimum of 53 fits a sixth of 320 rounded down, as 10 does for the maximum of 64 on
    // ICAR. The player_req value 2386 is what scr_get_emax returns for level 1.
    const Expect scalars[] = {
        {"player_hpmax", 20}, {"player_hpmin", 10},   {"player_psimax", 320}, {"player_psimin", 53},
        {"player_psiregen", 1}, {"player_oxygen_max", 400}, {"chargemax", 6},  {"chargemin", 5},
        {"chargeinc", 0.75},  {"repairtime", 200},    {"dmg_explosive", 12},  {"player_epmod", 0},
        {"player_req", 2386}, {"healMax", 1},         {"jetpack", 0},         {"player_psi", 320},
    };
    for (const Expect& e : scalars) EXPECT_DOUBLE_EQ(G(e.name), e.value) << e.name;
    EXPECT_EQ(At("ammo", 1, 1), 12);
    EXPECT_EQ(At("ammo", 1, 2), 60);
    EXPECT_EQ(At("ammo", 2, 1), 2);
    EXPECT_EQ(At("weapons", 12, 3), 20);
    EXPECT_EQ(At("weapons", 7, 3), 30);
    EXPECT_EQ(At("weapons", 2, 3), 30);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(At("player_statstot", i), 0);
    EXPECT_EQ(At("upgrade", 1), 0);
    EXPECT_EQ(At("upgrade", 2), 0);
}

TEST_F(BalanceTest, SkillsSetMagazinesCoolDownsChargeRegenerationAndOxygen) {
    struct Case {
        // The brace initialisation of the array keeps the backing list of each case alive as long
        // as the array itself. A Case copied elsewhere would not extend that lifetime.
        std::initializer_list<int> skills;
        const char* name;
        int32_t row, column;  // -1: a scalar global
        double value;
    };
    // The first three rows fall from 30 to 24 to 18 magazine rounds, so Skills must drop the set
    // of the case before. Some skills count only in combination: 31 halves weapons[2][3] from 30
    // to 15 together with 35, but leaves it at 30 together with 44.
    const Case cases[] = {
        {{15, 4}, "ammo", 1, 1, 30},     {{9, 4}, "ammo", 1, 1, 24},      {{4}, "ammo", 1, 1, 18},
        {{24, 28, 36}, "ammo", 1, 2, 33}, {{8, 13, 18}, "ammo", 1, 2, 60},
        {{44}, "ammo", 2, 1, 4},         {{44}, "weapons", 12, 3, 20},    {{44}, "weapons", 7, 3, 30},
        {{44, 40}, "ammo", 2, 1, 4},     {{44, 40}, "weapons", 12, 3, 10}, {{44, 40}, "weapons", 7, 3, 15},
        {{44, 40}, "weapons", 2, 3, 15}, {{35, 31}, "ammo", 2, 1, 3},     {{35, 31}, "weapons", 2, 3, 15},
        {{44, 31}, "weapons", 2, 3, 30},
        {{71}, "player_oxygen_max", -1, -1, 580},  {{81}, "player_oxygen_max", -1, -1, 1010},
        {{76, 80, 83}, "player_hpmin", -1, -1, 30}, {{63, 57, 46}, "chargemax", -1, -1, 9},
        {{54}, "chargemin", -1, -1, 4},  {{59, 53, 48}, "chargeinc", -1, -1, 1.19},
    };
    for (const Case& c : cases) {
        Skills(c.skills);
        Balance();
        const double got = c.row < 0 ? G(c.name) : At(c.name, c.row, c.column);
        // A tolerance is used because sums such as 1.19 have no exact binary form. The message
        // prints just the first skill of the case, so a case needs at least one skill: an empty
        // list has nothing to dereference.
        EXPECT_NEAR(got, c.value, 1e-9) << c.name << "[" << c.row << "][" << c.column << "] skills "
                                        << *c.skills.begin();
    }
}

TEST_F(BalanceTest, GearFeedsItsRowsSumsOnly) {
    // Every gear item has the stat value 2 × (1 + quality / 4) here: the
    // balance's routing of the rows is under test, not the item stats.
    m_spy.reset();
    m_spy = std::make_unique<CallSpy>(std::initializer_list<const char*>{
        "scr_sfx", "scr_fx_dmgnum", "scr_popup", "scr_rumble", "scr_freeze", "scrInvGetStats"});
    m_spy->Answer("scr_sfx", [](const CallSpy::Args&) { return CValue(); });
    // The fake answers by item and quality, whatever else it is asked. Quality 2 gives 2 × (1 + 2
    // / 4) = 3, with real division, and an empty row (item 0) gives 0 because it lies outside 20
    // to 43.
    m_spy->Answer("scrInvGetStats", [](const CallSpy::Args& a) {
        const double item = a.at(0).real();
        return CValue(item >= 20 && item <= 43 ? 2 * (1 + a.at(1).real() / 4) : 0);
    });
    struct Case {
        int32_t row, item, quality;
        const char* name;
        double value;
    };
    // Expected values are the bare 20 hit points or 320 psi plus the routed share. Item 21 at
    // quality 2 adds 3 and gives 23, item 27 adds its 2 twice and gives 24, and item 26 adds ten
    // psi per point: 320 + 20 = 340.
    const Case cases[] = {
        {1, 32, 0, "player_hpmax", 22},  {2, 32, 0, "player_hpmax", 20},   // a helmet on the arms feeds nothing
        {4, 21, 2, "player_hpmax", 23},  {4, 27, 0, "player_hpmax", 24},   // attribute 1 counts twice
        {2, 28, 0, "player_hpmax", 22},  {1, 20, 0, "player_psimax", 322}, {1, 26, 0, "player_psimax", 340},
        {3, 29, 0, "player_psimax", 330}, {2, 34, 4, "player_epmod", 4},    {7, 37, 0, "player_epmod", 2},
        {6, 42, 0, "player_psimax", 322}, {5, 20, 0, "player_psimax", 320}, // the scanner row is not read
    };
    for (const Case& c : cases) {
        // Empties the rows worn by earlier cases; otherwise their items would add to this one.
        for (int32_t row = 1; row <= 7; ++row) Wear(row, 0);
        Wear(c.row, c.item, c.quality);
        Balance();
        EXPECT_DOUBLE_EQ(G(c.name), c.value) << "item " << c.item << " in row " << c.row;
    }
    // Two items worn together check the attribute totals and the regeneration, which rises from 1
    // to 1.04. Row 5 still wears item 20 from the last case, which changes nothing because that
    // row is not read.
    Wear(1, 26);
    Wear(3, 41);
    Balance();
    EXPECT_EQ(At("player_statstot", 3), 2);
    EXPECT_EQ(At("player_statstot", 2), 2);
    EXPECT_DOUBLE_EQ(G("player_psiregen"), 1.04);
}

TEST_F(BalanceTest, HitPointMaximumStaysWithinItsBounds) {
    // Pairs of bonus and resulting maximum: 20 plus the bonus, held between 14 and 200. A bonus of
    // -5 gives 15 and is kept, -6 would also give 14, and 180 lands exactly on 200.
    const double cases[][2] = {{1000, 200}, {-1000, 14}, {-6, 14}, {-5, 15}, {180, 200}};
    for (const auto& c : cases) {
        SetGlobal("player_hpbonus", c[0]);
        // 500 lies above every possible maximum, so each case shows the cut.
        SetGlobal("player_hp", 500);
        Balance();
        EXPECT_EQ(G("player_hpmax"), c[1]) << c[0];
        EXPECT_EQ(G("player_hp"), c[1]) << "hit points are cut to the maximum";
    }
}

TEST_F(BalanceTest, IcarWithoutTheFrostAbsorberCutsPsiAtOnce) {
    SetGlobal("stage_id", 2);  // ICAR
    SetGlobal("player_psi", 300);
    Balance();
    // A fifth of the usual 320. The current 300 is cut to it in the same call.
    EXPECT_EQ(G("player_psimax"), 64);
    EXPECT_EQ(G("player_psimin"), 10);
    EXPECT_EQ(G("player_psi"), 64);
    // With this flag set the maximum returns to 320 although the stage is still ICAR.
    SetAt("stage_unlock", 94, 4, 1);
    Balance();
    EXPECT_EQ(G("player_psimax"), 320);
    EXPECT_EQ(G("player_psi"), 64) << "a higher maximum does not refill";
}

TEST_F(BalanceTest, ANegativePsiMaximumLeavesPsiAtZero) {
    SetGlobal("player_psibonus", -1000);
    SetGlobal("player_psi", 50);
    Balance();
    // The maximum itself has no lower bound (320 - 1000 = -680), but the current psi stops at 0
    // instead of following it down.
    EXPECT_EQ(G("player_psimax"), -680);
    EXPECT_EQ(G("player_psi"), 0);
}

TEST_F(BalanceTest, DifficultyArtifactsUpgradesAndTheFireModeFallback) {
    SetGlobal("hardmode", 2);
    SetGlobal("hardcore", 1);
    SetAt("stage_unlock", 94, 3, 1);
    // All flags are set before one Balance call, so the checks below cover the combined result and
    // do not tell which flag feeds which value.
    for (int n : {6, 7, 10, 11, 12}) SetAt("stage_drop", 94, n, 1);
    SetAt("stage_drop", 78, 1, 1);
    SetGlobal("player_level", 10);
    Balance();
    EXPECT_EQ(G("repairtime"), 100);
    EXPECT_EQ(G("dmg_explosive"), 22);
    EXPECT_EQ(G("jetpack"), 1);
    EXPECT_EQ(At("upgrade", 1), 3);
    EXPECT_EQ(At("upgrade", 2), 2);
    EXPECT_EQ(G("healMax"), 2);
    // The same cost that scr_get_emax returns for level 10, against 2386 at level 1.
    EXPECT_EQ(G("player_req"), 3705);

    struct Case {
        double mode;
        int32_t wornRow;  // 0: none
        double after;
    };
    // A fire mode survives only with matching gear: mode 2 stays with item 55 in row 9 and falls
    // back to 0 without it, while mode 1 falls back even with that row worn.
    const Case modes[] = {{2, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 9, 2}, {1, 9, 0}, {0, 0, 0}};
    for (const Case& c : modes) {
        // Clears the three rows first, so an item worn for an earlier mode cannot keep this one
        // alive.
        for (int32_t row = 8; row <= 10; ++row) Wear(row, 0);
        if (c.wornRow) Wear(c.wornRow, 55);
        SetGlobal("firemode", c.mode);
        Balance();
        EXPECT_EQ(G("firemode"), c.after) << "mode " << c.mode << " row " << c.wornRow;
    }
}

}  // namespace
