// The gun in play: a player with its gun, the fire input held or let go, and
// what happens on each of the gun's End Steps: shots, burst pauses, reloads,
// charging and release, the locks that keep it from firing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "tests/game/player/weapons/weapon_fixture.h"

namespace {

class GunTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        if (HasFatalFailure()) return;
        // Magazine sizes and reload times as the stat rules give them without skills; then the
        // rules are held still, so the charge limits stay as the tests set them.
        Equip(1, 61);
        CallScript("scr_balance");
        ASSERT_EQ(CellOf("ammo", 1, 1), 12);
        ASSERT_EQ(CellOf("ammo", 1, 2), 60);
        SetGlobal("chargemin", 5);
        SetGlobal("chargemax", 6);
        SetGlobal("chargeinc", 0.75);
        Spy({"scr_sfx", "scr_bullet_init", "scr_balance", "scr_player_fire"});
        m_spy->Answer("scr_balance", [](const CallSpy::Args&) { return CValue(); });
        for (int32_t c : {1, 2, 4}) SetCell("ammo", c, 0, CellOf("ammo", c, 1));
    }
    static void SetAmmo(int32_t weaponClass, double count, double size, double reload) {
        SetCell("ammo", weaponClass, 0, count);
        SetCell("ammo", weaponClass, 1, size);
        SetCell("ammo", weaponClass, 2, reload);
    }
    // The player at rest with its spawn over, and the frame in which its gun appeared.
    ZMObjectBase* PlayerWithGun() {
        ZMObjectBase* player = PlayerAt(100);
        if (!player) return nullptr;
        SetInstanceValue(player, "spawn", 0);
        for (int i = 0; i < 5 && !FirstInstance(obj::o_weapon_gun); ++i) Run(1);
        m_gun = FirstInstance(obj::o_weapon_gun);
        return player;
    }
    // Runs `steps` frames after the gun's creation, noting on which of the gun's End Steps
    // (1 = the frame after its creation) each shot set-up and each sound happened.
    void Follow(int steps) {
        for (int k = 1; k <= steps; ++k) {
            const size_t shots = m_spy->Count("scr_bullet_init");
            const size_t sounds = m_spy->Count("scr_sfx");
            Run(1);
            ++m_step;
            if (m_spy->Count("scr_bullet_init") > shots) m_shots.push_back(m_step);
            const auto& calls = m_spy->Calls("scr_sfx");
            for (size_t i = sounds; i < calls.size(); ++i) m_sounds[calls[i].at(0).real()].push_back(m_step);
        }
    }
    static int32_t Everything() { return CallBuiltin("instance_number", {-3}).toInt(); }
    double Gun(const char* name) { return Number(m_gun, name); }

    ZMObjectBase* m_gun = nullptr;
    int m_step = 0;
    std::vector<int> m_shots;
    std::map<double, std::vector<int>> m_sounds;
};

TEST_F(GunTest, BurstsPausesAndTheMagazine) {
    Arm(61);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    ASSERT_NE(m_gun, nullptr);
    Follow(200);
    const std::vector<int> expected = {25, 32, 39, 46, 71, 78, 85, 92, 117, 124, 131, 138, 199};
    EXPECT_EQ(m_shots, expected);
    EXPECT_EQ(m_sounds[62], std::vector<int>{138});
    EXPECT_EQ(m_sounds[63], std::vector<int>{198});
    EXPECT_EQ(CellOf("ammo", 1, 0), 11);
}

TEST_F(GunTest, TheSpunUpGatlingCoolsDownToFive) {
    Arm(75);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    std::vector<double> cooldowns;
    for (int i = 0; i < 13 * 16 && cooldowns.size() < 12; ++i) {
        const size_t fired = m_spy->Count("scr_player_fire");
        Run(1);
        if (m_spy->Count("scr_player_fire") > fired) cooldowns.push_back(Gun("firecd"));
    }
    const std::vector<double> expected = {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 5, 5};
    EXPECT_EQ(cooldowns, expected);
}

TEST_F(GunTest, SwitchingFromTheSpunUpGatlingGivesTheNextWeaponItsOwnInterval) {
    Arm(75);
    Equip(2, 62);  // a lance in slot B, interval 36
    SetAmmo(1, 999, 999, 60);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    Follow(140);
    ASSERT_EQ(Gun("iGat"), 10);
    SetGlobal("firemode", 2);
    double lowest = 100;
    const size_t before = m_spy->Count("scr_player_fire");
    for (int i = 0; i < 80; ++i) {
        Run(1);
        lowest = std::min(lowest, Gun("firecd"));
    }
    EXPECT_GT(m_spy->Count("scr_player_fire"), before);
    EXPECT_GE(lowest, 0);
    EXPECT_EQ(Gun("iGat"), 0);
}

TEST_F(GunTest, WeaponsWithoutSpecialCodeNeverPause) {
    Arm(62);  // a lance: special code 0
    SetCell("weapons", 2, 3, 30);
    SetGlobal("move_fire", 1);
    SetAmmo(2, 12, 12, 70);
    ASSERT_NE(PlayerWithGun(), nullptr);
    Follow(150);
    const std::vector<int> expected = {25, 56, 87, 118, 149};
    EXPECT_EQ(m_shots, expected);
}

