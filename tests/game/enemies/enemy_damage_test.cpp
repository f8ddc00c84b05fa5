// Enemy damage from the player's shots, called on an enemy (box 200..216 x
// 100..116) with shot instances placed over it; and what an enemy's death
// leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/enemies/enemy_fixture.h"

namespace {

// Fixture with one enemy at 10 of 10 points and the player to its right, level with the middle of
// its box (y 108). The sound, loot and heal scripts are spied on, so tests can count their calls.
class EnemyDamageTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the lines below would go on with a world that was not set up.
        if (HasFatalFailure()) return;
        Spy({"scr_sfx", "scr_inv_loot", "scr_inv_drop", "scr_inv_get_drop", "scr_hpup"});
        m_e = Enemy(obj::objEnemyDummy, 200, 100);
        SetInstanceValue(m_e, "hp", 10);
        SetInstanceValue(m_e, "hpmax", 10);
        SetGlobal("playerx", 300);
        SetGlobal("playery", 108);
    }
    void Damage() { Call(m_e, "scr_enemy_damage"); }
    double N(const char* name) { return Number(m_e, name); }
    void V(const char* name, const CValue& value) { SetInstanceValue(m_e, name, value); }
    // Counts the recorded scr_sfx calls whose first argument is the code; each comparison adds 0
    // or 1. The count runs since the last Clear, so a test that looks at one call alone has to
    // clear first.
    int Sounds(double code) const {
        int n = 0;
        for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) n += a.at(0).real() == code;
        return n;
    }
    ZMObjectBase* m_e = nullptr;
};

// Damage works per call, not per shot: two overlapping shots take 10 to 9 with one sound. The
// shots stay where they are, so the next call takes 9 to 8.
TEST_F(EnemyDamageTest, AnyShotCostsOneAndSeveralCountOnce) {
    Damage();
    EXPECT_EQ(N("hp"), 10);
    EXPECT_EQ(N("hit"), 0);
    Make(obj::o_bullet_shotgun, 204, 104);
    Make(obj::o_bullet_shotgun, 206, 104);
    Damage();
    EXPECT_EQ(N("hp"), 9);
    EXPECT_EQ(N("hit"), 1);
    EXPECT_EQ(Sounds(154), 1);
    Damage();
    EXPECT_EQ(N("hp"), 8);  // each step of contact counts
}

TEST_F(EnemyDamageTest, WeaponShotsUseTheWeaponFactor) {
    SetGlobal("firemode", 1);
    SetItem("player_statstot", 3, 12);  // the lance stat
    CValue inv = GlobalValue("invdata");
    CValue row = inv[8];
    row[2] = 62;  // a lance (weapon id 2)
    row[4] = 2;   // rarity 2
    // The changed row goes back into the table and the table back into the global, so the change
    // counts whether reading them gave a copy or a shared array.
    inv[8] = row;
    SetGlobal("invdata", inv);
    Make(obj::o_bullet, 204, 104);
    Damage();
    EXPECT_NEAR(N("hp"), 10 - 1.7, 1e-9);
    // The bonus makes the same shot cost half as much again: 1.7 * 1.5 = 2.55, which leaves 10 -
    // 1.7 - 2.55 = 5.75.
    V("critBuff", 1);
    Damage();
    EXPECT_NEAR(N("hp"), 10 - 1.7 - 2.55, 1e-9);
}

TEST_F(EnemyDamageTest, DamageModesChooseWhatHurts) {
    struct Case {
        double mode;
        int32_t shot;
        bool hurts;
    };
    const Case cases[] = {{0, obj::o_bullet_shotgun, true}, {1, obj::o_bullet_shotgun, false},
                          {1, obj::o_bullet, true},         {2, obj::o_bullet, false},
                          {2, obj::o_bullet_sniper, true},  {3, obj::o_bullet_charge, true},
                          {3, obj::o_weapon_melee_col, true}, {4, obj::o_weapon_melee_col, false}};
    for (const Case& c : cases) {
        V("mode", c.mode);
        // Points and hit mark are set afresh for every case, because the enemy is shared and the
        // previous case may have hurt it.
        V("hp", 10);
        V("hit", 0);
        Make(c.shot, 204, 104);
        m_spy->Clear();
        Damage();
        EXPECT_EQ(N("hp") < 10, c.hurts) << c.mode << " " << c.shot;
        // The hit mark and the sound come in both kinds of case; a shot that the mode shuts out
        // still registers and merely costs no points.
        EXPECT_EQ(N("hit"), 1);
        EXPECT_EQ(Sounds(154), 1);
        // The shot has to be gone before the next case, or it would still touch the enemy and
        // could hurt it in a mode where the new shot does not.
        Kill(c.shot);
        Run(1);
    }
}

