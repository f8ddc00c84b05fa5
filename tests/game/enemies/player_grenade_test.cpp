// The player's grenade against enemies. The grenade is one of the player's shots: thrown by
// keys at an enemy standing on the floor it rests on the enemy for the hits it may pass
// through, and the enemy loses hit points in each step of that contact, unless it takes no
// damage at all (the stopper door). The blasts the grenade leaves as it ends are effects,
// not shots: an enemy standing in them keeps its hit points.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

struct Target {
    const char* what;
    int32_t object;
    bool hurt;
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.what; }

class PlayerGrenadeTest : public WalkTest {
protected:
    static constexpr double kStartX = 200;
    static constexpr double kTargetDistance = 48;  // px from the player to the enemy
    static constexpr int kThrowFrames = 400;       // frames of a throw, at most, until the grenade bursts
    static constexpr double kDropHeight = 64;      // px above the floor at which an enemy is made
    static constexpr double kBlastReach = 8;       // px beside an enemy's box at which a grenade touching it bursts

    static double Get(ZMObjectBase* instance, const char* name) {
        return Builtin(instance, BuiltinName(name)).get().real();
    }
    static void Set(ZMObjectBase* instance, const char* name, double value) {
        Builtin(instance, BuiltinName(name)) = value;
    }
    // The Tzar 40K launcher in weapon slot A and in hand.
    static void TakeLauncher() {
        constexpr int32_t kLauncher = 68;
        HoldWeaponA(kLauncher);
    }
    // The bare test hall with the launcher in hand; the player standing on its floor.
    ZMObjectBase* StandArmed() {
        if (!Arrive(rm::rm_stage_test, {.progress = [] { TakeLauncher(); }})) return nullptr;
        ClearTestArea();
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (player == nullptr) return nullptr;
        Set(player, "x", kStartX);
        Run(30);
        return player;
    }
    // An enemy of `object` standing still at x, the foot of its box where the player's feet
    // are (`feetY`, on the floor), kept from walking off and from shooting.
    static ZMObjectBase* PlaceEnemy(int32_t object, double x, double feetY) {
        // Made above the floor; its box is known once its first step has given it its sprite.
        const CValue id = CallBuiltin("instance_create_depth", {x, feetY - kDropHeight, 0, object});
        ZMObjectBase* enemy = Kept(Instance_Find(id.toInt()));
        SetInstanceValue(enemy, "dontmove", 1);
        SetInstanceValue(enemy, "canShoot", 0);
        Run(1);
        Set(enemy, "y", Get(enemy, "y") + feetY - Get(enemy, "bbox_bottom"));
        return enemy;
    }
    // Fire held while the launcher charges, let go once the charge is enough (with an enemy
    // in the auto-aim's reach the aim releases it earlier), as a person throws; then runs
    // until the grenade ends. Where it ended (its last place), or -1 when no grenade came
    // and went in kThrowFrames frames.
    double Throw() {
        SetGlobal("move_fire", 1);
        int frames = 0;
        for (; frames < kThrowFrames && InstanceCount(obj::o_bullet_grenade) == 0; ++frames) {
            if (GlobalValue("charge").real() >= GlobalValue("chargemin").real()) SetGlobal("move_fire", 0);
            Run(1);
        }
        SetGlobal("move_fire", 0);
        double last = -1;
        for (; frames < kThrowFrames; ++frames) {
            ZMObjectBase* grenade = FirstInstance(obj::o_bullet_grenade);
            if (grenade == nullptr) return last;
            last = Get(grenade, "x");
            Run(1);
        }
        return -1;
    }
    static bool Alive(ZMObjectBase* instance) {
        return CallBuiltin("instance_exists", {Builtin(instance, BuiltinName("id")).get()}).truth();
    }
};

class PlayerGrenadeTargetTest : public PlayerGrenadeTest, public testing::WithParamInterface<Target> {};

const Target kTargets[] = {
    {"a walker", obj::o_enemy_v1, true},
    {"the stopper door, which takes no damage", obj::o_enemy_door, false},
};

TEST_P(PlayerGrenadeTargetTest, AGrenadeThrownByKeysHurtsWhatTakesDamage) {
    const Target& target = GetParam();
    ZMObjectBase* player = StandArmed();
    ASSERT_NE(player, nullptr);
    ZMObjectBase* enemy = PlaceEnemy(target.object, Get(player, "x") + kTargetDistance, Get(player, "y"));
    ASSERT_NE(enemy, nullptr);
    Run(10);
    const double full = InstanceValue(enemy, "hp").real();
    const double burst = Throw();
    EXPECT_GE(burst, Get(enemy, "bbox_left") - kBlastReach) << "the grenade came down on " << target.what;
    EXPECT_LE(burst, Get(enemy, "bbox_right") + kBlastReach) << "the grenade came down on " << target.what;
    Run(10);
    if (target.hurt) {
        EXPECT_TRUE(!Alive(enemy) || InstanceValue(enemy, "hp").real() < full) << target.what;
        EXPECT_GT(InstanceValue(enemy, "hit").real(), 0) << target.what << " flashes from its hit";
    } else {
        ASSERT_TRUE(Alive(enemy));
        EXPECT_EQ(InstanceValue(enemy, "hp").real(), full) << target.what;
        EXPECT_EQ(InstanceValue(enemy, "hit").real(), 0) << target.what;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, PlayerGrenadeTargetTest, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return std::to_string(info.index); });

TEST_F(PlayerGrenadeTest, ItsBlastsCostAnEnemyStandingInThemNothing) {
    ZMObjectBase* player = StandArmed();
    ASSERT_NE(player, nullptr);
    ZMObjectBase* enemy = PlaceEnemy(obj::o_enemy_v1, Get(player, "x") + kTargetDistance, Get(player, "y"));
    ASSERT_NE(enemy, nullptr);
    Run(10);
    const double full = InstanceValue(enemy, "hp").real();
    // A grenade ends on the enemy's middle before its first step: what touches the enemy
    // from then on is only what the grenade leaves, its blasts.
    const double ex = Get(enemy, "x"), ey = (Get(enemy, "bbox_top") + Get(enemy, "bbox_bottom")) / 2;
    CallBuiltin("instance_destroy", {CallBuiltin("instance_create_depth", {ex, ey, 0, obj::o_bullet_grenade})});
    ASSERT_EQ(InstanceCount(obj::o_fx_explosion_dmg), 1);
    ASSERT_GE(InstanceCount(obj::o_fx_explosion_dmgblu), 5);
    ZMObjectBase* burst = FirstInstance(obj::o_fx_explosion_dmg);
    ASSERT_GE(Get(burst, "x"), Get(enemy, "bbox_left"));
    ASSERT_LE(Get(burst, "x"), Get(enemy, "bbox_right"));
    for (int frame = 0; frame < 60 && InstanceCount(obj::o_fx_explosion_dmg) > 0; ++frame) Run(1);
    ASSERT_TRUE(Alive(enemy));
    EXPECT_EQ(InstanceValue(enemy, "hp").real(), full);
}

}  // namespace
