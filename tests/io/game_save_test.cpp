// Saved games: a snapshot of rooms, layers, instances (variables, alarms,
// paths) and the builtin state taken and restored, the load queue, physics
// worlds left out and reported, the missing-caption mark and damaged snapshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/code/code_state.h"
#include "engine/code/game_variables.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/datafile/data_file.h"
#include "engine/host/frame_step.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "platform/fs/file_handle.h"
#include "engine/io/game_save.h"
#include "engine/io/io_state.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/object/instance_variables.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/room/room_fixture.h"

namespace fs = std::filesystem;

namespace {

// Returns the slot itself, not a copy: tests free and refill the value through this pointer, so a
// lookup has to be repeated after a load, which builds new instances.
RValue* Var(CInstance* instance, const char* name) { return ZMObjectBase_GetVarByName(instance, name); }

// Releases the old value first so that a string held there is not leaked, then leaves the slot
// undefined, with nothing to release, before the new text goes in.
void SetText(RValue* slot, const char* text) {
    RValue_FreeIfNeeded(slot);
    RValue_InitUndefined(slot);
    RValue_SetString(slot, text);
}

// Gives each test its own save and bundle directories on top of the room fixture, and captures the
// debug console for the whole life of the test, so messages printed at any point can be searched.
class GameSaveTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Process id and test name together keep test processes running side by side from sharing,
        // and later deleting, one another's directory.
        m_root = fs::temp_directory_path() / ("vantor_save_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "save");
        fs::create_directories(m_root / "bundle");
        OSFile_SetRoots((m_root / "save").c_str(), (m_root / "bundle").c_str());
    }
    void TearDown() override {
        // The engine state goes first and the roots are cleared before the directory is removed,
        // so nothing still points into it. The error code overload keeps a failed removal from
        // throwing out of TearDown.
        Io_ResetState();
        Code_ResetState();
        OSFile_SetRoots("", "");
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        RoomTest::TearDown();
    }
    // Room 0 (persistent) holds two instances of object 0, room 1 one.
    void StartTwoRooms() {
        // The placed positions matter later: 100001 starts at x 10 and 100002 at y 40, the values
        // tests expect back after a load. A failed ASSERT here only leaves this helper, and the
        // calling test runs on.
        Game game = NewGame();
        game.objects = {LoggingObject("o_thing", {{EVENT_CREATE, 0}})};
        game.rooms = {NamedRoom("rm_a", {Placed(0, 100001, 10, 20), Placed(0, 100002, 30, 40)}, true),
                      NamedRoom("rm_b", {Placed(0, 100003)}, false)};
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
    }
    std::unique_ptr<IBuffer> Snapshot() {
        // The write position is left at the end of the record. Tests pass the buffer straight to
        // the load without seeking back, so the load itself has to start from the beginning.
        auto buffer = std::make_unique<IBuffer>(1024, BUFFER_GROW, 1);
        EXPECT_TRUE(Game_SaveToBuffer(buffer.get()));
        return buffer;
    }

    // Loads, taking a reported error (which scripts could catch) as a failure.
    bool LoadReporting(IBuffer* buffer) {
        // Stays false if the reported error leaves the lambda before the assignment, so an error
        // and a plain false result look the same to the caller.
        bool loaded = false;
        ReportOf([&] { loaded = Game_LoadFromBuffer(buffer); });
        return loaded;
    }

