// Spawning particles (at a point, in an emitter's region, in bursts and
// streams) and the per-frame update of systems, emitters and particles.
#include <bit>
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/random.h"
#include "engine/graphics/colour.h"
#include "engine/particles/particle.h"
#include "engine/value/convert.h"

namespace {

// Creates particles and steps them, from single spawns up to the pass over all systems. For each
// active emitter an update first ages, moves and thins its existing particles, and then lets a
// delay or interval fire a burst, so particles from that burst are not aged until the next update.
// Particles can spawn others while being stepped, which may reallocate the list being walked, so
// pointers into it must be fetched again. Two limits bound the work: a cap on each system's total
// and a budget for spawns made by particles. The motion of a living particle draws no random
// numbers; its wiggle comes from its age and its seed.
constexpr float kRadians = 3.1415927f / 180.0f;

// An empty or reversed range gives the minimum and uses up no random draw.
float Uniform(float min, float max) {
    const float range = max - min;
    if (range > 0) return static_cast<float>(min + Random_Real(1) * range);
    return min;
}

int32_t SystemTotal(const CParticleSystem& s) {
    size_t n = 0;
    for (const auto& e : s.emitters) n += e->particles.size();
    return static_cast<int32_t>(n);
}

// How many of `wanted` new particles fit under the system's cap.
int32_t FitUnderCap(int32_t system, CParticleSystem& s, int32_t wanted) {
    const int32_t room = PARTICLE_SYSTEM_CAP - SystemTotal(s);
    if (wanted <= room) return wanted;
    // Reported once, until clearing the particles, destroying the emitters or resetting the system
    // sets the flag back. With room for 3 and 10 wanted, the result is 3.
    if (!s.capReported) {
        DebugConsole->Output("particle system %d is full (%d particles): further particles are not created\n", system,
                             PARTICLE_SYSTEM_CAP);
        s.capReported = true;
    }
    return room > 0 ? room : 0;
}

// Room for `more` particles. The list grows by half its size again (at least
// 100), so particles added a few at a time, step after step, cost amortised
// constant time instead of a copy of the whole list every 100 particles.
void Reserve(CParticleEmitter& e, size_t more) {
    const size_t need = e.particles.size() + more;
    const size_t capacity = e.particles.capacity();
    if (need <= capacity) return;
    // A full list of 100 that needs one more grows to 250; an empty one starts at 100 unless more
    // is needed. Growing invalidates pointers to its particles.
    const size_t grown = capacity + capacity / 2 + 100;
    e.particles.reserve(need > grown ? need : grown);
}

uint32_t BirthColour(const CParticleType& t) {
    const uint32_t* c = t.colours;
    switch (t.colourMode) {
        case 0:
        case 1:
        case 2: return c[0];
        case 3: {
            const auto part = [&](int i) {
                const float v = Particle_RandomInRange(static_cast<float>(c[i]), static_cast<float>(c[i + 1]), 0);
                // Keeps the low byte, so a component outside 0 to 255 wraps: 300 becomes 44. The
                // HSV case below limits the value instead.
                return static_cast<uint32_t>(Double_TruncToInt64(v)) & 0xFF;
            };
            const uint32_t r = part(0), g = part(2), b = part(4);
            return r | g << 8 | b << 16;
        }
        case 4: {
            const auto part = [&](int i) {
                const float v = Particle_RandomInRange(static_cast<float>(c[i]), static_cast<float>(c[i + 1]), 0);
                int64_t n = Double_TruncToInt64(v);
                return static_cast<float>(n < 0 ? 0 : n > 255 ? 255 : n);
            };
            const float h = part(0), s = part(2), v = part(4);
            ColourHSV hsv;
            Colour_MakeHSV(&hsv, h, s, v);
            return Colour_HSVToRGB(hsv);
        }
        case 5: return GR_Colour_Merge(c[0], c[1], static_cast<float>(Random_Real(1)));
        default: return 0;
    }
}

void UpdateColour(const CParticleType& t, CParticle& p) {
    // Age 0 marks a birth. Later updates change the colour only in modes 1 and 2; the other modes
    // keep what was chosen here.
    if (p.age <= 0 || p.life <= 0) {
        if (t.colourMode >= 0 && t.colourMode <= 5) p.colour = BirthColour(t);
        return;
    }
    const float age = static_cast<float>(p.age), life = static_cast<float>(p.life);
    if (t.colourMode == 1) {
        const float f = age / life;
        p.colour = GR_Colour_Merge(t.colours[0], t.colours[1], f < 1 ? f : 1);
    } else if (t.colourMode == 2) {
        // Runs from 0 to 2 over the life. With life 60, age 15 gives 0.5, halfway from the first
        // colour to the second, and age 45 gives 1.5, halfway from the second to the third.
        float f = 2 * age / life;
        if (f > 2) f = 2;
        p.colour = f < 1 ? GR_Colour_Merge(t.colours[0], t.colours[1], f)
                         : GR_Colour_Merge(t.colours[1], t.colours[2], f - 1);
    }
}

void FillParticle(const CParticleSystem& s, const CParticleType& t, CParticle& p, float x, float y, int32_t type) {
    p.x = p.xPrevious = x;
    p.y = p.yPrevious = y;
    p.alive = true;
    p.type = type;
    p.speed = Uniform(t.speedMin, t.speedMax);
    p.direction = Uniform(t.dirMin, t.dirMax);
    p.angle = Uniform(t.angMin, t.angMax);
    p.life = Double_TruncToInt32(Uniform(static_cast<float>(t.lifeMin), static_cast<float>(t.lifeMax)));
    // Must be set before UpdateColour, which takes age 0 as the sign to choose the birth colour.
    p.age = 0;
    p.colour = 0;
    UpdateColour(t, p);
    p.alpha = t.alpha1;
    // One draw serves both axes, so width and height lie at the same point of their ranges.
    const float r = static_cast<float>(Random_Real(1));
    p.sizeX = (t.sizeXMax - t.sizeXMin) * r + t.sizeXMin;
    p.sizeY = (t.sizeYMax - t.sizeYMin) * r + t.sizeYMin;
    p.subimage = t.random ? static_cast<int32_t>(Random_Below(10000)) : t.frame;
    // In global space the angle read from the matrix is added in degrees, so the particle's
    // heading turns with the system.
    if (s.globalSpace) p.direction += static_cast<float>(std::atan2(s.matrix[4], s.matrix[0]) * 57.295776);
    p.seed = static_cast<int32_t>(Random_Below(100000));
}

// Spawns for a death or a step: n < 0 means one with a chance of 1 in -n.
int32_t SpawnCount(int32_t n) {
    // For -4 the draw is scaled to 0 up to 4 and truncated, and only 0 spawns. The negation is
    // done in double because the lowest int32 has no positive counterpart.
    if (n < 0) return static_cast<int64_t>(Random_Real(1) * -static_cast<double>(n)) == 0 ? 1 : 0;
    return n;
}

// Triangle wave in [-1, 1] of period `period` from a phase (age + k * seed).
float Wave(int32_t phase, int32_t period, float step) {
    // The step is a quarter of the period. With period 20 and step 5, phases 0, 5, 10 and 15 give
    // -1, 0, 1 and 0.
    float w = static_cast<float>(phase % period) / step;
    if (w > 2) w = 4 - w;
    return w - 1;
}

// StepParticles starts a new budget on each call, so the limit covers one emitter's pass. It ends
// chains in which short-lived particles spawn each other within that pass.
struct SpawnBudget {
    int32_t left = PARTICLE_SPAWNS_PER_UPDATE;
};

void SpawnFrom(int32_t system, int32_t emitter, CParticleSystem& s, SpawnBudget& budget, float x, float y, int32_t type,
               int32_t n) {
    if (n <= 0) return;
    if (n > budget.left) {
        if (!s.spawnReported) {
            DebugConsole->Output("particle system %d: more than %d particles spawned by particles in one update; the "
                                 "rest are dropped\n",
                                 system, PARTICLE_SPAWNS_PER_UPDATE);
            s.spawnReported = true;
        }
        n = budget.left;
    }
    if (n <= 0) return;
    // Charged before the call, so spawns lost to the system's cap or to a missing type still use
    // up budget.
    budget.left -= n;
    Particle_Create(system, emitter, x, y, type, n, false, 0);
}

// Gravity of a type as a velocity: (cos, -sin) of its direction times its amount.
struct Gravity {
    const CParticleType* type = nullptr;
    float x = 0, y = 0;
    void For(const CParticleType& t) {
        // The vector is worked out again only when the type changes, which saves the sine and
        // cosine in runs of particles of one type.
        if (type == &t) return;
        type = &t;
        const float r = t.gravDir * kRadians;
        x = std::cos(r) * t.gravAmount;
        y = -std::sin(r) * t.gravAmount;
    }
};

void MoveParticle(const CParticleType& t, const Gravity& gravity, CParticle& p) {
    p.xPrevious = p.x;
    p.yPrevious = p.y;
    p.speed += t.speedIncr;
    // A negative increase brings a particle to a stop instead of sending it backwards.
    if (p.speed < 0) p.speed = 0;
    p.direction += t.dirIncr;
    p.angle += t.angIncr;
    float ux = 0, uy = 0;  // the direction of motion as a screen vector (y down)
    bool haveDirection = false;
    // Gravity is added to the velocity vector, which is then turned back into speed and direction,
    // so the pull builds up from update to update.
    if (t.gravAmount != 0) {
        const float d = p.direction * kRadians;
        const float vx = std::cos(d) * p.speed + gravity.x;
        const float vy = -std::sin(d) * p.speed + gravity.y;
        if (vx != 0) {
            const float a = std::atan2(vy, vx) * (180.0f / 3.1415927f);
            // The screen's y axis points down, so the angle is mirrored. Moving right and down
            // equally gives 45 from atan2 and becomes 315; right and up gives -45 and becomes 45.
            p.direction = a <= 0 ? -a : 360 - a;
        } else if (vy > 0) {
            p.direction = 270;
        } else if (vy < 0) {
            p.direction = 90;
        }
        p.direction -= std::floor(p.direction / 360.0f) * 360.0f;
        p.speed = std::sqrt(vx * vx + vy * vy);
        // At zero speed there is no vector to normalise; the division is skipped and the direction
        // is taken from the stored angle below.
        if (p.speed > 0) {
            ux = vx / p.speed;
            uy = vy / p.speed;
            haveDirection = true;
        }
    }
    float speed = p.speed;
    // The wiggle changes a local copy, so it sways around the stored speed and does not add up.
    // The seed shifts the phase, so that particles do not all sway together.
    if (t.speedWiggle != 0) speed += Wave(p.age + 4 * p.seed, 20, 5) * t.speedWiggle;
    if (t.dirWiggle != 0) {
        const float r = (p.direction + Wave(p.age + 3 * p.seed, 24, 6) * t.dirWiggle) * kRadians;
        ux = std::cos(r);
        uy = -std::sin(r);
    } else if (!haveDirection) {
        // A steady direction reuses the vector computed for it last time.
        const uint32_t bits = std::bit_cast<uint32_t>(p.direction);
        // motionKnown covers a particle that has no stored vector yet. Comparing bits means even a
        // direction that is not a number matches itself.
        if (!p.motionKnown || p.motionDirection != bits) {
            const float r = p.direction * kRadians;
            p.motionX = std::cos(r);
            p.motionY = -std::sin(r);
            p.motionDirection = bits;
            p.motionKnown = true;
        }
        ux = p.motionX;
        uy = p.motionY;
    }
    p.x += ux * speed;
    p.y += uy * speed;
}

void ChangeParticle(const CParticleType& t, CParticle& p) {
    p.sizeX += t.sizeXIncr;
    if (p.sizeX < 0) p.sizeX = 0;
    p.sizeY += t.sizeYIncr;
    if (p.sizeY < 0) p.sizeY = 0;
    UpdateColour(t, p);
    // Runs from 0 to 2 over the life, like the three-colour fade. With life 40, age 10 is halfway
    // from alpha1 to alpha2, and age 30 halfway from alpha2 to alpha3.
    const float f = p.life < 1 ? 1.0f : 2.0f * static_cast<float>(p.age) / static_cast<float>(p.life);
    p.alpha = f < 1 ? (1 - f) * t.alpha1 + f * t.alpha2 : (f - 1) * t.alpha3 + (2 - f) * t.alpha2;
}

// The type of consecutive particles, looked up once per run of one type.
struct TypeCache {
    int32_t index = -1;
    const CParticleType* type = nullptr;
    // The starting index of -1 goes with a null type, the same answer ParticleType_Get gives for
    // -1.
    const CParticleType* Get(int32_t i) {
        if (i != index) {
            index = i;
            type = ParticleType_Get(i);
        }
        return type;
    }
};

// Ages every particle (with its death or step spawns, appended to the list
// and handled in this same pass), drops the dead ones in place, and moves and
// changes the living ones whose type exists. One pass gives what ageing all,
// then removing, then moving would give: motion draws no random numbers.
void StepParticles(int32_t system, int32_t emitter, CParticleSystem& s, CParticleEmitter& e) {
    SpawnBudget budget;
    TypeCache types;
    Gravity gravity;
    size_t live = 0;
    // The size is read again on each round, so particles spawned in this pass are reached and aged
    // too.
    for (size_t i = 0; i < e.particles.size(); ++i) {
        CParticle* p = &e.particles[i];
        ++p->age;
        const CParticleType* t = types.Get(p->type);
        // Copied out because a spawn below can reallocate the list and leave `p` dangling.
        const float x = p->x, y = p->y;
        const int32_t ownType = p->type;
        // A particle of life 30 is removed on its 30th step, after 29 moves. With life 1 or less
        // it goes on its first step, without moving.
        if (p->age >= p->life) {
            p->alive = false;
            if (t) SpawnFrom(system, emitter, s, budget, x, y, t->deathType, SpawnCount(t->deathNumber));
            continue;
        }
        if (t) {
            const int32_t n = SpawnCount(t->stepNumber);
            if (n > 0 && t->stepType == ownType) {
                ReportError("Error: a particle cannot spawn another of the same type");
            } else if (n > 0) {
                SpawnFrom(system, emitter, s, budget, x, y, t->stepType, n);
                types.index = -1;  // a spawn may have made the list (and types) move
                t = types.Get(ownType);
            }
            // Fetched again, since the spawn above may have moved the list.
            p = &e.particles[i];
            if (t) {
                if (t->gravAmount != 0) gravity.For(*t);
                MoveParticle(*t, gravity, *p);
                ChangeParticle(*t, *p);
            }
        }
        // `live` never passes `i`, so a survivor overwrites only an entry that was already
        // handled. Order is kept, and the resize after the loop cuts off the leftover tail.
        if (live != i) e.particles[live] = *p;
        ++live;
    }
    e.particles.resize(live);
}

double FrameSeconds() { return static_cast<float>(static_cast<double>(Run_FrameDelta()) * 1e-6); }

// Unit 1 counts updates; other units count seconds of frame time.
double Step(int32_t unit) { return unit == 1 ? 1.0 : FrameSeconds(); }

void ResetCountdown(double min, double max, int32_t unit, double* left) {
    const float d = static_cast<float>(max - min);
    // The sum is the maximum, so a maximum of 0 means no wait at all. In unit 1, a range of 10 to
    // 20 adds a random whole number below 10 to 10; the test for 0 avoids asking for a number
    // below 0.
    if (d + min == 0) {
        *left = 0;
    } else if (unit == 1) {
        const auto whole = Double_TruncToInt32(d);
        *left = (whole != 0 ? static_cast<double>(Random_Below(whole)) : 0.0) + min;
    } else {
        *left = static_cast<float>(Random_Real(d)) + min;
    }
}

void UpdateEmitter(int32_t system, int32_t index, CParticleSystem& s, CParticleEmitter& e) {
    StepParticles(system, index, s, e);
    // While a delay runs, the interval stands still. The update that ends the delay fires one
    // burst in either mode, and the interval starts counting on the next one.
    if (e.delayLeft > 0) {
        e.delayLeft -= Step(e.delayUnit);
        if (e.delayLeft <= 0) ParticleEmitter_Burst(system, index, e.streamType, e.number);
        return;
    }
    // Mode 1 does not repeat. In other modes an interval of 0 fires on every update, and time
    // overshot is not carried into the next interval.
    if (e.mode != 1) {
        e.intervalLeft -= Step(e.intervalUnit);
        if (e.intervalLeft <= 0) {
            ParticleEmitter_Burst(system, index, e.streamType, e.number);
            ParticleEmitter_ResetInterval(&e);
        }
    }
    // With the last particle gone, a destroyed emitter's slot becomes free for
    // ParticleEmitter_Create.
    if (e.particles.empty()) e.draining = false;
}

}  // namespace

