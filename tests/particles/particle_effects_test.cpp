// The built-in effects: particle counts and speed ranges of every kind and
// size at 30 and at 60 frames per second, the scaled lives, the effect
// systems and the effect builtins' layer look-up.
#include <tuple>

#include "engine/core/frame_tick_state.h"
#include "engine/core/time_source.h"
#include "tests/particles/particle_fixture.h"

namespace {

// Creates the built-in effects by kind number and size, then reads the particles and types they
// produce. Speeds and lives depend on the game speed and the measured frame rate, so the tests
// call RunAt before creating an effect. EffectTest saves both values and puts them back, as they
// outlive a single test. The table drives one parameterised test over 12 kinds, 3 sizes and 2
// rates, 72 cases in all; the remaining tests cover scaling, gravity, rain, and the remaking of
// effect systems and types.
struct EffectKind {
    const char* name;
    int32_t kind;
    int32_t counts[3];       // small, medium, large
    float speedMin[3];       // at 30 frames per second
    float speedMax[3];
};

// The position in each array is the size passed to the effect. A medium firework, for instance,
// gives 150 particles with speeds from 0.5 to 6 at 30 frames per second, and from 0.25 to 3 at 60.
// A row of zero speeds demands particles that stand still.
const EffectKind kKinds[] = {
    {"explosion", 0, {21, 21, 21}, {0, 0, 0}, {2, 4, 7}},
    {"ring", 1, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"ellipse", 2, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"firework", 3, {75, 150, 250}, {0.5f, 0.5f, 0.5f}, {3, 6, 8}},
    {"smoke", 4, {6, 11, 16}, {0, 0, 0}, {0, 0, 0}},
    {"rising smoke", 5, {6, 11, 16}, {3, 5, 6}, {4, 6, 7}},
    {"star", 6, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"spark", 7, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"flare", 8, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"cloud", 9, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"falling rain", 10, {2, 5, 9}, {7, 7, 7}, {7, 7, 7}},
    {"snow", 11, {1, 3, 7}, {2.5f, 2.5f, 2.5f}, {3, 3, 3}},
};

class EffectTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        m_keptRate = TimeSource_GetFPS();
        m_keptFps = Run_TickState().fps;
    }
    void TearDown() override {
        // Restored here because the next test would otherwise start with this test's rates.
        TimeSource_SetFPS(m_keptRate);
        Run_TickState().fps = m_keptFps;
        ParticleTest::TearDown();
    }
    static void RunAt(int32_t rate, int32_t measured) {
        TimeSource_SetFPS(rate);
        Run_TickState().fps = measured;
    }

private:
    double m_keptRate = 60;
    int32_t m_keptFps = 0;
};

class EffectKindTest : public EffectTest,
                       public ::testing::WithParamInterface<std::tuple<EffectKind, int32_t, int32_t>> {};