    fs::path m_root;
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(GameSaveTest, ASnapshotRestoresRoomsInstancesAndTheBuiltinState) {
    StartTwoRooms();
    CInstance* a = Instance_Find(100001);
    ASSERT_NE(a, nullptr);
    a->m_x = 12.5f;
    a->m_alarm[3] = 9;
    // Only 100001 is given path state. 100002 goes without, so the test can tell saved path state
    // from none at all.
    Instance_SetPathPosition(a, 1.0f);
    Instance_PathState(a)->pathSpeed = 4.0f;
    RValue_FreeIfNeeded(Var(a, "hp"));
    RValue_InitReal(Var(a, "hp"), 42.0);
    SetText(Var(a, "label"), "hero");
    GameVariableState& g = GameVariables_State();
    g.score = 1234;
    g.lives = 3;
    g.health = 87.5;
    g.captionScore = RefString::Create("Points: ");
    // Copied out now because the instance must not be read through the old pointer once the load
    // has replaced it.
    const int32_t layerId = a->m_layerId;
    std::unique_ptr<IBuffer> saved = Snapshot();

    // Change everything the snapshot holds.
    a->m_x = -1.0f;
    // Each value is moved away from what was saved, so a load that skipped a field would leave the
    // wrong value behind and be noticed.
    a->m_alarm[3] = -1;
    RValue_FreeIfNeeded(Var(a, "hp"));
    RValue_InitReal(Var(a, "hp"), 0.0);
    Instance_Find(100002)->m_y = 999.0f;
    g.score = 0;
    // The test drops its reference and clears the pointer together; a released but still set
    // pointer would be released again later.
    RefString::Release(g.captionScore);
    g.captionScore = nullptr;

    ASSERT_TRUE(Game_LoadFromBuffer(saved.get()));

    ASSERT_EQ(ActiveIds(), (std::vector<int32_t>{100001, 100002}));
    CInstance* back = Instance_Find(100001);
    ASSERT_NE(back, nullptr);
    // Only the addresses are compared here. The old instance is not dereferenced after the load,
    // since it may be gone.
    EXPECT_NE(back, a) << "a new instance is built from the record";
    EXPECT_FLOAT_EQ(back->m_x, 12.5f);
    // It was moved to 999 above, so 40 can only come from the record.
    EXPECT_FLOAT_EQ(Instance_Find(100002)->m_y, 40.0f);
    EXPECT_EQ(back->m_alarm[3], 9);
    ASSERT_NE(back->m_pPathAndTimeline, nullptr);
    EXPECT_FLOAT_EQ(back->m_pPathAndTimeline->pathPosition, 1.0f);
    EXPECT_FLOAT_EQ(back->m_pPathAndTimeline->pathSpeed, 4.0f);
    EXPECT_EQ(Instance_Find(100002)->m_pPathAndTimeline, nullptr) << "no path state was ever made";
    EXPECT_DOUBLE_EQ(Var(back, "hp")->real, 42.0);
    EXPECT_STREQ(RValue_GetStringOrNull(Var(back, "label")), "hero");
    EXPECT_EQ(back->m_layerId, layerId);
    const CLayer* layer = Layer_Find(Room_Current(), layerId);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Object_GetByIndex(0)->m_instances.count, 2) << "active instances of the current room rejoin their object";
    EXPECT_EQ(g.score, 1234);
    EXPECT_EQ(g.lives, 3);
    EXPECT_DOUBLE_EQ(g.health, 87.5);
    ASSERT_NE(g.captionScore, nullptr);
    EXPECT_STREQ(g.captionScore->Text(), "Points: ");
    EXPECT_EQ(g.captionLives, nullptr) << "a missing caption comes back missing, not as the mark byte";
}

TEST_F(GameSaveTest, ADeactivatedInstanceComesBackOnTheInactiveListAndItsLayer) {
    StartTwoRooms();
    CInstance* b = Instance_Find(100002);
    Instance_Deactivate(b);
    // The flush lets the deactivation take effect, so the snapshot is taken with one instance on
    // each of the room's two lists.
    Run_FlushDeferred();
    ASSERT_EQ(Room_Current()->inactiveInstances.count, 1);
    std::unique_ptr<IBuffer> saved = Snapshot();

    ASSERT_TRUE(Game_LoadFromBuffer(saved.get()));

    const CRoom* room = Room_Current();
    EXPECT_EQ(room->activeInstances.count, 1);
    ASSERT_EQ(room->inactiveInstances.count, 1);
    // The count of 1 checked just before makes the head the only inactive instance, and not null.
    CInstance* back = room->inactiveInstances.head;
    EXPECT_EQ(back->m_id, 100002);
    EXPECT_TRUE(back->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED);
    EXPECT_TRUE(back->m_instanceFlags & INSTANCE_FLAG_ON_LAYER);
    EXPECT_EQ(Object_GetByIndex(0)->m_instances.count, 1) << "only the active one joins its object's list";
}

TEST_F(GameSaveTest, RoomsWithoutALiveCopyStayEmptyAndCaptionsMayBeMissing) {
    StartTwoRooms();
    MemoryManager::Free(Room_Current()->caption);
    // Cleared along with the free, so that neither the save nor the later room teardown touches
    // freed memory.
    Room_Current()->caption = nullptr;
    Room_Current()->views[2].xview = 10.75f;
    std::unique_ptr<IBuffer> saved = Snapshot();
    ASSERT_TRUE(Game_LoadFromBuffer(saved.get()));
    // Room 1 was never entered, so it had no running copy when saved, and the load must not make
    // one up.
    EXPECT_EQ(Room_GetRunRoom(1), nullptr);
    EXPECT_EQ(Room_Current()->caption, nullptr);
    // The fraction is cut off, not rounded: 10.75 comes back as 10, where rounding would give 11.
    EXPECT_FLOAT_EQ(Room_Current()->views[2].xview, 10.0f) << "view positions are saved as whole numbers";
}