TEST_F(GunTest, ChargeBuildsUpAndFiresOnRelease) {
    Arm(63);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    // The first charging call comes with the gun's first opening, then one every 11 steps.
    Follow(24 + 11 * 6);
    EXPECT_EQ(m_sounds[60].size(), 6u);
    EXPECT_DOUBLE_EQ(GlobalValue("charge").real(), 4.5);
    for (size_t i = 1; i < m_sounds[60].size(); ++i) EXPECT_EQ(m_sounds[60][i] - m_sounds[60][i - 1], 11);
    // Let go at 4.5: nothing fires and the charge is gone.
    SetGlobal("move_fire", 0);
    Follow(2);
    EXPECT_TRUE(m_shots.empty());
    EXPECT_EQ(GlobalValue("charge").real(), 0);
}

TEST_F(GunTest, SevenChargingCallsFireAChargedShot) {
    Arm(63);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    Follow(24 + 11 * 7);
    ASSERT_EQ(m_sounds[60].size(), 7u);
    EXPECT_DOUBLE_EQ(GlobalValue("charge").real(), 5.25);
    SetGlobal("move_fire", 0);
    Follow(1);
    ASSERT_EQ(m_shots.size(), 1u);
    ZMObjectBase* shot = FirstInstance(obj::o_bullet_charge);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(Number(shot, "penet"), std::floor(Number(shot, "penetration") + 2.625));
    EXPECT_EQ(GlobalValue("chargeFired").real(), 2);
    EXPECT_EQ(m_sounds[156].size(), 1u);
    EXPECT_EQ(GlobalValue("charge").real(), 0);
}

TEST_F(GunTest, TheFullChargeCueComesOnceOnTheCallAfterTheMaximum) {
    Arm(63);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    Follow(24 + 11 * 12);
    EXPECT_EQ(m_sounds[60].size(), 8u);  // 0.75 ... 6
    EXPECT_EQ(m_sounds[160].size(), 1u);
    ASSERT_FALSE(m_sounds[160].empty());
    EXPECT_EQ(m_sounds[160][0], m_sounds[60].back() + 11);
    EXPECT_TRUE(m_shots.empty());
}

TEST_F(GunTest, NothingFiresDuringADialogue) {
    Arm(61);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    SetGlobal("dialog", "HELLO");
    Follow(60);
    EXPECT_TRUE(m_shots.empty());
    EXPECT_EQ(Gun("firecd"), 11);
    SetGlobal("dialog", "");
    Follow(40);
    EXPECT_FALSE(m_shots.empty());
}

TEST_F(GunTest, InTheCityRoomsTheLatchIsSetButNothingFires) {
    for (int32_t room : {rm::rm_stage_ionCity, rm::rm_stage_ionByCity, rm::rm_stage_ionIcity}) {
        Enter(room);
        for (ZMObjectBase* p = FirstInstance(obj::o_player); p; p = FirstInstance(obj::o_player)) {
            CallBuiltin("instance_destroy", {Id(p)});
            Run(1);
        }
        ReleaseKeys();
        for (const char* name : {"loading", "stop", "stoptime", "pause", "stage_camx", "stage_camy", "cinematic"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        Arm(61);
        SetGlobal("move_fire", 1);
        const size_t fired = m_spy->Count("scr_bullet_init");
        ASSERT_NE(PlayerWithGun(), nullptr) << room;
        ASSERT_NE(m_gun, nullptr) << room;
        Follow(40);
        EXPECT_EQ(m_spy->Count("scr_bullet_init"), fired) << room;
        EXPECT_EQ(Gun("fire"), 1) << room;
    }
}

TEST_F(GunTest, ItemSixtySixCostsThreeAndReloadsOnlyAfterLettingGo) {
    Arm(66);
    SetAmmo(1, 2, 12, 60);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    Follow(30);
    ASSERT_EQ(m_spy->Count("scr_bullet_init"), 3u);  // one fan of three
    EXPECT_EQ(CellOf("ammo", 1, 0), -1);
    Follow(100);
    EXPECT_EQ(m_spy->Count("scr_bullet_init"), 3u);
    EXPECT_EQ(CellOf("ammo", 1, 0), -1);
    EXPECT_TRUE(m_sounds[62].empty());
    SetGlobal("move_fire", 0);
    Follow(1);
    EXPECT_EQ(m_sounds[62].size(), 1u);
    Follow(60);
    EXPECT_EQ(CellOf("ammo", 1, 0), 12);
    EXPECT_EQ(m_sounds[63].size(), 1u);
}

TEST_F(GunTest, ACameraMoveReplacesTheGunEveryStep) {
    Arm(61);
    SetGlobal("move_fire", 1);
    ASSERT_NE(PlayerWithGun(), nullptr);
    Make(obj::o_camove, -300, -300);
    SetGlobal("spawnx", 100000);  // far enough that the move lasts the whole test
    Run(3);
    const int32_t instances = Everything();
    for (int i = 0; i < 1000; ++i) Run(1);
    EXPECT_LE(Everything(), instances);
    EXPECT_LE(Live(obj::o_weapon_gun), 1);
    EXPECT_TRUE(m_spy->Calls("scr_bullet_init").empty());
    CallBuiltin("instance_destroy", {obj::o_camove});
    // Once the move is over the next gun stays; it fires on its 25th End Step.
    double gun = -1;
    int created = 0, firstShot = 0;
    for (int frame = 1; frame <= 60 && firstShot == 0; ++frame) {
        const size_t shots = m_spy->Count("scr_bullet_init");
        Run(1);
        ZMObjectBase* now = FirstInstance(obj::o_weapon_gun);
        if (now && Id(now) != gun) {
            gun = Id(now);
            created = frame;
        }
        if (m_spy->Count("scr_bullet_init") > shots) firstShot = frame;
    }
    EXPECT_EQ(firstShot - created, 25);
}

}  // namespace
