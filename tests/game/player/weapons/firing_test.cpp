// One firing attempt at a time: scr_player_fire called on a gun the test makes,
// with the fire input and aim set by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/player/weapons/weapon_fixture.h"

namespace {

// Calls scr_player_fire directly on a gun made by the test, so a shot depends only on the values
// set beforehand and not on the gun's own step. Each test arms an item, sets the aim, psi or
// direction inputs, fires, and reads the outcome from the new bullets, the gun's variables and the
// spied sound and bullet set-up calls. To pick out the bullets of one attempt, a test notes the
// last instance id before firing and passes it to ShotsOf, whose creation order puts the middle
// shot of a fan first.
class FiringTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        if (HasFatalFailure()) return;
        m_gun = Make(obj::o_weapon_gun, 100, 100, spr::spr_1425);
        SetInstanceValue(m_gun, "pmov_fire", 1);
        Spy({"scr_sfx", "scr_bullet_init"});
    }
    void Fire() { Call(m_gun, "scr_player_fire"); }
    ZMObjectBase* m_gun = nullptr;
};

// The shots of one object made since `before` (ids grow with creation).
std::vector<ZMObjectBase*> ShotsOf(int32_t object, double before) {
    std::vector<ZMObjectBase*> shots;
    const CObject* record = Object_GetByIndex(object);
    // An unknown object gives an empty list. Instances flagged as not live can still be linked
    // here, so they are skipped.
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
        if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) && node->instance->m_id > before)
            shots.push_back(node->instance);
    // Callers index the result by creation order, which the object's instance list is not relied
    // on to give.
    std::sort(shots.begin(), shots.end(), [](ZMObjectBase* a, ZMObjectBase* b) {
        return static_cast<CInstance*>(a)->m_id < static_cast<CInstance*>(b)->m_id;
    });
    return shots;
}

TEST_F(FiringTest, MeleeWeaponsNeedTheirPsi) {
    Arm(60);
    SetGlobal("player_psi", 39);
    // A marker value: it survives the blocked attempt at 39 psi and becomes 20 once 40 psi lets
    // the shot through.
    SetInstanceValue(m_gun, "firecd", 3);
    Fire();
    EXPECT_EQ(m_spy->Count("scr_bullet_init"), 0u);
    EXPECT_EQ(Number(m_gun, "firecd"), 3) << "a blocked attempt changes nothing";
    SetGlobal("player_psi", 40);
    Fire();
    EXPECT_EQ(m_spy->Count("scr_bullet_init"), 1u);
    EXPECT_EQ(GlobalValue("player_psi").real(), 0);
    EXPECT_EQ(Number(m_gun, "firecd"), 20);
    EXPECT_EQ(Number(m_gun, "iMuzzle"), 9);
    // With skill 79 the cost is 30.
    Skill(79);
    // 35 would be too little for the normal cost of 40, so the remaining 5 proves both the lower
    // threshold and the lower price. The attempt succeeds although firecd was left at 20, so this
    // script does not wait for the cooldown.
    SetGlobal("player_psi", 35);
    Fire();
    EXPECT_EQ(GlobalValue("player_psi").real(), 5);
}

TEST_F(FiringTest, TheGatlingsScatterStaysWithinItsSpread) {
    Arm(75);
    SetGlobal("aimDir", 0);
    // Starting the limits crossed over makes the first shot set both, and if no shot appeared at
    // all the last two checks would fail.
    double low = 10, high = -10;
    for (int i = 0; i < 300; ++i) {
        const double last = Instance_GetLastId();
        Fire();
        for (ZMObjectBase* shot : ShotsOf(obj::o_bullet, last)) {
            double a = Number(shot, "iAngle");
            low = std::min(low, a);
            high = std::max(high, a);
            EXPECT_NEAR(Get(shot, "speed"), 11, 1e-6);
            CallBuiltin("instance_destroy", {Id(shot)});
        }
    }
    EXPECT_GE(low, -1.56);
    EXPECT_LT(high, 1.56);
    // The scatter must also use its width: 300 attempts have to reach beyond 1.2 on both sides, so
    // a gun that shoots straight fails.
    EXPECT_LT(low, -1.2);
    EXPECT_GT(high, 1.2);
}

