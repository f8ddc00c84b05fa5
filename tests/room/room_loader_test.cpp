// Rooms read from ROOM chunks the writer made, through the real main pass:
// fields, lists, code slots, the room order and names, and damaged entries.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/code/code.h"
#include "engine/datafile/data_file.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/value/physics_provider.h"
#include "tests/room/room_fixture.h"

namespace {

using datafile::RoomRecord;

// Adds nothing to the room fixture but a name of its own, from which the parameterised damage test
// below derives as well. Most tests here load a game without starting it, so they look at the
// table rooms and not at running copies.
class RoomLoaderTest : public RoomTest {};

// A room with something in nearly every part of its entry. Neighbouring fields get different
// values, such as 1024 and 768, so that two fields read in the wrong order would show.
RoomRecord FullRoom() {
    RoomRecord r;
    r.name = "rm_full";
    r.caption = "Full room";
    r.width = 1024;
    r.height = 768;
    r.speed = 45;
    r.persistent = true;
    r.colour = 0x123456;
    r.showColour = false;
    r.creationCode = kRoomCreationCode;
    r.viewsEnabled = true;
    r.keepDisplayBuffer = true;
    // Layers are read from level 2 on, so this room is loaded without them.
    r.formatLevel = 1;
    datafile::RoomBackgroundRecord b;
    b.visible = true;
    b.image = 7;
    b.x = -3;
    b.y = 9;
    b.tileH = false;
    b.hSpeed = 2;
    b.vSpeed = -1;
    // The first record is a default one, which puts the filled one at index 1 and shows that
    // records are matched to backgrounds by position.
    r.backgrounds = {datafile::RoomBackgroundRecord{}, b};
    datafile::RoomViewRecord v;
    v.visible = true;
    v.viewX = 10;
    v.viewW = 320;
    v.portW = 960;
    v.followObject = 4;
    r.views = {v};
    auto p = Placed(0, 100010, 32, 48);
    p.creationCode = kCreationCode;
    p.preCreateCode = kPreCreateCode;
    p.xScale = 2.0f;
    p.colour = 0x80FF0000u;
    // The second record has no object and no codes. The loader must still keep it in the placed
    // list, although no instance is made from such a record when a room starts.
    r.instances = {p, Placed(-1, 100011)};
    datafile::RoomTileRecordW t;
    t.x = 5;
    t.depth = 1000;
    t.colour = 0x7F00FF00u;
    r.tiles = {t};
    return r;
}

TEST_F(RoomLoaderTest, EntryFieldsListsAndCodeSlotsAreRead) {
    Game game = NewGame();
    game.rooms = {std::nullopt, FullRoom()};
    ASSERT_TRUE(Load(game)) << DataFile_Error();

    // The count includes the empty index, so it is 2 with one real room; Room_Exists tells the two
    // apart.
    EXPECT_EQ(Room_Count(), 2);
    EXPECT_FALSE(Room_Exists(0)) << "an entry offset of 0 leaves the index empty";
    const CRoom* room = Room_Get(1);
    ASSERT_NE(room, nullptr);
    EXPECT_STREQ(Room_GetName(1), "rm_full");
    EXPECT_STREQ(room->caption, "Full room");
    EXPECT_EQ(room->width, 1024);
    EXPECT_EQ(room->height, 768);
    EXPECT_EQ(room->speed, 45);
    EXPECT_TRUE(room->persistent);
    EXPECT_EQ(room->colour, 0x123456u);
    EXPECT_FALSE(room->showColour);
    EXPECT_TRUE(room->viewsEnabled);
    EXPECT_FALSE(room->clearViewBackground);
    EXPECT_FALSE(room->clearDisplayBuffer) << "flag bit 2 means: do not clear";
    ASSERT_NE(room->creationCode, nullptr);
    EXPECT_STREQ(room->creationCode->m_name, "tsk_Room_rm_test_Create");

    // Background 1 from its record, the others stay at their defaults.
    EXPECT_TRUE(room->backgrounds[1].visible);
    EXPECT_EQ(room->backgrounds[1].index, 7);
    EXPECT_FLOAT_EQ(room->backgrounds[1].x, -3.0f);
    EXPECT_FALSE(room->backgrounds[1].htiled);
    EXPECT_TRUE(room->backgrounds[1].vtiled);
    EXPECT_FLOAT_EQ(room->backgrounds[1].hspeed, 2.0f);
    EXPECT_EQ(room->backgrounds[1].blend, 0xFFFFFF);
    // Two background records were written, so index 5 has none and shows the defaults: no image,
    // and tiled.
    EXPECT_EQ(room->backgrounds[5].index, -1);
    EXPECT_TRUE(room->backgrounds[5].htiled);
    EXPECT_TRUE(room->views[0].visible);
    EXPECT_FLOAT_EQ(room->views[0].xview, 10.0f);
    EXPECT_FLOAT_EQ(room->views[0].wview, 320.0f);
    EXPECT_EQ(room->views[0].wport, 960);
    EXPECT_EQ(room->views[0].object, 4);
    // Only one view record was written. View 0 takes its port width of 960 from it, while view 1
    // keeps the default of 640.
    EXPECT_EQ(room->views[1].wport, 640);

    int32_t count = 0;
    const RoomPlacedInstance* placed = room->PlacedInstances(&count);
    // This has to be an ASSERT, as the lines below index both records.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(placed[0].x, 32);
    EXPECT_EQ(placed[0].id, 100010);
    EXPECT_FLOAT_EQ(placed[0].xScale, 2.0f);
    EXPECT_EQ(placed[0].colour, 0x80FF0000u);
    // Code indices became room-code slots holding the linked code objects.
    ASSERT_NE(Code_GetByIndex(placed[0].creationCode), nullptr);
    EXPECT_STREQ(Code_GetByIndex(placed[0].creationCode)->m_name, "tsk_RoomCC_rm_test_0_Create");
    EXPECT_STREQ(Code_GetByIndex(placed[0].preCreateCode)->m_name, "tsk_RoomCC_rm_test_1_Create");
    // A record without a creation code must lead to no code object at all, and not to the slot of
    // the record before it.
    EXPECT_EQ(Code_GetByIndex(placed[1].creationCode), nullptr);
    EXPECT_EQ(room->tileCount, 1);
    ASSERT_EQ(room->records->tiles.size(), 1u);
    EXPECT_EQ(room->records->tiles[0].depth, 1000);
}

// A second load of the same game (the main pass starts by emptying the room
// tables) replaces the placed instances' code slots instead of adding to them.
TEST_F(RoomLoaderTest, LoadingTheGameAgainReplacesTheRoomCodeSlots) {
    Game game = NewGame();
    game.rooms = {FullRoom()};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    // Taken after the first load as the measure for the later ones: if old slots were kept, the
    // number would grow with every load.
    const int32_t slots = Code_RoomCodeCount();
    // With 0 slots the comparisons below would hold without proving anything.
    ASSERT_GT(slots, 0);
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        EXPECT_EQ(Code_RoomCodeCount(), slots) << "load " << load;
    }
    int32_t count = 0;
    const RoomPlacedInstance* placed = Room_Get(0)->PlacedInstances(&count);
    ASSERT_EQ(count, 2);
    // An equal count alone could hide slots that lead nowhere, so the slot is also followed to its
    // code object after the last load.
    ASSERT_NE(Code_GetByIndex(placed[0].creationCode), nullptr);
    EXPECT_STREQ(Code_GetByIndex(placed[0].creationCode)->m_name, "tsk_RoomCC_rm_test_0_Create");
}

