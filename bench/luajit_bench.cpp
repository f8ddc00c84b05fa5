// The Lua programs of the interpreter benchmarks (bench/interp_bench.cpp) on
// LuaJIT 2.1 with its JIT switched off: its interpreter alone, the next mark
// for ours. A program of its own, since LuaJIT and Lua 5.4 both export the
// lua_* symbols. Each benchmark checks its result once.
#include <benchmark/benchmark.h>

#include <luajit-2.1/lua.hpp>

#include <string>

// (After LuaJIT's headers.)
#include "bench/lua_programs.h"

namespace {

using namespace lua_bench;

// Mode index 0 applies the switch to the whole engine rather than to one function. LuaProgram
// calls this after opening the libraries and before loading the chunk, so the chunk and `run` are
// interpreted from their first call.
void JitOff(lua_State* state) { luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF); }

// The state is built and checked outside the timed loop. Exact comparison of doubles works because
// the expected results are whole numbers far below 2^53. A chunk that fails to load leaves `run`
// undefined, so Run() gives -1, which matches no expected result and skips the row.
void Run(benchmark::State& state, const std::string& source, double want) {
    LuaProgram lua(source, JitOff);
    const double got = lua.Run();
    if (got != want) {
        state.SkipWithError(("wrong result " + std::to_string(got)).c_str());
        return;
    }
    // One lua_State serves all iterations, so garbage from one pass can be collected during a
    // later one.
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run());
}

// The 27 in the name is the full size: fib(27) = 196418. The smoke pass keeps the name but
// computes fib(18) = 2584.
void BM_LuaJIT_Fib27(benchmark::State& state) { Run(state, FibLua(), kFibResult); }
void BM_LuaJIT_CallLoop(benchmark::State& state) { Run(state, CallLoopLua(), kCallResult); }
void BM_LuaJIT_Loop10M(benchmark::State& state) { Run(state, LoopLua(), kLoopResult); }
void BM_LuaJIT_StringBuild(benchmark::State& state) { Run(state, StringLua(), 2.0 * kStringSteps); }
void BM_LuaJIT_ArrayFillSum(benchmark::State& state) { Run(state, ArrayLua(), kArrayResult); }
// The chunk stops the collector in the constructor, before the checked run, so each pass's table
// stays allocated until lua_close and memory grows with the iterations.
void BM_LuaJIT_ArrayFillSumUncollected(benchmark::State& state) {
    Run(state, ArrayUncollectedLua(), kArrayResult);
}
void BM_LuaJIT_TableFields(benchmark::State& state) { Run(state, FieldsLua(), kFieldResult); }
void BM_LuaJIT_Tak(benchmark::State& state) { Run(state, TakLua(), kTakResult); }
// This row and the next two share one expected value because their callees all answer i + 1; for
// instance i * 2 - i + 1.
void BM_LuaJIT_LocalCallLoop(benchmark::State& state) { Run(state, LocalCallLua(), kLocalCallResult); }
void BM_LuaJIT_LocalExprCallLoop(benchmark::State& state) { Run(state, LocalExprCallLua(), kLocalCallResult); }
void BM_LuaJIT_TwoArgCallLoop(benchmark::State& state) { Run(state, TwoArgCallLua(), kLocalCallResult); }
void BM_LuaJIT_InsertionSort(benchmark::State& state) { Run(state, SortLua(), kSortResult); }
void BM_LuaJIT_NumberFormat(benchmark::State& state) { Run(state, FormatLua(), kFormatResult); }
// At full size the text has 7889 characters: 1000 for the w's, 2890 digits, 3000 for "=60" and 999
// commas.
void BM_LuaJIT_WordCount(benchmark::State& state) { Run(state, WordCountLua(), kWordCountResult); }
void BM_LuaJIT_RecordMake(benchmark::State& state) { Run(state, RecordMakeLua(), kRecordMakeResult); }
// x alternates between 1 and 0, so the answers alternate between 6 and 5.
void BM_LuaJIT_RecordMethod(benchmark::State& state) { Run(state, RecordMethodLua(), kRecordMethodResult); }

BENCHMARK(BM_LuaJIT_Fib27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_CallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_Loop10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_StringBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_ArrayFillSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_ArrayFillSumUncollected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_TableFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_Tak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_LocalCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_LocalExprCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_TwoArgCallLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_InsertionSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_NumberFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_WordCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_RecordMake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaJIT_RecordMethod)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
