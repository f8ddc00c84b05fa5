/*
 * Links eight native handlers to code indexes 0 to 7, so that objects loaded from written files
 * dispatch into them and leave a log. Load turns records into file bytes, makes them the current
 * image and runs both chunk passes; NewInstance then joins instances to what was loaded. The log,
 * the actions, the room and the link source are globals, because plain function pointers and the
 * provider have to reach them without a fixture object. SetUp must therefore clear them before
 * each test, and TearDown resets the modules in an order that depends on who owns the instances.
 */
#include "tests/object/object_table_fixture.h"

#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/instance.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "tools/datafile/datafile.h"

namespace {

std::vector<HandlerRun> g_runs;
// Sized from the start, since a handler indexes it by its own number without a bounds check.
std::vector<ObjectTableTest::Action> g_actions(kObjectTestHandlers);
StandInRoom g_room;

// Each N makes a separate function, so the address stored in the code table is enough to tell
// which code index ran.
template <int N>
void Handler(ZMObjectBase* self, ZMObjectBase* other) {
    // Taken before the action runs, so an action that performs further events cannot change what
    // this run records.
    const EventContext context = Event_GetContext();
    // The kind is checked before the cast, because self may be null or a base object that is no
    // instance; both are logged as -1.
    const int32_t id = self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self)->m_id : -1;
    g_runs.push_back(HandlerRun{N, id, context.object, context.type, context.number});
    // Called after the log entry is made: runs started by the action appear behind the run that
    // caused them.
    if (g_actions[N]) g_actions[N](self, other);
}

// The position in the table is the code index, so row N must hold Handler<N>. Raising
// kObjectTestHandlers without adding rows leaves entries with a null function.
CodeTableEntry g_codeTable[kObjectTestHandlers] = {
    {"tsk_Object_h0_Step_0", CodeKind::ObjectEvent, nullptr, Handler<0>, nullptr},
    {"tsk_Object_h1_Step_0", CodeKind::ObjectEvent, nullptr, Handler<1>, nullptr},
    {"tsk_Object_h2_Step_0", CodeKind::ObjectEvent, nullptr, Handler<2>, nullptr},
    {"tsk_Object_h3_Step_0", CodeKind::ObjectEvent, nullptr, Handler<3>, nullptr},
    {"tsk_Object_h4_Step_0", CodeKind::ObjectEvent, nullptr, Handler<4>, nullptr},
    {"tsk_Object_h5_Step_0", CodeKind::ObjectEvent, nullptr, Handler<5>, nullptr},
    {"tsk_Object_h6_Step_0", CodeKind::ObjectEvent, nullptr, Handler<6>, nullptr},
    {"tsk_Object_h7_Step_0", CodeKind::ObjectEvent, nullptr, Handler<7>, nullptr},
};
CodeLinkTable g_source{nullptr, 0, 0, 0, kObjectTestHandlers, nullptr, nullptr, g_codeTable, &g_StackTraceHead};

// Finds the successor by searching for the current instance: in {a, b}, null gives a, a gives b
// and b gives null. An instance that is no longer in the list ends the walk. Each may be listed
// once, as {a, b, a, c} would go round a and b forever.
CInstance* Walk(const std::vector<CInstance*>& list, CInstance* after) {
    if (after == nullptr) return list.empty() ? nullptr : list.front();
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i] == after) return list[i + 1];
    return nullptr;
}

// The current room as g_room describes it.
struct StandInRoomProvider : CNullRoomProvider {
    bool Exists() override { return g_room.exists; }
    bool Persistent() override { return g_room.persistent; }
    CInstance* FirstActive() override { return Walk(g_room.active, nullptr); }
    CInstance* NextActive(CInstance* i) override { return Walk(g_room.active, i); }
    CInstance* FirstInactive() override { return Walk(g_room.inactive, nullptr); }
    CInstance* NextInactive(CInstance* i) override { return Walk(g_room.inactive, i); }
    int32_t ActivationChangeCount() override { return static_cast<int32_t>(g_room.activationChanges.size()); }
    // The index is not checked; callers have to stay below ActivationChangeCount.
    CInstance* ActivationChangeAt(int32_t i) override { return g_room.activationChanges[static_cast<size_t>(i)]; }
} g_standInRooms;

}  // namespace

std::vector<HandlerRun>& ObjectTableTest::Runs() { return g_runs; }
std::vector<ObjectTableTest::Action>& ObjectTableTest::Actions() { return g_actions; }
StandInRoom& ObjectTableTest::Room() { return g_room; }
IRoomProvider* ObjectTableTest::StandInRooms() { return &g_standInRooms; }

void ObjectTableTest::SetUp() {
    ValueTest::SetUp();
    Process_State() = ProcessState{};
    Process_Settings().headless = true;
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    g_room = StandInRoom{};
    g_runs.clear();
    g_actions.assign(kObjectTestHandlers, Action{});
    Object_ResetState();
    // The source is set before the link table is initialised; a failure there ends SetUp before
    // the chunk loader is registered.
    Code_SetLinkSource(&g_source);
    ASSERT_EQ(Code_InitLinkTable(&m_record), 0);
    ChunkLoaders_Register(ChunkTag("OBJT"), nullptr, Object_LoadChunk);
}

void ObjectTableTest::TearDown() {
    // The fixture's instances belong to the collector, not to the id table:
    // the table forgets them first, so the reset deletes none of them.
    Instance_ResetModule();
    Object_ResetState();
    DataFile_ResetState();
    Script_Init();
    Code_ResetState();
    g_room = StandInRoom{};
    // Actions may capture locals of the test that has just ended, so none may outlive it.
    g_actions.assign(kObjectTestHandlers, Action{});
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    Process_State() = ProcessState{};
    ValueTest::TearDown();
}

std::vector<uint8_t> ObjectTableTest::FileBytes(const Objects& objects, uint8_t version) {
    datafile::DataFileWriter writer(version);
    writer.WriteGeneral(datafile::GeneralInfo{});
    writer.WriteStrings();
    datafile::WriteObjects(writer, objects);
    return writer.Finish();
}

bool ObjectTableTest::LoadBytes(const std::vector<uint8_t>& bytes) {
    DataFile_UseImage(bytes.data(), bytes.size());
    // The main pass is skipped when the pre-scan fails.
    return LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize()) &&
           LoadGameData_ProcessChunks(DataFile_Image(), DataFile_ImageSize());
}

bool ObjectTableTest::Load(const Objects& objects, uint8_t version) { return LoadBytes(FileBytes(objects, version)); }

// An unknown object index leaves m_pObject null and joins no object list, but the instance still
// enters the id table and the active list.
CInstance* ObjectTableTest::NewInstance(int32_t objectIndex, int32_t id) {
    auto* instance = new CInstance(0, 0, id, objectIndex, false);
    instance->m_pObject = Object_GetByIndex(objectIndex);
    if (instance->m_pObject != nullptr) instance->m_pObject->AddInstance(instance);
    InstanceHash_Add(instance);
    g_room.active.push_back(instance);
    return instance;
}
