// Particle type properties seen on the particle records after a number of
// updates, with the generator at a fixed seed.
#include <cmath>
#include <functional>

#include "engine/core/error.h"
#include "tests/particles/particle_fixture.h"

namespace {

// Checks how particle types shape the particles made from them, by reading the particle records
// after a counted number of updates. A table of cases drives one parameterised test: each case
// sets up a type, steps a single particle and checks its record. The separate tests that follow
// cover what needs several steps or types: changing direction, death, spawning, the limits on
// counts, and the reuse of type slots. Expected values depend on the order inside an update, where
// speed, direction and gravity change before the particle moves.
uint32_t Red(uint32_t c) { return c & 0xFF; }
// Red is in the low byte: 0x123456 has red 0x56, green 0x34 and blue 0x12.
uint32_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
uint32_t Blue(uint32_t c) { return (c >> 16) & 0xFF; }

// One row of the table below. With `updates` at 0 the check sees the particle just as it was
// created, before any change over life.
struct PropertyCase {
    const char* name;
    std::function<void(CParticleType&)> setUp;
    int updates;
    std::function<void(const CParticle&)> check;
};

class ParticlePropertyTest : public ParticleTest, public ::testing::WithParamInterface<PropertyCase> {};

// One particle of a fresh type at (100, 100), then the updates.
TEST_P(ParticlePropertyTest, RecordAfterUpdates) {
    const PropertyCase& c = GetParam();
    const int32_t type = NewType();
    // The type is set up before the particle is made, because life, speed, size and the like are
    // picked from its ranges at creation.
    c.setUp(*ParticleType_Get(type));
    const int32_t system = NewSystem();
    // NewSystem makes no emitter; the particle still ends up in emitter 0, which is where
    // Particles looks.
    ParticleSystem_CreateParticles(system, 100, 100, type, 1, false, 0);
    Update(system, c.updates);
    // Stops here if the particle died or multiplied, so that the index below is valid.
    ASSERT_EQ(Particles(system).size(), 1u) << c.name;
    c.check(Particles(system)[0]);
}

// Cases that set a life of 10 have their middle value at age 5. Alpha going 1, 0.5, 0 is therefore
// 1 - 0.5 * 2 / 5 = 0.8 at age 2, and 0.5 - 0.5 * 3 / 5 = 0.2 at age 8.
const PropertyCase kPropertyCases[] = {
    {"life range stays inside its bounds", [](CParticleType& t) { t.lifeMin = 20, t.lifeMax = 30; }, 0,
     [](const CParticle& p) {
         EXPECT_GE(p.life, 20);
         EXPECT_LE(p.life, 30);
         EXPECT_EQ(p.age, 0);
     }},
    {"speed with increase moves further each update",
     [](CParticleType& t) { t.speedMin = t.speedMax = 2, t.speedIncr = 0.5f; }, 3,
     [](const CParticle& p) {
         EXPECT_FLOAT_EQ(p.speed, 3.5f);
         // The increase comes before the move, so the steps are 2.5, 3 and 3.5 and not 2, 2.5 and
         // 3. The previous position lacks only the last step.
         EXPECT_NEAR(p.x, 100 + 2.5f + 3 + 3.5f, 1e-4);
         EXPECT_NEAR(p.y, 100, 1e-4);
         EXPECT_NEAR(p.xPrevious, 100 + 2.5f + 3, 1e-4);
     }},
    {"negative speed increase stops at zero",
     [](CParticleType& t) { t.speedMin = t.speedMax = 1, t.speedIncr = -0.6f; }, 3,
     [](const CParticle& p) {
         // Speed goes 1, 0.4, then 0 in place of -0.2, so only the first update moves the particle
         // and it never runs backwards.
         EXPECT_EQ(p.speed, 0);
         EXPECT_NEAR(p.x, 100.4f, 1e-4);
     }},
    {"direction increase turns the motion; up is negative y",
     [](CParticleType& t) { t.speedMin = t.speedMax = 1, t.dirMin = t.dirMax = 0, t.dirIncr = 90; }, 1,
     [](const CParticle& p) {
         // The turn to 90 degrees happens before the move, so the whole step goes up and x stays
         // at 100.
         EXPECT_FLOAT_EQ(p.direction, 90);
         EXPECT_NEAR(p.x, 100, 1e-4);
         EXPECT_NEAR(p.y, 99, 1e-4);
     }},
    {"speed wiggle keeps each step within speed plus or minus the wiggle",
     [](CParticleType& t) { t.speedMin = t.speedMax = 2, t.speedWiggle = 1; }, 6,
     [](const CParticle& p) {
         // Only the last step is measured. After six updates it is still within 2 plus or minus 1,
         // so the wiggle does not build up from one update to the next.
         const float step = p.x - p.xPrevious;
         EXPECT_GE(step, 1 - 1e-4);
         EXPECT_LE(step, 3 + 1e-4);
     }},
    {"gravity straight down accelerates a still particle",
     [](CParticleType& t) { t.gravAmount = 1, t.gravDir = 270; }, 3,
     [](const CParticle& p) {
         EXPECT_FLOAT_EQ(p.direction, 270);
         // Gravity adds 1 before each move: steps of 1, 2 and 3 bring y from 100 to 106.
         EXPECT_NEAR(p.speed, 3, 1e-5);
         EXPECT_NEAR(p.y, 106, 1e-4);
         EXPECT_NEAR(p.x, 100, 1e-4);
     }},
    {"gravity bends a rightward particle below the horizon and speeds it up",
     [](CParticleType& t) { t.speedMin = t.speedMax = 2, t.gravAmount = 0.5f, t.gravDir = 270; }, 2,
     [](const CParticle& p) {
         EXPECT_GT(p.direction, 270);
         EXPECT_LT(p.direction, 360);
         // The bound is the speed after one update, about 2.06. After two the velocity is 2 across
         // and 1 down, a speed of about 2.24 at a direction near 333 degrees.
         EXPECT_GT(p.speed, std::sqrt(4.0f + 0.25f));
         EXPECT_GT(p.y, 100);
     }},
    {"orientation increase turns the drawing angle",
     [](CParticleType& t) { t.angMin = t.angMax = 15, t.angIncr = 10; }, 3,
     [](const CParticle& p) { EXPECT_FLOAT_EQ(p.angle, 45); }},
    {"size increase and the floor at zero",
     [](CParticleType& t) { t.sizeXMin = t.sizeXMax = 1, t.sizeYMin = t.sizeYMax = 2, t.sizeXIncr = -0.4f,
                            t.sizeYIncr = 0.25f; }, 3,
     [](const CParticle& p) {
         // The axes change independently: x goes 1, 0.6, 0.2 and then stops at 0, while y grows
         // from 2 by 0.25 three times.
         EXPECT_EQ(p.sizeX, 0);
         EXPECT_FLOAT_EQ(p.sizeY, 2.75f);
     }},
    {"one random number picks both size axes",
     [](CParticleType& t) { t.sizeXMin = 1, t.sizeXMax = 2, t.sizeYMin = 10, t.sizeYMax = 20; }, 0,
     [](const CParticle& p) { EXPECT_NEAR((p.sizeX - 1) / 1, (p.sizeY - 10) / 10, 1e-5); }},
    {"one colour", [](CParticleType& t) { t.colourMode = 0, t.colours[0] = 0x0000FF; }, 4,
     [](const CParticle& p) { EXPECT_EQ(p.colour, 0x0000FFu); }},
    {"two colours meet half way at half life",
     [](CParticleType& t) { t.colourMode = 1, t.colours[0] = 0, t.colours[1] = 0xFFFFFF, t.lifeMin = t.lifeMax = 10; },
     5,
     [](const CParticle& p) {
         // Half of 255 is 127.5, which has no exact byte, so the bounds leave room for rounding on
         // either side of 0x7F and 0x80.
         for (uint32_t channel : {Red(p.colour), Green(p.colour), Blue(p.colour)}) {
             EXPECT_GE(channel, 0x7Eu);
             EXPECT_LE(channel, 0x81u);
         }
     }},
    {"three colours show the middle one at half life",
     [](CParticleType& t) {
         t.colourMode = 2, t.colours[0] = 0xFF, t.colours[1] = 0xFF00, t.colours[2] = 0xFF0000;
         t.lifeMin = t.lifeMax = 10;
     }, 5,
     [](const CParticle& p) { EXPECT_EQ(p.colour, 0xFF00u); }},
    {"three colours reach the last one's side after half life",
     [](CParticleType& t) {
         t.colourMode = 2, t.colours[0] = 0xFF, t.colours[1] = 0xFF00, t.colours[2] = 0xFF0000;
         t.lifeMin = t.lifeMax = 10;
     }, 8,
     [](const CParticle& p) {
         // Age 8 is 3/5 of the way from the middle colour to the last: green is near 102 and blue
         // near 153, and the first colour no longer takes part.
         EXPECT_EQ(Red(p.colour), 0u);
         EXPECT_GT(Blue(p.colour), Green(p.colour));
     }},
    {"random RGB stays inside each channel's range",
     [](CParticleType& t) {
         t.colourMode = 3;
         // Pairs of lowest and highest value for red, green and blue, in that order.
         const uint32_t ranges[6] = {10, 20, 100, 110, 200, 210};
         for (int i = 0; i < 6; ++i) t.colours[i] = ranges[i];
     }, 2,
     [](const CParticle& p) {
         EXPECT_GE(Red(p.colour), 10u);
         EXPECT_LE(Red(p.colour), 20u);
         EXPECT_GE(Green(p.colour), 100u);
         EXPECT_LE(Green(p.colour), 110u);
         EXPECT_GE(Blue(p.colour), 200u);
         EXPECT_LE(Blue(p.colour), 210u);
     }},
    {"random HSV without saturation is a grey of the value",
     [](CParticleType& t) {
         t.colourMode = 4;
         // The pairs are hue, saturation and value. With saturation 0 the random hue has no
         // effect, and value 100 gives 0x64 in each channel.
         const uint32_t ranges[6] = {0, 255, 0, 0, 100, 100};
         for (int i = 0; i < 6; ++i) t.colours[i] = ranges[i];
     }, 1,
     [](const CParticle& p) { EXPECT_EQ(p.colour, 0x646464u); }},
    {"random mix lies between the two colours",
     [](CParticleType& t) { t.colourMode = 5, t.colours[0] = 0x000010, t.colours[1] = 0x0000F0; }, 1,
     [](const CParticle& p) {
         EXPECT_GE(Red(p.colour), 0x10u);
         EXPECT_LE(Red(p.colour), 0xF0u);
         // Both colours differ only in red, so the mix must leave green and blue at 0.
         EXPECT_EQ(p.colour & 0xFFFF00, 0u);
     }},
    {"alpha over life: between first and middle",
     [](CParticleType& t) { t.alpha1 = 1, t.alpha2 = 0.5f, t.alpha3 = 0, t.lifeMin = t.lifeMax = 10; }, 2,
     [](const CParticle& p) { EXPECT_NEAR(p.alpha, 0.8f, 1e-6); }},
    {"alpha over life: between middle and last",
     [](CParticleType& t) { t.alpha1 = 1, t.alpha2 = 0.5f, t.alpha3 = 0, t.lifeMin = t.lifeMax = 10; }, 8,
     [](const CParticle& p) { EXPECT_NEAR(p.alpha, 0.2f, 1e-6); }},
    {"fixed frame", [](CParticleType& t) { t.sprite = 3, t.frame = 7; }, 1,
     [](const CParticle& p) { EXPECT_EQ(p.subimage, 7); }},
    {"random frame", [](CParticleType& t) { t.random = true, t.frame = 7; }, 1,
     [](const CParticle& p) {
         // The random pick replaces the fixed frame 7. That it is not 7 by chance rests on the
         // fixed seed.
         EXPECT_GE(p.subimage, 0);
         EXPECT_LT(p.subimage, 10000);
         EXPECT_NE(p.subimage, 7);
     }},
};

// Makes one test of each row of the table.
INSTANTIATE_TEST_SUITE_P(Properties, ParticlePropertyTest, ::testing::ValuesIn(kPropertyCases));

// A particle keeps moving along its direction as that direction changes
// between updates: set from outside, then turned by gravity, then steady again.
TEST_F(ParticleTest, MotionFollowsEveryChangeOfDirection) {
    const int32_t type = NewType();
    CParticleType& t = *ParticleType_Get(type);
    t.speedMin = t.speedMax = 1, t.dirMin = t.dirMax = 0;
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 100, 100, type, 1, false, 0);
    // The reference stays valid through the loop because no particle is added to or removed from
    // the emitter.
    auto& particle = ParticleSystem_Get(system)->emitters[0]->particles[0];
    struct Step {
        float setDirection;  // < 0: left as it is
        float gravity;
        float dx, dy;  // the move of the next update
    } steps[] = {
        {-1, 0, 1, 0}, {-1, 0, 1, 0}, {90, 0, 0, -1}, {-1, 0, 0, -1}, {180, 0, -1, 0}, {0, 0, 1, 0},
        {270, 1, 0, 2}, {-1, 0, 0, 2},
    };
    // The steps build on each other. In the seventh, gravity 1 adds to speed 1 straight down, a
    // move of 2; the eighth has no gravity but keeps the speed of 2.
    for (const Step& s : steps) {
        if (s.setDirection >= 0) particle.direction = s.setDirection;
        // Gravity is read from the type in each update, so a change here reaches the particle that
        // already exists.
        t.gravAmount = s.gravity, t.gravDir = 270;
        const float x = particle.x, y = particle.y;
        Update(system, 1);
        EXPECT_NEAR(particle.x - x, s.dx, 1e-4) << s.setDirection;
        EXPECT_NEAR(particle.y - y, s.dy, 1e-4) << s.setDirection;
    }
}

