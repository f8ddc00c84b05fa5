// The weapon table, the weapon lookups and figures, and the fire-mode switch.
#include <gtest/gtest.h>

#include "tests/game/player/weapons/weapon_fixture.h"

namespace {

// Builds on WeaponTest, whose SetUp runs scr_weapon_init and clears the skill, inventory and stat
// tables, so a test here starts from a fresh weapon table and adds just the state it needs. Values
// are read in two ways: straight from the weapons global by weapon id and column, or as the
// numeric result of a lookup script. Column 3 is the shot interval and column 6 the penetration,
// in the order of the Row struct in the first test.
class WeaponTableTest : public WeaponTest {
protected:
    static double Cell(int32_t id, int32_t column) { return CellOf("weapons", id, column); }
    static double Lookup(const char* script, std::initializer_list<CValue> args) {
        return CallScript(script, args).real();
    }
};

TEST_F(WeaponTableTest, EveryCellAsTheTableGivesIt) {
    struct Row {
        double marker, sprite, shot, interval, accuracy, speed, penetration, hitFx;
    };
    // Object indices are held as doubles here because a Row mixes them with sprites and plain
    // figures and the cells are compared as reals.
    const double end = obj::o_fx_bulletend;
    const Row rows[16] = {
        {1, spr::spr_1024, obj::o_bullet_melee2, 20, 60, 0, 1, 0},
        {0, spr::spr_1425, obj::o_bullet, 6, 53, 10, 1, end},
        {0, spr::spr_168, obj::o_bullet_sniper, 36, 84, 12, 3, end},
        {0, spr::spr_897, obj::o_bullet_charge, 10, 80, 6, 4, end},
        {0, spr::spr_1068, obj::o_bullet_shotgun, 30, 70, 5, 6, 0},
        {0, spr::spr_1024, obj::o_bullet_whip, 40, 60, 0, 7, 0},
        {0, spr::spr_1425, obj::o_bullet_spread, 20, 62, 5, 2, end},
        {0, spr::spr_168, obj::o_bullet_bounce, 29, 88, 2, 3, end},
        {0, spr::spr_897, obj::o_bullet_grenade, 16, 40, 3, 3, end},
        {0, spr::spr_1068, obj::o_bullet_shotgun, 28, 80, 6, 7, 0},
        {0, spr::spr_1024, obj::o_bullet_melee, 16, 90, 1, 2, 0},
        {0, spr::spr_1425, obj::o_bullet_homing, 24, 64, 4, 2, end},
        {0, spr::spr_168, obj::o_bullet_sniper, 39, 92, 14, 3, end},
        {0, spr::spr_897, obj::o_bullet_charge, 10, 85, 8, 5, end},
        {0, spr::spr_1068, obj::o_bullet_shotgun, 16, 60, 7, 8, 0},
        {0, spr::spr_1425, obj::o_bullet, 15, 48, 11, 1, end},
    };
    // The two length checks are assertions because the loops index blindly: a short table or row
    // ends the test before anything past its end is read. They also pin the size, so adding a
    // weapon or a column means extending the rows above.
    const CValue table = GlobalValue("weapons");
    ASSERT_EQ(table.length(), 16);
    for (int32_t id = 0; id < 16; ++id) {
        SCOPED_TRACE(id);
        const CValue row = table[id];
        ASSERT_EQ(row.length(), 8);
        const Row& r = rows[id];
        const double expected[8] = {r.marker, r.sprite, r.shot, r.interval, r.accuracy, r.speed, r.penetration, r.hitFx};
        for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(row[c].real(), expected[c]) << "column " << c;
    }
}

// Follows column 3 of weapons 2, 7 and 12 through three states: the built values 36, 29 and 39,
// the values scr_balance writes (30, 30, 20), and half of those (15, 15, 10) once skills 44 and 40
// are both set.
TEST_F(WeaponTableTest, LanceIntervalsFollowTheStatRulesAndASecondBuildChangesNothing) {
    EXPECT_EQ(Cell(2, 3), 36);
    EXPECT_EQ(Cell(7, 3), 29);
    EXPECT_EQ(Cell(12, 3), 39);
    CallScript("scr_balance");
    EXPECT_EQ(Cell(2, 3), 30);
    EXPECT_EQ(Cell(7, 3), 30);
    EXPECT_EQ(Cell(12, 3), 20);
    Skill(44);
    Skill(40);
    CallScript("scr_balance");
    EXPECT_EQ(Cell(2, 3), 15);
    EXPECT_EQ(Cell(7, 3), 15);
    EXPECT_EQ(Cell(12, 3), 10);
    // Skills 44 and 40 are still set here, so this build also shows that scr_weapon_init writes
    // its own intervals whatever scr_balance left in the table.
    CallScript("scr_weapon_init");
    const CValue once = GlobalValue("weapons");
    std::vector<double> first;
    for (int32_t id = 0; id < 16; ++id)
        for (int32_t c = 0; c < 8; ++c) first.push_back(Cell(id, c));
    // The second build is compared cell by cell with the copy taken above. Both loops walk id
    // first and column second, so k stays in step: weapon 2, column 3 is entry 2 * 8 + 3 = 19.
    CallScript("scr_weapon_init");
    size_t k = 0;
    for (int32_t id = 0; id < 16; ++id)
        for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(Cell(id, c), first[k++]);
    // Back to 36 from the 15 that scr_balance had left, which the comparison of the two builds
    // alone would not show.
    EXPECT_EQ(Cell(2, 3), 36);
}

// Selector 0 gives the item, 1 a sprite, 2 the weapon id and 3 the rarity; another selector, or
// none, gives -1. A weapon id is the item number less 60 for items 60 to 75, so item 63 is weapon
// 3, and items outside that range fall back to id 0. scrGetWeapon reads the current fire mode,
// while scrGetWeaponExt takes the mode as its first argument.
TEST_F(WeaponTableTest, LookupsByFireModeAndSelector) {
    Equip(0, 33, 2);  // the scanner mod
    Equip(1, 63, 3);
    Equip(2, 80, 1);  // an item outside the weapon items in slot B
    struct Case {
        double mode;
        const char* script;
        std::vector<CValue> args;
        double expected;
    };
    // Modes 0 and 7 look up the same scanner sprite through scrGetWeapon, but scrGetWeaponExt
    // gives a different one for mode 0. In modes 1 and 2 the sprite is the table's own: spr_897
    // for weapon 3, spr_1024 for the fallback weapon 0.
    const Case cases[] = {
        {0, "scrGetWeapon", {2}, 0},
        {0, "scrGetWeapon", {1}, spr::spr_1159},
        {0, "scrGetWeapon", {0}, 33},
        {0, "scrGetWeapon", {3}, 2},
        {0, "scrGetWeapon", {4}, -1},
        {0, "scrGetWeapon", {}, -1},
        {0, "scrGetWeaponExt", {0, 0}, 0},
        {0, "scrGetWeaponExt", {0, 1}, spr::spr_1018},
        {0, "scrGetWeaponExt", {0, 3}, 2},
        {0, "scrGetWeaponExt", {1, 2}, 3},
        {0, "scrGetWeaponExt", {1, 1}, spr::spr_897},
        {1, "scrGetWeapon", {2}, 3},
        {1, "scrGetWeapon", {0}, 63},
        {1, "scrGetWeapon", {3}, 3},
        {2, "scrGetWeapon", {2}, 0},  // item 80 is no weapon: weapon id 0
        {2, "scrGetWeapon", {1}, spr::spr_1024},
        {7, "scrGetWeapon", {2}, 0},  // a damaged fire mode reads as the scanner's
        {7, "scrGetWeapon", {1}, spr::spr_1159},
        {0, "scrGetWeaponId", {59}, 0},
        {0, "scrGetWeaponId", {60}, 0},
        {0, "scrGetWeaponId", {75}, 15},
        {0, "scrGetWeaponId", {76}, 0},
        {0, "scrGetWeaponFiremode", {16}, -1},
        {0, "scrGetWeaponFiremode", {15}, 1},
        {0, "scrGetWeaponFiremode", {13}, 3},
        {0, "scrGetWeaponStat", {15}, 2},
        {0, "scrGetWeaponStat", {9}, 1},
        {0, "scrGetWeaponStat", {12}, 3},
        {0, "scrGetWeaponStat", {16}, 0},
        {0, "scrGetWeaponSpecial", {15}, 0},
        {0, "scrGetWeaponSpecial", {9}, 2},
        {0, "scrGetWeaponSpecial", {11}, 4},
        {0, "scrGetWeaponSpecial", {99}, 0},
        {0, "scrGetWeaponDps", {1, 1}, 10},
        {0, "scrGetWeaponDps", {3, 2}, 12},
        {0, "scrGetWeaponDps", {16, 2}, 0},
        {0, "scrGetWeaponDps", {-1, 2}, 0},
    };
    // The fire mode is set anew for each case, so the order of the cases does not matter.
    for (const Case& c : cases) {
        SetGlobal("firemode", c.mode);
        CValue result;
        // The argument list has to be spelled out for each length, and a case with no arguments
        // must really pass none, since that is what the -1 row tests. The default branch reads two
        // arguments, so a case with three would lose its last one.
        switch (c.args.size()) {
            case 0: result = CallScript(c.script); break;
            case 1: result = CallScript(c.script, {c.args[0]}); break;
            default: result = CallScript(c.script, {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(result.real(), c.expected) << c.script << " in fire mode " << c.mode;
    }
}

// The same item and stat give 1.7 in fire mode 1 and a neutral 1 in mode 0, and lowering entry 3
// of player_statstot from 12 to 4 also brings the factor down to 1.
TEST_F(WeaponTableTest, DamageFactorNeedsStatAndWeaponMode) {
    Equip(1, 62, 2);
    SetItem("player_statstot", 3, 12);
    SetGlobal("firemode", 1);
    // Compared with a tolerance because 1.7 has no exact binary form; the neutral factor is
    // exactly 1.
    EXPECT_NEAR(Lookup("scrGetWeaponDamage", {3}), 1.7, 1e-12);
    SetItem("player_statstot", 3, 4);
    EXPECT_EQ(Lookup("scrGetWeaponDamage", {3}), 1);
    SetItem("player_statstot", 3, 12);
    SetGlobal("firemode", 0);
    EXPECT_EQ(Lookup("scrGetWeaponDamage", {3}), 1);
}

// The arguments are item, rarity and selector: 1 asks for the critical chance, 0 for penetration
// and 2 for the bonus.
TEST_F(WeaponTableTest, CriticalChanceAndPenetration) {
    // A blaster item of rarity 1, skills 12 and 3, 10 points in stat 1: 10 + 15 + 3 + 2.
    Skill(12);
    Skill(3);
    // The stat's share is (points - 4) / 2, so 10 points add 3 and 0 points take 2 away.
    SetItem("player_stats", 1, 10);
    EXPECT_EQ(Lookup("scrGetWeaponCrit", {61, 1, 1}), 30);
    // Halves go to the even neighbour: 7 stat points give 28.5 -> 28, 9 give 29.5 -> 30 (rarity 1).
    SetItem("player_stats", 1, 7);
    // Only the pair of results pins the rounding: rounding halves up would give 29 and 30,
    // rounding them down 28 and 29.
    EXPECT_EQ(Lookup("scrGetWeaponCrit", {61, 1, 1}), 28);
    SetItem("player_stats", 1, 9);
    EXPECT_EQ(Lookup("scrGetWeaponCrit", {61, 1, 1}), 30);
    // Nothing spent, no skill, rarity 0: 10 + (0 - 4) / 2.
    ClearTable("skill", 100);
    // Both tables are emptied so that skills 12 and 3 and the stat points from above do not leak
    // into the base figure.
    ClearTable("player_stats", 8);
    EXPECT_EQ(Lookup("scrGetWeaponCrit", {64, 0, 1}), 8);
    EXPECT_EQ(Lookup("scrGetWeaponCrit", {64, 0, 3}), 0);
    // With the inventory open the figure is steady: 1 + 6 for weapon 4.
    SetGlobal("inventory", 1);
    // The 6 is weapon 4's penetration in the table. Thirty calls are made because a single 7 could
    // also come from a roll that happened to miss.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Lookup("scrGetWeaponCrit", {64, 1, 0}), 7);
    // The inner roll adds a point of penetration now and then, never more.
    SetGlobal("inventory", 0);
    // Counts how often the extra point turns up. The bounds accept 11 to 79 hits in 400, about 3
    // to 20 percent, wide enough to allow for chance yet able to catch a roll that never or nearly
    // always succeeds.
    int extra = 0;
    for (int i = 0; i < 400; ++i) {
        const double p = Lookup("scrGetWeaponCrit", {64, 1, 0});
        ASSERT_TRUE(p == 7 || p == 8);
        extra += p == 8;
    }
    EXPECT_GT(extra, 10);
    EXPECT_LT(extra, 80);
    // The charged weapon's penetration skill counts as its bonus, but not for a weak charged shot.
    Skill(64);
    EXPECT_EQ(Lookup("scrGetWeaponCrit", {63, 1, 2}), 1);
    ZMObjectBase* weak = Shot(obj::o_bullet_chargelow, 100, 100);
    // Same arguments as the call above, but run on the weak shot itself: the script's answer
    // depends on the instance it runs on, and here the bonus drops from 1 to 0.
    EXPECT_EQ(Call(weak, "scrGetWeaponCrit", {63, 1, 2}).real(), 0);
}

// The script looks at column 2 of the inventory row named by the slot global. It answers with the
// item number, 66, not with the weapon id 6, and gives a false value for item 53.
TEST_F(WeaponTableTest, IsWeaponSelectedAnswersOnlyForWeaponItems) {
    SetGlobal("slot", 3);
    SetCell("invdata", 3, 2, 66);
    EXPECT_EQ(CallScript("scrIsWeaponSelected").real(), 66);
    SetCell("invdata", 3, 2, 53);
    EXPECT_FALSE(CallScript("scrIsWeaponSelected").truth());
}

// Each script name must be a global holding an object. The check is an expectation, not an
// assertion, so one run lists all the missing names.
TEST_F(WeaponTableTest, TheScriptFileBindsEveryLookup) {
    for (const char* name : {"scrGetWeapon", "scrGetWeaponId", "scrGetWeaponExt", "scrGetWeaponFiremode",
                             "scrGetWeaponStat", "scrGetWeaponDamage", "scrGetWeaponDps", "scrGetWeaponCrit",
                             "scrGetWeaponSpecial", "scrIsWeaponSelected", "scr_weapon_init", "scr_player_fire",
                             "scr_bullet_init", "scr_bullet_step", "scr_bullet_special", "scrAutoAim",
                             "scrAutoAimPro", "scrAutoAimLerp", "scrAutoAimPosition", "scrAutoAimPositionObject",
                             "scr_player_weapons", "scr_firemode_switch", "scr_spreadfire",
                             "scr_player_weapon_mbstep"})
        EXPECT_TRUE(GlobalValue(name).isObject()) << name;
}

// Runs scr_firemode_switch on the controller instance, because the cool-down fm_switch_cd is that
// instance's own variable, and spies on scr_sfx to count the switch sound, code 17.
class FireModeSwitchTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        if (HasFatalFailure()) return;
        m_control = FirstInstance(obj::o_control);
        ASSERT_NE(m_control, nullptr);
        SetGlobal("player_exists", 1);
        SetGlobal("player_move", 1);
        Spy({"scr_sfx"});
    }
    // Slots filled by a mask (1 A, 2 B, 4 C), then one switch from `mode`.
    double Switch(int slots, double mode, double direction) {
        // Slot s gets item 60 + s when its bit is set and 0 otherwise, so slots left from an
        // earlier call are emptied. A mask of 5 fills A with 61 and C with 63 and leaves B empty.
        for (int s = 1; s <= 3; ++s) Equip(s, (slots >> (s - 1)) & 1 ? 60 + s : 0);
        SetGlobal("firemode", mode);
        // Cleared first, or the cool-down from the previous call would hold this switch.
        SetInstanceValue(m_control, "fm_switch_cd", 0);
        Call(m_control, "scr_firemode_switch", {direction});
        return GlobalValue("firemode").real();
    }
    ZMObjectBase* m_control = nullptr;
};

// A switch goes round A, B, C in the given direction and skips empty slots: with mask 5, next from
// A passes over B and lands on C. If no other slot is filled the mode stays, and no row that
// starts in a weapon mode ends in mode 0. Direction 1 means next; 0 and -1 both mean previous.
TEST_F(FireModeSwitchTest, CandidateTables) {
    struct Case {
        int slots;
        double mode, direction, expected;
    };
    const Case cases[] = {
        // next
        {7, 0, 1, 1}, {6, 0, 1, 2}, {4, 0, 1, 3}, {0, 0, 1, 0},
        {7, 1, 1, 2}, {5, 1, 1, 3}, {1, 1, 1, 1},
        {7, 2, 1, 3}, {3, 2, 1, 1}, {2, 2, 1, 2},
        {7, 3, 1, 1}, {6, 3, 1, 2}, {4, 3, 1, 3},
        // previous
        {7, 0, 0, 3}, {3, 0, 0, 2}, {1, 0, -1, 1}, {2, 0, 0, 2},
        {7, 1, 0, 3}, {5, 1, 0, 3}, {3, 1, 0, 2}, {1, 1, 0, 1},
        {7, 2, 0, 1}, {6, 2, 0, 3}, {2, 2, 0, 2},
        {7, 3, 0, 2}, {5, 3, 0, 1}, {4, 3, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Switch(c.slots, c.mode, c.direction), c.expected)
            << "slots " << c.slots << " mode " << c.mode << " direction " << c.direction;
}

// With B and C filled, going back from B skips the empty A and would land on C. State 2 of skill
// 45 stops that, while state 1 does not.
TEST_F(FireModeSwitchTest, SkillStateTwoKeepsSlotBFromGoingBackToC) {
    Skill(45, 2);
    EXPECT_EQ(Switch(6, 2, 0), 2);
    Skill(45, 1);
    EXPECT_EQ(Switch(6, 2, 0), 3);
}

// With C as the only filled slot the first switch ends where it began: no sound, yet the cool-down
// is set to 10.
TEST_F(FireModeSwitchTest, SoundOnlyOnAChangeAndTheCoolDownOnEveryAttempt) {
    EXPECT_EQ(Switch(4, 3, 1), 3);
    EXPECT_EQ(CountSound(*m_spy, 17), 0);
    EXPECT_EQ(Number(m_control, "fm_switch_cd"), 10);
    EXPECT_EQ(Switch(7, 1, 1), 2);
    EXPECT_EQ(CountSound(*m_spy, 17), 1);
    // The cool-down holds further switches.
    Call(m_control, "scr_firemode_switch", {1});
    // The direct call skips the reset that Switch does, so the cool-down of 10 from the last
    // switch is still running and the mode stays at 2.
    EXPECT_EQ(GlobalValue("firemode").real(), 2);
}

TEST_F(FireModeSwitchTest, TheCoolDownHoldsSwitchesForTenControllerSteps) {
    SetGlobal("stage", 1);  // the controller counts the cool-down down in its stage duties
    EXPECT_EQ(Switch(7, 1, 1), 2);
    for (int step = 1; step <= 10; ++step) {
        Run(1);
        // Set again after each frame so that the cool-down alone decides whether the attempt goes
        // through.
        SetGlobal("player_exists", 1);
        SetGlobal("player_move", 1);
        Call(m_control, "scr_firemode_switch", {1});
        // The first nine attempts are refused and the tenth moves from B to C. This also shows
        // that a refused attempt does not restart the count, or the tenth would fail as well.
        EXPECT_EQ(GlobalValue("firemode").real(), step < 10 ? 2 : 3) << step;
    }
}

// For each global, the mode must stay at 1 and the cool-down at 3, neither cleared nor set to 10.
TEST_F(FireModeSwitchTest, BlockedStatesLeaveEverythingAlone) {
    struct Case {
        const char* global;
        CValue value;
    };
    const Case cases[] = {{"pause", 1}, {"loading", 1}, {"inventory", 2}, {"stage_camx", 4}, {"player_exists", 0}};
    for (const Case& c : cases) {
        SetGlobal(c.global, c.value);
        for (int s = 1; s <= 3; ++s) Equip(s, 60 + s);
        SetGlobal("firemode", 1);
        SetInstanceValue(m_control, "fm_switch_cd", 3);
        Call(m_control, "scr_firemode_switch", {1});
        EXPECT_EQ(GlobalValue("firemode").real(), 1) << c.global;
        EXPECT_EQ(Number(m_control, "fm_switch_cd"), 3) << c.global;
        // Puts the global back so that each case has one blocking state at a time. Converting to
        // std::string makes the comparison go by text instead of by pointer.
        SetGlobal(c.global, c.global == std::string("player_exists") ? 1 : 0);
    }
    EXPECT_EQ(CountSound(*m_spy, 17), 0);
}

// Uses the controller returned by Enter, not m_control, which was found in the room before. Mode 0
// is held here even though all three slots are filled, while a weapon mode still switches as
// usual.
TEST_F(FireModeSwitchTest, TheVrRoomKeepsTheScannerMode) {
    ZMObjectBase* control = Enter(rm::rm_stage_ionVr);
    ASSERT_NE(control, nullptr);
    SetGlobal("player_exists", 1);
    SetGlobal("player_move", 1);
    // These globals are cleared after the room is entered, so that a pause, an open inventory or a
    // camera move cannot be the reason the mode stays at 0.
    SetGlobal("loading", 0);
    SetGlobal("pause", 0);
    SetGlobal("inventory", 0);
    SetGlobal("stage_camx", 0);
    SetGlobal("stage_camy", 0);
    for (int s = 1; s <= 3; ++s) Equip(s, 60 + s);
    SetGlobal("firemode", 0);
    SetInstanceValue(control, "fm_switch_cd", 0);
    Call(control, "scr_firemode_switch", {1});
    EXPECT_EQ(GlobalValue("firemode").real(), 0);
    // An ordinary attempt sets the cool-down to 10 even when the mode stays, so 0 shows that the
    // script left before that point. It also lets the next call through without a reset.
    EXPECT_EQ(Number(control, "fm_switch_cd"), 0) << "nothing at all happens";
    SetGlobal("firemode", 1);
    Call(control, "scr_firemode_switch", {1});
    EXPECT_EQ(GlobalValue("firemode").real(), 2);
}

}  // namespace
