// PSEM and PSYS chunk loaders, the asset tables, systems made from assets,
// asset bursts and the info struct of an asset.
#include "engine/particles/particle_assets.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/datafile/chunk_read.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_layers.h"
#include "engine/particles/particles_state.h"
#include "engine/value/convert.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Bytes one emitter entry occupies: the name offset at 0, emitter fields from 4 and particle type
// fields from 72, with the last four-byte field at 232. EntryAt checks this whole span once, so
// ReadEmitter and ReadType read at fixed offsets with no bounds checks of their own. A new field
// past 232 needs a larger size here.
constexpr uint32_t kEmitterEntrySize = 236;
// Bytes of a system entry before its list of emitter indexes, which has a length of its own and is
// checked separately in Particle_LoadSystemAssets.
constexpr uint32_t kSystemEntryHeader = 24;

using EmitterAsset = ParticlesState::EmitterAsset;
using SystemAsset = ParticlesState::SystemAsset;

// Both tables live in the shared particle state and hold pointers to separately allocated assets,
// so an asset keeps its address when its table grows or is moved.
std::vector<std::unique_ptr<EmitterAsset>>& EmitterAssets() { return Particles_State().emitterAssets; }
std::vector<std::unique_ptr<SystemAsset>>& SystemAssets() { return Particles_State().systemAssets; }

// The text at a file offset; false when it runs past the file.
bool ReadText(const uint8_t* file, size_t fileSize, uint32_t offset, std::optional<std::string>* out) {
    out->reset();
    // Offset 0 means the asset has no name. That is a success with an empty optional, which stays
    // distinct from a name that is present but has no characters.
    if (offset == 0) return true;
    // The terminator must lie inside the file, because the string is built below by reading up to
    // the first zero byte. The offset test comes first so that the length given to memchr cannot
    // wrap below zero.
    if (offset >= fileSize || std::memchr(file + offset, 0, fileSize - offset) == nullptr) return false;
    out->emplace(reinterpret_cast<const char*>(file + offset));
    return true;
}

// Returns false in every case, so a loader can log and leave in one statement. An asset whose
// entry could not be located has no name yet and is logged as "unnamed"; the entry number then
// identifies it.
bool Fail(const char* tag, const char* kind, uint32_t entry, const std::optional<std::string>& name,
          const char* reason) {
    DebugConsole->Output("%s chunk: %s asset %u (%s): %s\n", tag, kind, entry, name ? name->c_str() : "unnamed",
                         reason);
    return false;
}

// The chunk's entry table; false when the count or an offset does not fit.
struct EntryTable {
    // The first three members are filled by the loaders in this order; chunkStart is the chunk's
    // distance from the start of the file, needed because entry offsets count from there.
    // ReadTable fills in count.
    const uint8_t* chunk;
    uint32_t length;
    size_t chunkStart;
    uint32_t count = 0;
};

bool ReadTable(const char* tag, EntryTable& t, const uint8_t* file, size_t fileSize) {
    // The start is compared with the file size before the subtraction, so the unsigned difference
    // cannot wrap and let an oversized length through.
    if (t.chunk < file || t.chunkStart > fileSize || t.length > fileSize - t.chunkStart) {
        DebugConsole->Output("%s chunk: outside the file\n", tag);
        return false;
    }
    if (t.length < 8) {
        DebugConsole->Output("%s chunk: too short for its count\n", tag);
        return false;
    }
    t.count = Chunk_ReadU32(t.chunk + 4);
    // The bytes after the first eight are divided by four rather than the count multiplied, so a
    // huge count cannot overflow. A chunk of 20 bytes has room for (20 - 8) / 4 = 3 offsets, and a
    // count of 4 is refused.
    if (t.count > (t.length - 8) / 4) {
        DebugConsole->Output("%s chunk: entry count %u does not fit the chunk\n", tag, t.count);
        return false;
    }
    return true;
}

// The entry's place inside the chunk, or null when `size` bytes from it leave the chunk.
const uint8_t* EntryAt(const EntryTable& t, uint32_t i, uint32_t size) {
    // Needs i below the count accepted by ReadTable, since the offset slot itself is read
    // unchecked.
    const uint32_t offset = Chunk_ReadU32(t.chunk + 8 + 4 * i);
    if (offset < t.chunkStart) return nullptr;
    // Turns a file offset into a chunk offset. With a chunk at 1000 of length 300, offset 1040
    // gives 40 and leaves 260 bytes, enough for a 236-byte emitter entry; offset 1100 leaves only
    // 200 and gives null.
    const size_t inside = offset - t.chunkStart;
    if (inside > t.length || t.length - inside < size) return nullptr;
    return t.chunk + inside;
}

