// Particle-system assets: a writer-made PSEM/PSYS file loads, instantiates
// through the creators, a room layer element and bursts; bad records fail
// the load naming the asset; particle_get_info reports the asset.
#include "engine/value/object_base.h"
#include "engine/graphics/graphics_builtins.h"
#include "tests/particles/particle_builtins_fixture.h"
#include "tests/support/builtin_call.h"
#include "tools/datafile/particle_chunks.h"

namespace {

using datafile::ParticleEmitterAsset;
using datafile::ParticleSystemAsset;

// Both chunk writers run before the strings are written, and Finish comes last because it hands
// back the completed bytes. Emitters keep their position in the vector as their asset index, which
// is what the systems refer to.
std::vector<uint8_t> WriteFile(const std::vector<ParticleEmitterAsset>& emitters,
                               const std::vector<ParticleSystemAsset>& systems) {
    datafile::DataFileWriter writer;
    datafile::WriteParticleEmitters(writer, emitters);
    datafile::WriteParticleSystems(writer, systems);
    writer.WriteStrings();
    return writer.Finish();
}

// Emitter A streams 2 per update from a 20 x 10 box round (50, 60); B bursts
// 5 at once; the system lists A then B.
std::vector<uint8_t> TwoEmitterFile(int32_t drawOrder = 0, float burstDelay = 0) {
    ParticleEmitterAsset a;
    a.name = "emA";
    a.mode = 0;
    a.number = 2;
    // Centre and size become edges on loading: x runs from 50 - 20/2 = 40 to 60, y from 55 to 65.
    // The position checks in the tests rest on these numbers.
    a.centreX = 50, a.centreY = 60, a.width = 20, a.height = 10;
    a.particleShape = 4;
    a.colour2 = 0x80FF0000;  // blue, alpha 128
    // Equal bounds leave no random spread, and the life outlasts the few updates a test runs, so
    // no particle dies and spoils an exact count.
    a.lifeMin = a.lifeMax = 1000;
    ParticleEmitterAsset b;
    b.name = "emB";
    b.mode = 1;
    b.number = 5;
    // With 0 the burst fires while the system is being created; with 2 it waits for the second
    // update.
    b.delayMin = b.delayMax = burstDelay;
    b.lifeMin = b.lifeMax = 1000;
    b.deathType = 0, b.deathNumber = 1;  // entry 0's type
    ParticleSystemAsset s;
    s.name = "psFountain";
    s.xOrigin = 7;
    s.drawOrder = drawOrder;
    s.emitters = {0, 1};
    return WriteFile({a, b}, {s});
}

class ParticleAssetTest : public ParticleBuiltinsTest {
protected:
    bool Load(const std::vector<uint8_t>& file) { return LoadAssets(file); }
    // Overwrites the uint32 at `at` bytes into the named chunk's data.
    void Patch(std::vector<uint8_t>& file, const char* tag, size_t at, uint32_t value) {
        // The position counts from the start of the chunk's data, not of the file. FindChunk gives
        // a read-only pointer, so its distance from the start of the buffer is applied again to
        // the writable one.
        uint32_t length = 0;
        const uint8_t* chunk = FindChunk(file, tag, &length);
        ASSERT_NE(chunk, nullptr);
        std::memcpy(file.data() + (chunk - file.data()) + at, &value, 4);
    }
    // The entry table starts 8 bytes into the chunk's data, after two 32-bit words of which the
    // second is the entry count, so entry 1 is read at byte 12. The value is an offset from the
    // start of the file; callers subtract the chunk's own position before passing it to Patch.
    uint32_t EntryOffset(std::vector<uint8_t>& file, const char* tag, uint32_t entry) {
        uint32_t length = 0, value = 0;
        const uint8_t* chunk = FindChunk(file, tag, &length);
        std::memcpy(&value, chunk + 8 + 4 * entry, 4);
        return value;
    }
};

TEST_F(ParticleAssetTest, LoadedEmittersBecomeTypesWithThreeColoursAndTheirAlphas) {
    ASSERT_TRUE(Load(TwoEmitterFile()));
    EXPECT_EQ(ParticleAsset_Count(), 1);
    EXPECT_EQ(ParticleAsset_Find("psFountain"), 0);
    EXPECT_STREQ(ParticleAsset_Name(0), "psFountain");
    const CParticleType* t = ParticleType_Get(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->colourMode, 2);
    EXPECT_EQ(t->shape, 4);
    EXPECT_FLOAT_EQ(t->alpha2, 128.0f / 255.0f);
    // The top byte of the file's colour has become alpha2, so only the low 24 bits are compared
    // here.
    EXPECT_EQ(t->colours[1] & 0xFFFFFF, 0xFF0000u);
    const CParticleEmitter* a = ParticleAsset_EmitterTemplate(0);
    EXPECT_FLOAT_EQ(a->xMin, 40);
    EXPECT_FLOAT_EQ(a->yMax, 65);
    EXPECT_STREQ(a->name, "emA");
    // An emitter's type has the same index as its entry in the file, so a death type of 0 still
    // means emitter A's type after loading.
    EXPECT_EQ(ParticleType_Get(1)->deathType, 0);
}

TEST_F(ParticleAssetTest, SystemFromAssetListsEmittersLastFirstAndBurstsAtOnce) {
    // A draw order of 1 is what turns oldToNew off below; the default file, with 0, reports it as
    // true.
    ASSERT_TRUE(Load(TwoEmitterFile(1)));
    const int32_t system = static_cast<int32_t>(CallBuiltinByName("part_system_create", {CValue(0.0)}).real());
    ASSERT_GE(system, 0);
    const CParticleSystem* s = ParticleSystem_Get(system);
    ASSERT_EQ(s->emitters.size(), 2u);
    EXPECT_FALSE(s->oldToNew);
    EXPECT_STREQ(s->emitters[0]->name, "emB");  // the asset's last entry first
    // Only B counts so far: its delay is 0, while A streams nothing until the first update.
    EXPECT_EQ(ParticleSystem_CountParticles(system), 5);  // B burst already
    ParticleSystem_Update(system);
    EXPECT_EQ(Particles(system, 0).size(), 5u);  // a burst emitter never streams
    EXPECT_EQ(Particles(system, 1).size(), 2u);
    for (const CParticle& p : Particles(system, 1)) {
        EXPECT_GE(p.x, 40);
        EXPECT_LE(p.x, 60);
    }
    EXPECT_EQ(CallBuiltinByName("part_system_create", {CValue(-1.0)}).real(), -1);
}

TEST_F(ParticleAssetTest, DelayedBurstFiresInTheSecondUpdateOnly) {
    ASSERT_TRUE(Load(TwoEmitterFile(0, 2)));
    // The system is created directly, and the list is reversed here too, so index 0 is the
    // bursting emitter B.
    const int32_t system = ParticleSystem_CreateFromAsset(0, -1, true, nullptr);
    EXPECT_EQ(Particles(system, 0).size(), 0u);
    ParticleSystem_Update(system);
    EXPECT_EQ(Particles(system, 0).size(), 0u);
    ParticleSystem_Update(system);
    EXPECT_EQ(Particles(system, 0).size(), 5u);
    // A third update shows that the burst is spent: the count stays at 5 and does not become 10.
    ParticleSystem_Update(system);
    EXPECT_EQ(Particles(system, 0).size(), 5u);
}

TEST_F(ParticleAssetTest, RoomLayerElementMakesANonPersistentSystem) {
    ASSERT_TRUE(Load(TwoEmitterFile()));
    CLayer* layer = Layer_Create(m_room.get(), 10, "Assets");
    auto* element = static_cast<CLayerParticleElement*>(Layer_NewParticleElement());
    element->assetIndex = 0;
    // The element joins its layer before the system is made, because the system takes its layer
    // from the element.
    ASSERT_GE(Layer_AddElement(m_room.get(), layer, element, false), 0);
    // Passing false here marks the system for destruction at room end, so Particle_RoomEnd removes
    // it.
    const int32_t system = ParticleSystem_CreateFromAsset(0, -1, false, element);
    EXPECT_EQ(element->systemIndex, system);
    EXPECT_EQ(ParticleSystem_GetLayer(system), layer->id);
    EXPECT_TRUE(ParticleSystem_Get(system)->destroyAtRoomEnd);
    Particle_RoomEnd();
    EXPECT_FALSE(ParticleSystem_Exists(system));
}

TEST_F(ParticleAssetTest, BurstAssetAddsEmittersAndFiresEachOnceAtTheOffset) {
    ASSERT_TRUE(Load(TwoEmitterFile()));
    const int32_t system = NewSystem();
    // The system starts without emitters. The call adds both of the asset's and fires each at
    // once, with no update: 5 from B and 2 from the streaming A. The offset of 100 moves A's left
    // edge from 40 to 140.
    CallBuiltinByName("part_particles_burst", {CValue(static_cast<double>(system)), CValue(100.0), CValue(0.0),
                                                CValue(0.0)});
    ASSERT_EQ(ParticleSystem_Get(system)->emitters.size(), 2u);
    EXPECT_EQ(Particles(system, 0).size(), 5u);
    ASSERT_EQ(Particles(system, 1).size(), 2u);
    EXPECT_GE(Particles(system, 1)[0].x, 140);
    // System 99 and then asset 5 do not exist; each call only reports its message to the debug
    // output.
    CallBuiltinByName("part_particles_burst", {CValue(99.0), CValue(0.0), CValue(0.0), CValue(0.0)});
    CallBuiltinByName("part_particles_burst", {CValue(static_cast<double>(system)), CValue(0.0), CValue(0.0),
                                                CValue(5.0)});
    EXPECT_NE(DebugText().find("part_particles_burst :: particle system does not exist!"), std::string::npos);
    EXPECT_NE(DebugText().find("part_particles_burst :: particle system asset does not exist!"), std::string::npos);
}

// A member of a struct value.
const RValue* Member(const RValue* object, const char* name) {
    // These are EXPECT checks because the ASSERT macros return without a value, which a function
    // returning a pointer cannot do.
    EXPECT_EQ(RValue_Kind(object), uint32_t(VALUE_OBJECT)) << name;
    const RValue* member = ZMObjectBase_FindVarByName(object->obj, name);
    EXPECT_NE(member, nullptr) << name;
    return member;
}

TEST_F(ParticleAssetTest, InfoStructListsTheAssetAndTheLiveType) {
    ASSERT_TRUE(Load(TwoEmitterFile()));
    // The value is set after loading, so finding 9 in the struct proves that it is read from the
    // live type and not from the file's record.
    ParticleType_Get(0)->speedMin = 9;  // a later script change shows
    CValue info = CallBuiltinByName("particle_get_info", {CValue(0.0)});
    ASSERT_TRUE(info.isObject());
    EXPECT_STREQ(RValue_GetStringOrEmpty(Member(info.raw(), "name")), "psFountain");
    EXPECT_TRUE(Member(info.raw(), "oldtonew")->real != 0);
    EXPECT_EQ(Member(info.raw(), "xorigin")->real, 7);
    const RValue* emitters = Member(info.raw(), "emitters");
    ASSERT_EQ(RValue_ArrayLength(emitters), 2);
    // The info keeps the asset's own order, A first, unlike a created system, which lists B first.
    const RValue* first = &emitters->arr->m_elements[0];
    EXPECT_STREQ(RValue_GetStringOrEmpty(Member(first, "name")), "emA");  // in list order
    EXPECT_EQ(Member(Member(first, "parttype"), "speed_min")->real, 9);
    EXPECT_TRUE(CallBuiltinByName("particle_get_info", {CValue(3.0)}).isUndefined());
}

struct BadCase {
    const char* name;
    const char* tag;
    // A plain function pointer suffices because the lambdas in the table capture nothing; the
    // running fixture is passed in instead.
    void (*spoil)(ParticleAssetTest&, std::vector<uint8_t>&);
    const char* message;
};

// The helpers are protected in the base fixture. The using declarations make them public here, so
// the table's lambdas can call them after casting to this class; the cast holds because the test
// passes itself.
class ParticleBadAssetTest : public ParticleAssetTest, public ::testing::WithParamInterface<BadCase> {
public:
    using ParticleAssetTest::EntryOffset;
    using ParticleAssetTest::Patch;
};

TEST_P(ParticleBadAssetTest, FailsTheLoadNamingTheAsset) {
    const BadCase& c = GetParam();
    std::vector<uint8_t> file = TwoEmitterFile();
    c.spoil(*this, file);
    EXPECT_FALSE(Load(file)) << c.name;
    EXPECT_NE(DebugText().find(c.message), std::string::npos) << c.name << ": " << DebugText();
    // Emitters load before systems. A bad PSEM record therefore leaves no types at all, while a
    // bad PSYS record is met when both emitter types already exist. Wrapping the literal in
    // std::string compares the text and not the pointers.
    EXPECT_EQ(ParticleType_Count(nullptr, nullptr), c.tag == std::string("PSEM") ? 0 : 2) << c.name;
}

const BadCase kBadCases[] = {
    {"entry count past the chunk", "PSEM", [](ParticleAssetTest& t, std::vector<uint8_t>& f) {
         // Byte 4 holds the entry count. At four bytes per table entry, 0x40000000 entries need
         // 2^32 bytes, which wraps to 0 in 32-bit arithmetic, so a size check that multiplied in
         // 32 bits would miss it.
         static_cast<ParticleBadAssetTest&>(t).Patch(f, "PSEM", 4, 0x40000000);
     }, "PSEM chunk: entry count"},
    {"emitter entry outside the chunk", "PSEM", [](ParticleAssetTest& t, std::vector<uint8_t>& f) {
         // Byte 12 is the table slot of entry 1 (8 + 4 * 1). File offset 4 lies before the chunk's
         // data, so the record is refused before its name can be read, hence "unnamed".
         static_cast<ParticleBadAssetTest&>(t).Patch(f, "PSEM", 12, 4);
     }, "emitter asset 1 (unnamed): entry outside the chunk"},
    {"emitter name outside the file", "PSEM", [](ParticleAssetTest& t, std::vector<uint8_t>& f) {
         auto& b = static_cast<ParticleBadAssetTest&>(t);
         uint32_t length = 0;
         const uint8_t* chunk = FindChunk(f, "PSEM", &length);
         // The table gives a file offset and Patch wants one within the chunk, so the chunk's
         // position is taken off. The name reference is the record's first word.
         const size_t entry = b.EntryOffset(f, "PSEM", 0) - static_cast<size_t>(chunk - f.data());
         b.Patch(f, "PSEM", entry, 0xFFFFFF00u);
     }, "emitter asset 0 (unnamed): name outside the file"},
    {"system lists an emitter that does not exist", "PSYS", [](ParticleAssetTest& t, std::vector<uint8_t>& f) {
         auto& b = static_cast<ParticleBadAssetTest&>(t);
         uint32_t length = 0;
         const uint8_t* chunk = FindChunk(f, "PSYS", &length);
         const size_t entry = b.EntryOffset(f, "PSYS", 0) - static_cast<size_t>(chunk - f.data());
         // The file has two emitters, so 0 and 1 are valid and 2 is the first index out of range.
         // The system's name is intact and appears in the message.
         b.Patch(f, "PSYS", entry + 28, 2);
     }, "particle system asset 0 (psFountain): emitter index outside the emitter assets"},
    {"system emitter count past the chunk", "PSYS", [](ParticleAssetTest& t, std::vector<uint8_t>& f) {
         auto& b = static_cast<ParticleBadAssetTest&>(t);
         uint32_t length = 0;
         const uint8_t* chunk = FindChunk(f, "PSYS", &length);
         const size_t entry = b.EntryOffset(f, "PSYS", 0) - static_cast<size_t>(chunk - f.data());
         // The word at byte 20 of the record is its emitter count; a million four-byte indices far
         // exceed this small chunk.
         b.Patch(f, "PSYS", entry + 20, 1000000);
     }, "particle system asset 0 (psFountain): emitter count does not fit the chunk"},
};

// Each row of the table runs as its own test with a freshly written file, so one row's damage
// cannot reach another.
INSTANTIATE_TEST_SUITE_P(Records, ParticleBadAssetTest, ::testing::ValuesIn(kBadCases));

}  // namespace