float Particle_RandomInRange(float min, float max, int32_t distribution) {
    const float range = max - min;
    if (range <= 0) return min;
    if (distribution != 1 && distribution != 2) return static_cast<float>(min + Random_Real(1) * range);
    float t = 0;
    for (;;) {
        // Rejection sampling of a bell curve cut off at -3 and 3: a candidate is kept with
        // probability exp(-t*t/2), so values near 0 are kept most often.
        t = static_cast<float>((Random_Real(1) - 0.5) * 6);
        const double p = std::exp(-0.5 * t * t);
        if (p > Random_Real(1)) break;
    }
    // Distribution 1 shifts the peak to the middle of the range. Distribution 2 folds negative
    // values to the far end, so -0.5 becomes 5.5 and 0.5 stays, which crowds values at both ends.
    const float u = distribution == 1 ? t + 3 : (t < 0 ? t + 6 : t);
    return u * 0.16666667f * range + min;
}

void Particle_Create(int32_t system, int32_t emitter, float x, float y, int32_t type, int32_t count, bool useColour,
                     uint32_t colour) {
    CParticleSystem* s = ParticleSystem_Get(system);
    // Only the slot has to exist, not an emitter in use, so particles of a draining emitter can
    // still spawn others into it.
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size() || count <= 0) return;
    const CParticleType* t = ParticleType_Get(type);
    if (!t) return;
    count = FitUnderCap(system, *s, count);
    CParticleEmitter& e = *s->emitters[static_cast<size_t>(emitter)];
    Reserve(e, static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        e.particles.emplace_back();
        CParticle& p = e.particles.back();
        FillParticle(*s, *t, p, x, y, type);
        // Colour modes 1 and 2 compute the colour again on the next update, so the given colour
        // lasts only in the other modes.
        if (useColour) p.colour = colour;
    }
}

