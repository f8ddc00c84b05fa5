// The particle type and system tables, emitter lists, defaults, and
// creation, clearing and destruction of types, systems and emitters.
#include <cstring>

#include "engine/particles/particle.h"
#include "engine/particles/particle_effects.h"
#include "engine/particles/particle_layers.h"
#include "engine/particles/particle_sequence_track.h"
#include "engine/particles/particles_state.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"

namespace {

// Holds the particle types and systems in two tables of owning pointers, and hands out table
// indices as their ids. Destroying an entry empties its slot without moving the others, so ids
// stay stable until the slot is given to a new entry. Each system owns its emitters, and each
// emitter owns its particles. A destroyed emitter keeps its slot in a draining state until the
// update finds its list empty, and only then can the slot be used again. The lookups return null
// for a bad or empty index, which lets the other functions ignore stale ids.
std::vector<std::unique_ptr<CParticleType>>& Types() { return Particles_State().types; }
std::vector<std::unique_ptr<CParticleSystem>>& Systems() { return Particles_State().systems; }

// Gives the lowest empty slot, or adds one at the end. With slots 0 and 2 taken, the result is 1;
// with 0 to 2 all taken, it is 3. The slot stays null until the caller fills it.
template <class T>
int32_t TakeSlot(std::vector<std::unique_ptr<T>>& table) {
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i]) return static_cast<int32_t>(i);
    table.emplace_back();
    return static_cast<int32_t>(table.size() - 1);
}

// The highest live index is -1 for an empty table. With only slots 0 and 2 of four taken, the
// result is 2 live, highest 2, slots 4.
template <class T>
int32_t CountLive(const std::vector<std::unique_ptr<T>>& table, int32_t* highest, int32_t* slots) {
    int32_t live = 0, top = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) continue;
        ++live;
        top = static_cast<int32_t>(i);
    }
    if (highest) *highest = top;
    if (slots) *slots = static_cast<int32_t>(table.size());
    return live;
}

void ClearEmitterSettings(CParticleEmitter* e) {
    // The particle list is moved out first, since assigning a default emitter would discard it.
    // Living particles thus survive a change of settings.
    std::vector<CParticle> kept = std::move(e->particles);
    *e = CParticleEmitter{};
    e->particles = std::move(kept);
}

// Keeps the link to the layer element and the room-end flag. ParticleSystem_Destroy resets before
// it removes the element, so losing elementId here would leave the element behind.
void RestoreSystemDefaults(CParticleSystem* s) {
    const int32_t elementId = s->elementId;
    const bool destroyAtRoomEnd = s->destroyAtRoomEnd;
    *s = CParticleSystem{};
    s->elementId = elementId;
    s->destroyAtRoomEnd = destroyAtRoomEnd;
}

}  // namespace

// --- types --------------------------------------------------------------------------

int32_t ParticleType_Create() {
    const int32_t index = TakeSlot(Types());
    Types()[static_cast<size_t>(index)] = std::make_unique<CParticleType>();
    return index;
}

CParticleType* ParticleType_Get(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Types().size()) return nullptr;
    return Types()[static_cast<size_t>(index)].get();
}

bool ParticleType_Exists(int32_t index) { return ParticleType_Get(index) != nullptr; }

void ParticleType_Clear(int32_t index) {
    CParticleType* t = ParticleType_Get(index);
    if (!t) return;
    // Clearing keeps the blend and the second half of the colour words.
    const bool additive = t->additive;
    // The colour array has six words; the upper three are saved around the reset and copied back.
    uint32_t upper[3];
    std::memcpy(upper, t->colours + 3, sizeof upper);
    *t = CParticleType{};
    t->additive = additive;
    std::memcpy(t->colours + 3, upper, sizeof upper);
}

// Particles refer to their type by index. Those still alive go on ageing but stand still, or
// follow whatever new type later takes the slot.
void ParticleType_Destroy(int32_t index) {
    if (!ParticleType_Exists(index)) return;
    Types()[static_cast<size_t>(index)].reset();
}

void ParticleType_FreeAll() {
    Types().clear();
    Effect_ForgetTypes();
}

int32_t ParticleType_Count(int32_t* highest, int32_t* slots) { return CountLive(Types(), highest, slots); }

// --- systems ------------------------------------------------------------------------

int32_t ParticleSystem_Alloc(int32_t layerId, bool persistent, void* element) {
    // The index is fixed before the system is built, because the element must store it. Element
    // and system point at each other by id, and the layer's depth is copied only when a layer id
    // was given.
    const int32_t index = TakeSlot(Systems());
    auto system = std::make_unique<CParticleSystem>();
    system->destroyAtRoomEnd = !persistent;
    if (auto* e = static_cast<CLayerParticleElement*>(element)) {
        e->systemIndex = index;
        system->elementId = e->id;
        if (layerId != -1 && e->layer) system->depth = static_cast<float>(e->layer->depth);
    }
    Systems()[static_cast<size_t>(index)] = std::move(system);
    return index;
}

