// The OBJT chunk through the real passes: fields by format version, sprite
// values, names and look-ups, the internal object, event tables, and files
// whose counts and offsets do not fit.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/datafile/data_file.h"
#include "engine/object/object_internal.h"
#include "tests/object/object_table_fixture.h"
#include "tools/datafile/datafile.h"

namespace {

using datafile::ObjectRecord;

ObjectRecord Named(const char* name) {
    ObjectRecord record;
    record.name = std::string(name);
    return record;
}

// File offset of the data of the first chunk with this tag.
size_t ChunkData(const std::vector<uint8_t>& b, const char* tag) {
    // The walk starts after the 8 bytes that open the file. Each chunk has a 4-byte tag, a 4-byte
    // length and its data, so the loop condition makes sure a whole header is left before it is
    // read.
    for (size_t at = 8; at + 8 <= b.size();) {
        uint32_t length;
        std::memcpy(&length, &b[at + 4], 4);
        // The result points at the data, not the header, so the chunk's length is found 4 bytes
        // before it; callers read it from there.
        if (std::memcmp(&b[at], tag, 4) == 0) return at + 8;
        at += 8 + length;
    }
    // ADD_FAILURE rather than a fatal assertion, because the function has to return a value.
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}
// memcpy, because the offset need not be aligned for a 32-bit read.
uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

using ObjectLoadTest = ObjectTableTest;

TEST_F(ObjectLoadTest, FieldsFlagsAndEventTableOfAnEntry) {
    ObjectRecord door = Named("o_door");
    door.sprite = 12;
    door.visible = false;
    door.solid = true;
    door.persistent = true;
    door.depth = -300;
    door.mask = 4;
    // Three event types with subtypes other than 0, so that mixing up type and subtype would be
    // noticed. The user event lands on subtype 13, the number looked up below.
    door.On(EVENT_STEP, EVENT_STEP_BEGIN, 2).On(EVENT_OTHER, EVENT_OTHER_USER0 + 3, 5).On(EVENT_ALARM, 11, 1);
    ObjectRecord child = Named("o_door_small");
    child.parent = 0;
    ASSERT_TRUE(Load({door, std::nullopt, child})) << DataFile_Error();

    const CObject* loaded = Object_GetByIndex(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->m_name, "o_door");
    EXPECT_EQ(loaded->m_spriteIndex, 12);
    EXPECT_EQ(loaded->m_maskIndex, 4);
    EXPECT_EQ(loaded->m_depth, -300);
    // The mask picks out the four flags under test: solid and persistent must be set, visible and
    // managed must be clear, and other flags do not matter.
    EXPECT_EQ(loaded->m_flags & (OBJECT_SOLID | OBJECT_VISIBLE | OBJECT_PERSISTENT | OBJECT_MANAGED),
              OBJECT_SOLID | OBJECT_PERSISTENT);
    EXPECT_EQ(loaded->m_parentIndex, -1);
    ASSERT_NE(loaded->FindOwnEvent(EVENT_STEP, EVENT_STEP_BEGIN), nullptr);
    EXPECT_EQ(loaded->FindOwnEvent(EVENT_STEP, EVENT_STEP_BEGIN)->m_codeIndex, 2);
    EXPECT_EQ(loaded->FindOwnEvent(EVENT_OTHER, 13)->m_codeIndex, 5);
    EXPECT_EQ(loaded->FindOwnEvent(EVENT_ALARM, 11)->m_codeIndex, 1);
    // A handler for the begin step must not answer for the normal step of the same type.
    EXPECT_FALSE(loaded->HasEvent(EVENT_STEP, EVENT_STEP_NORMAL));

    EXPECT_FALSE(Object_Exists(1)) << "an entry offset of 0 leaves the index empty";
    EXPECT_STREQ(Object_GetName(1), "<undefined>");
    // The parent is linked by index across the empty slot between them, and the link is entered on
    // both sides: m_parent here and m_children below.
    EXPECT_EQ(Object_GetByIndex(2)->m_parent, loaded);
    EXPECT_EQ(loaded->m_children.Count(), 1);
}

TEST_F(ObjectLoadTest, InternalObjectFollowsTheLoadedSlotsAndObjectAddContinues) {
    ASSERT_TRUE(Load({Named("a"), std::nullopt, Named("c")})) << DataFile_Error();
    // The index follows the number of slots, 3, not the number of objects, 2. The empty slot 1 is
    // not filled.
    EXPECT_EQ(Object_InternalIndex(), 3);
    EXPECT_STREQ(Object_GetName(3), "__ZMInternalObject__3");
    // The count is the next free index (three slots plus the internal object), so the following
    // additions get 4 and 5 and leave it at 6.
    EXPECT_EQ(Object_Count(), 4);
    EXPECT_EQ(Object_AddInternal(), 4);
    EXPECT_EQ(Object_AddInternal(), 5);
    EXPECT_STREQ(Object_GetName(5), "__ZMInternalObject__5");
    EXPECT_EQ(Object_Count(), 6);
    EXPECT_EQ(Object_InternalIndex(), 3) << "object_add does not move the loader's internal object";
}

// The look-up by index as the table grows (its flat part moves as it is
// enlarged), loses objects, holds two objects of one index, holds an index
// past the flat part's limit, and is emptied.
TEST_F(ObjectLoadTest, LookUpByIndexFollowsEveryChangeOfTheTable) {
    ASSERT_TRUE(Load({Named("a"), std::nullopt, Named("c")})) << DataFile_Error();
    // The address is kept so that the check after the growth can prove the object itself was not
    // moved or copied.
    const CObject* a = Object_GetByIndex(0);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->m_name, "a");
    std::vector<int32_t> added;
    // Three slots and the internal object come first, so these objects take the indices 4 to 303,
    // enough to make the table grow.
    for (int i = 0; i < 300; ++i) added.push_back(Object_AddInternal());
    for (int32_t index : added) {
        ASSERT_NE(Object_GetByIndex(index), nullptr) << index;
        EXPECT_EQ(Object_GetByIndex(index)->m_index, index);
    }
    EXPECT_EQ(Object_GetByIndex(0), a) << "still the loaded record after the table grew";