// Facing left (dir -1) with the player on the left, the shield holds while the player is 24 below
// the enemy's y and fails at 25 above it. The shot never moves, so the player's position alone
// decides.
TEST_F(EnemyDamageTest, TheFrontShieldBlocksWhereThePlayerStands) {
    V("shield_front", 1);
    V("dir", -1);
    Make(obj::o_bullet_shotgun, 204, 104);
    SetGlobal("playerx", 150);
    SetGlobal("playery", 100 + 24);
    Damage();
    EXPECT_EQ(N("hp"), 10);
    EXPECT_EQ(Sounds(108), 1);
    SetGlobal("playery", 100 - 25);
    Damage();
    EXPECT_EQ(N("hp"), 9);
}

// Unlike a shot shut out by the mode, a deflected one leaves the hit mark at 0. Every deflection
// plays sound 11 or 49; which of the two is left open, so the sum over ten calls is checked.
TEST_F(EnemyDamageTest, ABubbleDeflects) {
    V("bubble", 1);
    Make(obj::o_bullet_shotgun, 204, 104);
    for (int i = 0; i < 10; ++i) Damage();
    EXPECT_EQ(N("hp"), 10);
    EXPECT_EQ(N("hit"), 0);
    EXPECT_EQ(Sounds(11) + Sounds(49), 10);
}

TEST_F(EnemyDamageTest, HitsTurnNormalEnemiesAndSlowThem) {
    V("turnWhenHit", 1);
    V("dir", -1);
    V("slowdown", 1);
    Set(m_e, "hspeed", 2);
    Make(obj::o_bullet_shotgun, 204, 104);
    Damage();
    EXPECT_EQ(N("dir"), 1);
    EXPECT_EQ(Get(m_e, "hspeed"), 0);
    // The same shot still touches the enemy, but as a boss it keeps its direction and answers with
    // sound 73.
    V("iamboss", 3);
    V("dir", -1);
    m_spy->Clear();
    Damage();
    EXPECT_EQ(N("dir"), -1);
    EXPECT_EQ(Sounds(73), 1);
}

// Removal takes two calls. The first takes 0.4 down to -0.6 and is an ordinary hit; the second
// finds the points used up, raises iDestroy and plays no sound.
TEST_F(EnemyDamageTest, AShotOnAnEmptiedEnemyAsksForItsRemoval) {
    V("hp", 0.4);
    Make(obj::o_bullet_shotgun, 204, 104);
    Damage();
    EXPECT_NEAR(N("hp"), -0.6, 1e-9);
    m_spy->Clear();
    Damage();
    EXPECT_EQ(N("iDestroy"), 1);
    EXPECT_EQ(m_spy->Count("scr_sfx"), 0u);
    // With takeDamage off the touching shot costs nothing, so 5 stays 5.
    V("takeDamage", 0);
    V("hp", 5);
    Damage();
    EXPECT_EQ(N("hp"), 5);
}

TEST_F(EnemyDamageTest, TheScanBonusMarksMostHitsCritical) {
    V("critBuff", 1);
    V("hp", 10000);
    Make(obj::o_bullet_shotgun, 204, 104);
    int crits = 0;
    for (int i = 0; i < 500; ++i) {
        // The flag is cleared before every hit; otherwise one critical hit would be counted again
        // in the rounds after it.
        SetGlobal("scanCrit", 0);
        Damage();
        crits += GlobalValue("scanCrit").real() == 1;
    }
    // The extra damage does not hang on the critical roll: 500 hits at 1.5 cost exactly 750,
    // however many of them were marked.
    EXPECT_NEAR(N("hp"), 10000 - 750, 1e-6);
    // About 421 of 500 hits are expected to be marked. The margin of 0.06 is between three and
    // four standard deviations, so a chance failure is rare but possible.
    EXPECT_NEAR(crits / 500.0, 85.0 / 101, 0.06);
}

