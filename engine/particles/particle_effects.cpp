// The built-in effects: their types, recipes, speed scaling and systems.
#include "engine/particles/particle_effects.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/frame_tick_state.h"
#include "engine/core/random.h"
#include "engine/core/time_source.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_layers.h"
#include "engine/particles/particles_state.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"

namespace {

// Spawns ready-made effects by rewriting shared particle types and then creating particles from
// them. The entry points pick a system (lower, upper or one per layer) and pass it to
// Effect_Create, which makes sure the types exist, works out the speed factor and runs the recipe
// for the kind. System indices, type indices and the layer map live in Particles_State. Since
// recipes overwrite their types on every call, live particles of the same type are drawn with the
// new shape, scale and wiggle settings. Effect_ForgetTypes and Effect_ForgetSystem must be told
// when types or systems go away, or stale indices stay in use.
constexpr int32_t kTypeCount = ParticlesState::kEffectTypeCount;
// First slot of each effect in the EffectTypes() table. Most effects take three slots, one per
// size, with SizeIndex added to the base; explosions take two per size, and rain and snow one
// each. These are not the kind numbers Effect_Create receives.
enum : int32_t {
    kExplosion = 0,  // first and second type per size: 0..5
    kRing = 6,
    kEllipse = 9,
    kFirework = 12,  // only the middle one is used
    kSmoke = 15,
    kRisingSmoke = 18,
    kStar = 21,
    kSpark = 24,
    kFlare = 27,
    kCloud = 30,
    kRain = 33,
    kSnow = 34,
};

// K frames scaled by the speed factor, to the nearest whole frame (ties to even).
int32_t Frames(float k, float f) { return static_cast<int32_t>(std::nearbyint(k / f)); }

// The effects' part of the physics state.
int32_t& LowerSystem() { return Particles_State().effectLower; }
int32_t& UpperSystem() { return Particles_State().effectUpper; }
bool& TypesMade() { return Particles_State().effectTypesMade; }
int32_t (&EffectTypes())[kTypeCount] { return Particles_State().effectTypes; }
std::unordered_map<int32_t, int32_t>& LayerSystems() { return Particles_State().effectLayerSystems; }  // layer id -> system

// The result can be null when the slot's type no longer exists, so recipes check it before
// writing.
CParticleType* Type(int32_t slot) { return ParticleType_Get(EffectTypes()[slot]); }

// Sets both axes alike and clears the wiggle, but leaves xScale and yScale alone; recipes that
// need a flattened shape set those themselves.
void Size(CParticleType* t, float min, float max, float incr) {
    t->sizeXMin = t->sizeYMin = min;
    t->sizeXMax = t->sizeYMax = max;
    t->sizeXIncr = t->sizeYIncr = incr;
    t->sizeXWiggle = t->sizeYWiggle = 0;
}
void Speed(CParticleType* t, float min, float max, float incr) {
    t->speedMin = min;
    t->speedMax = max;
    t->speedIncr = incr;
    t->speedWiggle = 0;
}
void Direction(CParticleType* t, float min, float max, float wiggle = 0) {
    t->dirMin = min;
    t->dirMax = max;
    t->dirIncr = 0;
    t->dirWiggle = wiggle;
}
void Orientation(CParticleType* t, float min, float max, bool relative) {
    t->angMin = min;
    t->angMax = max;
    t->angIncr = t->angWiggle = 0;
    t->angRelative = relative;
}
// Fades evenly from a1 to a2 by putting the middle value halfway: 0.6 and 0 give 0.6, 0.3, 0.
void Alpha2(CParticleType* t, float a1, float a2) {
    t->alpha1 = a1;
    t->alpha2 = (a1 + a2) * 0.5f;
    t->alpha3 = a2;
}
void Life(CParticleType* t, int32_t min, int32_t max) {
    t->lifeMin = min;
    t->lifeMax = max;
}

// Any size other than 0 or 2 counts as medium. SizeIndex follows the same rule, so the values and
// the type slot always agree.
int32_t BySize(int32_t size, int32_t small, int32_t medium, int32_t large) {
    return size == 0 ? small : size == 2 ? large : medium;
}
float BySize(int32_t size, float small, float medium, float large) {
    return size == 0 ? small : size == 2 ? large : medium;
}
int32_t SizeIndex(int32_t size) { return size == 0 ? 0 : size == 2 ? 2 : 1; }

// Combines 20 coloured particles that fly outwards with one larger-growing black one that gets no
// speed here. A large explosion has s = 2 and so uses slots 4 and 5.
void Explosion(int32_t system, float x, float y, int32_t size, uint32_t colour, float f) {
    const int32_t s = SizeIndex(size);
    CParticleType* first = Type(kExplosion + 2 * s);
    CParticleType* second = Type(kExplosion + 2 * s + 1);
    // Checked before anything is written or spawned, so an explosion is never half made.
    if (!first || !second) return;
    const float sz = BySize(size, 0.1f, 0.3f, 0.4f);
    first->shape = 10;
    first->sprite = -1;
    Size(first, sz, sz, BySize(size, 0.05f, 0.1f, 0.2f) * f);
    const float sp = BySize(size, 2.0f, 4.0f, 7.0f) * f;
    Speed(first, sp, sp, BySize(size, -0.1f, -0.18f, -0.2f) * f);
    // A small explosion at f = 0.5 lives 20 to 30 frames; the second type below gets a fixed 30,
    // the upper end of that range.
    Life(first, Frames(BySize(size, 10.0f, 12.0f, 15.0f), f), Frames(BySize(size, 15.0f, 17.0f, 20.0f), f));
    Orientation(first, 0, 360, false);
    Direction(first, 0, 360);
    Alpha2(first, 0.6f, 0);
    second->shape = 10;
    second->sprite = -1;
    Size(second, sz, sz, BySize(size, 0.1f, 0.2f, 0.4f) * f);
    const int32_t life = Frames(BySize(size, 15.0f, 17.0f, 20.0f), f);
    Life(second, life, life);
    Orientation(second, 0, 360, false);
    Alpha2(second, 0.8f, 0);
    ParticleSystem_CreateParticles(system, x, y, EffectTypes()[kExplosion + 2 * s], 20, true, colour);
    // Colour 0 is black, whatever colour the caller asked for.
    ParticleSystem_CreateParticles(system, x, y, EffectTypes()[kExplosion + 2 * s + 1], 1, true, 0);
}

// One particle that starts at size 0 and grows while it fades out. Ring and ellipse pass different
// base slots, so the flattened yScale of the ellipse never reaches the ring types.
void Ring(int32_t system, int32_t base, float x, float y, int32_t size, uint32_t colour, float f, bool ellipse) {
    CParticleType* t = Type(base + SizeIndex(size));
    if (!t) return;
    t->shape = 6;
    t->sprite = -1;
    const float incr = ellipse ? BySize(size, 0.2f, 0.35f, 0.6f) : BySize(size, 0.15f, 0.25f, 0.4f);
    Size(t, 0, 0, incr * f);
    Alpha2(t, 1, 0);
    Life(t, Frames(BySize(size, 10.0f, 13.0f, 18.0f), f), Frames(BySize(size, 12.0f, 15.0f, 20.0f), f));
    if (ellipse) {
        t->xScale = 1;
        t->yScale = 0.5f;
    }
    ParticleSystem_CreateParticles(system, x, y, EffectTypes()[base + SizeIndex(size)], 1, true, colour);
}

// All sizes share the single type in slot 13, so a new firework of another size also changes the
// type that earlier ones refer to. The size decides the top speed, life, gravity and particle
// count.
void Firework(int32_t system, float x, float y, int32_t size, uint32_t colour, float f) {
    CParticleType* t = Type(kFirework + 1);
    if (!t) return;
    t->shape = 8;
    t->sprite = -1;
    Size(t, 0.1f, 0.2f, 0);
    // The wide speed range, from 0.5 up to the size's maximum, fills the burst instead of forming
    // a thin ring.
    Speed(t, 0.5f * f, BySize(size, 3.0f, 6.0f, 8.0f) * f, 0);
    Direction(t, 0, 360);
    Alpha2(t, 1, 0.4f);
    Life(t, Frames(BySize(size, 15.0f, 20.0f, 30.0f), f), Frames(BySize(size, 25.0f, 30.0f, 40.0f), f));
    t->gravAmount = BySize(size, 0.1f, 0.15f, 0.17f) * f;
    t->gravDir = 270;
    ParticleSystem_CreateParticles(system, x, y, EffectTypes()[kFirework + 1], BySize(size, 75, 150, 250), true, colour);
}

// Places 6, 11 or 16 puffs at random around the point, in a square reaching about r to each side.
// Each puff needs its own create call because each has its own position.
void Smoke(int32_t system, int32_t base, float x, float y, int32_t size, uint32_t colour, float f, bool rising) {
    const int32_t index = EffectTypes()[base + SizeIndex(size)];
    CParticleType* t = ParticleType_Get(index);
    if (!t) return;
    t->shape = 10;
    t->sprite = -1;
    Size(t, BySize(size, 0.2f, 0.4f, 0.4f), BySize(size, 0.4f, 0.7f, 1.0f), -0.01f * f);
    Alpha2(t, 0.4f, 0);
    const int32_t life = Frames(BySize(size, 25.0f, 30.0f, 50.0f), f);
    Life(t, life, life);
    // Plain smoke sets no speed or direction. Its types stay free of the upward motion because
    // rising smoke uses another base.
    if (rising) {
        Speed(t, BySize(size, 3.0f, 5.0f, 6.0f) * f, BySize(size, 4.0f, 6.0f, 7.0f) * f, 0);
        Direction(t, 90, 90);
    }
    const int32_t count = BySize(size, 6, 11, 16), r = BySize(size, 5, 15, 30);
    for (int32_t i = 0; i < count; ++i) {
        // The y offset is drawn before the x offset. Separate statements fix that order, which
        // argument evaluation would not, so a given random seed keeps giving the same layout.
        const auto dy = static_cast<float>(Random_Below(2 * r));
        const auto dx = static_cast<float>(Random_Below(2 * r));
        ParticleSystem_CreateParticles(system, x - static_cast<float>(r) + dx, y - static_cast<float>(r) + dy, index, 1,
                                       true, colour);
    }
}

// Shared by star, spark and flare, which differ in shape number and base slot. It makes one
// particle with a random orientation that shrinks over a fixed life.
void Star(int32_t system, int32_t base, int32_t shape, float x, float y, int32_t size, uint32_t colour, float f) {
    CParticleType* t = Type(base + SizeIndex(size));
    if (!t) return;
    t->shape = shape;
    t->sprite = -1;
    const float smallMax = shape == 4 ? 0.3f : 0.4f;
    Size(t, BySize(size, 0.4f, 0.75f, 1.2f), BySize(size, smallMax, 0.75f, 1.2f),
         BySize(size, -0.02f, -0.03f, -0.04f) * f);
    Orientation(t, 0, 360, false);
    const int32_t life = Frames(BySize(size, 20.0f, 25.0f, 30.0f), f);
    Life(t, life, life);
    ParticleSystem_CreateParticles(system, x, y, EffectTypes()[base + SizeIndex(size)], 1, true, colour);
}

// One flattened particle: a plain shape quad is 64 units wide, so size 2 with yScale 0.5 covers
// 128 by 64.
void Cloud(int32_t system, float x, float y, int32_t size, uint32_t colour, float f) {
    CParticleType* t = Type(kCloud + SizeIndex(size));
    if (!t) return;
    t->shape = 10;
    t->sprite = -1;
    const float sz = BySize(size, 2.0f, 4.0f, 8.0f);
    Size(t, sz, sz, 0);
    t->xScale = 1;
    t->yScale = 0.5f;
    // Fades in and out again, peaking in the middle; Alpha2 cannot express that because it puts
    // the middle value between the two ends.
    t->alpha1 = 0;
    t->alpha2 = 0.3f;
    t->alpha3 = 0;
    const int32_t life = Frames(100, f);
    Life(t, life, life);
    ParticleSystem_CreateParticles(system, x, y, EffectTypes()[kCloud + SizeIndex(size)], 1, true, colour);
}

// Ignores the effect's position and spreads particles along the top of the current room. One call
// makes one small batch, so lasting rain or snow needs repeated calls.
void Weather(int32_t system, bool snow, int32_t size, uint32_t colour, float f) {
    const CRoom* room = Room_Current();
    CParticleType* t = Type(snow ? kSnow : kRain);
    if (!room || !t) return;
    t->sprite = -1;
    const float height = static_cast<float>(room->height);
    if (snow) {
        t->shape = 13;
        Size(t, 0.1f, 0.25f, 0);
        t->alpha1 = t->alpha2 = t->alpha3 = 0.6f;
        Orientation(t, 0, 360, false);
        Speed(t, 2.5f * f, 3.0f * f, 0);
        // Directions around 270 point down; the wiggle of 20 makes the flakes sway.
        Direction(t, 240, 300, 20);
        // The life follows the room height so flakes can reach the bottom: a height of 600 at f =
        // 1 gives 300 frames, which at speed 2.5 is a path of 750. Rain needs only 0.2 of the
        // height because it falls at 7.
        const int32_t life = static_cast<int32_t>(std::nearbyint(height * 0.5f / f));
        Life(t, life, life);
    } else {
        t->shape = 3;
        Size(t, 0.2f, 0.3f, 0);
        // The angle is relative to the direction, so the drop's line lies along its fall.
        Orientation(t, 0, 0, true);
        Speed(t, 7.0f * f, 7.0f * f, 0);
        Direction(t, 260, 260);
        t->alpha1 = t->alpha2 = t->alpha3 = 0.4f;
        const int32_t life = static_cast<int32_t>(std::nearbyint(height * 0.2f / f));
        Life(t, life, life);
    }
    const int32_t index = EffectTypes()[snow ? kSnow : kRain];
    const int32_t count = snow ? BySize(size, 1, 3, 7) : BySize(size, 2, 5, 9);
    const double width = room->width;
    for (int32_t i = 0; i < count; ++i) {
        // The range is 1.2 times the room width. In a room 1000 wide a draw of 0.5 gives 600, and
        // snow moves that to 540. Rain falls slightly to the left, so the extra strip on the right
        // supplies drops for that edge.
        double px = width * (Random_Real(1) * static_cast<double>(1.2f));
        if (snow) px -= 60;
        // Starts above the top edge, so particles do not appear in view at y 0.
        const double py = Random_Real(20) - 30;
        ParticleSystem_CreateParticles(system, static_cast<float>(px), static_cast<float>(py), index, 1, true, colour);
    }
}

// Finds or makes the layer's effect system. A map entry counts only while its system still exists;
// otherwise it is overwritten. A failed creation returns -1 and is not stored, so the next effect
// tries again.
int32_t LayerSystem(CLayer* layer) {
    auto found = LayerSystems().find(layer->id);
    if (found != LayerSystems().end() && ParticleSystem_Exists(found->second)) return found->second;
    const int32_t system = ParticleSystem_Create(layer->id, false);
    if (system >= 0) LayerSystems()[layer->id] = system;
    return system;
}

}  // namespace