// A room read with a physics world owns it: the world goes with the table
// room when the tables are emptied for another load or shut down.
TEST_F(RoomLoaderTest, TableRoomsFreeTheirPhysicsWorlds) {
    struct CountingWorlds : CNullPhysicsProvider {
        int made = 0, freed = 0;
        CPhysicsWorld* CreateWorld(float, int32_t, float, float) override {
            ++made;
            // Only a distinct address is needed, so plain storage stands in for a world. It is
            // allocated as a char array and must be released as one, which is why FreeWorld casts
            // it back before delete[].
            return reinterpret_cast<CPhysicsWorld*>(new char[16]);
        }
        void FreeWorld(CPhysicsWorld* world) override {
            ++freed;
            delete[] reinterpret_cast<char*>(world);
        }
    } worlds;
    // Declared after the provider it installs, so it is destroyed first, while the provider still
    // exists.
    ProviderScope<IPhysicsProvider> installed(Physics_SetProvider, &worlds);
    const int& made = worlds.made;
    const int& freed = worlds.freed;
    Game game = NewGame();
    RoomRecord room = FullRoom();
    room.physicsWorld = true;
    // Two rooms with a world and an empty index between them, so each load makes 2 worlds. The
    // second load brings the total made to 4 and frees the first 2; the reset frees the remaining
    // 2.
    game.rooms = {room, std::nullopt, room};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(freed, 0);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    EXPECT_EQ(made, 4);
    EXPECT_EQ(freed, 2) << "the first load's rooms went with their worlds";
    Room_ResetAll();
    EXPECT_EQ(freed, 4);
}

