// The world core under load: 10,000 instances of 20 objects with Step and
// Alarm events run frame by frame, a room switch that tears down 5,000
// instances and creates 5,000 placed ones, 10,000 moving instances with the
// collision pass, and place_meeting against 10,000 instances. Each handler is one native event
// function bound through the link table, doing next to nothing, so the time
// per event is the engine's dispatch cost.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "bench/world_teardown.h"
#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/core/room_change.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_state.h"
#include "engine/object/collision/collision_events.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/mask_provider.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "engine/room/room_state.h"
#include "engine/value/gc.h"
#include "tests/support/instance_providers.h"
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
        Object_ResetState();
        Room_ResetState();
        Layer_InitPools();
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
        Bench_FreeWorld();
        GC_CollectAll();
        Bench_StopCollector();
    }
    bool Loaded() const { return m_loaded; }

private:
    // The engine's instance services (object lists, update stamps), for
    // this benchmark run alone as well as after the game's benchmarks.
    InstanceProvidersScope m_instances{InstanceSide::kProgram};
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
BENCHMARK(BM_WorldFrame10kInstances)->Iterations(Bench_Size(1000, 3))->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_RoomSwitch5kTo5k)->Iterations(Bench_Size(64, 8))->Unit(benchmark::kMillisecond);

// --- collisions ------------------------------------------------------------------------

// Every sprite is a 16 x 16 rectangle mask.
struct BenchMasks : CNullMaskProvider {
    bool SpriteMask(int32_t, CollisionSpriteMask* out) override {
        *out = CollisionSpriteMask{};
        out->frameCount = 1;
        out->maskRight = 15;
        out->maskBottom = 15;
        out->width = out->height = 16;
        return true;
    }
};

// A room built in code: objects made directly, instances of 16 x 16 boxes
// spread over the room with random speeds.
class CollisionWorld {
public:
    CollisionWorld() {
        Code_SetLinkSource(&g_linkSource);
        Code_InitLinkTable(&g_record);
        Object_ResetState();
        Instance_SetLastId(100000);
        Instance_Install();
        GC_SetEnabled(false);
        m_room = new CRoom();
        m_room->width = m_room->height = 4000;
        Room_SetCurrent(m_room, 0);
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        CollisionTree_Reset();
    }
    ~CollisionWorld() {
        for (CInstanceList* list : {&m_room->activeInstances, &m_room->inactiveInstances}) {
            while (CInstance* instance = list->head) {
                InstanceList_Unlink(instance);
                InstanceHash_Remove(instance);
                Instance_Unlink(instance);
                GC_RemoveRoot(instance);
            }
        }
        Room_SetCurrent(nullptr, -1);
        delete m_room;
        Object_ResetState();
        Host_ResetState();
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
        GC_SetEnabled(true);
        GC_CollectAll();
        Bench_StopCollector();
    }

    CObject* AddObject() { return Object_GetByIndex(Object_AddInternal()); }
    static void CollidesWith(CObject* object, const CObject* other) {
        object->SetOwnEvent(EVENT_COLLISION, other->m_index, Event_NewRecord(object->m_index, 0));
    }
    void Finish() {
        Object_LinkHierarchy();
        ObjectLists_Build();
    }
    // `count` instances in the square [0, extent) with speeds up to `speed`.
    void Spread(CObject* object, int32_t count, float extent, float speed) {
        std::uniform_real_distribution<float> at(0.0f, extent), v(-speed, speed);
        for (int32_t i = 0; i < count; ++i) {
            CInstance* instance = Room_CreateInstance(m_room, at(m_rng), at(m_rng), object->m_index);
            Instance_SetSpriteIndex(instance, 0);
            if (speed > 0.0f) {
                Instance_SetHSpeed(instance, v(m_rng));
                Instance_SetVSpeed(instance, v(m_rng));
            }
        }
    }
    // Every instance turns back (keeps the crowd in the room).
    void Reverse() {
        for (CInstance* i = m_room->activeInstances.head; i; i = i->m_pRoomNext) {
            Instance_SetHSpeed(i, -i->m_hspeed);
            Instance_SetVSpeed(i, -i->m_vspeed);
        }
    }
    CRoom* Room() const { return m_room; }

private:
    InstanceProvidersScope m_instances{InstanceSide::kProgram};
    CRoom* m_room = nullptr;
    std::mt19937 m_rng{77};
    ProviderScope<IRoomProvider> m_rooms{Room_SetProvider, &Room_EngineProvider()};
    BenchMasks m_masks;
    ProviderScope<IMaskProvider> m_installedMasks{Mask_SetProvider, &m_masks};
};

// One frame of built-in motion and the collision pass over 10,000 moving
// instances: 8,000 of an object without collision events and 1,000 each of
// two objects with collision events for one another, packed closer together.
void BM_WorldCollisionFrame10k(benchmark::State& state) {
    CollisionWorld world;
    CObject* plain = world.AddObject();
    CObject* a = world.AddObject();
    CObject* b = world.AddObject();
    CollisionWorld::CollidesWith(a, b);
    CollisionWorld::CollidesWith(b, a);
    world.Finish();
    world.Spread(plain, 8000, 4000.0f, 2.0f);
    world.Spread(a, 1000, 1200.0f, 2.0f);
    world.Spread(b, 1000, 1200.0f, 2.0f);
    g_events = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        FramePass_RememberPositions();
        FramePass_Motion();
        HandleCollision();
        if (++frames % 100 == 0) world.Reverse();
    }
    state.counters["collision_events_per_frame"] = double(g_events) / double(frames);
    state.SetItemsProcessed(frames * 10000);
}
BENCHMARK(BM_WorldCollisionFrame10k)->Iterations(Bench_Size(1000, 3))->Unit(benchmark::kMicrosecond);

// place_meeting's query (an instance placed at a point against an object)
// with 10,000 instances of that object in the room.
void BM_PlaceMeeting10k(benchmark::State& state) {
    CollisionWorld world;
    CObject* wall = world.AddObject();
    CObject* mover = world.AddObject();
    world.Finish();
    world.Spread(wall, 10000, 4000.0f, 0.0f);
    CInstance* self = Room_CreateInstance(world.Room(), 0, 0, mover->m_index);
    Instance_SetSpriteIndex(self, 0);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(0.0f, 4000.0f);
    std::vector<std::pair<float, float>> points(1024);
    for (auto& p : points) p = {at(rng), at(rng)};
    int64_t queries = 0, hits = 0;
    for (auto _ : state) {
        const auto& p = points[static_cast<size_t>(queries++) & 1023];
        hits += Query_InstancePlace(self, p.first, p.second, wall->m_index, nullptr) != nullptr;
    }
    state.counters["hit_ratio"] = double(hits) / double(queries);
    state.SetItemsProcessed(queries);
}
BENCHMARK(BM_PlaceMeeting10k);

}  // namespace
