// Ways into the stage rooms as a player takes them: every way in brings exactly one
// player in, at the start the room keeps for it (the spare start where no filtered one
// stays), with the player's box clear of the ground; a teleporter lands the player on
// the pad at its target, clear of the turrets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class StageArrivalsWalkTest : public WalkTest {
protected:
    static double Place(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }
    // Whether solid ground overlaps the player's box.
    static bool InGround(ZMObjectBase* player) {
        const CValue hit = CallBuiltin("collision_rectangle",
                                       {Place(player, "bbox_left"), Place(player, "bbox_top"), Place(player, "bbox_right"),
                                        Place(player, "bbox_bottom"), obj::solid_ground, 0, 1});
        return hit.real() >= 0;
    }
    // The distance from the player to the nearest instance of the object.
    static double Nearest(ZMObjectBase* player, int32_t object) {
        double best = 1e9;
        for (int32_t i = 0; i < InstanceCount(object); ++i) {
            ZMObjectBase* it = Instance_Find(CallBuiltin("instance_find", {object, i}).toInt());
            if (it != nullptr)
                best = std::min(best, std::hypot(Place(it, "x") - Place(player, "x"), Place(it, "y") - Place(player, "y")));
        }
        return best;
    }
};

TEST_F(StageArrivalsWalkTest, EveryWayInBringsOnePlayerInAtItsStartClearOfTheGround) {
    const struct {
        const char* what;
        int32_t room, from;
        double x, y;  // the start's place
    } ways[] = {
        {"Ion Station from World Gates: code 37's start", rm::rm_stage_ionLab, rm::rm_stage_ionBiomes, 1440, 528},
        {"Clone Labs on a load: code 4's start", rm::rm_stage_ionStart, rm::rm_saveslot, 1936, 848},
        {"the backup basin from Ion Drain", rm::rm_stage_ionBackup, rm::rm_stage_ionFall, 160, 512},
        {"Wildlands on a load: the spare start", rm::rm_stage_wildlands, rm::rm_saveslot, 112, 640},
        {"World Gates from the Terraformer: the spare start", rm::rm_stage_ionBiomes, rm::rm_stage_ionBot, 936, 528},
        {"Sentinel Hub from Ion Drain: the spare start", rm::rm_stage_ionFloor, rm::rm_stage_ionFall, 96, 528},
        {"Cargo Bay from the Cybercomplex", rm::rm_stage_entrance, rm::rm_stage_tech, 1184, 543},
        {"the Flooded Lab from the Gene Pools", rm::rm_stage_lab, rm::rm_stage_lift, 304, 159},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(Arrive(w.room, {.from = w.from}));
        ASSERT_EQ(InstanceCount(obj::o_player), 1);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        EXPECT_EQ(GlobalValue("spawnx").real(), w.x) << "the start the room kept";
        EXPECT_EQ(GlobalValue("spawny").real(), w.y) << "the start the room kept";
        EXPECT_FALSE(InGround(player)) << "the player at " << Place(player, "x") << "," << Place(player, "y");
    }
}

TEST_F(StageArrivalsWalkTest, RingOfFiresFloorTeleporterLandsOnTheTopLedge) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionByBoss, {.from = rm::rm_stage_factory}));
    ASSERT_TRUE(TeleportAtCode(9, 900)) << "to the arena floor's teleporter";
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    // Code 9 aims at (420, 26): the ledge's pad stands 5 px under it.
    EXPECT_NEAR(Place(player, "x"), 420, 16);
    EXPECT_NEAR(Place(player, "y"), 26, 32);
}

TEST_F(StageArrivalsWalkTest, HangarClimbsFloorTeleporterLandsClearOfTheTurrets) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionClimb, {.from = rm::rm_stage_ionByron}));
    ASSERT_TRUE(TeleportAtCode(13, 900)) << "to the floor's teleporter";
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(Place(player, "x"), 32, 16) << "on the left deck's pad";
    EXPECT_GE(Nearest(player, obj::o_enemy_turret), 160);
}

}  // namespace