TEST_P(EffectKindTest, CountsAndScaledSpeeds) {
    const auto& [kind, size, rate] = GetParam();
    RunAt(rate, rate);
    // RunAt gets the same number twice, so the factor is simply 30 / rate.
    const float f = rate == 60 ? 0.5f : 1.0f;
    // The colour must not be black, or the skip in the loop below would drop the explosion's
    // coloured particles too.
    Effect_CreateBelow(kind.kind, 200, 100, size, 0x00FF00);
    const int32_t system = Effect_LowerSystem();
    ASSERT_EQ(ParticleSystem_CountParticles(system), kind.counts[size]) << kind.name << " size " << size;
    for (const CParticle& p : Particles(system)) {
        if (kind.kind == 0 && p.colour == 0) continue;  // the explosion's black centre has no speed
        EXPECT_GE(p.speed, kind.speedMin[size] * f - 1e-5f) << kind.name << " size " << size << " at " << rate;
        EXPECT_LE(p.speed, kind.speedMax[size] * f + 1e-5f) << kind.name << " size " << size << " at " << rate;
        EXPECT_GT(p.life, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectKindTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Values(0, 1, 2),
                                            ::testing::Values(30, 60)));

TEST_F(EffectTest, SpeedFactorFollowsTheGameSpeedAndTheMeasuredRate) {
    // At game speed 60 a measured 55 still counts as full speed and gives 0.5, while 45 gives 30 /
    // 45. A measured 20 would give 1.5 but is held at 1, and so is a game speed of 25.
    const struct {
        int32_t rate, measured;
        float factor;
    } cases[] = {{30, 30, 1}, {60, 60, 0.5f}, {60, 55, 0.5f}, {60, 45, 30.0f / 45}, {60, 20, 1}, {25, 60, 1}};
    for (const auto& c : cases) {
        RunAt(c.rate, c.measured);
        EXPECT_FLOAT_EQ(Effect_SpeedFactor(), c.factor) << c.rate << " / " << c.measured;
    }
}

TEST_F(EffectTest, MediumExplosionAtSixtyHalvesSpeedsAndDoublesLives) {
    RunAt(60, 60);
    Effect_CreateAbove(0, 0, 0, 1, 0xFFFFFF);
    const CParticleType* first = ParticleType_Get(Effect_TypeIndex(2));
    ASSERT_NE(first, nullptr);
    // The medium explosion's top speed of 4 is halved to 2. Lives of 24 to 34 frames are twice 12
    // to 17, so a particle moving half as far per frame lasts about the same time on screen.
    EXPECT_FLOAT_EQ(first->speedMin, 2);
    EXPECT_FLOAT_EQ(first->speedIncr, -0.09f);
    EXPECT_EQ(first->lifeMin, 24);
    EXPECT_EQ(first->lifeMax, 34);
    EXPECT_EQ(Particles(Effect_UpperSystem()).back().colour, 0u);  // the black one comes last
}

TEST_F(EffectTest, FireworkGravityFollowsTheLastSize) {
    RunAt(30, 30);
    // Both sizes use type entry 13, so the later call overwrites its gravity: 0.17 for large, then
    // 0.1 for small. Running at 30 keeps the factor at 1.
    Effect_CreateBelow(3, 0, 0, 2, 0xFFFFFF);
    EXPECT_FLOAT_EQ(ParticleType_Get(Effect_TypeIndex(13))->gravAmount, 0.17f);
    Effect_CreateBelow(3, 0, 0, 0, 0xFFFFFF);
    EXPECT_FLOAT_EQ(ParticleType_Get(Effect_TypeIndex(13))->gravAmount, 0.1f);
}

TEST_F(EffectTest, RainStartsAboveTheRoomAcrossWiderThanIt) {
    RunAt(30, 30);
    // The position 5000, 5000 is ignored: drops start at x from 0 up to 768 and y from -30 up to
    // -10.
    Effect_CreateBelow(10, 5000, 5000, 2, 0xFFFFFF);
    for (const CParticle& p : Particles(Effect_LowerSystem())) {
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 640 * 1.2f);
        EXPECT_GE(p.y, -30);
        EXPECT_LT(p.y, -10);
        EXPECT_EQ(p.life, 96);  // 480 x 0.2
    }
    SetCurrent(nullptr);
    Effect_CreateBelow(10, 0, 0, 2, 0xFFFFFF);  // no room: nothing
    // Still the 9 drops of the first call, so the call without a room added nothing.
    EXPECT_EQ(ParticleSystem_CountParticles(Effect_LowerSystem()), 9);
    SetCurrent(m_room.get());
}

TEST_F(EffectTest, EffectSystemsAreRemadeAndClearedButLayerSystemsKeepTheirParticles) {
    RunAt(30, 30);
    Effect_CreateBelow(1, 0, 0, 1, 0xFFFFFF);
    const int32_t lower = Effect_LowerSystem();
    // Destroying the system behind the effects' back must not break them: the next effect makes a
    // new one, holding just its own ring.
    ParticleSystem_Destroy(lower);
    Effect_CreateBelow(1, 0, 0, 1, 0xFFFFFF);
    EXPECT_TRUE(ParticleSystem_Exists(Effect_LowerSystem()));
    EXPECT_EQ(ParticleSystem_CountParticles(Effect_LowerSystem()), 1);

    Effect_CreateDepth(-300, 1, 0, 0, 1, 0xFFFFFF);
    Effect_CreateDepth(-300, 1, 0, 0, 1, 0xFFFFFF);  // the same layer's system again
    CLayer* layer = Layer_FindAtDepth(m_room.get(), -300, true);
    ASSERT_NE(layer, nullptr);
    // Relies on handles being given out in sequence, so a change in creation order breaks this
    // line first.
    const int32_t layerSystem = Effect_LowerSystem() + 2;  // lower, upper, then the layer's
    EXPECT_EQ(ParticleSystem_GetLayer(layerSystem), layer->id);
    EXPECT_EQ(ParticleSystem_CountParticles(layerSystem), 2);
    Effect_Clear();
    EXPECT_EQ(ParticleSystem_CountParticles(Effect_LowerSystem()), 0);
    // One ring from each of the two depth calls; clearing effects leaves a layer's system alone.
    EXPECT_EQ(ParticleSystem_CountParticles(layerSystem), 2);
}

TEST_F(EffectTest, FreeingAllTypesMakesTheEffectTypesAgain) {
    RunAt(30, 30);
    Effect_CreateBelow(6, 0, 0, 1, 0xFFFFFF);
    ASSERT_GE(Effect_TypeIndex(0), 0);
    ParticleType_FreeAll();
    // The stored indices must be dropped with the types, or the next effect would use entries that
    // no longer exist.
    EXPECT_EQ(Effect_TypeIndex(0), -1);
    Effect_CreateBelow(6, 0, 0, 1, 0xFFFFFF);
    EXPECT_TRUE(ParticleType_Exists(Effect_TypeIndex(34)));
}

}  // namespace
