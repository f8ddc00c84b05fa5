// The world core under load: 10,000 instances of 20 objects with Step and
// Alarm events run frame by frame, and a room switch that tears down 5,000
// instances and creates 5,000 placed ones. Each handler is one native event
// function bound through the link table, doing next to nothing, so the time
// per event is the engine's dispatch cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/host/chunk_loaders.h"
#include "engine/host/data_file.h"
#include "engine/host/frame_step.h"
#include "engine/host/general_settings.h"
#include "engine/host/room_change.h"
#include "engine/object/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/room/layer.h"
#include "engine/room/layer_services.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "engine/value/gc.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"

namespace {

constexpr int32_t kObjects = 20;
constexpr int32_t kAlarmPeriod = 5;
int64_t g_events = 0;

void Handler(ZMObjectBase* self, ZMObjectBase*) {
    ++g_events;
    const int32_t type = Event_GetContext().type;
    if (type == EVENT_CREATE || type == EVENT_ALARM)
        Instance_SetAlarm(static_cast<CInstance*>(self), 0, kAlarmPeriod);
}

CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_bench_Step_0", CodeKind::ObjectEvent, nullptr, Handler, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
StackTraceFrame* g_traceHead = nullptr;
const CodeLinkTable g_linkSource = {nullptr, 0, 0, 0, 1, g_noSlots, g_noSlots, g_codeTable, &g_traceHead};
CodeLinkTable g_record{};

// `rooms[i]` instances placed in room i, spread over the objects.
std::vector<uint8_t> WriteGame(const std::vector<int32_t>& rooms) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo general;
    int32_t nextId = 100001;
    std::vector<std::optional<datafile::RoomRecord>> records;
    for (size_t r = 0; r < rooms.size(); ++r) {
        datafile::RoomRecord room;
        room.name = "rm_bench" + std::to_string(r);
        datafile::RoomLayerRecord layer;
        layer.name = "Instances";
        layer.id = int32_t(r) + 1;
        for (int32_t i = 0; i < rooms[r]; ++i) {
            datafile::RoomInstanceRecord placed;
            placed.objectIndex = i % kObjects;
            placed.id = nextId++;
            placed.x = i % 640;
            placed.y = i / 640;
            room.instances.push_back(placed);
            layer.instanceIds.push_back(placed.id);
        }
        room.layers = {layer};
        records.push_back(room);
        general.roomOrder.push_back(uint32_t(r));
    }
    general.highestInstanceId = uint32_t(nextId - 1);
    writer.WriteGeneral(general);
    std::vector<std::optional<datafile::ObjectRecord>> objects;
    for (int32_t o = 0; o < kObjects; ++o) {
        datafile::ObjectRecord object;
        object.name = "o_bench" + std::to_string(o);
        object.On(EVENT_CREATE, 0, 0).On(EVENT_STEP, EVENT_STEP_NORMAL, 0).On(EVENT_ALARM, 0, 0);
        objects.push_back(object);
    }
    datafile::WriteObjects(writer, objects);
    datafile::WriteRooms(writer, records);
    return writer.Finish();
}

// The engine's world with a loaded game, for one benchmark run.
class World {
public:
    explicit World(const std::vector<int32_t>& rooms) {
        Code_SetLinkSource(&g_linkSource);
        Code_InitLinkTable(&g_record);
        GeneralSettings_RegisterLoaders();
        Object_InitTable();
        Instance_ResetModule();
        FramePasses_Reset();
        Event_ResetDispatch();
        Layer_ResetGlobals();
        Layer_InitPools();
        LayerServices_Reset();
        Instance_Install();
        Object_Install();
        Room_Install();
        GC_SetEnabled(false);
        m_bytes = WriteGame(rooms);
        DataFile_UseImage(m_bytes.data(), m_bytes.size());
        m_loaded = LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize()) &&
                   LoadGameData_ProcessChunks(DataFile_Image(), DataFile_ImageSize());
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Run_StartGame();
    }
    ~World() {
        Room_FreeAll();
        Room_ClearCarried();
        RoomInstances_Reset();
        RoomLifecycle_Reset();
        ObjectLists_Free();
        Object_FreeAll();
        CollisionTree_Reset();
        Instance_ResetModule();
        FramePasses_Reset();
        Layer_ResetGlobals();
        Code_FreeRoomCode();
        Run_ResetFramePasses();
        Function_FreeTable();
        DataFile_Free();
        GeneralInfo_Reset();
        ChunkLoaders_Reset();
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
        GC_CollectAll();
    }
    bool Loaded() const { return m_loaded; }

private:
    std::vector<uint8_t> m_bytes;
    bool m_loaded = false;
};

// One frame update of 10,000 instances: a Step event each, and an Alarm
// event every fifth frame each (the alarm re-arms itself).
void BM_WorldFrame10kInstances(benchmark::State& state) {
    World world({10000});
    if (!world.Loaded()) {
        state.SkipWithError(DataFile_Error());
        return;
    }
    g_events = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Run_Update();
        Run_FlushDeferred();
        ++frames;
    }
    state.counters["events_per_frame"] = double(g_events) / double(frames);
    state.counters["ns_per_event"] =
        benchmark::Counter(double(g_events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(g_events);
}
BENCHMARK(BM_WorldFrame10kInstances)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// A room switch: Room End on 5,000 instances, the room freed, then 5,000
// placed instances created with Pre-Create, Create and Room Start.
void BM_RoomSwitch5kTo5k(benchmark::State& state) {
    World world({5000, 5000});
    if (!world.Loaded()) {
        state.SkipWithError(DataFile_Error());
        return;
    }
    int32_t target = 1;
    int64_t switches = 0;
    for (auto _ : state) {
        SwitchRoom(target);
        target = 1 - target;
        ++switches;
        state.PauseTiming();
        if (switches % 8 == 0) GC_CollectAll();
        state.ResumeTiming();
    }
    state.counters["ns_per_instance"] =
        benchmark::Counter(double(switches) * 10000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoomSwitch5kTo5k)->Iterations(64)->Unit(benchmark::kMillisecond);

}  // namespace