class EnemyDeathTest : public EnemyDamageTest {
protected:
    // Runs the death effects alone. The enemy itself stays, which lets a test change its values
    // and let it die again.
    void Die() { Call(m_e, "scr_enemy_destroyfx"); }
};

TEST_F(EnemyDeathTest, TheShakeFollowsThePlayersDistance) {
    struct Case {
        double gap, shake;
    };
    const Case cases[] = {{0, 0.4}, {16, 0.4}, {16.5, 0.35}, {40, 0.3}, {50, 0.2}, {70, 0.1}, {100, 0.05}, {128, 0.99}};
    for (const Case& c : cases) {
        // Starting at 0.99 shows both outcomes: a near death overwrites the value even with a
        // smaller one, and at a gap of 128 it stays as it was. The gap counts from the box's right
        // edge at 216.
        SetGlobal("screenshake", 0.99);
        SetGlobal("playerx", 216 + c.gap);
        SetGlobal("playery", 112);  // 4 above is level with the box
        V("dropChance", 0);
        Die();
        EXPECT_NEAR(GlobalValue("screenshake").real(), c.shake, 1e-9) << c.gap;
    }
}

TEST_F(EnemyDeathTest, AWreckHeadsAndCoins) {
    V("downanim", spr::spr_714);
    V("sprite", spr::spr_607);
    V("heads", 2);
    // The fraction is dropped: 2.7 gives 2 coins.
    V("dropcoin", 2.7);
    V("dropChance", 0);
    Die();
    EXPECT_EQ(InstanceCount(obj::o_enemy_down), 1);
    EXPECT_EQ(InstanceCount(obj::o_fx_robohead), 2);
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 2);
    ZMObjectBase* wreck = LiveOne(obj::o_enemy_down);
    EXPECT_EQ(Get(wreck, "sprite_index"), spr::spr_714);
    EXPECT_EQ(Number(wreck, "object"), obj::objEnemyDummy);
    ZMObjectBase* coin = LiveOne(obj::o_item_coin);
    EXPECT_EQ(Number(coin, "fromEnemy"), 1);
    Kill(obj::o_enemy_down);
    Kill(obj::o_fx_robohead);
    Run(1);
    // Without a death sprite an ordinary enemy leaves neither wreck nor heads.
    V("downanim", spr::spr_607);
    Die();
    EXPECT_EQ(Live(obj::o_enemy_down), 0);
    EXPECT_EQ(Live(obj::o_fx_robohead), 0);
}

TEST_F(EnemyDeathTest, InTheTrainingRoomCoinsAreCutToTwoAtMost) {
    Enter(rm::rm_stage_ionVr);
    SetGlobal("mouselock", 0);
    ZMObjectBase* e = Enemy(obj::objEnemyDummy, -300, -300);
    SetInstanceValue(e, "dropcoin", 3);
    SetInstanceValue(e, "dropChance", 0);
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        // Coins of earlier deaths stay in the room, so each death is measured by the difference.
        const int before = InstanceCount(obj::o_item_coin);
        Call(e, "scr_enemy_destroyfx");
        const int coins = InstanceCount(obj::o_item_coin) - before;
        EXPECT_LE(coins, 2);
        most = std::max(most, coins);
    }
    // The limit check above would also pass if no coin ever fell; this one demands that some death
    // reaches two.
    EXPECT_EQ(most, 2);
}

TEST_F(EnemyDeathTest, ItemDropsFollowTheirChances) {
    V("dropChance", 12);
    V("lootChance", 0);
    int common = 0, junk16 = 0, junk47 = 0;
    const int deaths = 10000;
    for (int i = 0; i < deaths; ++i) {
        m_spy->Clear();
        Die();
        for (const CallSpy::Args& a : m_spy->Calls("scr_inv_loot")) {
            if (a.at(1).real() != 4) continue;
            if (a.at(0).real() == 16) ++junk16;
            else if (a.at(0).real() == 47) ++junk47;
            else ++common;
        }
    }
    Kill(obj::o_enemy_down);
    Kill(obj::o_fx_explosion);
    Kill(obj::o_fx_explosion_mini);
    Kill(obj::obj_793);
    // Accepts a count within four standard deviations of its expected value. For the common drops
    // that is 10000 * 0.0644, about 644, give or take 98.
    auto within = [&](double count, double p) {
        const double sd = std::sqrt(deaths * p * (1 - p));
        return std::fabs(count - deaths * p) <= 4 * sd;
    };
    // The common drop is a roll of pool 0 (weight 2, where 16 and 47 are 3 of 8
    // candidates each) or pool 1 (weight 1): half of it is 16 or 47 as well.
    const double drop = 13.0 / 101, junk = (88.0 / 101) * (9.0 / 101);
    EXPECT_TRUE(within(common, drop * 0.5)) << common;
    EXPECT_TRUE(within(junk16, drop * 0.25 + junk * 0.6)) << junk16;
    EXPECT_TRUE(within(junk47, drop * 0.25 + junk * 0.4)) << junk47;
}