bool Flag(const uint8_t* p) { return Chunk_ReadU32(p) != 0; }
float F(const uint8_t* p) { return Chunk_ReadF32(p); }
int32_t I(const uint8_t* p) { return Chunk_ReadI32(p); }

// Particle type fields of an emitter entry.
void ReadType(const uint8_t* e, CParticleType* t) {
    t->sprite = I(e + 72);
    t->shape = I(e + 76);
    // The frame, like the two lifetimes below, is stored as a float in the file but kept as an
    // integer in the type.
    t->frame = Double_TruncToInt32(F(e + 80));
    t->animate = Flag(e + 84);
    t->stretch = Flag(e + 88);
    t->random = Flag(e + 92);
    // Each colour word carries its alpha in the top byte, which is split off below as a fraction:
    // 0x80 becomes 128 / 255, about 0.5. Mode 2 makes the type a three-colour gradient, so the
    // last three entries of colours keep their defaults.
    for (int i = 0; i < 3; ++i) t->colours[i] = Chunk_ReadU32(e + 96 + 4 * i);
    t->colourMode = 2;
    t->alpha1 = static_cast<float>(t->colours[0] >> 24) / 255.0f;
    t->alpha2 = static_cast<float>(t->colours[1] >> 24) / 255.0f;
    t->alpha3 = static_cast<float>(t->colours[2] >> 24) / 255.0f;
    t->additive = Flag(e + 108);
    t->lifeMin = Double_TruncToInt32(F(e + 112));
    t->lifeMax = Double_TruncToInt32(F(e + 116));
    t->xScale = F(e + 120);
    t->yScale = F(e + 124);
    t->sizeXMin = F(e + 128);
    t->sizeXMax = F(e + 132);
    t->sizeYMin = F(e + 136);
    t->sizeYMax = F(e + 140);
    t->sizeXIncr = F(e + 144);
    t->sizeYIncr = F(e + 148);
    t->sizeXWiggle = F(e + 152);
    t->sizeYWiggle = F(e + 156);
    t->speedMin = F(e + 160);
    t->speedMax = F(e + 164);
    t->speedIncr = F(e + 168);
    t->speedWiggle = F(e + 172);
    t->gravAmount = F(e + 176);
    t->gravDir = F(e + 180);
    t->dirMin = F(e + 184);
    t->dirMax = F(e + 188);
    t->dirIncr = F(e + 192);
    t->dirWiggle = F(e + 196);
    t->angMin = F(e + 200);
    t->angMax = F(e + 204);
    t->angIncr = F(e + 208);
    t->angWiggle = F(e + 212);
    t->angRelative = Flag(e + 216);
    // The death and step types are still entry numbers of this chunk here. They become type table
    // indexes only in the second pass of Particle_LoadEmitterAssets, once the types exist.
    t->deathType = I(e + 220);
    t->deathNumber = I(e + 224);
    t->stepType = I(e + 228);
    t->stepNumber = I(e + 232);
}

void ReadEmitter(const uint8_t* e, CParticleEmitter* m) {
    // A template is only copied from and never simulated, so it is not marked as in use. Its name
    // and stream type are not set here; the loader fills them in after the types have been made.
    m->inUse = false;
    m->enabled = Flag(e + 4);
    m->mode = I(e + 8);
    m->number = F(e + 12);
    m->relative = Flag(e + 16);
    m->delayMin = F(e + 20);
    m->delayMax = F(e + 24);
    m->delayUnit = I(e + 28);
    m->intervalMin = F(e + 32);
    m->intervalMax = F(e + 36);
    m->intervalUnit = I(e + 40);
    m->distribution = I(e + 44);
    m->shape = I(e + 48);
    // The file gives the region as centre and size, while the emitter keeps its edges. A centre of
    // 100 with a width of 40 becomes 80 to 120.
    const float cx = F(e + 52), cy = F(e + 56), w = F(e + 60), h = F(e + 64);
    m->xMin = cx - w * 0.5f;
    m->xMax = cx + w * 0.5f;
    m->yMin = cy - h * 0.5f;
    m->yMax = cy + h * 0.5f;
}