TEST_F(ParticleTest, ParticleDiesInTheUpdateThatBringsItsAgeToItsLife) {
    const int32_t type = NewType();
    ParticleType_Get(type)->lifeMin = ParticleType_Get(type)->lifeMax = 3;
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 0, 0, type, 4, false, 0);
    // Ages 1 and 2 are below the life of 3; the third update reaches it and removes all four
    // particles at once.
    Update(system, 2);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 4);
    Update(system, 1);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 0);
}

TEST_F(ParticleTest, ColourGivenAtCreationSticksOnlyInTheModesThatDoNotChangeOverLife) {
    const int32_t fixed = NewType(), gradient = NewType();
    ParticleType_Get(gradient)->colourMode = 1;
    // Both ends of the gradient are the same green, so the expected colour does not depend on the
    // particle's age.
    ParticleType_Get(gradient)->colours[0] = ParticleType_Get(gradient)->colours[1] = 0x00FF00;
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 0, 0, fixed, 1, true, 0x123456);
    ParticleSystem_CreateParticles(system, 0, 0, gradient, 1, true, 0x123456);
    // The given colour is stored in the gradient mode too; it is the first update that overwrites
    // it from the type.
    EXPECT_EQ(Particles(system)[1].colour, 0x123456u);
    Update(system, 1);
    EXPECT_EQ(Particles(system)[0].colour, 0x123456u);
    EXPECT_EQ(Particles(system)[1].colour, 0x00FF00u);
}

