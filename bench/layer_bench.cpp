// Layer maintenance: putting instances on the dynamic layers of their depths
// and taking them off again with warm pools, and following depth changes
// through the pending list. Each row checks first that the instances end on
// the layers of their depths (or on none).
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

    // Whether every instance is on a layer of its depth (or on none).
    bool OnTheirDepths(bool onLayers) {
        for (CInstance* r : instances) {
            if (!onLayers) {
                if (r->m_layerId != -1) return false;
                continue;
            }
            const CLayer* layer = Layer_Find(&room, r->m_layerId);
            if (layer == nullptr || layer->depth != static_cast<int32_t>(r->m_depth)) return false;
        }
        return true;
    }
};

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

void BM_LayerAddRemoveInstances(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    LayerBenchWorld world(count);
    for (CInstance* r : world.instances) Layer_AddInstance(&world.room, r);
    if (!Check(state, world.OnTheirDepths(true), "an instance added is not on a layer of its depth")) return;
    for (CInstance* r : world.instances) Layer_RemoveInstance(&world.room, r);
    if (!Check(state, world.OnTheirDepths(false), "an instance taken off is still on a layer")) return;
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
    // Two drifts, one each way, checked before the timed ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (CInstance* r : world.instances) {
            r->m_depth += step;
            Layer_QueueDepthChange(r);
        }
        Layer_FlushDepthChanges();
        step = -step;
        if (!Check(state, world.OnTheirDepths(true), "an instance is not on the layer of its new depth")) return;
    }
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
