// Emitters: region shapes and distributions, bursts, streams, relative
// numbers, delays and intervals, and the emitter slot life cycle.
#include <cmath>

#include "tests/particles/particle_fixture.h"

namespace {

// Sets up emitters by writing straight into their records, makes particles with bursts, streams
// and updates, then checks positions, counts and ages. Two tables drive the parameterised tests,
// one for region shapes and one for burst sizes. Since fields are written directly, a test that
// changes a delay or an interval must also call the matching reset, which loads the countdown.
// Results that depend on chance are judged over hundreds or thousands of particles, with bounds
// wide enough for normal scatter.
struct RegionCase {
    const char* name;
    int32_t shape;
    int32_t distribution;
    bool (*inside)(float u, float v);  // u, v in [0, 1] across the region
};

class EmitterRegionTest : public ParticleTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(EmitterRegionTest, EveryPointLiesInTheShape) {
    const RegionCase& c = GetParam();
    const int32_t system = SystemWithEmitter();
    CParticleEmitter* e = ParticleEmitter_Get(system, 0);
    // The region is off the origin and twice as wide as high, so a lost offset or swapped axes
    // would put points outside. A particle at 200, 100 becomes u = v = 0.5.
    e->xMin = 100, e->xMax = 300, e->yMin = 50, e->yMax = 150;
    e->shape = c.shape, e->distribution = c.distribution;
    ParticleEmitter_Burst(system, 0, NewType(), 400);
    // Without this an emitter that made nothing would pass, as the loop would have no points to
    // test.
    ASSERT_EQ(Particles(system).size(), 400u) << c.name;
    for (const CParticle& p : Particles(system)) {
        const float u = (p.x - 100) / 200, v = (p.y - 50) / 100;
        ASSERT_TRUE(c.inside(u, v)) << c.name << " at " << p.x << "," << p.y;
    }
}

bool InBox(float u, float v) { return u >= 0 && u <= 1 && v >= 0 && v <= 1; }

// The shapes are tight enough to tell apart: u = v = 0.2 is inside the ellipse (0.18 against 0.25)
// but outside the diamond (0.6 against 0.5). The small allowances absorb float rounding; InBox has
// none, so points must not cross the region's edges at all.
const RegionCase kRegionCases[] = {
    {"rectangle, linear", 0, 0, InBox},
    {"rectangle, gaussian", 0, 1, InBox},
    {"rectangle, inverse gaussian", 0, 2, InBox},
    {"ellipse", 1, 0, [](float u, float v) { return (u - .5f) * (u - .5f) + (v - .5f) * (v - .5f) <= 0.25f + 1e-5f; }},
    {"ellipse, gaussian", 1, 1,
     [](float u, float v) { return (u - .5f) * (u - .5f) + (v - .5f) * (v - .5f) <= 0.25f + 1e-5f; }},
    {"diamond", 2, 0, [](float u, float v) { return std::fabs(u - .5f) + std::fabs(v - .5f) <= 0.5f + 1e-5f; }},
    {"line from the top-left to the bottom-right corner", 3, 0,
     [](float u, float v) { return InBox(u, v) && std::fabs(u - v) < 1e-4f; }},
    {"line, inverse gaussian", 3, 2, [](float u, float v) { return InBox(u, v) && std::fabs(u - v) < 1e-4f; }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, EmitterRegionTest, ::testing::ValuesIn(kRegionCases));

// Mean distance from the centre of the region along x, over many points.
float MeanSpread(ParticleTest* test, int32_t distribution) {
    (void)test;
    const int32_t system = ParticleSystem_Create(-1, true);
    ParticleEmitter_Create(system);
    CParticleEmitter* e = ParticleEmitter_Get(system, 0);
    e->xMax = 1, e->yMax = 1, e->distribution = distribution;
    // Bursts type 0, so the caller must have created a type first.
    ParticleEmitter_Burst(system, 0, 0, 2000);
    double sum = 0;
    for (const CParticle& p : ParticleSystem_Get(system)->emitters[0]->particles) sum += std::fabs(p.x - 0.5f);
    return static_cast<float>(sum / 2000);
}

TEST_F(ParticleTest, GaussianGathersAtTheCentreAndInverseGaussianAtTheEdges) {
    NewType();
    const float linear = MeanSpread(this, 0), gaussian = MeanSpread(this, 1);
    // Uniform points on 0 to 1 lie 0.25 from the middle on average. With 2000 points the standard
    // error is about 0.003, so 0.02 leaves ample room.
    EXPECT_NEAR(linear, 0.25f, 0.02f);
    EXPECT_LT(gaussian, 0.2f);
    // Inverse gaussian replaces one coordinate by a uniform one half the time.
    const int32_t system = SystemWithEmitter();
    CParticleEmitter* e = ParticleEmitter_Get(system, 0);
    e->xMax = 1, e->yMax = 1, e->distribution = 2;
    ParticleEmitter_Burst(system, 0, 0, 2000);
    int nearEdge = 0;
    // The || yields 0 or 1, so a particle in a corner counts once. For a linear spread the chance
    // of missing both edge bands is 0.8 x 0.8 = 0.64, which leaves 0.36 x 2000 = 720 near an edge.
    for (const CParticle& p : Particles(system)) nearEdge += std::fabs(p.x - 0.5f) > 0.4f || std::fabs(p.y - 0.5f) > 0.4f;
    EXPECT_GT(nearEdge, 950);  // a linear spread gives about 720
}

// low and high must hold for each single burst, while meanLow and meanHigh bound the average. Both
// are needed: for 2.5, a burst that made 2 every time would satisfy the first pair but not the
// second.
struct CountCase {
    const char* name;
    float number;
    bool relative;
    int32_t low, high;  // every burst spawns low..high particles
    double meanLow, meanHigh;
};

class EmitterCountTest : public ParticleTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EmitterCountTest, BurstSizes) {
    const CountCase& c = GetParam();
    const int32_t type = NewType();
    const int32_t system = SystemWithEmitter();
    CParticleEmitter* e = ParticleEmitter_Get(system, 0);
    // The area matters to the relative case, whose expected count is worked out from 100 x 100.
    e->xMax = 100, e->yMax = 100, e->relative = c.relative;
    int total = 0;
    const int bursts = 400;
    for (int i = 0; i < bursts; ++i) {
        // No update runs between bursts, so no particle dies and the difference is exactly what
        // this burst made.
        const int before = ParticleSystem_CountParticles(system);
        ParticleEmitter_Burst(system, 0, type, c.number);
        const int made = ParticleSystem_CountParticles(system) - before;
        ASSERT_GE(made, c.low) << c.name;
        ASSERT_LE(made, c.high) << c.name;
        total += made;
    }
    const double mean = static_cast<double>(total) / bursts;
    EXPECT_GE(mean, c.meanLow) << c.name;
    EXPECT_LE(mean, c.meanHigh) << c.name;
}

const CountCase kCountCases[] = {
    {"whole number", 3, false, 3, 3, 3, 3},
    {"fraction rounds up by chance", 2.5f, false, 2, 3, 2.4, 2.6},
    {"minus four: one particle a quarter of the time", -4, false, 0, 1, 0.18, 0.32},
    {"between minus one and zero: always one", -0.5f, false, 1, 1, 1, 1},
    {"relative: 100 x 100 x 10 x 0.00003 is just under three", 10, true, 2, 3, 2.97, 3},
    {"zero", 0, false, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Numbers, EmitterCountTest, ::testing::ValuesIn(kCountCases));

TEST_F(ParticleTest, StreamEmitsEveryUpdateAndDelaysCountFrames) {
    const int32_t type = NewType();
    // Lives of 1000 frames outlast the test, so the counts show emission alone: 2 per update over
    // 3 updates make 6.
    ParticleType_Get(type)->lifeMin = ParticleType_Get(type)->lifeMax = 1000;
    const int32_t system = SystemWithEmitter();
    ParticleEmitter_Stream(system, 0, type, 2);
    Update(system, 3);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 6);

    const int32_t delayed = SystemWithEmitter();
    CParticleEmitter* e = ParticleEmitter_Get(delayed, 0);
    ParticleEmitter_Stream(delayed, 0, type, 1);
    // Equal ends remove the randomness, and the reset is needed because the countdown does not
    // follow a direct write to the range.
    e->delayMin = e->delayMax = 30;
    ParticleEmitter_ResetDelay(e);
    Update(delayed, 29);
    EXPECT_EQ(ParticleSystem_CountParticles(delayed), 0);
    Update(delayed, 1);  // the 30th update bursts once
    EXPECT_EQ(ParticleSystem_CountParticles(delayed), 1);
    Update(delayed, 2);  // then streams every update (interval 0)
    EXPECT_EQ(ParticleSystem_CountParticles(delayed), 3);
}

TEST_F(ParticleTest, IntervalInFramesSpacesStreamBursts) {
    const int32_t type = NewType();
    ParticleType_Get(type)->lifeMin = ParticleType_Get(type)->lifeMax = 1000;
    const int32_t system = SystemWithEmitter();
    CParticleEmitter* e = ParticleEmitter_Get(system, 0);
    ParticleEmitter_Stream(system, 0, type, 1);
    e->intervalMin = e->intervalMax = 5;
    ParticleEmitter_ResetInterval(e);
    Update(system, 20);
    // One particle every 5 updates gives 20 / 5 = 4; an ignored interval would give 20.
    EXPECT_EQ(ParticleSystem_CountParticles(system), 4);
}

TEST_F(ParticleTest, DestroyedEmitterDrainsItsParticlesBeforeItsSlotIsReused) {
    const int32_t type = NewType();
    ParticleType_Get(type)->lifeMin = ParticleType_Get(type)->lifeMax = 3;
    const int32_t system = SystemWithEmitter();
    // The burst has to come before the destroy, since it is the living particles that hold the
    // slot back. With lives of 3, three updates empty it.
    ParticleEmitter_Burst(system, 0, type, 2);
    ParticleEmitter_Destroy(system, 0);
    EXPECT_FALSE(ParticleEmitter_Exists(system, 0));
    EXPECT_EQ(ParticleEmitter_Create(system), 1);  // draining slot 0 is not reused
    EXPECT_EQ(ParticleSystem_CountParticles(system), 2);
    Update(system, 3);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 0);
    EXPECT_EQ(ParticleEmitter_Create(system), 0);  // drained: free again
    // Slots 0 and 1 are all there is: the last create reused slot 0 and did not append a third.
    EXPECT_EQ(ParticleSystem_Get(system)->emitters.size(), 2u);
}