TEST_F(ParticleTest, StepAndDeathSpawnsAppendToTheSameEmitter) {
    const int32_t parent = NewType(), child = NewType(), last = NewType();
    CParticleType& p = *ParticleType_Get(parent);
    // Life 2 gives the parent one update in which it spawns by step and a second in which it dies.
    p.lifeMin = p.lifeMax = 2;
    p.stepType = child, p.stepNumber = 2;
    p.deathType = last, p.deathNumber = -1;  // exactly one on every death
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 5, 6, parent, 1, false, 0);
    Update(system, 1);
    // The parent keeps index 0 and its two children follow it.
    ASSERT_EQ(Particles(system).size(), 3u);
    EXPECT_EQ(Particles(system)[1].type, child);
    EXPECT_EQ(Particles(system)[1].age, 1);  // spawned particles are aged in the same pass
    Update(system, 1);                        // the parent dies: one death spawn, no step spawn
    int lasts = 0;
    // Counts by type, since the position of the death spawn depends on how the dead parent is
    // removed.
    for (const CParticle& q : Particles(system)) lasts += q.type == last;
    EXPECT_EQ(lasts, 1);
    EXPECT_EQ(Particles(system).size(), 3u);  // two children and the death spawn
}

TEST_F(ParticleTest, StepSpawnOfItsOwnTypeReportsAndSpawnsNothing) {
    const int32_t type = NewType();
    ParticleType_Get(type)->stepType = type;
    ParticleType_Get(type)->stepNumber = 1;
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 0, 0, type, 1, false, 0);
    EXPECT_EQ(ReportOf([&] { Update(system, 1); }), "Error: a particle cannot spawn another of the same type");
    // The parent itself lives on; only the spawn is refused. A death spawn of the same type is
    // allowed, as the next test shows.
    EXPECT_EQ(ParticleSystem_CountParticles(system), 1);
}