CParticleSystem* ParticleSystem_Get(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Systems().size()) return nullptr;
    return Systems()[static_cast<size_t>(index)].get();
}

bool ParticleSystem_Exists(int32_t index) { return ParticleSystem_Get(index) != nullptr; }

void ParticleSystem_ClearParticles(int32_t index) {
    CParticleSystem* s = ParticleSystem_Get(index);
    if (!s) return;
    // Swapping with an empty vector also gives the memory back, which clear() does not promise.
    for (auto& e : s->emitters) std::vector<CParticle>().swap(e->particles);
    s->capReported = false;
}

int32_t ParticleSystem_CountParticles(int32_t index) {
    const CParticleSystem* s = ParticleSystem_Get(index);
    if (!s) return 0;
    size_t n = 0;
    for (const auto& e : s->emitters) n += e->particles.size();
    return static_cast<int32_t>(n);
}

void ParticleSystem_FreeEmitters(int32_t index) {
    if (CParticleSystem* s = ParticleSystem_Get(index)) std::vector<std::unique_ptr<CParticleEmitter>>().swap(s->emitters);
}

void ParticleSystem_Reset(int32_t index, bool replace) {
    CParticleSystem* s = ParticleSystem_Get(index);
    if (!s) return;
    ParticleSystem_ClearParticles(index);
    ParticleSystem_FreeEmitters(index);
    RestoreSystemDefaults(s);
    if (replace) ParticleSystem_Replace(index);
}

// The element goes while the system is still in its slot, since it is reached through the system's
// index. The slot is emptied after that.
void ParticleSystem_Destroy(int32_t index) {
    CParticleSystem* s = ParticleSystem_Get(index);
    if (!s) return;
    ParticleSystem_Reset(index, false);
    ParticleSystem_DestroyElement(index);
    Systems()[static_cast<size_t>(index)].reset();
    Effect_ForgetSystem(index);
}

void ParticleSystem_DestroyAll() {
    // Going through ParticleSystem_Destroy removes each system's element too; clearing the table
    // alone would not. Afterwards ids start again from 0.
    for (size_t i = 0; i < Systems().size(); ++i) ParticleSystem_Destroy(static_cast<int32_t>(i));
    Systems().clear();
}

void ParticleSystem_SetMatrix(int32_t index, const float matrix[16]) {
    if (CParticleSystem* s = ParticleSystem_Get(index)) std::memcpy(s->matrix, matrix, sizeof s->matrix);
}

int32_t ParticleSystem_Count(int32_t* highest, int32_t* slots) { return CountLive(Systems(), highest, slots); }
int32_t ParticleSystem_SlotCount() { return static_cast<int32_t>(Systems().size()); }

// --- emitters -----------------------------------------------------------------------

int32_t ParticleEmitter_Create(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return -1;
    // A slot is free only when it is neither in use nor draining, so a new emitter does not take
    // over particles of a destroyed one. Slots in use, draining and idle give index 2.
    size_t slot = 0;
    while (slot < s->emitters.size() && (s->emitters[slot]->inUse || s->emitters[slot]->draining)) ++slot;
    if (slot == s->emitters.size()) s->emitters.push_back(std::make_unique<CParticleEmitter>());
    ClearEmitterSettings(s->emitters[slot].get());
    ++Particles_State().emitterCount;
    return static_cast<int32_t>(slot);
}

// A draining emitter counts as missing here although its slot still holds particles.
CParticleEmitter* ParticleEmitter_Get(int32_t system, int32_t emitter) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size()) return nullptr;
    CParticleEmitter* e = s->emitters[static_cast<size_t>(emitter)].get();
    return e->inUse ? e : nullptr;
}

bool ParticleEmitter_Exists(int32_t system, int32_t emitter) { return ParticleEmitter_Get(system, emitter) != nullptr; }

void ParticleEmitter_Clear(int32_t system, int32_t emitter) {
    if (CParticleEmitter* e = ParticleEmitter_Get(system, emitter)) ClearEmitterSettings(e);
}

// The slot stays so that the particles can live out their time and the indices of later emitters
// do not shift. A second call finds no emitter and leaves the count alone.
void ParticleEmitter_Destroy(int32_t system, int32_t emitter) {
    CParticleEmitter* e = ParticleEmitter_Get(system, emitter);
    if (!e) return;
    e->inUse = false;
    e->draining = true;
    --Particles_State().emitterCount;
}

void ParticleEmitter_DestroyAll(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    // Draining emitters are skipped because ParticleEmitter_Destroy already took them off the
    // count. FreeEmitters does not touch the count, so this must come first.
    for (const auto& e : s->emitters)
        if (e->inUse) --Particles_State().emitterCount;
    ParticleSystem_FreeEmitters(system);
    s->capReported = false;
}

int32_t ParticleEmitter_LiveCount() { return Particles_State().emitterCount; }

// --- start-up and shutdown ---------------------------------------------------------

void Particle_InitTables() {
    ParticleType_FreeAll();
    ParticleSystem_DestroyAll();
}