// Null for an index outside the table or an empty slot, so callers need just one test. The pointer
// belongs to the table and ends with ParticleAssets_Reset.
const SystemAsset* Asset(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= SystemAssets().size()) return nullptr;
    return SystemAssets()[static_cast<size_t>(index)].get();
}

// Overwrites the value without releasing what it held, so it is meant for a fresh RValue.
void SetObject(RValue* value, ZMObjectBase* object) {
    value->obj = object;
    value->flags = 0;
    value->kind = VALUE_OBJECT;
}

ZMObjectBase* NewStruct() {
    ZMObjectBase* object = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    JS_InitObject(object);
    return object;
}

// The field is added even for an unnamed asset, holding undefined, so a script can read it without
// first testing that it exists.
void AddName(ZMObjectBase* o, const std::optional<std::string>& name) {
    if (name) {
        o->AddString("name", name->c_str(), 0);
    } else {
        RValue undefined;
        RValue_InitUndefined(&undefined);
        o->AddRValue("name", &undefined, 0);
    }
}

ZMObjectBase* TypeInfo(int32_t index) {
    ZMObjectBase* o = NewStruct();
    const CParticleType* t = ParticleType_Get(index);
    // Stands in for a type that has since been destroyed, so the struct has the same fields either
    // way; "ind" still reports the index asked for. It is declared at function scope because t may
    // point to it until the end.
    const CParticleType defaults;
    if (!t) t = &defaults;
    o->AddReal("ind", index, 0);
    o->AddReal("sprite", t->sprite, 0);
    o->AddReal("frame", t->frame, 0);
    o->AddBool("animate", t->animate, 0);
    o->AddBool("stretch", t->stretch, 0);
    o->AddBool("random", t->random, 0);
    o->AddReal("shape", t->shape, 0);
    const struct {
        const char* name;
        float value;
    } reals[] = {
        {"size_xmin", t->sizeXMin},     {"size_xmax", t->sizeXMax},       {"size_ymin", t->sizeYMin},
        {"size_ymax", t->sizeYMax},     {"size_xincr", t->sizeXIncr},     {"size_yincr", t->sizeYIncr},
        {"size_xwiggle", t->sizeXWiggle}, {"size_ywiggle", t->sizeYWiggle}, {"xscale", t->xScale},
        {"yscale", t->yScale},
    };
    for (const auto& r : reals) o->AddReal(r.name, r.value, 0);
    o->AddReal("life_min", t->lifeMin, 0);
    o->AddReal("life_max", t->lifeMax, 0);
    o->AddReal("death_type", t->deathType, 0);
    o->AddReal("death_number", t->deathNumber, 0);
    o->AddReal("step_type", t->stepType, 0);
    o->AddReal("step_number", t->stepNumber, 0);
    const struct {
        const char* name;
        float value;
    } motion[] = {
        {"speed_min", t->speedMin}, {"speed_max", t->speedMax}, {"speed_incr", t->speedIncr},
        {"speed_wiggle", t->speedWiggle}, {"dir_min", t->dirMin}, {"dir_max", t->dirMax},
        {"dir_incr", t->dirIncr}, {"dir_wiggle", t->dirWiggle}, {"grav_amount", t->gravAmount},
        {"grav_dir", t->gravDir}, {"ang_min", t->angMin}, {"ang_max", t->angMax},
        {"ang_incr", t->angIncr}, {"ang_wiggle", t->angWiggle},
    };
    for (const auto& r : motion) o->AddReal(r.name, r.value, 0);
    o->AddBool("ang_relative", t->angRelative, 0);
    o->AddReal("color1", t->colours[0], 0);
    o->AddReal("color2", t->colours[1], 0);
    o->AddReal("color3", t->colours[2], 0);
    o->AddReal("alpha1", t->alpha1, 0);
    o->AddReal("alpha2", t->alpha2, 0);
    o->AddReal("alpha3", t->alpha3, 0);
    o->AddBool("additive", t->additive, 0);
    return o;
}

