// Room switching and the room life cycle through the host's own entry points:
// the creation order of a new room, room end and start, persistent rooms and
// carried persistent instances, and refused room changes.
#include <gtest/gtest.h>

#include "engine/code/code.h"
#include "engine/core/console.h"
#include "engine/core/room_change.h"
#include "engine/datafile/data_file.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "tests/room/room_fixture.h"
#include "tests/support/debug_provider_log.h"

namespace {

using datafile::RoomRecord;

// Both test objects log exactly these events, and many tests compare the complete log text, so
// adding an event here changes what those comparisons must expect. The order in this list has no
// effect on the log: Create is listed ahead of Pre Create, yet the log shows "precreate" first,
// because entries follow the order in which the host runs the events.
const std::vector<std::pair<int32_t, int32_t>> kLifeEvents = {
    {EVENT_CREATE, 0},
    {EVENT_PRE_CREATE, 0},
    {EVENT_OTHER, EVENT_OTHER_GAME_START},
    {EVENT_OTHER, EVENT_OTHER_ROOM_START},
    {EVENT_OTHER, EVENT_OTHER_ROOM_END},
    {EVENT_OTHER, EVENT_OTHER_GAME_END},
    {EVENT_CLEANUP, 0},
};

// The tests share one pattern: fill in the rooms, load the game, start it, switch rooms and
// compare the log, the id table and the active list. Those about a switch clear the log after
// StartGame, so that the creation of the first room does not mix with the events under test.
class RoomLifecycleTest : public RoomTest {
protected:
    // Object 0 logs the life-cycle events; object 1 is a persistent one.
    Game TwoRoomGame() {
        Game game = NewGame();
        // The position in this list is the object index that Placed takes as its first argument,
        // so Placed(1, ...) puts down a persistent instance. The rooms are left for each test to
        // add.
        game.objects = {LoggingObject("o_thing", kLifeEvents), LoggingObject("o_keeper", kLifeEvents, -1, true)};
        return game;
    }
    // Room_Goto only records the wanted room as pending; Run_HandleRoomChange carries the change
    // out. Without the second call the checks after a Goto would still see the old room.
    void Goto(int32_t room) {
        Room_Goto(room);
        Run_HandleRoomChange();
    }
};

TEST_F(RoomLifecycleTest, NewRoomRunsCreationOrderThenGameStartRoomCodeAndRoomStart) {
    Game game = TwoRoomGame();
    auto first = Placed(0, 100001);
    first.creationCode = kCreationCode;
    first.preCreateCode = kPreCreateCode;
    // The three records differ on purpose: the first has both codes, the second has none, and the
    // third names object -1. The log therefore shows where the codes fit between the events, and
    // that a record without codes adds no entries for them.
    RoomRecord room = NamedRoom("rm_a", {first, Placed(0, 100002), Placed(-1, 100003)});
    room.creationCode = kRoomCreationCode;
    game.rooms = {room};
    ASSERT_TRUE(Load(game)) << DataFile_Error();

    StartGame();

    // Creation finishes for one instance before it begins for the next: 100001 goes through all
    // four steps before 100002 gets its Pre Create. Game Start, the room code and Room Start wait
    // until every instance has been made, so they can count on the complete room.
    EXPECT_EQ(LogText(),
              "precreate 100001, pcc 100001, create 100001, cc 100001, "
              "precreate 100002, create 100002, "
              "gamestart 100001, gamestart 100002, room code, roomstart 100001, roomstart 100002");
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100001, 100002})) << "a negative object makes no instance";
    EXPECT_EQ(Room_CurrentIndex(), 0);
    CInstance* instance = Instance_Find(100001);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->m_instanceFlags & INSTANCE_FLAG_CREATED);
    // Placed on the layer whose instance element lists its id.
    const CLayer* layer = Layer_FindByName(Room_Current(), "Instances");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(instance->m_layerId, layer->id);
}