void ParticleSystem_CreateParticles(int32_t system, float x, float y, int32_t type, int32_t count, bool useColour,
                                    uint32_t colour) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    // Loose particles go into emitter 0, which is made here when the system has no emitters.
    if (s->emitters.empty() && ParticleEmitter_Create(system) < 0) return;
    Particle_Create(system, 0, x, y, type, count, useColour, colour);
}

void ParticleEmitter_SpawnInRegion(int32_t system, int32_t emitter, float xmin, float ymin, float width, float height,
                                   int32_t shape, int32_t distribution, int32_t type, float number) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size()) return;
    CParticleEmitter& e = *s->emitters[static_cast<size_t>(emitter)];
    float n = number;
    // The number is a density over the region's area: 50 in a region of 200 by 100 gives about 30
    // particles.
    if (e.relative) n = width * height * n * 2.9999999e-05f;
    if (std::isnan(n)) return;  // not a number: nothing to spawn
    // Limits the value before it becomes an integer, since converting a float that is out of range
    // is undefined.
    n = std::min(n, static_cast<float>(PARTICLE_SYSTEM_CAP) + 1.0f);
    // A negative number is a chance of one particle: -4 spawns in one call out of four, and a
    // value between -1 and 0 spawns one each time.
    if (n < 0) {
        const auto k = -n < 2147483647.0f ? static_cast<int32_t>(-n) : INT32_MAX;
        if (k == 0 || Random_Below(k) == 0) {
            n = 1;
        } else {
            return;
        }
    }
    int64_t m = static_cast<int64_t>(n);
    const float f = n - static_cast<float>(m);
    // The fraction is the chance of one more particle, so 2.3 gives 2, and a third in about 30
    // percent of calls.
    if (f > 0 && Random_Real(1) <= f) ++m;
    if (m <= 0) return;
    if (m > PARTICLE_SYSTEM_CAP) m = PARTICLE_SYSTEM_CAP;
    m = FitUnderCap(system, *s, static_cast<int32_t>(m));
    const CParticleType* t = ParticleType_Get(type);
    if (m <= 0 || t == nullptr) return;
    // The cap was applied to the whole count above, so each particle is added
    // straight to the emitter (counting the system's particles for each one
    // would cost the number of emitters per particle).
    Reserve(e, static_cast<size_t>(m));
    // The region is an origin with two edge vectors, and a point is origin + u*a + v*b. The matrix
    // can thus turn or skew the region without changing the loop below.
    float ox = xmin, oy = ymin, ux = width, uy = 0, vx = 0, vy = height;
    if (s->globalSpace) {
        const float* M = s->matrix;
        const float cx = xmin + s->x, cy = ymin + s->y;
        ox = cx * M[0] + cy * M[4] + M[12];
        oy = cx * M[1] + cy * M[5] + M[13];
        // The edges are directions, so they take the matrix without its translation.
        ux = width * M[0];
        uy = width * M[1];
        vx = height * M[4];
        vy = height * M[5];
    }
    for (int64_t spawned = 0; spawned < m;) {
        float a = Particle_RandomInRange(0, 1, distribution);
        float b = Particle_RandomInRange(0, 1, distribution);
        // Two values crowded at their ends would gather particles in the corners. Drawing one of
        // them evenly spreads the particles along the edges. Shape 3 uses a single value and needs
        // no such step.
        if (distribution == 2 && shape != 3) {
            if (Random_Real(1) < 0.5) {
                a = static_cast<float>(Random_Real(1));
            } else {
                b = static_cast<float>(Random_Real(1));
            }
        }
        // A point outside the ellipse (shape 1) or the diamond (shape 2) is drawn again without
        // being counted, so the full number is still reached.
        if (shape == 1 && (a - 0.5f) * (a - 0.5f) + (b - 0.5f) * (b - 0.5f) > 0.25f) continue;
        if (shape == 2 && std::fabs(a - 0.5f) + std::fabs(b - 0.5f) > 0.5f) continue;
        // Equal values place the particles on the line from the region's first corner to the
        // opposite one.
        if (shape == 3) b = a;
        e.particles.emplace_back();
        FillParticle(*s, *t, e.particles.back(), ox + ux * a + vx * b, oy + uy * a + vy * b, type);
        ++spawned;
    }
}

