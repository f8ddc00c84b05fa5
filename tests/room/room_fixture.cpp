/*
 * Builds game files in memory, loads them through the engine's own loaders, and records every
 * handler and creation code the engine then runs. A test describes a game in records; Write turns
 * them into bytes, LoadBytes runs both loading passes over them, and StartGame and Frame drive the
 * engine. The engine calls back into plain functions through a small code table, so those
 * functions and the fixture methods meet in one shared FixtureState. Engine state is global, which
 * is why SetUp saves and resets it before the installs and TearDown unwinds it in a fixed order.
 */
#include "tests/room/room_fixture.h"

#include <map>
#include <tuple>

#include "engine/code/audio_provider.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/date_provider.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/code/input_provider.h"
#include "engine/code/io_provider.h"
#include "engine/code/variable_access.h"
#include "engine/core/console.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/datafile/general_settings.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_state.h"
#include "engine/host/startup.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/instance_variables.h"
#include "engine/object/mask_provider.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "engine/room/room_state.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "tests/support/instance_providers.h"

namespace {

using ActionKey = std::tuple<int32_t, int32_t, int32_t>;

// Kept outside the fixture class because the functions in the code table receive only engine
// objects and have no way to reach the running test.
struct FixtureState {
    std::map<ActionKey, RoomTest::Action> actions;
    std::function<void()> roomCode;
    RoomTest::Action creationCode;
    std::vector<std::string> log;
};

FixtureState& State() {
    static FixtureState state;
    return state;
}

// The "other" subtypes without a name break out of the inner switch and share the numeric fallback
// with unnamed types, so type 90 with subtype 4 would give "ev90.4". Alarms carry their number, as
// in "alarm3".
std::string EventName(int32_t type, int32_t subtype) {
    switch (type) {
        case EVENT_CREATE: return "create";
        case EVENT_PRE_CREATE: return "precreate";
        case EVENT_DESTROY: return "destroy";
        case EVENT_CLEANUP: return "cleanup";
        case EVENT_STEP:
            return subtype == EVENT_STEP_BEGIN ? "beginstep" : subtype == EVENT_STEP_END ? "endstep" : "step";
        case EVENT_ALARM: return "alarm" + std::to_string(subtype);
        case EVENT_OTHER:
            switch (subtype) {
                case EVENT_OTHER_GAME_START: return "gamestart";
                case EVENT_OTHER_GAME_END: return "gameend";
                case EVENT_OTHER_ROOM_START: return "roomstart";
                case EVENT_OTHER_ROOM_END: return "roomend";
                default: break;
            }
            break;
        default: break;
    }
    return "ev" + std::to_string(type) + "." + std::to_string(subtype);
}

// The kind check is what makes the static_cast valid. Null or another kind of object gives null,
// which the callers log as id -1.
CInstance* AsInstance(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

void LogHandler(ZMObjectBase* self, ZMObjectBase*) {
    const EventContext context = Event_GetContext();
    CInstance* instance = AsInstance(self);
    std::string line = EventName(context.type, context.number) + " " +
                       std::to_string(instance != nullptr ? instance->m_id : -1);
    // A handler an ancestor defined is marked with its owner.
    if (instance != nullptr && context.object != instance->m_objectIndex) line += "@" + std::to_string(context.object);
    // The line is stored before the action runs, so events the action sets off appear after the
    // one that caused them.
    State().log.push_back(line);
    // The key uses the object that defined the handler, not the instance's own. With object 2 a
    // child of object 1, an inherited handler logs "@1" and runs the action registered for object
    // 1.
    auto found = State().actions.find(ActionKey{context.object, context.type, context.number});
    if (found != State().actions.end() && found->second) found->second(instance);
}

RValue RoomCode(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    State().log.push_back("room code");
    if (State().roomCode) State().roomCode();
    return result;
}

RValue CreationCode(ZMObjectBase* self, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    CInstance* instance = AsInstance(self);
    State().log.push_back("cc " + std::to_string(instance != nullptr ? instance->m_id : -1));
    if (State().creationCode) State().creationCode(instance);
    return result;
}

RValue PreCreateCode(ZMObjectBase* self, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    CInstance* instance = AsInstance(self);
    State().log.push_back("pcc " + std::to_string(instance != nullptr ? instance->m_id : -1));
    return result;
}

// Row positions must match the code indices in the header, kLogEventCode (0) to kPreCreateCode
// (3), since the written records refer to code by index. Event handlers and scripts have different
// signatures and so sit in different columns.
CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_test_Step_0", CodeKind::ObjectEvent, nullptr, LogHandler, nullptr},
    {"tsk_Room_rm_test_Create", CodeKind::RoomCreation, RoomCode, nullptr, nullptr},
    {"tsk_RoomCC_rm_test_0_Create", CodeKind::InstanceCreation, CreationCode, nullptr, nullptr},
    {"tsk_RoomCC_rm_test_1_Create", CodeKind::InstanceCreation, PreCreateCode, nullptr, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
StackTraceFrame* g_traceHead = nullptr;
// The 4 matches the four rows of g_codeTable, so the two have to change together.
const CodeLinkTable g_linkSource = {nullptr, 0, 0, 0, 4, g_noSlots, g_noSlots, g_codeTable, &g_traceHead};

// Every sprite of 0 or more has a 16 x 16 mask.
class SquareMasks : public CNullMaskProvider {
public:
    bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) override {
        if (sprite < 0) return false;
        *out = CollisionSpriteMask{};
        out->frameCount = 1;
        // The mask edges are inclusive: 0 to 15 covers 16 pixels.
        out->maskRight = 15;
        out->maskBottom = 15;
        return true;
    }
};

SquareMasks g_squareMasks;

// Every seam the engine's install routines change, restored afterwards; the
// program's instances answer meanwhile.
struct SavedSeams {
    ProviderScope<IMaskProvider> masks{Mask_SetProvider, &g_squareMasks};
    InstanceProvidersScope instances{InstanceSide::kProgram};
    // The providers the installs put in place when none is.
    ProviderScope<IInputProvider> input{Input_SetProvider, &Input_Provider()};
    ProviderScope<IAudioProvider> audio{Audio_SetProvider, &Audio_Provider()};
    ProviderScope<IDateProvider> date{Date_SetProvider, &Date_Provider()};
    ProviderScope<IIoProvider> io{Io_SetProvider, &Io_Provider()};
    ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};
    // A copy by value, taken before any loader registers. The lists have no scope object of their
    // own, so Restore has to put them back explicitly.
    DataFileHookLists dataLists = DataFile_HookLists();

    void Restore() const {
        DataFile_HookLists() = dataLists;
    }
};

// Allocated on the heap because the scopes must act from SetUp to TearDown, longer than one
// function call and not for the whole program.
SavedSeams* g_saved = nullptr;

}  // namespace

