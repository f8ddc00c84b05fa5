// Items and loot on the generated game started without a window: one loot
// roll of scr_inv_get_drop with its 40 table draws (goal under 10 µs per
// call); 200 lying items and 300 energy orbs in a 4,000-block stage, each
// with its Step, Draw and Draw End, on the recording device (goal under 1 ms
// per frame; an item tests for its label once every 21 frames); and the open
// inventory's 35 slots drawn with their Draw End overlays (goal under 100 µs
// per frame). No heap growth per frame.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

const BuiltinName b_x("x");
const BuiltinName b_y("y");

bool Live(ZMObjectBase* instance) {
    return !(static_cast<CInstance*>(instance)->m_instanceFlags & INSTANCE_NOT_LIVE_MASK);
}

void BM_LootRoll(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    CompiledScriptFunction roll = BenchGame_Script("scr_inv_get_drop");
    ZMObjectBase* self = BenchGame_Controller();
    if (!roll || !self) {
        state.SkipWithError("no loot roll");
        BenchGame_Stop();
        return;
    }
    const CValue low(0), high(4), gear(0);
    BenchGame_Run(state, [&] { BenchGame_Call(roll, self, {low, high, gear}); });
    const BenchHeapMeter heap;
    int64_t calls = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            benchmark::DoNotOptimize(BenchGame_Call(roll, self, {low, high, gear}));
            ++calls;
        }
    });
    heap.Report(state, calls);
    state.counters["goal_us"] = 10;
    BenchGame_Stop();
}
BENCHMARK(BM_LootRoll)->Iterations(Bench_Size(20000, 20))->Unit(benchmark::kMicrosecond);

// The stage: 4,000 blocks (a floor under the view and a grid beyond it), 200
// items of every kind and 300 orbs lying in the view.
std::vector<ZMObjectBase*> BuildItemsStage() {
    for (int i = 0; i < 100; ++i) BenchGame_Make(obj::o_block_1616, i * 16.0, 336);
    for (int i = 0; i < 3900; ++i)
        BenchGame_Make(obj::o_block_1616, 4000 + (i % 100) * 16.0, 4000 + (i / 100) * 16.0);
    std::vector<ZMObjectBase*> placed;
    CompiledScriptFunction create = BenchGame_Script("scrItemCreate");
    ZMObjectBase* control = BenchGame_Controller();
    const CObject* items = Object_GetByIndex(obj::o_item);
    for (int i = 0; i < 200; ++i) {
        BenchGame_Call(create, control, {CValue(20 + (i % 20) * 30.0), CValue(120 + (i / 20) * 20.0), CValue(1 + i % 75), 0, 0});
        if (items && items->m_instances.first) {
            ZMObjectBase* newest = nullptr;
            for (const CObjectInstanceNode* n = items->m_instances.first; n; n = n->next)
                if (!newest || static_cast<CInstance*>(n->instance)->m_id > static_cast<CInstance*>(newest)->m_id)
                    newest = n->instance;
            placed.push_back(newest);
        }
    }
    for (int i = 0; i < 300; ++i)
        placed.push_back(BenchGame_Make(obj::o_item_coin, 12 + (i % 30) * 20.0, 20 + (i / 30) * 10.0));
    return placed;
}

void ItemsFrame(const std::vector<ZMObjectBase*>& placed) {
    for (ZMObjectBase* p : placed)
        if (Live(p)) Event_Perform(p, p, EVENT_STEP, EVENT_STEP_NORMAL);
    for (ZMObjectBase* p : placed)
        if (Live(p)) Event_Perform(p, p, EVENT_DRAW, EVENT_DRAW_NORMAL);
    for (ZMObjectBase* p : placed)
        if (Live(p)) Event_Perform(p, p, EVENT_DRAW, EVENT_DRAW_END);
    // The frame ends as the game's does: its vertex buffers are filled again from the next one.
    RecordingDrawScope::EndFrame();
}

void BM_ItemsAndOrbsFrame(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    BenchGame_SetGlobal("time_room", 5);
    // The player (and its drone) far below the view: the orbs lie still
    // instead of homing.
    BenchGame_SetGlobal("playery", 3000);
    for (int32_t object : {obj::o_player, obj::o_player_drone})
        if (const CObject* record = Object_GetByIndex(object))
            for (const CObjectInstanceNode* n = record->m_instances.first; n; n = n->next) {
                Builtin(n->instance, b_x) = 320;
                Builtin(n->instance, b_y) = 3000;
            }
    RecordingDrawScope device;
    const std::vector<ZMObjectBase*> placed = BuildItemsStage();
    bool ok = BenchGame_Run(state, [&] {
        for (int i = 0; i < 30; ++i) ItemsFrame(placed);
    });
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, [&] { ItemsFrame(placed); });
        ++frames;
    }
    heap.Report(state, frames);
    int items = 0, orbs = 0;
    for (ZMObjectBase* p : placed)
        if (Live(p)) (static_cast<CInstance*>(p)->m_objectIndex == obj::o_item ? items : orbs) += 1;
    state.counters["live_items"] = items;
    state.counters["live_orbs"] = orbs;
    state.counters["goal_ms"] = 1;
    BenchGame_Stop();
}
BENCHMARK(BM_ItemsAndOrbsFrame)->Iterations(Bench_Size(500, 10))->Unit(benchmark::kMillisecond);

void BM_OpenInventoryFrame(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    CompiledScriptFunction add = BenchGame_Script("scr_inv_add");
    ZMObjectBase* control = BenchGame_Controller();
    for (int i = 0; i < 24; ++i) BenchGame_Call(add, control, {CValue(1 + (i * 7) % 75), CValue(i % 5)});
    BenchGame_SetGlobal("inventory", 1);
    for (int i = 0; i < 12; ++i) Run_FrameTick();
    std::vector<ZMObjectBase*> slots;
    if (const CObject* record = Object_GetByIndex(obj::o_invslot))
        for (const CObjectInstanceNode* n = record->m_instances.first; n; n = n->next) slots.push_back(n->instance);
    if (slots.size() != 35) {
        state.SkipWithError("the inventory did not open its 35 slots");
        BenchGame_Stop();
        return;
    }
    RecordingDrawScope device;
    // The draw of every slot, ended as the game's frame ends it.
    auto frame = [&] {
        for (ZMObjectBase* s : slots) Event_Perform(s, s, EVENT_DRAW, EVENT_DRAW_NORMAL);
        for (ZMObjectBase* s : slots) Event_Perform(s, s, EVENT_DRAW, EVENT_DRAW_END);
        RecordingDrawScope::EndFrame();
    };
    bool ok = BenchGame_Run(state, [&] {
        for (int i = 0; i < 30; ++i) frame();
    });
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, frame);
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["goal_us"] = 100;
    BenchGame_Stop();
}
BENCHMARK(BM_OpenInventoryFrame)->Iterations(Bench_Size(2000, 20))->Unit(benchmark::kMicrosecond);

}  // namespace