TEST_F(RoomLifecycleTest, SwitchRunsRoomEndThenTheNewRoomsCreationWithoutGameStart) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(0, 100001)}), NamedRoom("rm_b", {Placed(0, 100002)})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    Log().clear();

    Goto(1);

    // All of the old room's events come before the first one of the new room. The exact comparison
    // also proves that Game Start is not run a second time.
    EXPECT_EQ(LogText(), "roomend 100001, cleanup 100001, precreate 100002, create 100002, roomstart 100002")
        << "freeing the ended room gives its instances Clean Up";
    EXPECT_EQ(Instance_Find(100001), nullptr) << "the ended room's instances left the id table";
    EXPECT_EQ(Room_GetRunRoom(0), nullptr) << "a room that is not persistent is freed";
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100002}));
}

TEST_F(RoomLifecycleTest, ASwitchNamesBothRoomsToTheDebugger) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {}), NamedRoom("rm_b", {})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    // The log is made after StartGame, so it holds just the messages of the two switches that
    // follow. The rooms have no instances because only the names matter here.
    CDebuggerMessageLog debugger;
    Goto(1);
    Goto(0);
    EXPECT_EQ(debugger.messages,
              (std::vector<std::string>{"2 Room switch from rm_a to rm_b", "2 Room switch from rm_b to rm_a"}));
}

TEST_F(RoomLifecycleTest, PersistentRoomEnteredAgainRunsOnlyRoomStart) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(0, 100001)}, true), NamedRoom("rm_b", {})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CInstance* kept = Instance_Find(100001);
    ASSERT_NE(kept, nullptr);
    // The placed record would put a newly made instance at x 0, so finding 77 after the return
    // shows that the live instance was kept and not built again.
    kept->m_x = 77.0f;

    Goto(1);
    ASSERT_NE(Room_GetRunRoom(0), nullptr) << "the live copy stays";
    EXPECT_EQ(Instance_Find(100001), nullptr) << "parked instances leave the id table";
    // Clearing here, after rm_a has been left, drops its Room End entries, so the comparison below
    // covers the return alone.
    Log().clear();
    Goto(0);

    EXPECT_EQ(LogText(), "roomstart 100001");
    EXPECT_EQ(Instance_Find(100001), kept);
    EXPECT_FLOAT_EQ(kept->m_x, 77.0f);
    // Exactly 1 matters: 0 would mean the instance was not linked back into its object's list, and
    // 2 that it was linked twice.
    EXPECT_EQ(Object_GetByIndex(0)->m_instances.count, 1) << "back in its object's list for the passes";
}

TEST_F(RoomLifecycleTest, ParkedInstancesLeaveTheirObjectsLists) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(0, 100001)}, true), NamedRoom("rm_b", {})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    ASSERT_EQ(Object_GetByIndex(0)->m_instances.count, 1);

    Goto(1);

    // Two separate lists are compared. Parking takes the instance out of its object's list, from 1
    // to 0, while the parked room's own active list still holds it, which is how it can be
    // restored later.
    EXPECT_EQ(Object_GetByIndex(0)->m_instances.count, 0) << "no pass of the other room reaches it";
    EXPECT_EQ(Room_GetRunRoom(0)->activeInstances.count, 1);
}

TEST_F(RoomLifecycleTest, GotoTheCurrentRoomRestartsIt) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(0, 100001)})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CInstance* before = Instance_Find(100001);
    // A changed position tells the old instance from its replacement, which starts at x 0 again.
    // This pointer must not be read after the Goto below, since the room's instances are freed
    // with it; the checks look the id up afresh.
    before->m_x = 50.0f;
    Log().clear();

    Goto(0);

    EXPECT_EQ(LogText(), "roomend 100001, cleanup 100001, precreate 100001, create 100001, roomstart 100001");
    ASSERT_NE(Instance_Find(100001), nullptr);
    EXPECT_FLOAT_EQ(Instance_Find(100001)->m_x, 0.0f) << "made again from its placed record";
}

