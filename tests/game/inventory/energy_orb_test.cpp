// Energy orbs: the energy they pay by mode and fire-mode skills, the heal
// skills, the pickup streak, the homing conditions and limits, and the
// out-of-view expiry.
#include <gtest/gtest.h>

#include "tests/game/inventory/item_fixture.h"

namespace {

// The tests place o_item_coin instances around a spawned player, run frames, and read the energy,
// the heal calls or the orb's own pkspd and stuck. Pays does the whole pickup: it fixes the random
// amount, puts an orb on the player, runs one frame and returns the gain. Answers given to the
// spy, learned skills and globals stay in force between calls, so each round sets what it depends
// on. The orb's variables have to be set after it is created and before the next frame runs.
class EnergyOrbTest : public ItemTest {
protected:
    // The two random builtins are spied so that amounts and rolls can be fixed, and scr_hpup so
    // that heals can be counted.
    std::vector<const char*> MoreSpied() const override { return {"irandom_range", "irandom", "scr_hpup"}; }

    // An orb at (x, y) with its wait over.
    ZMObjectBase* Orb(double x, double y) {
        ZMObjectBase* orb = Instance_Find(CallScript("scr_create_depth", {x, y, 50, obj::o_item_coin}).toInt());
        if (orb) SetInstanceValue(orb, "waitfoco", 0);
        return orb;
    }
    // The energy one orb touching the player pays, with the base amount answered.
    double Pays(double base, double fromEnemy, double mode) {
        // Set before the orb exists, so it holds wherever in the orb's life the amount is rolled.
        // The value is captured by copy because the answer outlives this call.
        m_spy->Answer("irandom_range", [base](const CallSpy::Args&) { return CValue(base); });
        ZMObjectBase* player = Player();
        const double before = G("player_energy");
        ZMObjectBase* orb = Orb(Get(player, "x"), Get(player, "y") - 24);
        SetInstanceValue(orb, "fromEnemy", fromEnemy);
        SetInstanceValue(orb, "fromFiremode", mode);
        Run(1);
        // Makes sure the orb was really picked up, so that a gain is not read from one still lying
        // there.
        EXPECT_EQ(Live(obj::o_item_coin), 0);
        return G("player_energy") - before;
    }
};

TEST_F(EnergyOrbTest, EnergyByFireModeAndSkills) {
    ASSERT_NE(Spawn(120), nullptr);
    SetGlobal("player_energy", 0);
    struct Case {
        std::initializer_list<int> skills;
        double fromEnemy, mode, pays;
    };
    // With a base of 10, skills 29, 37 and 41 together make 15 in mode 2, and 37 alone makes 11.
    // The same three add nothing in mode 0 or when the orb is not from an enemy, and skill 62 adds
    // nothing in mode 5.
    for (const Case& c : {Case{{29, 37, 41}, 1, 2, 15}, Case{{37}, 1, 2, 11}, Case{{29, 37, 41}, 1, 0, 10},
                          Case{{29, 37, 41}, 0, 2, 10}, Case{{20, 14}, 1, 1, 11}, Case{{62, 52}, 1, 3, 11},
                          Case{{62}, 1, 5, 10}}) {
        Skills(c.skills);
        EXPECT_EQ(Pays(10, c.fromEnemy, c.mode), c.pays) << "mode " << c.mode;
    }
}

TEST_F(EnergyOrbTest, CasualModePaysFourToEight) {
    ASSERT_NE(Spawn(120), nullptr);
    SetGlobal("casual", 1);
    m_spy->Clear();
    Pays(6, 0, 0);
    int casual = 0, normal = 0;
    // The answer is always 6, so the energy gained says nothing about the mode; the range the orb
    // asks for does. Calls with other ranges are passed over.
    for (const CallSpy::Args& a : m_spy->Calls("irandom_range")) {
        casual += a[0].real() == 4 && a[1].real() == 8 ? 1 : 0;
        normal += a[0].real() == 8 && a[1].real() == 16 ? 1 : 0;
    }
    EXPECT_EQ(casual, 1);
    EXPECT_EQ(normal, 0);
    SetGlobal("casual", 0);
}

TEST_F(EnergyOrbTest, HealChancesAndTheStreak) {
    ASSERT_NE(Spawn(120), nullptr);
    struct Case {
        std::initializer_list<int> skills;
        double roll;
        bool heals;
    };
    // The highest roll that heals is 0 without skills, 25 with skill 70 and 50 with 70 and 77,
    // each shown with the next roll failing. Skill 87 heals even at 100.
    for (const Case& c : {Case{{87}, 100, true}, Case{{}, 0, true}, Case{{}, 1, false}, Case{{70}, 25, true},
                          Case{{70}, 26, false}, Case{{70, 77}, 50, true}, Case{{70, 77}, 51, false}}) {
        Skills(c.skills);
        const double roll = c.roll;
        // Only the roll up to 100 gets the wanted value. Other irandom calls return their upper
        // bound, which keeps them the same in every round.
        m_spy->Answer("irandom", [roll](const CallSpy::Args& a) { return a[0].real() == 100 ? CValue(roll) : a[0]; });
        m_spy->Clear();
        Pays(8, 0, 0);
        EXPECT_EQ(m_spy->Count("scr_hpup"), c.heals ? 1u : 0u) << c.roll;
    }
    // One pickup raises the value from 19.5 to between 20.3 and 20.5. The next one must end lower,
    // so the streak does not climb without end.
    SetGlobal("pickup_sound", 19.5);
    Pays(8, 0, 0);
    EXPECT_LE(G("pickup_sound"), 20.5);
    EXPECT_GE(G("pickup_sound"), 20.3);
    const double top = G("pickup_sound");
    Pays(8, 0, 0);
    EXPECT_LT(G("pickup_sound"), top);
}

TEST_F(EnergyOrbTest, HomingNeedsThePlayerTheWaitAndNearness) {
    ZMObjectBase* player = Spawn(120);
    ASSERT_NE(player, nullptr);
    const double px = Get(player, "x");
    const double py = Get(player, "y") - 24;
    ZMObjectBase* far = Orb(px + 150, py);
    ZMObjectBase* near = Orb(px + 40, py);
    ZMObjectBase* waiting = Orb(px - 40, py);
    SetInstanceValue(waiting, "waitfoco", 30);
    // Farther away than the orb that stays put at 150 px, yet it homes, since gibGas lifts the
    // need to be near.
    ZMObjectBase* gas = Orb(px + 200, py);
    SetInstanceValue(gas, "gibGas", 1);
    Run(2);
    // A pkspd of 1 means the orb has not begun to home. Homing starts from a lower speed, which
    // has reached 0.14 after two frames.
    EXPECT_EQ(Number(far, "pkspd"), 1);
    EXPECT_NEAR(Number(near, "pkspd"), 0.14, 1e-9);
    EXPECT_EQ(Number(waiting, "pkspd"), 1);
    EXPECT_NEAR(Number(gas, "pkspd"), 0.14, 1e-9);
    // gibGas halves the wait.
    ZMObjectBase* half = Orb(px + 200, py);
    SetInstanceValue(half, "gibGas", 1);
    SetInstanceValue(half, "waitfoco", 20);
    // Ten frames are enough for a wait of 20 only if it runs at twice one per frame.
    Run(10);
    EXPECT_LE(Number(half, "waitfoco"), 0);
}

TEST_F(EnergyOrbTest, TheSpeedLimitWithShieldAndCharge) {
    ZMObjectBase* player = Spawn(120);
    ASSERT_NE(player, nullptr);
    SetGlobal("player_shield", 1);
    SetGlobal("charge", 1);
    // At 300 px the orb is still on its way after both frames, so its speed can be read.
    ZMObjectBase* orb = Orb(Get(player, "x") + 300, Get(player, "y") - 24);
    SetInstanceValue(orb, "gibGas", 1);
    SetInstanceValue(orb, "pkspd", 11.99);
    Run(1);
    // From 11.99 the speed still rises by 0.02 and ends just above 12. After that it stays, so the
    // limit stops further rises but does not cut the value back to 12.
    EXPECT_NEAR(Number(orb, "pkspd"), 12.01, 1e-9);
    Run(1);
    EXPECT_NEAR(Number(orb, "pkspd"), 12.01, 1e-9);
    SetGlobal("player_shield", 0);
    SetGlobal("charge", 0);
}

TEST_F(EnergyOrbTest, OutOfViewStepsAddUpAndWithoutAPlayerOrbsNeverHome) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* orb = Orb(-2000, -2000);
    SetInstanceValue(orb, "gibGas", 1);
    SetInstanceValue(orb, "stuck", 200);
    Run(1);
    EXPECT_EQ(Number(orb, "stuck"), 201);
    // Even with gibGas set, the orb keeps its starting speed while there is no player.
    EXPECT_EQ(Number(orb, "pkspd"), 1);
    // Back in view the count stays; out again it goes on its 41st further step.
    Set(orb, "x", 100);
    Set(orb, "y", 100);
    Run(5);
    EXPECT_EQ(Number(orb, "stuck"), 201);
    Set(orb, "x", -2000);
    Set(orb, "y", -2000);
    // The count goes from 201 to 240 and the orb still lives; the next frame makes it 241 and the
    // orb goes.
    Run(39);
    EXPECT_EQ(Live(obj::o_item_coin), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_coin), 0);
}

}  // namespace
