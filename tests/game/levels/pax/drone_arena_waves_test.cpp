// The Drone Arena's waves are fights: a wave brings in the enemies its pads
// name (the ones only the wave tables name included), they count as enemies,
// and the next wave comes only once they are beaten.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class DroneArenaWavesTest : public WalkTest {
protected:
    static constexpr int32_t kArenaStage = 50;
    static void StartFight() {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = CValue(unlock[kArenaStage]);
        row[1] = 1;
        unlock[kArenaStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    static std::vector<ZMObjectBase*> Enemies() {
        std::vector<ZMObjectBase*> out;
        for (int32_t index = 0; index < Object_Count(); ++index) {
            const CObject* record = Object_GetByIndex(index);
            if (record == nullptr || !Object_IsAncestor(index, obj::enemy_parent)) continue;
            for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next)
                if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) out.push_back(node->instance);
        }
        return out;
    }
};

TEST_F(DroneArenaWavesTest, AWaveBringsInFightersAndEndsWhenTheyAreBeaten) {
    constexpr int kWave = 4;  // lists A, B and F bring the rampart (object 550), list C the bird bot (531)
    ASSERT_TRUE(Arrive(rm::rm_stage_arena, {.from = rm::rm_stage_mech}));
    StartFight();
    SetGlobal("arena", kWave);
    for (int frame = 0; frame < 240 && (InstanceCount(obj::obj_550) < 6 || InstanceCount(obj::obj_531) < 1); ++frame) Run(1);
    ASSERT_EQ(InstanceCount(obj::obj_550), 6) << "the two pads of each of lists A, B and F";
    ASSERT_EQ(InstanceCount(obj::obj_531), 1) << "the pad of list C";
    for (int32_t object : {obj::obj_550, obj::obj_531}) {
        ZMObjectBase* enemy = FirstInstance(object);
        EXPECT_GT(InstanceValue(enemy, "hp").real(), 0) << object;
        EXPECT_EQ(std::string(InstanceValue(enemy, "enemyName").text()), std::string(object == obj::obj_550 ? "R4MP4RT" : "B1RDB0T"));
    }
    Run(400);
    EXPECT_EQ(GlobalValue("arena").real(), kWave) << "the wave holds while its enemies stand";
    for (ZMObjectBase* enemy : Enemies()) SetInstanceValue(enemy, "hp", 0);
    for (int frame = 0; frame < 400 && GlobalValue("arena").real() == kWave; ++frame) Run(1);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(GlobalValue("arena").real(), kWave + 1) << "the next wave comes once they are beaten";
}

}  // namespace