// Can be called before every effect, since it makes only what is missing. SetDepth merely queues
// the new depth; the system's element moves when ParticleSystem_ApplyDepths runs.
void Effect_Init() {
    if (!ParticleSystem_Exists(LowerSystem())) {
        LowerSystem() = ParticleSystem_Create(-1, true);
        ParticleSystem_SetDepth(LowerSystem(), 50);
    }
    if (!ParticleSystem_Exists(UpperSystem())) {
        UpperSystem() = ParticleSystem_Create(-1, true);
        ParticleSystem_SetDepth(UpperSystem(), -15000);
    }
    if (!TypesMade()) {
        for (int32_t& t : EffectTypes()) t = ParticleType_Create();
        TypesMade() = true;
    }
}

float Effect_SpeedFactor() {
    const auto fps = static_cast<int32_t>(TimeSource_GetFPS());
    const int32_t measured = Run_TickState().fps;
    if (fps > 30 && measured > 30) {
        // While the measured rate is close to the target, the steadier target is used: 60 against
        // 55 gives 30 / 60 = 0.5. When the game lags, the measured rate counts: 60 against 40 is a
        // ratio of 1.5, so the factor is 30 / 40 = 0.75.
        if (static_cast<float>(fps) / static_cast<float>(measured) < 1.2f) return 30.0f / static_cast<float>(fps);
        return 30.0f / static_cast<float>(measured);
    }
    return 1.0f;
}