TEST_F(FiringTest, FreeAimFans) {
    struct Case {
        double item;
        bool skill45;
        double offset;
    };
    // Item 66 fans three times as wide as the others, 12 degrees against 4, but skill 45 brings
    // both items tried with it to 6.
    const Case cases[] = {{64, false, 4}, {69, false, 4}, {74, false, 4}, {66, false, 12}, {64, true, 6}, {66, true, 6}};
    SetGlobal("aimDir", 90);
    for (const Case& c : cases) {
        // Skills outlast a round, so the table is emptied before the case sets its own.
        ClearTable("skill", 100);
        if (c.skill45) Skill(45);
        SetGlobal("player_shield", c.skill45 ? 1 : 0);
        SetGlobal("player_psi", 50);
        Arm(c.item);
        const int32_t object = c.item == 66 ? obj::o_bullet_spread : obj::o_bullet_shotgun;
        const double last = Instance_GetLastId();
        Fire();
        const std::vector<ZMObjectBase*> shots = ShotsOf(object, last);
        ASSERT_EQ(shots.size(), 3u) << c.item;
        // The side shots are measured from the middle shot's own angle, not from 90, so scatter on
        // the volley does not matter.
        const double main = Number(shots[0], "iAngle");
        EXPECT_NEAR(Number(shots[1], "iAngle"), main - c.offset, 1e-9) << c.item;
        EXPECT_NEAR(Number(shots[2], "iAngle"), main + c.offset, 1e-9) << c.item;
        for (ZMObjectBase* s : shots) CallBuiltin("instance_destroy", {Id(s)});
    }
}

TEST_F(FiringTest, SidewaysFansDifferInVerticalSpeed) {
    Arm(64);
    Set(m_gun, "image_xscale", -1);
    const double last = Instance_GetLastId();
    Fire();
    const std::vector<ZMObjectBase*> shots = ShotsOf(obj::o_bullet_shotgun, last);
    ASSERT_EQ(shots.size(), 3u);
    const double v = Number(shots[0], "iVspeed");
    EXPECT_EQ(Number(shots[0], "iHspeed"), -5);
    EXPECT_EQ(Number(shots[1], "iHspeed"), -5);
    // The second shot is the lower one, as a positive vertical speed points down the screen; all
    // three share the horizontal speed of -5.
    EXPECT_NEAR(Number(shots[1], "iVspeed"), v + 0.5, 1e-9);
    EXPECT_NEAR(Number(shots[2], "iVspeed"), v - 0.5, 1e-9);
    EXPECT_EQ(InstanceValue(m_gun, "buDir").text(), std::string("left"));
}

TEST_F(FiringTest, UpAndDownTogetherFireDown) {
    Arm(61);
    SetInstanceValue(m_gun, "pmov_lookup", 1);
    SetInstanceValue(m_gun, "pmov_lookdown", 1);
    const double last = Instance_GetLastId();
    Fire();
    const std::vector<ZMObjectBase*> shots = ShotsOf(obj::o_bullet, last);
    ASSERT_EQ(shots.size(), 1u);
    // Positive is downward, so down wins over up, as it does for the diagonal holds in
    // aim_test.cpp.
    EXPECT_EQ(Number(shots[0], "iVspeed"), 10);
    EXPECT_EQ(InstanceValue(m_gun, "buDir").text(), std::string("down"));
}

TEST_F(FiringTest, ASpreadVolleySoundsFourTimes) {
    Arm(66);
    Fire();
    // Three bullets but four sounds, so the count does not follow the number of shots.
    EXPECT_EQ(CountSound(*m_spy, 152), 4);
    EXPECT_EQ(m_spy->Count("scr_bullet_init"), 3u);
}

TEST_F(FiringTest, ACameraPanOrTheIonStartBlockFiring) {
    Arm(61);
    SetGlobal("stage_camx", 3);
    Fire();
    EXPECT_EQ(m_spy->Count("scr_bullet_init"), 0u);
    // Unlike the psi block above, which leaves firecd as it was, a pan is expected to end with the
    // cooldown at 14 although no bullet is set up.
    EXPECT_EQ(Number(m_gun, "firecd"), 14);
}

TEST_F(FiringTest, TheWeakAndHalfChargedShotsAreBuiltAsTheyStand) {
    Arm(63);
    // A charge above zero, so that the 0 checked below shows that making the weak shot uses it up.
    SetGlobal("charge", 4);
    ZMObjectBase* weak = Shot(obj::o_bullet_chargelow, 100, 60);
    EXPECT_NEAR(Get(weak, "gravity"), 0.1, 1e-6);
    EXPECT_EQ(Number(weak, "bullet_type"), 3);
    EXPECT_EQ(GlobalValue("charge").real(), 0);
    EXPECT_EQ(CountSound(*m_spy, 53), 1);
    ZMObjectBase* half = Shot(obj::o_bullet_dcharge, 100, 60);
    EXPECT_EQ(Number(half, "bullet_type"), 3);
    // The charge is already 0 here, and penet equals the bare penetration; in gun_test.cpp a
    // charge of 5.25 adds 2.625 before rounding down.
    EXPECT_EQ(Number(half, "penet"), Number(half, "penetration"));
    EXPECT_EQ(Get(half, "image_xscale"), 0.5);
    EXPECT_EQ(Get(half, "image_yscale"), 0.5);
    EXPECT_EQ(CountSound(*m_spy, 129), 1);
}

}  // namespace