TEST_F(RoomLifecycleTest, PlacedRecordGivesTheInstanceItsLooksAndCodes) {
    Game game = TwoRoomGame();
    auto placed = Placed(0, 100001, 12, 34);
    placed.xScale = 2.0f;
    placed.yScale = -1.0f;
    placed.imageSpeed = 0.25f;
    placed.imageIndex = 3;
    // One 32-bit value carries two properties. The top byte 0x80 is the alpha, 128 / 255 or about
    // 0.502, and the low 24 bits 0xFF8040 are the blend colour; both are checked apart below.
    placed.colour = 0x80FF8040u;
    placed.angle = 90.0f;
    placed.creationCode = kCreationCode;
    game.rooms = {NamedRoom("rm_a", {placed})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();

    const CInstance* i = Instance_Find(100001);
    ASSERT_NE(i, nullptr);
    EXPECT_FLOAT_EQ(i->m_x, 12.0f);
    EXPECT_FLOAT_EQ(i->m_y, 34.0f);
    EXPECT_FLOAT_EQ(i->m_imageXScale, 2.0f);
    EXPECT_FLOAT_EQ(i->m_imageYScale, -1.0f);
    EXPECT_FLOAT_EQ(i->m_imageSpeed, 0.25f);
    EXPECT_FLOAT_EQ(i->m_imageIndex, 3.0f);
    // The image index of the record also sets the sequence head, so both fields must start at 3.
    EXPECT_FLOAT_EQ(i->m_sequenceHead, 3.0f);
    EXPECT_EQ(i->m_imageBlend, 0xFF8040u);
    EXPECT_FLOAT_EQ(i->m_imageAlpha, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(i->m_imageAngle, 90.0f);
    ASSERT_NE(i->m_pCreationCode, nullptr);
    EXPECT_STREQ(i->m_pCreationCode->m_name, "tsk_RoomCC_rm_test_0_Create");
    // No pre-creation code was set in the record, so the pointer has to stay null and not pick up
    // the creation code beside it.
    EXPECT_EQ(i->m_pPreCreateCode, nullptr);
}

TEST_F(RoomLifecycleTest, RoomRestartOfAPersistentRoomKeepsItsInstances) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(0, 100001)}, true)};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CInstance* kept = Instance_Find(100001);
    Log().clear();

    Goto(0);

    // Compare the restart of a room that is not persistent: here Clean Up and the creation events
    // are missing, because the live room is entered again and its placed records are not used.
    EXPECT_EQ(LogText(), "roomend 100001, roomstart 100001");
    EXPECT_EQ(Instance_Find(100001), kept);
}

TEST_F(RoomLifecycleTest, CarriedPersistentInstancesGoToTheFrontInReverseCarryOrder) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(1, 100001), Placed(0, 100002), Placed(1, 100003)}),
                  NamedRoom("rm_b", {Placed(0, 100004)})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    Log().clear();

    Goto(1);

    // The persistent instances are carried in the order 100001, 100003, and each goes to the
    // front: 100001 first, then 100003 ahead of it. The new room's own 100004 comes last. Room
    // Start follows this list, so the order is visible to game code.
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100003, 100001, 100004}));
    EXPECT_EQ(LogText(),
              "roomend 100001, roomend 100002, roomend 100003, cleanup 100002, "
              "precreate 100004, create 100004, roomstart 100003, roomstart 100001, roomstart 100004")
        << "carried instances run no creation events";
    // Onto the new room's layer of the same name.
    const CLayer* layer = Layer_FindByName(Room_Current(), "Instances");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Instance_Find(100001)->m_layerId, layer->id);
    EXPECT_EQ(Instance_Find(100001)->m_instanceFlags & INSTANCE_FLAG_CARRIED, 0u) << "our mark does not outlive the start";
}

TEST_F(RoomLifecycleTest, CarriedInstanceMakesAMissingLayerOfItsName) {
    Game game = TwoRoomGame();
    RoomRecord b = NamedRoom("rm_b", {});
    // This replaces the layers of rm_b with a single one of another name, so the carried instance
    // finds no "Instances" layer to go to.
    b.layers = {InstanceLayer("Other", 20, 50, {})};
    game.rooms = {NamedRoom("rm_a", {Placed(1, 100001)}), b};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    // The depth is fixed by hand so that the depth of the layer made for the instance has a known
    // value to be compared with.
    Instance_Find(100001)->m_depth = 0.0f;

    Goto(1);

    const CLayer* layer = Layer_FindByName(Room_Current(), "Instances");
    ASSERT_NE(layer, nullptr) << "made at the instance's depth with the carried name";
    EXPECT_EQ(layer->depth, 0);
    EXPECT_EQ(Instance_Find(100001)->m_layerId, layer->id);
}