void Effect_Create(int32_t system, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    // Must come before the recipes, which look up their types by slot.
    Effect_Init();
    const float f = Effect_SpeedFactor();
    if (!ParticleSystem_Exists(system)) return;
    switch (kind) {
        case 0: Explosion(system, x, y, size, colour, f); break;
        case 1: Ring(system, kRing, x, y, size, colour, f, false); break;
        case 2: Ring(system, kEllipse, x, y, size, colour, f, true); break;
        case 3: Firework(system, x, y, size, colour, f); break;
        case 4: Smoke(system, kSmoke, x, y, size, colour, f, false); break;
        case 5: Smoke(system, kRisingSmoke, x, y, size, colour, f, true); break;
        case 6: Star(system, kStar, 4, x, y, size, colour, f); break;
        case 7: Star(system, kSpark, 9, x, y, size, colour, f); break;
        case 8: Star(system, kFlare, 8, x, y, size, colour, f); break;
        case 9: Cloud(system, x, y, size, colour, f); break;
        case 10: Weather(system, false, size, colour, f); break;
        case 11: Weather(system, true, size, colour, f); break;
        // An unknown kind creates nothing.
        default: break;
    }
}

void Effect_CreateBelow(int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    // Needed although Effect_Create does the same: LowerSystem() is passed by value, so the system
    // has to exist before its index is read. Effect_CreateAbove follows the same order.
    Effect_Init();
    Effect_Create(LowerSystem(), kind, x, y, size, colour);
}