    // The flat part ends at 1 << 20 = 1048576, and this index lies beyond it, so the object has to
    // be found by another path.
    const int32_t far = (1 << 20) + 5;
    CObject* farObject = new CObject(far);
    ObjectTable_Insert(farObject);
    // A second object with index 0. It stays hidden behind the loaded one until that is deleted.
    CObject* second = new CObject(0);
    ObjectTable_Insert(second);
    struct Case {
        int32_t index;
        const CObject* expected;
    } cases[] = {
        {0, a},          {1, nullptr},  {-1, nullptr},   {INT32_MIN, nullptr}, {Object_Count(), nullptr},
        {far, farObject}, {far + 1, nullptr}, {1 << 20, nullptr}, {INT32_MAX, nullptr},
    };
    // The table probes both ends of the int32_t range, the first index past the last object and
    // the neighbours of far, so an index must neither be used unchecked nor be cut down to a
    // present one.
    for (const Case& c : cases) EXPECT_EQ(Object_GetByIndex(c.index), c.expected) << c.index;

    // From here on the pointer a must not be used any more; index 0 passes to the second object.
    ASSERT_TRUE(Object_Delete(0));
    EXPECT_EQ(Object_GetByIndex(0), second) << "the next object of the index answers";
    ASSERT_TRUE(Object_Delete(added.back()));
    EXPECT_EQ(Object_GetByIndex(added.back()), nullptr);
    ASSERT_TRUE(Object_Delete(far));
    EXPECT_EQ(Object_GetByIndex(far), nullptr);

    Object_FreeAll();
    for (int32_t index : {0, 2, added.front()}) EXPECT_EQ(Object_GetByIndex(index), nullptr) << index;
}

