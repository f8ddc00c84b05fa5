// Particle systems: 100,000 live particles updated per frame beside a plain
// struct-of-arrays loop doing the same arithmetic (the ceiling), and 100,000
// particles drawn beside as many sprites drawn through the sprite batch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/recording_draw_scope.h"
#include "engine/assets/builtin_images.h"
#include "engine/assets/sprite.h"
#include "engine/core/random.h"
#include "engine/graphics/colour.h"
#include "engine/graphics/device.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_layers.h"
#include "engine/physics/physics_state.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room_state.h"

namespace {

// Sizes the spawn burst, the ceiling's arrays and the sprite loop alike, and each row reports it
// as its items per iteration, so the items-per-second figures of the rows compare directly.
constexpr int kParticles = 100000;

// A moving, fading particle type; the busy one adds gravity, wiggles, growth
// and a colour gradient.
int32_t BenchType(bool busy) {
    const int32_t type = ParticleType_Create();
    CParticleType& t = *ParticleType_Get(type);
    t.shape = 1;
    // About 1.07 billion updates of life, far more than a run makes, so no particle expires and
    // the load stays at the full count.
    t.lifeMin = t.lifeMax = 1 << 30;
    t.speedMin = 1, t.speedMax = 3;
    t.dirMin = 0, t.dirMax = 360;
    t.sizeXMin = t.sizeYMin = 0.1f, t.sizeXMax = t.sizeYMax = 0.3f;
    t.alpha1 = 1, t.alpha2 = 0.5f, t.alpha3 = 0;
    if (busy) {
        t.speedIncr = 0.001f, t.speedWiggle = 0.5f, t.dirWiggle = 10;
        t.gravAmount = 0.05f, t.gravDir = 270;
        t.sizeXIncr = t.sizeYIncr = 0.0001f;
        t.angIncr = 1;
        t.colourMode = 1, t.colours[0] = 0xFF0000, t.colours[1] = 0x00FF00;
    }
    return type;
}

// The particle tables in layer mode, without a room.
class ParticleScope {
public:
    // The layer pools are set up before the system is created, and the seed is set before the
    // burst, so that the random draws at spawning repeat from run to run. The whole burst starts
    // at one point, (640, 360).
    explicit ParticleScope(bool busy) {
        Layer_SetSystemOn(true);
        Layer_InitPools();
        Random_SetSeed(7);
        system = ParticleSystem_Create(-1, true);
        ParticleSystem_CreateParticles(system, 640, 360, BenchType(busy), kParticles, false, 0);
    }
    ~ParticleScope() {
        Physics_ResetState();
        Room_ResetState();
    }
    int32_t system = -1;
};

// Argument 0: the plain type, 1: the busy one.
void BM_ParticleUpdate100k(benchmark::State& state) {
    ParticleScope particles(state.range(0) != 0);
    // The scope is built before the loop and so is not timed. Each iteration goes on from the
    // state the last one left.
    for (auto _ : state) ParticleSystem_Update(particles.system);
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdate100k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A triangle wave from -1 to 1. With period 20 and step 5, phase 0 gives -1, 5 gives 0, 10 gives 1
// and 15 gives 0 again. The period must be four steps, or the wave jumps where it wraps, and the
// phase must not be negative, as % would keep its sign.
float Wave(int32_t phase, int32_t period, float step) {
    float w = static_cast<float>(phase % period) / step;
    if (w > 2) w = 4 - w;
    return w - 1;
}

// The ceiling: the same per-particle arithmetic over plain arrays, without
// types looked up, spawns or removal.
void BM_ParticleUpdateCeiling100k(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    std::vector<float> x(kParticles, 640), y(kParticles, 360), speed(kParticles), dir(kParticles), angle(kParticles, 0);
    std::vector<float> sx(kParticles, 0.2f), sy(kParticles, 0.2f), alpha(kParticles, 1);
    std::vector<int32_t> age(kParticles, 0), life(kParticles, 1 << 30), seed(kParticles);
    std::vector<uint32_t> colour(kParticles, 0xFFFFFF);
    // Fixed patterns stand in for random draws: speeds from 1 to 2.99 and whole degrees from 0 to
    // 359, inside the ranges BenchType sets.
    for (int i = 0; i < kParticles; ++i) {
        speed[i] = 1 + static_cast<float>(i % 200) * 0.01f;
        dir[i] = static_cast<float>(i % 360);
        seed[i] = i % 100000;
    }
    // Angles run counter-clockwise while y grows downwards, hence the negated sine: 270 degrees
    // gives gy = +0.05, a pull down the screen, and gx close to 0.
    const float rad = 3.1415927f / 180, gx = std::cos(270 * rad) * 0.05f, gy = -std::sin(270 * rad) * 0.05f;
    for (auto _ : state) {
        for (int i = 0; i < kParticles; ++i) {
            ++age[i];
            float ux, uy, s = speed[i];
            if (busy) {
                speed[i] += 0.001f;
                angle[i] += 1;
                const float d = dir[i] * rad;
                // Gravity is added as a vector, so speed and direction are turned into a velocity
                // here and back again below.
                const float vx = std::cos(d) * speed[i] + gx, vy = -std::sin(d) * speed[i] + gy;
                const float a = std::atan2(vy, vx) * (180 / 3.1415927f);
                // Brings atan2's -180 to 180 back to the 0 to 360 scale with y flipped: straight
                // up (vy < 0) gives a = -90 and direction 90, straight down gives a = 90 and
                // direction 270.
                dir[i] = a <= 0 ? -a : 360 - a;
                speed[i] = std::sqrt(vx * vx + vy * vy);
                // The wiggles go only into this step's s and e, never back into speed or dir, so
                // they swing around the stored values and do not add up. The seed multiples set
                // particles at different points of the wave.
                s = Wave(age[i] + 4 * seed[i], 20, 5) * 0.5f + speed[i];
                const float e = (Wave(age[i] + 3 * seed[i], 24, 6) * 10 + dir[i]) * rad;
                ux = std::cos(e);
                uy = -std::sin(e);
                sx[i] += 0.0001f;
                sy[i] += 0.0001f;
                colour[i] = GR_Colour_Merge(0xFF0000, 0x00FF00, static_cast<float>(age[i]) / static_cast<float>(life[i]));
            } else {
                const float e = dir[i] * rad;
                ux = std::cos(e);
                uy = -std::sin(e);
            }
            x[i] += ux * s;
            y[i] += uy * s;
            // f runs from 0 to 2 over the life: alpha falls from 1 to 0.5 in the first half and to
            // 0 in the second, so f = 0.5 gives 0.75 and f = 1.5 gives 0.25.
            const float f = 2 * static_cast<float>(age[i]) / static_cast<float>(life[i]);
            alpha[i] = f < 1 ? (1 - f) + f * 0.5f : (2 - f) * 0.5f;
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(colour.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdateCeiling100k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The recording device with the embedded images and the particle shapes.
class DrawingScope : public RecordingDrawScope {
public:
    DrawingScope() {
        GR_EmbeddedImages_Init();
        Particle_CreateShapeTextures();
    }
    // Runs before the base class's destructor, so the reset happens while the recording scope
    // still exists.
    ~DrawingScope() { Physics_ResetState(); }
};

void BM_ParticleDraw100k(benchmark::State& state) {
    DrawingScope drawing;
    if (!drawing.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    // Declared after the drawing scope and therefore destroyed before it.
    ParticleScope particles(false);
    for (int i = 0; i < 60; ++i) ParticleSystem_Update(particles.system);  // spread them out
    // No update runs in this loop, so every iteration draws the same particles in the same places.
    for (auto _ : state) {
        GR_Gpu_StartFrame();
        ParticleSystem_Draw(particles.system, 0xFFFFFF, 1);
        GR_Gpu_Present(false);
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleDraw100k)->Unit(benchmark::kMicrosecond);

// The same number of 16 x 16 quads as sprites through the sprite batch.
void BM_SpriteDraw100k(benchmark::State& state) {
    DrawingScope drawing;
    if (!drawing.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    const int32_t page = drawing.page;
    // Eleven 16-bit fields fill the 22 bytes exactly, the texture page last. The sprite keeps a
    // pointer to this local array, which must outlive the draws.
    uint8_t entryBytes[22];
    const int16_t fields[11] = {64, 128, 16, 16, 0, 0, 16, 16, 16, 16, static_cast<int16_t>(page)};
    std::memcpy(entryBytes, fields, sizeof(entryBytes));
    CSprite sprite;
    sprite.width = sprite.height = 16;
    sprite.xOrigin = sprite.yOrigin = 8;
    sprite.frameCount = 1;
    sprite.frameEntries = new TPageEntry*[1];
    sprite.frameEntries[0] = reinterpret_cast<TPageEntry*>(entryBytes);
    sprite.frameEntryCount = 1;
    sprite.ComputeCullRadius();
    int frame = 0;
    for (auto _ : state) {
        GR_Gpu_StartFrame();
        for (int i = 0; i < kParticles; ++i) {
            // Scatters the sprites over 1280 x 720 and shifts them 3 and 2 pixels per frame,
            // wrapping at the edges: sprite 100 in frame 0 lands at (3700 % 1280, 5300 % 720) =
            // (1140, 260).
            const float x = static_cast<float>((i * 37 + frame * 3) % 1280);
            const float y = static_cast<float>((i * 53 + frame * 2) % 720);
            sprite.Draw(0, x, y, 1, 1, static_cast<float>(i % 360), 0xFFFFFF, 1);
        }
        GR_Gpu_Present(false);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_SpriteDraw100k)->Unit(benchmark::kMicrosecond);

}  // namespace