TEST_F(GameSaveTest, ScriptBuffersTakeSavesAndQueueLoads) {
    StartTwoRooms();
    const int32_t index = Buffer_Create(16, BUFFER_GROW, 1);
    ASSERT_TRUE(Game_SaveBuffer(index));
    // The buffer was made with 16 bytes, so a position beyond that shows that the save grew it.
    EXPECT_GT(Buffer_Get(index)->m_position, 16);
    // No buffer was created at the next index, and saving to it returns false.
    EXPECT_FALSE(Game_SaveBuffer(index + 1));
    Instance_Find(100001)->m_x = -5.0f;
    ASSERT_TRUE(Game_QueueLoadBuffer(index));
    ASSERT_TRUE(Game_LoadQueued());
    EXPECT_FLOAT_EQ(Instance_Find(100001)->m_x, 10.0f);
    Buffer_FreeAll();
}

TEST_F(GameSaveTest, AFailedWriteKeepsTheOldSave) {
    StartTwoRooms();
    ASSERT_TRUE(Game_Save("slot.sav"));
    const auto before = fs::file_size(m_root / "save" / "slot.sav");
    // Moved after the good save, so that if the second save had replaced the file, the load at the
    // end would give 77 instead of 10.
    Instance_Find(100001)->m_x = 77.0f;
    FS_SimulateFullDisk(100);
    // An EXPECT, not an ASSERT: the test has to reach the next line, which switches the simulated
    // full disk off again before the load and before other tests.
    EXPECT_FALSE(Game_Save("slot.sav"));
    FS_SimulateFullDisk(-1);
    EXPECT_EQ(fs::file_size(m_root / "save" / "slot.sav"), before);
    Game_QueueLoad("slot.sav");
    ASSERT_TRUE(Game_LoadQueued());
    EXPECT_FLOAT_EQ(Instance_Find(100001)->m_x, 10.0f);
}

// A room with a physics world is saved without the world: the record is
// written (and loads back), and only then is it said what was left out.
TEST_F(GameSaveTest, APhysicsRoomIsSavedWithoutItsWorldAndSaidSo) {
    StartTwoRooms();
    // Only the flag is set and no world is built, which is enough for the save to take its physics
    // path.
    Room_Current()->hasPhysicsWorld = true;
    IBuffer buffer(64, BUFFER_GROW, 1);
    // The error text and the written bytes are checked separately, since this save does both: it
    // fills the buffer and then reports.
    EXPECT_EQ(ReportOf([&] { Game_SaveToBuffer(&buffer); }), "ERROR: game_save unavailable for rooms using physics");
    EXPECT_GT(buffer.m_position, 0);
    EXPECT_NE(m_debug.Text().find("game_save: the physics world of room rm_a is not saved\n"), std::string::npos)
        << m_debug.Text();
    EXPECT_EQ(ReportOf([&] { Game_Save("slot.sav"); }), "ERROR: game_save unavailable for rooms using physics");
    EXPECT_TRUE(fs::exists(m_root / "save" / "slot.sav"));

    Instance_Find(100001)->m_x = -5.0f;
    ASSERT_TRUE(LoadReporting(&buffer));
    EXPECT_FLOAT_EQ(Instance_Find(100001)->m_x, 10.0f);
    // Moved away again, so the second load, from the file, is not passed by the value the first
    // one restored.
    Instance_Find(100001)->m_x = -5.0f;
    Game_QueueLoad("slot.sav");
    ASSERT_TRUE(Game_LoadQueued());
    EXPECT_FLOAT_EQ(Instance_Find(100001)->m_x, 10.0f);
}