TEST_F(ObjectLoadTest, SpriteValueLosesBit31OnlyWhenBits28To30AreClear) {
    struct Case {
        uint32_t stored;
        int32_t expected;
    };
    // 0xFFFFFFFF has bits 28 to 30 set and stays -1, no sprite. 0x80000007 has them clear, loses
    // bit 31 and becomes 7. 0x90000007 has bit 28 set and is kept whole, a negative number.
    const Case cases[] = {
        {0xFFFFFFFFu, -1},
        {0x80000007u, 7},
        {0x90000007u, static_cast<int32_t>(0x90000007u)},
        {0x00000003u, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ObjectRecord record = Named("o");
        record.sprite = static_cast<int32_t>(c.stored);
        ASSERT_TRUE(Load({record})) << DataFile_Error();
        EXPECT_EQ(Object_GetByIndex(0)->m_spriteIndex, c.expected);
        DataFile_Free();
    }
}

// The same body is written in three format versions. Its values differ from the defaults, so the
// result shows which fields were read: version 5 has no physics, version 8 has it but falls back
// to friction 0.2 and awake, and version 17 brings all fields as written.
TEST_F(ObjectLoadTest, PhysicsFieldsByFormatVersion) {
    ObjectRecord body = Named("o_body");
    body.usesPhysics = true;
    body.sensor = true;
    body.shape = 2;
    body.density = 0.75f;
    body.group = -3;
    body.friction = 0.9f;
    body.awake = false;
    body.kinematic = true;
    body.points = {{1, 2}, {3, 4}, {5, 6}};
    body.On(EVENT_CREATE, 0, 3);

    struct Case {
        int32_t version;
        bool physics;
        float friction;
        bool awake, kinematic;
    };
    const Case cases[] = {
        {5, false, 0.0f, false, false},
        {8, true, 0.2f, true, false},
        {17, true, 0.9f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The file is put together here instead of through Load, because the format version has to
        // be handed both to WriteObjects and to the loader.
        datafile::DataFileWriter writer;
        writer.WriteStrings();
        datafile::WriteObjects(writer, {body}, c.version);
        const std::vector<uint8_t>& bytes = writer.Finish();
        const size_t at = ChunkData(bytes, "OBJT");
        // The loader gets the chunk with its length, read from the word before the data, and the
        // whole file as well, because offsets in the chunk count from the start of the file.
        ASSERT_TRUE(Object_LoadChunkVersion(bytes.data() + at, GetU32(bytes, at - 4), bytes.data(), bytes.size(),
                                            c.version))
            << Object_LoadError();
        const CObject* object = Object_GetByIndex(0);
        EXPECT_EQ(object->m_usesPhysics, c.physics);
        EXPECT_EQ(object->m_physicsFriction, c.friction);
        EXPECT_EQ(object->m_physicsAwake, c.awake);
        EXPECT_EQ(object->m_physicsKinematic, c.kinematic);
        EXPECT_EQ(object->m_physicsPointCount, c.physics ? 3 : 0);
        if (c.physics) {
            EXPECT_EQ(object->m_physicsShape, 2);
            EXPECT_EQ(object->m_physicsGroup, -3);
            // The points lie flat as x, y, x, y, so entry 5 is the y of the third point.
            EXPECT_EQ(object->m_physicsPoints[5], 6.0f);
        }
        // The events can be found only if the physics block was skipped by exactly its length in
        // that version; a wrong length would read the event table from the wrong place.
        EXPECT_NE(object->FindOwnEvent(EVENT_CREATE, 0), nullptr) << "the event table follows the physics block";
    }
}

TEST_F(ObjectLoadTest, FindReturnsTheFirstObjectInTableWalkOrder) {
    // Index 513 lies in bucket 1, which the walk visits before bucket 2.
    Objects objects(514);
    // The slots not assigned here stay empty, so the table holds just these three objects and the
    // loader's internal one.
    objects[2] = Named("o_twin");
    objects[513] = Named("o_twin");
    objects[7] = ObjectRecord{};  // no name: passed over
    ASSERT_TRUE(Load(objects)) << DataFile_Error();
    EXPECT_EQ(Object_Find("o_twin"), 513);
    // A search without a match walks the whole table and so meets the nameless object 7, which
    // must not upset the comparison.
    EXPECT_EQ(Object_Find("o_missing"), -1);
    EXPECT_EQ(Object_Find(""), -1);
    // An object without a name gives nullptr, unlike an empty index, for which the name is
    // "<undefined>".
    EXPECT_EQ(Object_GetName(7), nullptr);
}

TEST_F(ObjectLoadTest, ALaterHandlerWithTheSameKeyReplacesTheEarlier) {
    ObjectRecord record = Named("o");
    // Both entries carry the key (Step, 0), with codes 1 and 4; one record must remain, the one
    // with code 4.
    record.On(EVENT_STEP, 0, 1).On(EVENT_STEP, 0, 4);
    ASSERT_TRUE(Load({record})) << DataFile_Error();
    EXPECT_EQ(Object_GetByIndex(0)->FindEvent(EVENT_STEP, 0)->m_codeIndex, 4);
}

// Damaged files: every count and offset of the chunk is checked, and the
// failure names the object.
TEST_F(ObjectLoadTest, CountsAndOffsetsThatDoNotFitFailTheLoadNamingTheObject) {
    // One intact file is built, and each case changes a single 32-bit word in a copy of it, so a
    // failure can be put down to that word alone.
    ObjectRecord record = Named("o_hurt");
    record.On(EVENT_STEP, 0, 1);
    record.points = {{1, 1}};
    const std::vector<uint8_t> good = FileBytes({Named("o_fine"), record});
    const size_t chunk = ChunkData(good, "OBJT");
    const uint32_t chunkLength = GetU32(good, chunk - 4);
    // The chunk starts with the slot count, followed by one offset per slot, so the word at +8
    // belongs to object 1. It counts from the start of the file.
    const uint32_t entry = GetU32(good, chunk + 8);  // object 1
    // The fixed fields up to the points take 0x54 bytes and one point takes 8 (two floats). Adding
    // a point to the record above would shift this position.
    const uint32_t events = entry + 0x54 + 8;        // after one point

    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* message;
    };
    // The message depends on how far the loader got: "object -1" before any object is reached, the
    // bare number while the name is not yet readable, and number with name after that. The entry
    // offset is set to the first byte past the chunk, and the handler list offset, fourth in its
    // list, to 8, which lies before the chunk.
    const Case cases[] = {
        {"slot count", chunk, 0x10000000u, "object -1"},
        {"entry offset", chunk + 8, static_cast<uint32_t>(chunk + chunkLength), "object 1 "},
        {"point count", entry + 0x44, 0x7FFFFFFFu, "object 1 'o_hurt'"},
        {"negative point count", entry + 0x44, 0xFFFFFFFFu, "object 1 'o_hurt'"},
        {"event type count", events, 0x40000000u, "object 1 'o_hurt'"},
        {"handler list offset", events + 4 + 3 * 4, 8, "object 1 'o_hurt'"},
        {"name offset", entry, static_cast<uint32_t>(good.size() + 100), "object 1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        PutU32(bad, c.at, c.value);
        ConsoleCapture release(ReleaseConsole);
        EXPECT_FALSE(LoadBytes(bad));
        EXPECT_NE(std::string(DataFile_Error()).find(c.message), std::string::npos) << DataFile_Error();
        EXPECT_NE(std::string(Object_LoadError()).find("OBJT"), std::string::npos);
        // Object 0 is intact and could have been loaded by then, but the failure over object 1 has
        // to discard it too.
        EXPECT_EQ(Object_Count(), 0) << "a failed load keeps no half-built table";
        DataFile_Free();
    }
}

TEST_F(ObjectLoadTest, AParentChainThatComesBackIsRefused) {
    ObjectRecord a = Named("o_a"), b = Named("o_b"), self = Named("o_self");
    // o_a is at index 1 and o_b at index 2, so the chain runs 1, 2, 1 and never reaches a root.
    // Following it without a check would not end.
    a.parent = 2;
    b.parent = 1;
    self.parent = 2;
    ConsoleCapture release(ReleaseConsole);
    EXPECT_FALSE(Load({Named("o_x"), a, b}));
    EXPECT_NE(std::string(DataFile_Error()).find("parent chain"), std::string::npos) << DataFile_Error();
    // The failed load is cleared away first, so the second one starts from an empty state.
    DataFile_Free();
    EXPECT_TRUE(Load({Named("o_x"), Named("o_y"), self})) << "an object naming itself as parent has no parent";
    EXPECT_EQ(Object_GetByIndex(2)->m_parent, nullptr);
}

// Two loaded objects and the internal one make the 3 in the announcement.
TEST_F(ObjectLoadTest, PrepareAnnouncesTheSlotCount) {
    ASSERT_TRUE(Load({Named("a"), Named("b")})) << DataFile_Error();
    std::string text;
    // The console is enabled only for this call, and the capture is removed before the local
    // string goes away, so later tests see neither.
    StartupConsole->SetEnabled(true);
    StartupConsole->SetCapture(&text);
    EXPECT_TRUE(Object_Prepare());
    StartupConsole->SetCapture(nullptr);
    StartupConsole->SetEnabled(false);
    EXPECT_EQ(text, "Preparing 3 objects:\n");
}

}  // namespace