ZMObjectBase* EmitterInfo(const EmitterAsset& a) {
    ZMObjectBase* o = NewStruct();
    const CParticleEmitter& m = a.emitter;
    AddName(o, a.name);
    o->AddReal("mode", m.mode, 0);
    o->AddReal("number", m.number, 0);
    o->AddBool("relative", m.relative, 0);
    o->AddReal("delay_min", m.delayMin, 0);
    o->AddReal("delay_max", m.delayMax, 0);
    o->AddReal("delay_unit", m.delayUnit, 0);
    o->AddReal("interval_min", m.intervalMin, 0);
    o->AddReal("interval_max", m.intervalMax, 0);
    o->AddReal("interval_unit", m.intervalUnit, 0);
    o->AddReal("xmin", m.xMin, 0);
    o->AddReal("xmax", m.xMax, 0);
    o->AddReal("ymin", m.yMin, 0);
    o->AddReal("ymax", m.yMax, 0);
    o->AddReal("distribution", m.distribution, 0);
    o->AddReal("shape", m.shape, 0);
    o->AddBool("enabled", m.enabled, 0);
    RValue type;
    // Describes the type as it is now, not as it was loaded, so changes made to that type since
    // loading show up here. The emitter fields above come from the stored template.
    SetObject(&type, TypeInfo(m.streamType));
    o->AddRValue("parttype", &type, 0);
    return o;
}

}  // namespace

bool Particle_LoadEmitterAssets(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    EntryTable table{chunk, length, static_cast<size_t>(chunk - file)};
    if (!ReadTable("PSEM", table, file, fileSize)) return false;
    // Everything is gathered in locals first. A failure in any entry returns before the asset
    // table or the type table is touched.
    std::vector<std::unique_ptr<EmitterAsset>> assets;
    std::vector<CParticleType> types(table.count);
    for (uint32_t i = 0; i < table.count; ++i) {
        auto asset = std::make_unique<EmitterAsset>();
        const uint8_t* entry = EntryAt(table, i, kEmitterEntrySize);
        if (!entry) return Fail("PSEM", "emitter", i, asset->name, "entry outside the chunk");
        if (!ReadText(file, fileSize, Chunk_ReadU32(entry), &asset->name))
            return Fail("PSEM", "emitter", i, asset->name, "name outside the file");
        ReadEmitter(entry, &asset->emitter);
        ReadType(entry, &types[i]);
        assets.push_back(std::move(asset));
    }
    // Types are made only once every entry has been read, so a bad chunk leaves none behind.
    std::vector<int32_t> made(table.count);
    // All types are made before any is filled in, because an entry may name a later entry as its
    // death or step type.
    for (uint32_t i = 0; i < table.count; ++i) made[i] = ParticleType_Create();
    // Maps an entry number to the type made for it. If three entries received types 5, 6 and 7, a
    // death type of 1 becomes 6, while -1 and numbers from 3 up stay as they are.
    const auto entryType = [&](int32_t n) { return n >= 0 && static_cast<uint32_t>(n) < table.count ? made[n] : n; };
    for (uint32_t i = 0; i < table.count; ++i) {
        CParticleType* t = ParticleType_Get(made[i]);
        const bool additive = types[i].additive;
        *t = types[i];
        t->additive = additive;
        t->deathType = entryType(t->deathType);
        t->stepType = entryType(t->stepType);
        assets[i]->emitter.streamType = made[i];
        // The name text is owned by the asset, which stays at its heap address when the vector is
        // moved below. Emitters made from the template copy this pointer, so it serves them only
        // as long as the asset table stands.
        assets[i]->emitter.name = assets[i]->name ? assets[i]->name->c_str() : nullptr;
    }
    // Replaces the whole emitter table, whereas Particle_LoadSystemAssets appends to its own.
    EmitterAssets() = std::move(assets);
    return true;
}