void RoomTest::SetUp() {
    ValueTest::SetUp();
    // Has to come before the registrations and installs below, or their changes would be saved as
    // the state to return to. It also precedes the first ASSERT, because TearDown still runs after
    // a fatal failure here and dereferences g_saved.
    g_saved = new SavedSeams();
    State() = FixtureState{};
    Code_SetLinkSource(&g_linkSource);
    ASSERT_EQ(0, Code_InitLinkTable(&m_record));
    GeneralSettings_RegisterLoaders();
    Object_ResetState();
    Room_ResetState();
    Layer_InitPools();
    Instance_Install();
    Object_Install();
    Room_Install();
    TimeSource_SetFPS(60.0);
    Run_SetNewRoom(ROOM_CHANGE_NONE);
}

void RoomTest::TearDown() {
    TimeSource_SetFPS(0.0);
    // The rooms, their cameras and layers go before the instances and objects.
    Room_ResetState();
    Object_ResetState();
    Host_ResetState();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    // Restore needs the saved lists, so it runs before the delete, whose destructors then end the
    // provider scopes.
    g_saved->Restore();
    delete g_saved;
    g_saved = nullptr;
    DataFile_ResetState();
    Code_ResetState();
    // Drops the stored actions too, since their closures may refer to the finished test.
    State() = FixtureState{};
    ValueTest::TearDown();
}

RoomTest::Game RoomTest::NewGame() {
    Game game;
    // The first instance created at run time gets the next id, 100001, unless a placed instance
    // raises this value in Write.
    game.general.highestInstanceId = 100000;
    game.general.majorVersion = 2;
    return game;
}