// Gravity is stored as floats and kept as whole numbers: truncated toward
// zero, and a value no int holds (or not a number) gives the smallest int
// instead of undefined behaviour.
TEST_F(RoomLoaderTest, GravityFromTheFileIsTruncatedWhateverItsValue) {
    struct Case {
        float stored;
        int32_t kept;
    };
    const Case cases[] = {
        {10.75f, 10},
        {-3.5f, -3},
        {7.14e31f, INT32_MIN},
        {-7.14e31f, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Game game = NewGame();
        RoomRecord room = FullRoom();
        room.gravityX = c.stored;
        // The negated value goes into the other axis, so each row checks both signs: 10.75 must
        // give 10 for x and -10 for y.
        room.gravityY = -c.stored;
        game.rooms = {room};
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        ASSERT_NE(Room_Get(0), nullptr);
        EXPECT_EQ(Room_Get(0)->gravityX, c.kept);
        // INT32_MIN is tested for first because its negation does not fit in an int32_t. Values
        // out of range give INT32_MIN whatever their sign, so both axes expect the same number
        // there.
        EXPECT_EQ(Room_Get(0)->gravityY, c.kept == INT32_MIN ? INT32_MIN : -c.kept);
    }
}

TEST_F(RoomLoaderTest, RoomOrderAndNamesLookUpByExactName) {
    Game game = NewGame();
    RoomRecord a, b;
    a.name = "rm_title";
    b.name = "rm_stage";
    game.rooms = {a, b, std::nullopt};
    // The order is the reverse of the indices, so a first room of 1 and a last of 0 can only come
    // from this list.
    game.general.roomOrder = {1, 0};
    game.general.highestInstanceId = 123456;
    game.general.highestTileId = 7654321;
    ASSERT_TRUE(Load(game)) << DataFile_Error();

    // The rooms and instances take the general header's order and last ids.
    EXPECT_EQ(Room_First(), 1);
    EXPECT_EQ(Room_Last(), 0);
    EXPECT_EQ(Instance_GetLastId(), 123456);
    EXPECT_EQ(Room_GetLastTileId(), 7654321);
    // Three indices were written, but the third is empty and is not counted here.
    EXPECT_EQ(Room_CountExisting(), 2);
    EXPECT_EQ(Room_FindByName("rm_stage"), 1);
    EXPECT_EQ(Room_FindByName("RM_STAGE"), -1);
    EXPECT_EQ(Room_FindByName("rm_none"), -1);
    // An empty index and an index out of range give the same placeholder name and not a null
    // pointer.
    EXPECT_STREQ(Room_GetName(2), "<undefined>");
    EXPECT_STREQ(Room_GetName(-1), "<undefined>");
}

TEST_F(RoomLoaderTest, LayersAreReadFromFormatLevelTwo) {
    struct Case {
        int16_t level;
        int32_t layers;
    } cases[] = {{1, 0}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Game game = NewGame();
        RoomRecord r;
        r.name = "rm_layers";
        r.formatLevel = c.level;
        // The same two layers are in the record at each level, so the level alone decides whether
        // the loaded room has them.
        r.layers = {InstanceLayer("Instances", 1, 0, {}), InstanceLayer("Front", 2, -100, {})};
        game.rooms = {r};
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        CRoom* room = Room_Get(0);
        // A room loaded without layers may have no layer state at all, which counts as 0 here and
        // must not be looked into.
        const int32_t layers = room->layers != nullptr ? Room_LayerState(room).count : 0;
        EXPECT_EQ(layers, c.layers);
        Room_ResetAll();
    }
}

TEST_F(RoomLoaderTest, EmptyPlacedListLeavesTheRoomWithoutOne) {
    Game game = NewGame();
    RoomRecord r;
    r.name = "rm_empty";
    game.rooms = {r};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    // Starts at -1 so that the check below proves the call writes 0 even when it returns null.
    int32_t count = -1;
    EXPECT_EQ(Room_Get(0)->PlacedInstances(&count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(Room_Get(0)->records->hasPlacedList);
}

// Offsets of a damaged field, relative to the room entry, and what the
// message must say.
struct Damage {
    // Also becomes the name of the test, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* label;
    uint32_t field;       // byte offset within the entry
    // For field 48 the values 1 and 2 are not written into the entry: they select damage inside
    // the placed list that the field points to.
    uint32_t value;       // written there (0xFFFFFFF0 lies past any fixture file)
    const char* message;  // part of the load error
};

class RoomLoaderDamageTest : public RoomLoaderTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(RoomLoaderDamageTest, DamagedEntryFailsTheLoadNamingTheRoom) {
    Game game = NewGame();
    RoomRecord a, b;
    a.name = "rm_good";
    b.name = "rm_bad";
    b.instances = {Placed(0, 100001)};
    game.rooms = {a, b};
    std::vector<uint8_t> bytes = Write(game);
    // Find room 1's entry through the ROOM chunk.
    size_t at = 8;
    uint32_t entry = 0;
    while (at + 8 <= bytes.size()) {
        uint32_t length;
        std::memcpy(&length, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "ROOM", 4) == 0) {
            // The chunk's data starts with the room count, followed by one 4-byte entry offset per
            // room. Room 0's offset is therefore 4 bytes into the data and room 1's is 8 bytes in.
            // Offsets count from the start of the file.
            std::memcpy(&entry, &bytes[at + 8 + 8], 4);
            break;
        }
        at += 8 + length;
    }
    // Still 0 if no ROOM chunk was found or the index is empty; the writes below would then damage
    // the wrong bytes.
    ASSERT_NE(entry, 0u);
    const Damage& d = GetParam();
    uint32_t value = d.value;
    if (d.field == 48 && value == 1) {
        // A placed list whose count claims more records than the file holds.
        uint32_t list;
        std::memcpy(&list, &bytes[entry + 48], 4);
        value = 0x10000000u;
        std::memcpy(&bytes[list], &value, 4);
    } else if (d.field == 48 && value == 2) {
        // A record offset inside the list that points past the file.
        uint32_t list;
        std::memcpy(&list, &bytes[entry + 48], 4);
        // The offset itself lies within the file, but only 8 bytes are left after it, too few for
        // a placed record. This checks that the whole record is tested against the end and not
        // just its start.
        value = static_cast<uint32_t>(bytes.size() - 8);
        std::memcpy(&bytes[list + 4], &value, 4);
    } else {
        std::memcpy(&bytes[entry + d.field], &value, 4);
    }

    EXPECT_FALSE(LoadBytes(bytes));
    const std::string error = DataFile_Error();
    EXPECT_NE(error.find(d.message), std::string::npos) << error;
    // With the name offset itself damaged the loader has no name to give, so that case expects
    // "room 1 (?)" through its own message instead.
    if (d.field != 0) {
        EXPECT_NE(error.find("room 1 (rm_bad)"), std::string::npos) << error;
    }
}

// The field numbers are byte offsets in the room entry and must follow its layout. Each message is
// only a part of the error, enough to show that the damaged field was the one noticed.
INSTANTIATE_TEST_SUITE_P(
    Fields, RoomLoaderDamageTest,
    ::testing::Values(Damage{"name", 0, 0xFFFFFFF0u, "room 1 (?): name offset"},
                      Damage{"caption", 4, 0xFFFFFFF0u, "caption offset"},
                      Damage{"backgrounds", 40, 0xFFFFFFF0u, "background list offset"},
                      Damage{"views", 44, 0xFFFFFFF0u, "view list offset"},
                      Damage{"placed", 48, 0xFFFFFFF0u, "instance list offset"},
                      Damage{"placed_count", 48, 1, "list count 268435456 runs past the file"},
                      Damage{"placed_record", 48, 2, "record offset"},
                      Damage{"tiles", 52, 0xFFFFFFF0u, "tile list offset"},
                      Damage{"layers", 88, 0xFFFFFFF0u, "layers:"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

TEST_F(RoomLoaderTest, RoomCountPastTheChunkFailsTheLoad) {
    Game game = NewGame();
    RoomRecord r;
    r.name = "rm";
    game.rooms = {r};
    std::vector<uint8_t> bytes = Write(game);
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        uint32_t length;
        std::memcpy(&length, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "ROOM", 4) == 0) break;
        at += 8 + length;
    }
    // The count is chosen for its product: 0x40000000 offsets of 4 bytes make 2^32 bytes, which
    // wraps to 0 in 32-bit arithmetic. A bounds check that multiplied in 32 bits would let it
    // pass. In decimal it is the 1073741824 of the message.
    const uint32_t huge = 0x40000000u;
    std::memcpy(&bytes[at + 8], &huge, 4);
    EXPECT_FALSE(LoadBytes(bytes));
    EXPECT_NE(std::string(DataFile_Error()).find("room count 1073741824 runs past the chunk"), std::string::npos)
        << DataFile_Error();
}

}  // namespace