TEST_F(GameSaveTest, LoadsAreQueuedOneAtATimeAndRunAtTheNextStep) {
    StartTwoRooms();
    ASSERT_TRUE(Game_Save("slots/one.sav"));
    // SetUp makes no "slots" directory, so the save has to create it.
    ASSERT_TRUE(fs::exists(m_root / "save" / "slots" / "one.sav"));
    Instance_Find(100001)->m_x = 500.0f;

    Game_QueueLoad("missing.sav");
    EXPECT_NE(m_debug.Text().find("WARNING: Game load failed,  not found"), std::string::npos);
    // A missing file is turned down when it is queued, which leaves the queue free for the next
    // request.
    EXPECT_FALSE(Game_IsLoadQueued());
    Game_QueueLoad("slots/one.sav");
    // The second request is dropped with a warning and the first stays queued.
    Game_QueueLoad("slots/one.sav");
    EXPECT_NE(m_debug.Text().find("WARNING: Load game being ignored due to load game already queued"),
              std::string::npos);
    EXPECT_FLOAT_EQ(Instance_Find(100001)->m_x, 500.0f) << "nothing happens before the next step";
    EXPECT_TRUE(Game_LoadQueued());
    EXPECT_FALSE(Game_IsLoadQueued());
    EXPECT_FLOAT_EQ(Instance_Find(100001)->m_x, 10.0f);
    // Running a load empties the queue, so a second call finds nothing to do and returns false.
    EXPECT_FALSE(Game_LoadQueued());
}

// A snapshot may give an instance an id another one holds, or a negative one:
// each loaded instance is still entered in the id table once, so that taking
// the room's instances out leaves no entry behind (one left would point at the
// instance once the collector frees it).
TEST_F(GameSaveTest, InstancesWithSharedOrNegativeIdsAreEnteredOnce) {
    StartTwoRooms();
    // Taken before any id is altered. It puts the normal pair back at the end of each round, so
    // that the next one finds 100002 again.
    const std::unique_ptr<IBuffer> clean = Snapshot();
    for (const int32_t savedId : {100001, -5}) {
        SCOPED_TRACE(savedId);
        CInstance* b = Instance_Find(100002);
        ASSERT_NE(b, nullptr);
        b->m_id = savedId;
        std::unique_ptr<IBuffer> saved = Snapshot();
        // The altered id is needed only while the snapshot is written. It is put back before the
        // load so that the live instance still matches its entry in the id table when the load
        // takes it out.
        b->m_id = 100002;

        ASSERT_TRUE(Game_LoadFromBuffer(saved.get()));
        CRoom* room = Room_Current();
        ASSERT_EQ(room->activeInstances.count, 2);
        EXPECT_EQ(InstanceHash_Count(), 2) << "one entry per instance";
        for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
            EXPECT_TRUE(InstanceHash_Contains(i));
        }
        // In the first round both records carry 100001, and the lookup must give the first
        // instance of the room's list.
        EXPECT_EQ(Instance_Find(100001), room->activeInstances.head);

        Room_FreeActiveInstances(room);
        EXPECT_EQ(InstanceHash_Count(), 0) << "no entry outlives its instance's removal";
        ASSERT_TRUE(Game_LoadFromBuffer(clean.get()));
    }
}

TEST_F(GameSaveTest, DamagedSnapshotsFailWithoutCrashing) {
    StartTwoRooms();
    RValue_FreeIfNeeded(Var(Instance_Find(100001), "name"));
    RValue_InitUndefined(Var(Instance_Find(100001), "name"));
    // An 18 character text, so that cuts made every three bytes fall inside a string several times
    // and not just between fields.
    SetText(Var(Instance_Find(100001), "name"), "a-long-enough-text");
    std::unique_ptr<IBuffer> saved = Snapshot();
    // The write position is the length of the record; the buffer's allocation may be larger.
    const std::vector<uint8_t> bytes(saved->m_data, saved->m_data + saved->m_position);

    // Every cut of the snapshot fails cleanly.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        // Sized to the cut, so reads run out exactly where the data stops. At cut 0 there is
        // nothing to copy and the copy is skipped.
        IBuffer cutShort(static_cast<int32_t>(cut), BUFFER_GROW, 1);
        if (cut > 0) std::memcpy(cutShort.m_data, bytes.data(), cut);
        EXPECT_FALSE(LoadReporting(&cutShort)) << "cut at " << cut;
    }
    // A foreign tag changes nothing.
    std::vector<uint8_t> foreign = bytes;
    foreign[0] = 0x55;
    IBuffer other(static_cast<int32_t>(foreign.size()), BUFFER_GROW, 1);
    std::memcpy(other.m_data, foreign.data(), foreign.size());
    EXPECT_FALSE(LoadReporting(&other));
    // The intact snapshot still loads after all that.
    IBuffer intact(static_cast<int32_t>(bytes.size()), BUFFER_GROW, 1);
    std::memcpy(intact.m_data, bytes.data(), bytes.size());
    EXPECT_TRUE(Game_LoadFromBuffer(&intact));
    // Shows that the failed loads left the game able to take a whole snapshot, with its text
    // complete.
    EXPECT_STREQ(RValue_GetStringOrNull(Var(Instance_Find(100001), "name")), "a-long-enough-text");
}

}  // namespace
