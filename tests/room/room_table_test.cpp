// The room table: order walks, rooms made at run time (add, duplicate,
// assign), placed instances added and cleared, and the room builtins.
#include <gtest/gtest.h>

#include "engine/datafile/data_file.h"
#include "engine/code/game_variables.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/room/room.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "tests/room/room_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

using datafile::RoomRecord;

// Each test starts from a game built in memory: room 0, "rm_a", has a width, a caption, one placed
// instance and one tile, while room 1, "rm_b", has only a name. The checks lean on this: the first
// room made at run time gets index 2, and room 9 never exists.
class RoomTableTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Game game = NewGame();
        game.objects = {LoggingObject("o_thing", {})};
        RoomRecord a;
        a.name = "rm_a";
        a.width = 800;
        a.caption = "A";
        // 100005 is the highest instance id in the loaded data, so the next id handed out has to
        // be 100006.
        auto placed = Placed(0, 100005, 3, 4);
        placed.creationCode = kCreationCode;
        a.instances = {placed};
        datafile::RoomTileRecordW tile;
        tile.id = 9;
        a.tiles = {tile};
        RoomRecord b;
        b.name = "rm_b";
        game.rooms = {a, b};
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a room
        // table that did not load.
        ASSERT_TRUE(Load(game)) << DataFile_Error();
    }
    static double Real(const CValue& v) { return RValue_ToReal(v.raw()); }
};