bool Particle_LoadSystemAssets(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    EntryTable table{chunk, length, static_cast<size_t>(chunk - file)};
    if (!ReadTable("PSYS", table, file, fileSize)) return false;
    std::vector<std::unique_ptr<SystemAsset>> assets;
    for (uint32_t i = 0; i < table.count; ++i) {
        auto asset = std::make_unique<SystemAsset>();
        const uint8_t* entry = EntryAt(table, i, kSystemEntryHeader);
        if (!entry) return Fail("PSYS", "particle system", i, asset->name, "entry outside the chunk");
        if (!ReadText(file, fileSize, Chunk_ReadU32(entry), &asset->name))
            return Fail("PSYS", "particle system", i, asset->name, "name outside the file");
        asset->xOrigin = I(entry + 4);
        asset->yOrigin = I(entry + 8);
        asset->drawOrder = I(entry + 12);
        asset->globalSpace = Flag(entry + 16);
        const uint32_t m = Chunk_ReadU32(entry + 20);
        // EntryAt has already shown that the header fits, so used is at most length and the
        // subtraction below cannot wrap. With 12 bytes left after the header, at most 3 emitter
        // indexes are accepted.
        const size_t used = static_cast<size_t>(entry - chunk) + kSystemEntryHeader;
        if (m > (length - used) / 4)
            return Fail("PSYS", "particle system", i, asset->name, "emitter count does not fit the chunk");
        for (uint32_t k = 0; k < m; ++k) {
            const int32_t index = I(entry + kSystemEntryHeader + 4 * k);
            // The emitter assets must therefore be loaded before the system assets; otherwise
            // every system that lists an emitter is refused. ParticleAsset_Info relies on this
            // check and indexes the table directly.
            if (index < 0 || static_cast<size_t>(index) >= EmitterAssets().size())
                return Fail("PSYS", "particle system", i, asset->name, "emitter index outside the emitter assets");
            asset->emitters.push_back(index);
        }
        // The position the asset will have after the append below. With 4 assets already in the
        // table and 2 read from this chunk, the next one gets 4 + 2 = 6.
        asset->index = static_cast<int32_t>(SystemAssets().size() + assets.size());
        assets.push_back(std::move(asset));
    }
    for (auto& a : assets) SystemAssets().push_back(std::move(a));
    return true;
}

// Only the asset tables are emptied. Particle types and systems made from the assets are not
// touched here, but names and templates handed out earlier end with the tables.
void ParticleAssets_Reset() {
    SystemAssets().clear();
    EmitterAssets().clear();
}

int32_t ParticleAsset_Count() { return static_cast<int32_t>(SystemAssets().size()); }
bool ParticleAsset_Exists(int32_t asset) { return Asset(asset) != nullptr; }

const char* ParticleAsset_Name(int32_t asset) {
    const SystemAsset* a = Asset(asset);
    return a && a->name ? a->name->c_str() : nullptr;
}

// Exact, case-sensitive match where the first asset wins if names repeat. Unnamed assets are
// skipped, so they do not match an empty name.
int32_t ParticleAsset_Find(const char* name) {
    if (!name) return -1;
    for (size_t i = 0; i < SystemAssets().size(); ++i)
        if (SystemAssets()[i] && SystemAssets()[i]->name && *SystemAssets()[i]->name == name)
            return static_cast<int32_t>(i);
    return -1;
}

const CParticleEmitter* ParticleAsset_EmitterTemplate(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= EmitterAssets().size()) return nullptr;
    return &EmitterAssets()[static_cast<size_t>(index)]->emitter;
}

void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, float number) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) {
        DebugConsole->Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    // Tests only that the slot exists, not that it is in use, which is why ParticleEmitter_Get is
    // not called here.
    if (emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size()) {
        DebugConsole->Output("part_emitter_stream :: specified emitter does not exist\n");
        return;
    }
    CParticleEmitter& e = *s->emitters[static_cast<size_t>(emitter)];
    // Only the amount and type change; mode, enabled state and the delay and interval counters
    // stay as they were. The type index is stored unchecked.
    e.number = number;
    e.streamType = type;
}