TEST_F(ParticleTest, DeathSpawnOfItsOwnTypeIsBoundedPerUpdate) {
    const int32_t type = NewType();
    CParticleType& t = *ParticleType_Get(type);
    t.lifeMin = t.lifeMax = 1;
    t.deathType = type, t.deathNumber = 2;  // every death makes two more that die at once
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 0, 0, type, 1, false, 0);
    // Spawned particles are aged in the same pass and have a life of 1, so without a limit the
    // number would double again and again and this call would not end.
    Update(system, 1);
    EXPECT_LE(ParticleSystem_CountParticles(system), PARTICLE_SPAWNS_PER_UPDATE);
    EXPECT_NE(DebugText().find("spawned by particles in one update"), std::string::npos) << DebugText();
    Update(system, 40);  // the chain runs down without running away
    EXPECT_LE(ParticleSystem_CountParticles(system), PARTICLE_SPAWNS_PER_UPDATE);
}

TEST_F(ParticleTest, ParticleCountOfASystemIsCappedWithAConsoleMessage) {
    const int32_t type = NewType();
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 0, 0, type, 10000000, false, 0);
    // The request is cut down to the cap and not refused as a whole, and a burst into the full
    // system then adds nothing.
    EXPECT_EQ(ParticleSystem_CountParticles(system), PARTICLE_SYSTEM_CAP);
    ParticleEmitter_Burst(system, 0, type, 100);
    EXPECT_EQ(ParticleSystem_CountParticles(system), PARTICLE_SYSTEM_CAP);
    EXPECT_NE(DebugText().find("is full"), std::string::npos) << DebugText();
}

