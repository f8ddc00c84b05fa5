// Layer maintenance: putting instances on the dynamic layers of their depths
// and taking them off again with warm pools, and following depth changes
// through the pending list.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_state.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"

namespace {

struct LayerBenchWorld {
    explicit LayerBenchWorld(int32_t count) {
        Room_ResetState();
        Layer_SetSystemOn(true);
        Layer_InitPools();
        Room_SetCurrent(&room, 0);
        for (int32_t i = 0; i < count; ++i) {
            auto* instance = new CInstance(0.0f, 0.0f, 100000 + i, 0, false);
            instance->m_depth = static_cast<float>(i % 20);
            instances.push_back(instance);
            InstanceHash_Add(instance);
        }
    }
    ~LayerBenchWorld() {
        Room_DeleteLayerState(&room);
        Room_SetCurrent(nullptr, -1);
        for (CInstance* instance : instances) {
            InstanceHash_Remove(instance);
            ZMObjectBase::Recycle(instance, false);
        }
        Room_ResetState();
    }
    std::vector<CInstance*> instances;
    CRoom room;
};

void BM_LayerAddRemoveInstances(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    LayerBenchWorld world(count);
    for (auto _ : state) {
        for (CInstance* r : world.instances) Layer_AddInstance(&world.room, r);
        for (CInstance* r : world.instances) Layer_RemoveInstance(&world.room, r);
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_LayerAddRemoveInstances)->Arg(5000);

void BM_LayerDepthDrift(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    LayerBenchWorld world(count);
    for (CInstance* r : world.instances) Layer_AddInstance(&world.room, r);
    float step = 1.0f;
    for (auto _ : state) {
        for (CInstance* r : world.instances) {
            r->m_depth += step;
            Layer_QueueDepthChange(r);
        }
        Layer_FlushDepthChanges();
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LayerDepthDrift)->Arg(5000);

}  // namespace
