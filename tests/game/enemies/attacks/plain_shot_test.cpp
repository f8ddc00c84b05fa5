// The plain enemy shots the triple shot, bursts, turrets, bosses and many
// table enemies fire: they hurt the player by the shot damage and end there,
// end at solid ground and outside the room, and leave an impact that goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/enemies/attacks/attack_fixture.h"
#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

constexpr int32_t kPlainShots[] = {obj::obj_491, obj::obj_492, obj::obj_494};

class PlainShotTest : public AttackTest {};

TEST_F(PlainShotTest, OnThePlayerAShotHurtsByTheShotDamageAndEnds) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    for (int32_t object : kPlainShots) {
        SpyAttacks();
        Launch(object, Get(player, "x") - 8, Get(player, "y") - 20, 3, 0);
        Run(1);
        EXPECT_EQ(Live(object), 0) << object;
        EXPECT_EQ(Hits(), std::vector<double>{-2}) << object;
        EXPECT_EQ(Created(obj::obj_762), 1) << object;
    }
    Run(13);
    EXPECT_EQ(Live(obj::obj_762), 0) << "the impacts are gone after a few frames";
}

TEST_F(PlainShotTest, AShotEndsAtSolidGroundAndOutsideTheRoom) {
    for (int32_t object : kPlainShots) {
        SpyAttacks();
        Make(obj::obj_184, 240, 40);
        ZMObjectBase* walled = Launch(object, 200, 48, 4, 0);
        ZMObjectBase* away = Launch(object, 200, 20, 6, 180);
        const double wall = Id(walled), gone = Id(away);
        Run(12);
        EXPECT_FALSE(Exists(wall)) << object;
        EXPECT_EQ(Created(obj::obj_762), 1) << "the wall takes the impact, not the room's edge";
        EXPECT_TRUE(Hits().empty());
        Run(40);  // 312 px to the left: more than 80 px outside the room
        EXPECT_FALSE(Exists(gone)) << object << " left the room at its left edge";
        Kill(obj::obj_184);
        Run(1);
    }
}

// The tech boss fires its shot without a motion: the shot sets out at the
// player from where it is made and hits them.
TEST_F(PlainShotTest, TheTechBossShotFliesAtThePlayerFromWhereItIsMade) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    SpyAttacks();
    ZMObjectBase* shot = Make(obj::tech_boss_shot, Get(player, "x") + 90, Get(player, "y") - 60);
    const double id = Id(shot);
    EXPECT_EQ(Get(shot, "speed"), 2);
    Run(10);
    ASSERT_TRUE(Exists(id)) << "it flies";
    EXPECT_LT(Get(shot, "x"), Get(player, "x") + 90);
    EXPECT_GT(Get(shot, "y"), Get(player, "y") - 60);
    for (int frame = 0; frame < 80 && Exists(id); ++frame) Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Hits(), std::vector<double>{-2}) << "it ends on the player";
}

using TurretShotTest = EnemyPatternTest;

// A turret beside the real player fires shot after shot; none outlives its
// flight, so the shots in the room stay as few as the turret's rhythm makes.
TEST_F(TurretShotTest, ATurretsShotsEndAsTheyComeOverTenSeconds) {
    ZMObjectBase* player = ThePlayer(300);
    ASSERT_NE(player, nullptr);
    SetGlobal("dmg_bullet", 0);
    Placed(obj::o_enemy_turret, 200, kStand - 16);
    int most = 0;
    for (int i = 0; i < 600; ++i) {
        Run(1);
        most = std::max(most, Live(obj::obj_492));
    }
    EXPECT_LE(most, 2);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
