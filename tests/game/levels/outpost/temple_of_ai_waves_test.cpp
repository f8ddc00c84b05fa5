// The Temple of Ai's waves are fights: in each of the Enigma's waves the gates
// bring in the enemies their lists name (the ones only these lists name,
// objects 36 and 539, included), they count as enemies, and the Enigma comes
// back down to the fight only once they are beaten.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

struct TempleWave {
    int wave;
    int32_t object;    // the enemy only the gates' lists name
    const char* name;  // the enemy of the table it is set up as
};

void PrintTo(const TempleWave& wave, std::ostream* out) { *out << "wave " << wave.wave; }

// Two gates bring each: 16 and 24 (list B) in the fifth wave, 20 and 21 (list D) in the fourth.
const TempleWave kWaves[] = {{5, obj::wildfire_enemy, "B1GB4NG"}, {4, obj::obj_539, "B33B0T"}};

class TempleOfAiWavesTest : public WalkTest, public testing::WithParamInterface<TempleWave> {
protected:
    // The live enemies besides the Enigma and its body.
    static std::vector<ZMObjectBase*> Fighters() {
        std::vector<ZMObjectBase*> out;
        for (int32_t index = 0; index < Object_Count(); ++index) {
            const CObject* record = Object_GetByIndex(index);
            if (record == nullptr || !Object_IsAncestor(index, obj::enemy_parent) || index == obj::objBossEnigma ||
                index == obj::objBossEnigmaBody)
                continue;
            for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next)
                if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) out.push_back(node->instance);
        }
        return out;
    }
};

TEST_P(TempleOfAiWavesTest, TheWaveBringsInFightersAndTheEnigmaWaitsUntilTheyAreBeaten) {
    const TempleWave& wave = GetParam();
    constexpr double kWaveWait = 3;    // the Enigma's phase that waits for the wave
    constexpr double kWaveTime = 320;  // its least wait there, as it enters the phase
    ASSERT_TRUE(Arrive(rm::rm_stage_ionFinale));
    ZMObjectBase* boss = Kept(FirstInstance(obj::objBossEnigma));
    ASSERT_NE(boss, nullptr);
    SetInstanceValue(boss, "phase", kWaveWait);
    SetInstanceValue(boss, "countUp", wave.wave);
    SetInstanceValue(boss, "phasecd", kWaveTime);
    for (int frame = 0; frame < 300 && InstanceCount(wave.object) < 2; ++frame) Run(1);
    ASSERT_EQ(InstanceCount(wave.object), 2) << "two gates bring it in";
    ZMObjectBase* brought = FirstInstance(wave.object);
    EXPECT_TRUE(Object_IsAncestor(wave.object, obj::enemy_parent));
    EXPECT_GT(InstanceValue(brought, "hp").real(), 0);
    EXPECT_EQ(std::string(InstanceValue(brought, "enemyName").text()), wave.name);
    Run(static_cast<int>(kWaveTime) + 60);
    ASSERT_EQ(InstanceValue(boss, "phase").real(), kWaveWait) << "the wave holds while its enemies stand";
    for (int frame = 0; frame < 400 && InstanceValue(boss, "phase").real() == kWaveWait; ++frame) {
        for (ZMObjectBase* enemy : Fighters()) SetInstanceValue(enemy, "hp", 0);
        Run(1);
    }
    EXPECT_EQ(InstanceValue(boss, "phase").real(), kWaveWait + 1) << "the Enigma comes back once they are beaten";
}

INSTANTIATE_TEST_SUITE_P(EveryWave, TempleOfAiWavesTest, testing::ValuesIn(kWaves),
                         [](const testing::TestParamInfo<TempleWave>& info) { return std::to_string(info.index); });

}  // namespace