TEST_F(RoomTableTest, NextAndPreviousWalkTheOrder) {
    // Room 3 stands at positions 0, 2 and 4. The last one has no successor, so next takes position
    // 2 and gives 7; the first has no predecessor, so previous also takes position 2 and gives 5.
    // Room 9 is not in the order and gives -1 both ways. The numbers need not name loaded rooms.
    const int32_t order[] = {3, 5, 3, 7, 3};
    Room_SetOrder(order, 5);
    struct Case {
        int32_t room, next, previous;
    } cases[] = {
        {3, 7, 5},  // next: last occurrence with a successor; previous: first with a predecessor
        {5, 3, 3},
        {7, 3, 3},
        {9, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(Room_Next(c.room), c.next);
        EXPECT_EQ(Room_Previous(c.room), c.previous);
    }
    EXPECT_EQ(Room_First(), 3);
    EXPECT_EQ(Room_Last(), 3);
    const int32_t single[] = {4};
    Room_SetOrder(single, 1);
    EXPECT_EQ(Room_Next(4), -1) << "fewer than two entries";
    EXPECT_EQ(Room_Previous(4), -1);
    // With an empty order there is no entry to read, so first and last both fall back to -1.
    Room_SetOrder(nullptr, 0);
    EXPECT_EQ(Room_First(), -1);
    EXPECT_EQ(Room_Last(), -1);
}

TEST_F(RoomTableTest, AddedRoomHasANameAndRecordsOfItsOwn) {
    const int32_t index = Room_Add();
    EXPECT_EQ(index, 2);
    EXPECT_STREQ(Room_GetName(index), "__newroom2");
    CRoom* room = Room_Get(index);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->speed, 30);
    EXPECT_TRUE(room->ownsRecords);
    // The count starts at -1 so that reading 0 afterwards proves PlacedInstances writes it even
    // when it returns null.
    int32_t count = -1;
    EXPECT_EQ(room->PlacedInstances(&count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(RoomTableTest, DuplicateOwnsCopiesOfThePlacedRecords) {
    // The failed call must not use up a slot: the successful duplicate right after it still gets
    // index 2.
    EXPECT_EQ(Room_Duplicate(9), -1);
    const int32_t copy = Room_Duplicate(0);
    ASSERT_EQ(copy, 2);
    EXPECT_STREQ(Room_GetName(copy), "__newroom2");
    CRoom* duplicate = Room_Get(copy);
    EXPECT_EQ(duplicate->width, 800);
    EXPECT_STREQ(duplicate->caption, "A");
    EXPECT_EQ(duplicate->tileCount, 1);
    EXPECT_EQ(duplicate->activeInstances.count, 0) << "duplicating makes no instances";

    // Clearing the copy is what shows whether the records are shared. If the copy pointed at the
    // source's list, room 0 would no longer have its instance 100005 below.
    CallBuiltinByName("room_instance_clear", {CValue(double(copy))});

    int32_t count = 0;
    EXPECT_EQ(duplicate->PlacedInstances(&count), nullptr);
    const RoomPlacedInstance* source = Room_Get(0)->PlacedInstances(&count);
    ASSERT_EQ(count, 1) << "the source keeps its list";
    EXPECT_EQ(source[0].id, 100005);
}

TEST_F(RoomTableTest, InstanceAddAppendsARecordWithANewId) {
    // The arguments are room, x, y and object. Fractions are cut towards zero: 10.7 is stored as
    // 10 and -2.5 as -2, where rounding down would give -3.
    const CValue id = CallBuiltinByName("room_instance_add", {CValue(0.0), CValue(10.7), CValue(-2.5), CValue(0.0)});
    EXPECT_EQ(RValue_ToInt32(id.raw()), 100006) << "the header's highest id plus one";
    EXPECT_EQ(Instance_GetLastId(), 100006);
    int32_t count = 0;
    // The list is fetched after the add, and the new record is expected behind the loaded one, at
    // position 1.
    const RoomPlacedInstance* placed = Room_Get(0)->PlacedInstances(&count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(placed[0].id, 100005);
    EXPECT_EQ(placed[1].x, 10);
    EXPECT_EQ(placed[1].y, -2);
    EXPECT_EQ(placed[1].creationCode, -1);
    EXPECT_EQ(placed[1].preCreateCode, -1);
    EXPECT_EQ(placed[1].colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(placed[1].imageSpeed, 1.0f);
    const CValue none = CallBuiltinByName("room_instance_add", {CValue(9.0), CValue(0.0), CValue(0.0), CValue(0.0)});
    EXPECT_EQ(RValue_ToInt32(none.raw()), -1);
}

// The instance code reaches the room being played through its own record: it
// follows every change of the current room, and deleting the current room
// empties it rather than leaving it on the freed room.
TEST_F(RoomTableTest, InstanceCodeSeesTheCurrentRoomAndNeverADeletedOne) {
    // Checks that all parts of the record agree with the expected room. The null case is split off
    // because the address of a member may not be taken through a null room.
    auto seen = [](const CRoom* room) {
        const CurrentRoomRecord& record = InstanceLists_CurrentRoom();
        const bool none = room == nullptr;
        EXPECT_EQ(record.room, room);
        EXPECT_EQ(record.fields, none ? nullptr : static_cast<const LegacyRoomFields*>(room));
        EXPECT_EQ(record.active, none ? nullptr : &room->activeInstances);
        EXPECT_EQ(record.inactive, none ? nullptr : &room->inactiveInstances);
        EXPECT_EQ(Room_Current(), room);
    };
    auto* a = new CRoom();
    auto* b = new CRoom();
    // From here the run-room slots hold the rooms. The test never deletes them itself;
    // Room_DeleteRunRoom and Room_FreeAll do that.
    Room_SetRunRoom(0, a);
    Room_SetRunRoom(1, b);

    Room_SetCurrent(a, 0);
    seen(a);
    Room_SetCurrent(b, 1);
    seen(b);
    // Room 0 is not the current one, so deleting it must leave the record on b. Only the next
    // deletion, of the current room, empties it.
    Room_DeleteRunRoom(0);
    seen(b);
    Room_DeleteRunRoom(1);
    seen(nullptr);
    EXPECT_EQ(Room_CurrentIndex(), 1) << "the index stays as it was";

    auto* c = new CRoom();
    Room_SetRunRoom(0, c);
    Room_SetCurrent(c, 0);
    Room_SetCurrent(nullptr, -1);
    seen(nullptr);
    // Room c is made current again so that Room_FreeAll has a current room to clear. Otherwise the
    // last check would pass on the null set just before.
    Room_SetCurrent(c, 0);
    Room_FreeAll();
    seen(nullptr);
}

TEST_F(RoomTableTest, AssignNeedsBothRooms) {
    // The room written to comes first and the source second, so these two calls try a missing
    // source and then a missing target.
    EXPECT_FALSE(Room_Assign(1, 9));
    EXPECT_FALSE(Room_Assign(9, 0));
    // Room_Assign only returns false; the builtin is what turns the failure into an error message.
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("room_assign", {CValue(5.0), CValue(0.0)}); }),
              "Error assigning a room.");
    EXPECT_TRUE(Room_Assign(1, 0));
    EXPECT_EQ(Room_Get(1)->width, 800);
    EXPECT_STREQ(Room_GetName(1), "rm_b") << "the slot keeps its name";
}

TEST_F(RoomTableTest, BuiltinsReadAndChangeRoomsByIndex) {
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("room_get_name", {CValue(-1.0)}).raw()), "<undefined>");
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("room_get_name", {CValue(1.0)}).raw()), "rm_b");
    {
        // A name asked again is the same shared text, not a new one.
        const CValue first = CallBuiltinByName("room_get_name", {CValue(1.0)});
        const CValue again = CallBuiltinByName("room_get_name", {CValue(1.0)});
        // Both values are still alive here, so equal addresses cannot come from a freed string
        // whose memory was used again.
        EXPECT_EQ(first.raw()->str, again.raw()->str);
        EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("room_get_name", {CValue(0.0)}).raw()), "rm_a");
    }
    EXPECT_EQ(Real(CallBuiltinByName("room_exists", {CValue(1.0)})), 1.0);
    EXPECT_EQ(Real(CallBuiltinByName("room_exists", {CValue(4.0)})), 0.0);

    CallBuiltinByName("room_set_width", {CValue(1.0), CValue(320.0)});
    CallBuiltinByName("room_set_height", {CValue(1.0), CValue(200.0)});
    CallBuiltinByName("room_set_persistent", {CValue(1.0), CValue(1.0)});
    CallBuiltinByName("room_set_caption", {CValue(1.0), CValue("Boss")});
    // The last argument is the show flag: 0 stores the colour but turns its drawing off.
    CallBuiltinByName("room_set_background_colour", {CValue(1.0), CValue(255.0), CValue(0.0)});
    CallBuiltinByName("room_set_width", {CValue(7.0), CValue(1.0)});  // no such room: nothing
    const CRoom* b = Room_Get(1);
    EXPECT_EQ(b->width, 320);
    EXPECT_EQ(b->height, 200);
    EXPECT_TRUE(b->persistent);
    EXPECT_STREQ(b->caption, "Boss");
    EXPECT_EQ(b->colour, 255u);
    EXPECT_FALSE(b->showColour);

    CallBuiltinByName("room_set_viewport",
                      {CValue(1.0), CValue(2.0), CValue(1.0), CValue(4.0), CValue(5.0), CValue(6.0), CValue(7.0)});
    // Values come back in the order they were set: visible, x, y, width, height. View 8 and the
    // missing room 6 still give an array of five, filled with zeros, so a script can index the
    // result without checking it first.
    struct Case {
        double room, view;
        double expected[5];
    } cases[] = {
        {1, 2, {1, 4, 5, 6, 7}},
        {1, 8, {0, 0, 0, 0, 0}},
        {6, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        CValue port = CallBuiltinByName("room_get_viewport", {CValue(c.room), CValue(c.view)});
        // Only the low 24 bits of the kind are compared; higher bits may differ. This and the
        // length check are fatal because the loop below reads five elements through the array
        // pointer.
        ASSERT_EQ(port.raw()->kind & 0xFFFFFF, uint32_t(VALUE_ARRAY));
        ASSERT_EQ(port.raw()->arr->m_length, 5);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(RValue_ToReal(&port.raw()->arr->m_elements[i]), c.expected[i]) << i;
    }
    EXPECT_EQ(Real(CallBuiltinByName("room_get_camera", {CValue(1.0), CValue(9.0)})), -1.0);
}

TEST_F(RoomTableTest, RoomNextAndPreviousBuiltinsStopAtTheEnds) {
    // The order is the reverse of the indices, so a walk that simply added or subtracted one would
    // fail. Room 5 is not in the order and gives -1.
    const int32_t order[] = {1, 0};
    Room_SetOrder(order, 2);
    struct Case {
        const char* name;
        double room, expected;
    } cases[] = {
        {"room_next", 1, 0},  {"room_next", 0, -1},  {"room_next", 5, -1},
        {"room_previous", 0, 1}, {"room_previous", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.room));
        EXPECT_EQ(Real(CallBuiltinByName(c.name, {CValue(c.room)})), c.expected);
    }
}

}  // namespace