TEST_F(ParticleTest, DisabledEmitterIsNotUpdatedAndNoAutomaticUpdateLeavesTheSystemAlone) {
    const int32_t type = NewType();
    ParticleType_Get(type)->speedMin = ParticleType_Get(type)->speedMax = 1;
    const int32_t system = SystemWithEmitter();
    ParticleEmitter_Burst(system, 0, type, 1);
    ParticleEmitter_Get(system, 0)->enabled = false;
    Update(system, 2);
    EXPECT_EQ(Particles(system)[0].age, 0);
    // Switched on again so that autoUpdate alone can explain the age staying 0. The last step
    // turns that on too and expects age 1, proving that nothing else held the particle back.
    ParticleEmitter_Get(system, 0)->enabled = true;
    ParticleSystem_Get(system)->autoUpdate = false;
    Particle_UpdateAll();
    EXPECT_EQ(Particles(system)[0].age, 0);
    ParticleSystem_Get(system)->autoUpdate = true;
    Particle_UpdateAll();
    EXPECT_EQ(Particles(system)[0].age, 1);
}

TEST_F(ParticleTest, GlobalSpaceSpawnsThroughTheSystemMatrixAndTurnsDirections) {
    const int32_t type = NewType();
    const int32_t system = SystemWithEmitter();
    CParticleSystem* s = ParticleSystem_Get(system);
    s->globalSpace = true;
    s->x = 10, s->y = 20;
    // A quarter turn (counter-clockwise on screen: x maps to -y) then a move by (1000, 2000).
    const float m[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1000, 2000, 0, 1};
    // The system offset is added before the matrix is applied: 5, 6 becomes 15, 26. The x result
    // is 15 x 0 + 26 x 1 + 1000 = 1026, and y is 15 x -1 + 26 x 0 + 2000 = 1985. The same turn
    // must show in the particle's direction.
    ParticleSystem_SetMatrix(system, m);
    CParticleEmitter* e = ParticleEmitter_Get(system, 0);
    // A region shrunk to one point makes the spawn position exact.
    e->xMin = e->xMax = 5, e->yMin = e->yMax = 6;
    ParticleEmitter_Burst(system, 0, type, 1);
    ASSERT_EQ(Particles(system).size(), 1u);
    EXPECT_FLOAT_EQ(Particles(system)[0].x, (5 + 10) * 0 + (6 + 20) * 1 + 1000);
    EXPECT_FLOAT_EQ(Particles(system)[0].y, (5 + 10) * -1 + (6 + 20) * 0 + 2000);
    EXPECT_NEAR(Particles(system)[0].direction, 90, 1e-3);
}

TEST_F(ParticleTest, ClearingAndDestroyingEmittersDropTheirParticlesAtOnce) {
    const int32_t type = NewType();
    const int32_t system = SystemWithEmitter();
    ParticleEmitter_Create(system);
    ParticleEmitter_Burst(system, 0, type, 3);
    ParticleEmitter_Burst(system, 1, type, 2);
    EXPECT_EQ(ParticleEmitter_LiveCount(), 2);
    ParticleEmitter_DestroyAll(system);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 0);
    EXPECT_EQ(ParticleEmitter_LiveCount(), 0);
    // Slot 0 is free at once, with no update in between, unlike after ParticleEmitter_Destroy,
    // which lets living particles finish first.
    EXPECT_EQ(ParticleEmitter_Create(system), 0);
}

}  // namespace