int32_t ParticleSystem_CreateFromAsset(int32_t asset, int32_t layerId, bool persistent, void* element) {
    const SystemAsset* a = Asset(asset);
    if (!a) return -1;
    // With an element, layerId is ignored: the system is bound to the element and -1 keeps the
    // allocation from taking over a layer's depth.
    const int32_t system = element ? ParticleSystem_Alloc(-1, persistent, element)
                                   : ParticleSystem_Create(layerId, persistent);
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return -1;
    s->oldToNew = a->drawOrder == 0;
    s->globalSpace = a->globalSpace;
    // Emitters are made from last to first. For asset emitters 4, 7, 9 the new system gets them in
    // the order 9, 7, 4, and ParticleSystem_BurstAsset counts backwards in the same way, so both
    // agree on which slot serves which emitter.
    for (size_t k = a->emitters.size(); k-- > 0;) {
        const CParticleEmitter* t = ParticleAsset_EmitterTemplate(a->emitters[k]);
        const int32_t index = ParticleEmitter_Create(system);
        CParticleEmitter* e = ParticleEmitter_Get(system, index);
        // The emitter is created before this test, so skipping a template still uses up a slot and
        // the following ones keep their order.
        if (!t || !e) continue;
        e->name = t->name;
        e->enabled = t->enabled;
        e->mode = t->mode;
        e->number = t->number;
        e->relative = t->relative;
        e->distribution = t->distribution;
        e->shape = t->shape;
        e->xMin = t->xMin;
        e->xMax = t->xMax;
        e->yMin = t->yMin;
        e->yMax = t->yMax;
        e->streamType = t->streamType;
        e->delayMin = static_cast<float>(t->delayMin);
        e->delayMax = static_cast<float>(t->delayMax);
        e->delayUnit = t->delayUnit;
        // The reset must follow the limits and unit set above it, and comes before delayLeft is
        // read below to decide whether to burst at once.
        ParticleEmitter_ResetDelay(e);
        e->intervalMin = static_cast<float>(t->intervalMin);
        e->intervalMax = static_cast<float>(t->intervalMax);
        e->intervalUnit = t->intervalUnit;
        ParticleEmitter_ResetInterval(e);
        // A disabled emitter is fully set up but not started, so enabling it later needs no
        // further settings.
        if (!t->enabled) continue;
        // Any mode other than 0 is treated as a burst. It fires now only if no delay is left;
        // otherwise nothing is spawned here.
        if (t->mode == 0) {
            ParticleEmitter_Stream(system, index, t->streamType, t->number);
        } else if (e->delayLeft <= 0) {
            ParticleEmitter_Burst(system, index, t->streamType, t->number);
        }
    }
    return system;
}

void ParticleSystem_BurstAsset(int32_t system, float x, float y, int32_t asset) {
    CParticleSystem* s = ParticleSystem_Get(system);
    const SystemAsset* a = Asset(asset);
    if (!s || !a) return;
    const size_t m = a->emitters.size();
    // Adds slots until each asset emitter has one; a system with 1 slot and an asset of 3 emitters
    // grows to 3. The system is looked up again on each pass, and a failed creation ends the call
    // before anything has been spawned.
    while (ParticleSystem_Get(system)->emitters.size() < m)
        if (ParticleEmitter_Create(system) < 0) return;
    for (size_t j = 0; j < m; ++j) {
        const CParticleEmitter* t = ParticleAsset_EmitterTemplate(a->emitters[m - 1 - j]);
        if (!t) continue;
        // All settings come from the template, and slot j only receives the particles. The
        // template's enabled flag, mode and delay are not consulted. The region is passed as
        // corner and size: edges 80 to 120 with x = 50 become a start of 130 and a width of 40.
        ParticleEmitter_SpawnInRegion(system, static_cast<int32_t>(j), t->xMin + x, t->yMin + y, t->xMax - t->xMin,
                                      t->yMax - t->yMin, t->shape, t->distribution, t->streamType, t->number);
    }
}

ZMObjectBase* ParticleAsset_Info(int32_t asset) {
    const SystemAsset* a = Asset(asset);
    if (!a) return nullptr;
    ZMObjectBase* info = NewStruct();
    AddName(info, a->name);
    info->AddReal("xorigin", a->xOrigin, 0);
    info->AddReal("yorigin", a->yOrigin, 0);
    info->AddBool("oldtonew", a->drawOrder == 0, 0);
    info->AddBool("global_space", a->globalSpace, 0);
    RValue list;
    RValue_InitUndefined(&list);
    // Makes the list an array before the loop, so an asset without emitters reports an empty array
    // rather than undefined. Emitters are listed in file order, the reverse of the order in which
    // a system creates them.
    RValue_SetRealArray(&list, 0, nullptr);
    for (int32_t index : a->emitters) {
        RValue element;
        SetObject(&element, EmitterInfo(*EmitterAssets()[static_cast<size_t>(index)]));
        RValue_ArrayPush(&list, &element);
    }
    info->AddRValue("emitters", &list, 0);
    RValue_Free(&list);
    return info;
}