TEST_F(EnemyDeathTest, SpecialLootDropsAtMostOnce) {
    V("dropChance", 0);
    V("lootSpecial", 11);
    V("lootSpecial2", 10);
    V("lootChance", 100);
    V("lootQuality", 2);
    Die();
    ASSERT_EQ(m_spy->Count("scr_inv_loot"), 1u);
    const CallSpy::Args& a = m_spy->Calls("scr_inv_loot")[0];
    EXPECT_TRUE(a.at(0).real() == 11 || a.at(0).real() == 10);
    EXPECT_EQ(a.at(2).real(), 2);
    Die();
    // The spy was not cleared, so a count still at 1 means the second death added nothing: the
    // enemy keeps in mind that its special loot is gone.
    EXPECT_EQ(m_spy->Count("scr_inv_loot"), 1u);
}

TEST_F(EnemyDeathTest, BossDropsByQualityAndTheBeatenFlag) {
    V("iamboss", 15);
    V("dropChance", 90);
    for (int i = 0; i < 50; ++i) {
        m_spy->Clear();
        Die();
        const auto& drops = m_spy->Calls("scr_inv_drop");
        // Three drops are required before the list is indexed. The first has quality 3 or 4, the
        // second 0.
        ASSERT_EQ(drops.size(), 3u);
        const double quality = drops[0].at(1).real();
        EXPECT_TRUE(quality == 3 || quality == 4) << quality;
        EXPECT_EQ(drops[1].at(1).real(), 0);
    }
    EXPECT_EQ(At("stage_boss", 15), 1);
    // A boss that drops nothing leaves its flag alone.
    V("iamboss", 16);
    V("dropChance", 0);
    Die();
    EXPECT_EQ(At("stage_boss", 16), 0);
}

// Five coins are set on the mirror, yet none appear: its spawn takes the place of wreck and coins
// alike.
TEST_F(EnemyDeathTest, TheMirrorBossLeavesOnlyItsSpawn) {
    ZMObjectBase* mirror = Enemy(obj::o_enemy_mirror, 100, 60);
    SetInstanceValue(mirror, "dropcoin", 5);
    Call(mirror, "scr_enemy_destroyfx");
    EXPECT_EQ(InstanceCount(obj::o_enemy_mirror_spawn), 1);
    EXPECT_EQ(Live(obj::o_enemy_down), 0);
    EXPECT_EQ(Live(obj::o_item_coin), 0);
}

TEST_F(EnemyDeathTest, TheDoorPairUnlocksItsFlagAndOpensTheDoor) {
    SetGlobal("stage_id", 5);
    ZMObjectBase* head = Enemy(obj::o_enemy_door_head, 100, 60);
    ZMObjectBase* door = Enemy(obj::o_enemy_door, 140, 60);
    SetInstanceValue(head, "unlockid", 20);  // beyond the row: the row grows
    Call(head, "scr_enemy_destroyfx");
    EXPECT_EQ(CellOf("stage_unlock", 5, 20), 1);
    // The head's death does not remove the door directly; it sets the door's points to 0 and
    // raises iDestroy.
    EXPECT_EQ(Number(door, "iDestroy"), 1);
    EXPECT_EQ(Number(door, "hp"), 0);
}

TEST_F(EnemyDeathTest, TheKillHealComesWithItsSkill) {
    SetItem("skill", 65, 1);
    V("dropChance", 0);
    Die();
    EXPECT_EQ(m_spy->Count("scr_hpup"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_hpup")[0].at(0).real(), 5);
}

}  // namespace