void Effect_CreateAbove(int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    Effect_Init();
    Effect_Create(UpperSystem(), kind, x, y, size, colour);
}

// Without a target room nothing happens. A null layer is caught by Effect_CreateOnLayer.
void Effect_CreateDepth(int32_t depth, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    CRoom* room = Layer_GetTargetRoom();
    if (!room) return;
    CLayer* layer = Layer_FindAtDepth(room, depth, true);
    if (!layer) layer = Layer_CreateDynamic(room, depth);
    Effect_CreateOnLayer(layer, kind, x, y, size, colour);
}

void Effect_CreateOnLayer(CLayer* layer, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    if (!layer) return;
    Effect_Create(LayerSystem(layer), kind, x, y, size, colour);
}

// Effect systems belonging to layers keep their particles.
void Effect_Clear() {
    ParticleSystem_ClearParticles(LowerSystem());
    ParticleSystem_ClearParticles(UpperSystem());
}

int32_t Effect_LowerSystem() { return LowerSystem(); }
int32_t Effect_UpperSystem() { return UpperSystem(); }
int32_t Effect_TypeIndex(int32_t slot) {
    return TypesMade() && slot >= 0 && slot < kTypeCount ? EffectTypes()[slot] : -1;
}

// Clears only the flag. The old indices stay in the table, but Effect_TypeIndex hides them and the
// next Effect_Init overwrites them.
void Effect_ForgetTypes() { TypesMade() = false; }

// Drops every reference to the index; if it were later given to another system, a leftover entry
// would send effects there.
void Effect_ForgetSystem(int32_t system) {
    if (LowerSystem() == system) LowerSystem() = -1;
    if (UpperSystem() == system) UpperSystem() = -1;
    for (auto it = LayerSystems().begin(); it != LayerSystems().end();) {
        if (it->second == system) {
            // erase returns the following entry; advancing the erased iterator instead would be
            // invalid.
            it = LayerSystems().erase(it);
        } else {
            ++it;
        }
    }
}