TEST_F(ParticleTest, ParticlesOfADestroyedTypeAgeAndDieButDoNotMove) {
    const int32_t type = NewType();
    CParticleType& t = *ParticleType_Get(type);
    t.speedMin = t.speedMax = 5, t.lifeMin = t.lifeMax = 3;
    // The death spawn is set so that its absence at the end shows that the destroyed type is no
    // longer consulted.
    t.deathType = NewType(), t.deathNumber = 1;
    const int32_t system = NewSystem();
    ParticleSystem_CreateParticles(system, 0, 0, type, 1, false, 0);
    ParticleType_Destroy(type);
    Update(system, 2);
    ASSERT_EQ(Particles(system).size(), 1u);
    // At speed 5 a live type would have brought the particle to x = 10 by now.
    EXPECT_EQ(Particles(system)[0].x, 0);
    Update(system, 1);
    // Life was copied into the particle at creation, so it still dies at age 3 without its type.
    EXPECT_EQ(ParticleSystem_CountParticles(system), 0);  // and no death spawn
    EXPECT_EQ(ParticleType_Create(), type);  // the slot is reused
}

TEST_F(ParticleTest, TypeTableReusesTheLowestSlotAndClearKeepsTheBlend) {
    const int32_t a = NewType(), b = NewType(), c = NewType();
    ParticleType_Get(b)->additive = true;
    ParticleType_Destroy(b);
    // The freed middle slot is taken before the table grows, and the new type starts from the
    // defaults, without the old one's additive flag.
    EXPECT_EQ(NewType(), b);
    EXPECT_FALSE(ParticleType_Get(b)->additive);
    ParticleType_Get(a)->additive = true;
    ParticleType_Get(a)->speedMin = 4;
    ParticleType_Clear(a);
    // Clearing resets the properties, here speedMin from 4 to 0, but leaves the blend as it was.
    EXPECT_TRUE(ParticleType_Get(a)->additive);
    EXPECT_EQ(ParticleType_Get(a)->speedMin, 0);
    // With no free slot left, the new type goes after the last one.
    EXPECT_EQ(NewType(), c + 1);
}

TEST_F(ParticleTest, MissingTypeOrZeroCountAddsNoParticle) {
    const int32_t system = NewSystem();
    // No type has index 99 in this table, so the call is ignored; the next call has a valid type
    // but a count of 0.
    ParticleSystem_CreateParticles(system, 0, 0, 99, 5, false, 0);
    ParticleSystem_CreateParticles(system, 0, 0, NewType(), 0, false, 0);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 0);
}

}  // namespace