TEST_F(RoomLifecycleTest, CarriedInstanceBlocksThePlacedInstanceWithItsId) {
    Game game = TwoRoomGame();
    // The id 100001 is used in both rooms but for different objects: object 1 in rm_a and object 0
    // in rm_b. The object index checked below therefore tells which of the two survived.
    game.rooms = {NamedRoom("rm_a", {Placed(1, 100001)}), NamedRoom("rm_b", {Placed(0, 100001), Placed(0, 100002)})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CInstance* carried = Instance_Find(100001);
    Log().clear();

    Goto(1);

    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100001, 100002}));
    EXPECT_EQ(Instance_Find(100001), carried);
    EXPECT_EQ(carried->m_objectIndex, 1);
    // There is no "precreate 100001" after the Room End: the placed record with the taken id is
    // skipped before any of its events run, and the active count is 2, not 3.
    EXPECT_EQ(LogText(), "roomend 100001, precreate 100002, create 100002, roomstart 100001, roomstart 100002");
    EXPECT_EQ(Room_Current()->activeInstances.count, 2);
}

TEST_F(RoomLifecycleTest, InstanceDestroyedInItsCreateStaysUntilTheFlushAndItsCreationCodeRuns) {
    Game game = TwoRoomGame();
    auto placed = Placed(0, 100001);
    placed.creationCode = kCreationCode;
    game.rooms = {NamedRoom("rm_a", {placed, Placed(0, 100002)})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    bool seenInList = false;
    OnEvent(0, EVENT_CREATE, 0, [](CInstance* self) {
        if (self->m_id == 100001) Instance_DestroyOne(self);
    });
    // The Pre Create of 100002 serves as a probe: it runs after the whole creation of 100001 but
    // before destroyed instances are flushed. A count of 2 means that the destroyed 100001 and the
    // new 100002 are both in the active list at that moment.
    OnEvent(0, EVENT_PRE_CREATE, 0, [&](CInstance* self) {
        if (self->m_id == 100002) seenInList = Instance_Find(100001) != nullptr && Room_Current()->activeInstances.count == 2;
    });

    StartGame();

    EXPECT_TRUE(seenInList) << "still in the active list until the flush after the creation step";
    // Destroying an instance in its Create does not cut its creation short: the creation code
    // still runs. The instance is gone by Room Start, as the last check shows.
    EXPECT_NE(LogText().find("cc 100001"), std::string::npos) << LogText();
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100002}));
    EXPECT_EQ(LogText().find("roomstart 100001"), std::string::npos) << LogText();
}

TEST_F(RoomLifecycleTest, RoomGotoInsideACreateSwitchesAtOnceAfterTheFirstRoomStarts) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(0, 100001)}), NamedRoom("rm_b", {Placed(0, 100002)})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    OnEvent(0, EVENT_CREATE, 0, [](CInstance* self) {
        // The id test is needed because 100002 in rm_b has the same object. Without it, its Create
        // would ask for room 1 again, and asking for the current room restarts it.
        if (self->m_id == 100001) Room_Goto(1);
    });

    StartGame();

    EXPECT_EQ(Room_CurrentIndex(), 1);
    // The test never calls Run_HandleRoomChange itself, so StartGame must have carried out the
    // request made during creation and cleared it.
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100002}));
}

TEST_F(RoomLifecycleTest, GameEndRunsRoomEndGameEndAndCleanUpOfPersistentInstances) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {Placed(0, 100001), Placed(1, 100002)})};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    Log().clear();

    Run_EndGame();

    // Clean Up does not follow the list order here: the persistent 100002 gets it before 100001.
    EXPECT_EQ(LogText(),
              "roomend 100001, roomend 100002, gameend 100001, gameend 100002, cleanup 100002, cleanup 100001")
        << "persistent instances get Clean Up at the game end; the others when the room is freed";
    EXPECT_EQ(Room_Current(), nullptr);
}