void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, float number) {
    // The lookup gives null for a draining emitter, so a destroyed stream stops spawning while its
    // particles live on.
    const CParticleEmitter* e = ParticleEmitter_Get(system, emitter);
    if (!e) return;
    ParticleEmitter_SpawnInRegion(system, emitter, e->xMin, e->yMin, e->xMax - e->xMin, e->yMax - e->yMin, e->shape,
                                  e->distribution, type, number);
}

void ParticleEmitter_ResetDelay(CParticleEmitter* e) {
    if (e) ResetCountdown(e->delayMin, e->delayMax, e->delayUnit, &e->delayLeft);
}

void ParticleEmitter_ResetInterval(CParticleEmitter* e) {
    if (e) ResetCountdown(e->intervalMin, e->intervalMax, e->intervalUnit, &e->intervalLeft);
}

void ParticleSystem_Update(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    for (size_t i = 0; i < s->emitters.size(); ++i) {
        CParticleEmitter& e = *s->emitters[i];
        // A disabled emitter is skipped as a whole, so its particles freeze instead of ageing.
        if (!e.enabled || (!e.inUse && !e.draining)) continue;
        UpdateEmitter(system, static_cast<int32_t>(i), *s, e);
        s = ParticleSystem_Get(system);  // a runtime error handler may have destroyed it
        if (!s) return;
    }
}

void Particle_UpdateAll() {
    // The slot count is read again on each round because an update can run code that changes the
    // table.
    for (int32_t i = 0; i < ParticleSystem_SlotCount(); ++i) {
        const CParticleSystem* s = ParticleSystem_Get(i);
        if (s && s->autoUpdate) ParticleSystem_Update(i);
    }
}
