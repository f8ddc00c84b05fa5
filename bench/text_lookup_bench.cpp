// Text lookup in a stage on a gamepad with the default bindings, as draw
// events ask for texts every frame: a fixed text (id 3, goal under 3 us per
// call) and a text naming pad buttons (id 260, goal under 6 us), with the
// heap growth over all calls (goal: none).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_control_input("control_input");
GameVariable v_language("language");

void BM_TextLookup(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    Run_SetNewRoom(rm::rm_stage_cave);
    for (int i = 0; i < 5; ++i) Run_FrameTick();
    Global(v_control_input) = 2;
    Global(v_language) = 0;
    int32_t index = -1;
    CScript* text = Function_FindByName("scr_text", &index) ? Script_GetByIndex(index - 100000) : nullptr;
    if (!text) {
        state.SkipWithError("no scr_text");
        BenchGame_Stop();
        return;
    }
    CValue id(static_cast<double>(state.range(0)));
    // One call first, so that names and strings made once are not counted.
    {
        CValue result;
        ZMObjectBase* self = nullptr;
        ZMObjectBase* other = nullptr;
        result = CValue::Adopt(text->CompiledFunction()(self, other, 1, id.raw()));
    }
    const int64_t heapBefore = MemoryManager::HeapBytes();
    for (auto _ : state) {
        CValue result;
        ZMObjectBase* self = nullptr;
        ZMObjectBase* other = nullptr;
        result = CValue::Adopt(text->CompiledFunction()(self, other, 1, id.raw()));
        benchmark::DoNotOptimize(result.raw());
    }
    state.counters["heap_growth_bytes"] = double(MemoryManager::HeapBytes() - heapBefore);
    state.counters["goal_us"] = state.range(0) == 3 ? 3 : 6;
    BenchGame_Stop();
}
BENCHMARK(BM_TextLookup)->Arg(3)->Arg(260)->Iterations(Bench_Size(10000, 100))->Unit(benchmark::kMicrosecond);

}  // namespace