// Refused requests: the pending code and what was said.
struct RefusedGoto {
    const char* label;
    // Set directly through Run_SetNewRoom, which lets a case begin in the state of an ending or
    // failed game without ending one.
    int32_t pendingBefore;
    std::function<void()> request;
    // Either one of the ROOM_CHANGE codes or the index of the room to go to.
    int32_t pendingAfter;
    const char* error;    // runtime error text, "" for none
    const char* console;  // debug console line, "" for none
};

TEST_F(RoomLifecycleTest, RefusedRoomChanges) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {}), NamedRoom("rm_b", {})};
    // Next and previous follow this order. No case carries its request out, so room 0 stays
    // current throughout: it has no previous room, and its next is room 1.
    game.general.roomOrder = {0, 1};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    // The last row is an accepted request, which shows that the same setup lets a valid change
    // through silently. In the two rows that start with an ending or failed game, the pending code
    // must survive the request, and the message goes to the debug console instead of being a
    // runtime error.
    const RefusedGoto cases[] = {
        {"missing room", ROOM_CHANGE_NONE, [] { Room_Goto(7); }, ROOM_CHANGE_FATAL_ERROR, "Unexisting room number: 7",
         ""},
        {"negative room", ROOM_CHANGE_NONE, [] { Room_Goto(-1); }, ROOM_CHANGE_FATAL_ERROR,
         "Unexisting room number: -1", ""},
        {"previous of first", ROOM_CHANGE_NONE, [] { Room_GotoPrevious(); }, ROOM_CHANGE_FATAL_ERROR,
         "Moving to previous room before the first room.", ""},
        {"while ending", ROOM_CHANGE_END_GAME, [] { Room_Goto(1); }, ROOM_CHANGE_END_GAME, "",
         "Unable to change room when exiting the game\n"},
        {"after a fatal error", ROOM_CHANGE_FATAL_ERROR, [] { Room_Goto(1); }, ROOM_CHANGE_FATAL_ERROR, "",
         "Unable to change room when exiting the game\n"},
        {"next", ROOM_CHANGE_NONE, [] { Room_GotoNext(); }, 1, "", ""},
    };
    for (const RefusedGoto& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each case, so its text holds only what that request printed.
        ConsoleCapture debug(DebugConsole);
        Run_SetNewRoom(c.pendingBefore);
        EXPECT_EQ(ReportOf(c.request), c.error);
        EXPECT_EQ(Run_GetNewRoom(), c.pendingAfter);
        EXPECT_EQ(debug.Text(), c.console);
    }
    // The last case leaves room 1 pending; it is cleared so that nothing acts on it after the
    // test.
    Run_SetNewRoom(ROOM_CHANGE_NONE);
}

TEST_F(RoomLifecycleTest, NextFromTheLastRoomEndsTheGame) {
    Game game = TwoRoomGame();
    game.rooms = {NamedRoom("rm_a", {}), NamedRoom("rm_b", {})};
    game.general.roomOrder = {0, 1};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    Goto(1);

    EXPECT_EQ(ReportOf([] { Room_GotoNext(); }), "Moving to next room after the last room.");
    // Running off the end of the room order is reported as an error and leaves the fatal code
    // pending, not a room index.
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_FATAL_ERROR);
    Run_SetNewRoom(ROOM_CHANGE_NONE);
}

}  // namespace

namespace {

TEST_F(RoomLifecycleTest, GameWithoutRoomsRunsWithNoRoom) {
    Game game = NewGame();
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    EXPECT_EQ(ReportOf([this] { StartGame(); }), "");
    EXPECT_EQ(Room_Current(), nullptr);
    // A frame must also get through without a current room, and must not bring one into being.
    Frame();
    EXPECT_EQ(Room_Current(), nullptr);
}

}  // namespace