std::vector<uint8_t> RoomTest::Write(const Game& game) {
    datafile::DataFileWriter writer;
    // A copy, so the room order and highest id filled in below don't alter the caller's game.
    datafile::GeneralInfo general = game.general;
    // An order set by the test is kept. Otherwise every filled slot is listed by index: rooms in
    // slots 0 and 2 with slot 1 empty give the order 0, 2.
    if (general.roomOrder.empty()) {
        for (size_t i = 0; i < game.rooms.size(); ++i)
            if (game.rooms[i]) general.roomOrder.push_back(static_cast<uint32_t>(i));
    }
    // The header holds the highest id of the placed instances, as a real
    // game's does.
    for (const auto& room : game.rooms) {
        if (!room) continue;
        // The sign test comes before the cast because -1 as unsigned would be 4294967295 and beat
        // every real id. A placed id of 100005 raises 100000 to 100005.
        for (const auto& placed : room->instances)
            if (placed.id > 0 && uint32_t(placed.id) > general.highestInstanceId) general.highestInstanceId = placed.id;
    }
    writer.WriteGeneral(general);
    if (!game.objects.empty()) datafile::WriteObjects(writer, game.objects);
    datafile::WriteRooms(writer, game.rooms);
    return writer.Finish();
}

bool RoomTest::Load(const Game& game) { return LoadBytes(Write(game)); }

bool RoomTest::LoadBytes(const std::vector<uint8_t>& bytes) {
    DataFile_UseImage(bytes.data(), bytes.size());
    // A failed pre-scan ends the load, so the main pass runs only over an image the pre-scan
    // accepted.
    if (!LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize())) return false;
    return LoadGameData_ProcessChunks(DataFile_Image(), DataFile_ImageSize());
}

void RoomTest::StartGame() { Run_StartGame(); }

void RoomTest::Frame() {
    Run_FrameStep();
    Run_HandleRoomChange();
}

// Registering the same object, type and subtype again replaces the earlier action, and an empty
// function turns it off.
void RoomTest::OnEvent(int32_t object, int32_t type, int32_t subtype, Action action) {
    State().actions[ActionKey{object, type, subtype}] = std::move(action);
}
void RoomTest::OnRoomCode(std::function<void()> action) { State().roomCode = std::move(action); }
void RoomTest::OnCreationCode(Action action) { State().creationCode = std::move(action); }

// Returned by reference, so a test can clear the log between phases.
std::vector<std::string>& RoomTest::Log() { return State().log; }

std::string RoomTest::LogText() {
    std::string text;
    for (const std::string& line : State().log) text += (text.empty() ? "" : ", ") + line;
    return text;
}

std::vector<int32_t> RoomTest::ActiveIds() { return ActiveIds(Room_Current()); }

// Follows the room's own links, so the order is that of the list and not of the ids: a reactivated
// instance comes last. A null room gives an empty result.
std::vector<int32_t> RoomTest::ActiveIds(const CRoom* room) {
    std::vector<int32_t> ids;
    if (room == nullptr) return ids;
    for (const CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) ids.push_back(i->m_id);
    return ids;
}

datafile::RoomInstanceRecord Placed(int32_t object, int32_t id, int32_t x, int32_t y) {
    datafile::RoomInstanceRecord r;
    r.objectIndex = object;
    r.id = id;
    r.x = x;
    r.y = y;
    return r;
}

datafile::ObjectRecord LoggingObject(const char* name, std::vector<std::pair<int32_t, int32_t>> events, int32_t parent,
                                     bool persistent) {
    datafile::ObjectRecord object;
    object.name = name;
    object.parent = parent;
    object.persistent = persistent;
    // Every event shares one code index; LogHandler tells them apart by the event context.
    for (const auto& [type, subtype] : events) object.On(type, subtype, kLogEventCode);
    return object;
}

datafile::RoomRecord NamedRoom(const char* name, std::vector<datafile::RoomInstanceRecord> instances,
                              bool persistent) {
    datafile::RoomRecord r;
    r.name = name;
    r.persistent = persistent;
    r.formatLevel = 2;
    std::vector<int32_t> ids;
    // The ids are collected before the records are moved away below, and they put each placed
    // instance on the room's single layer.
    for (const auto& i : instances) ids.push_back(i.id);
    r.instances = std::move(instances);
    r.layers = {InstanceLayer("Instances", 10, 0, ids)};
    return r;
}

datafile::RoomLayerRecord InstanceLayer(const char* name, int32_t id, int32_t depth, std::vector<int32_t> ids) {
    datafile::RoomLayerRecord layer;
    layer.name = name;
    layer.id = id;
    layer.depth = depth;
    layer.type = datafile::kLayerInstances;
    layer.instanceIds = std::move(ids);
    return layer;
}
