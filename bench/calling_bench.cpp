// Calling interface: a compiled script calling a compiled script through its
// remembered slot (two arguments and a result; frames named by id and by text)
// against a plain C++ call through a function pointer, a builtin call by index,
// and instance-variable get and set by id.
#include <benchmark/benchmark.h>

#include <iterator>

#include "engine/code/frame_names.h"
#include "engine/code/function_table.h"
#include "engine/code/script_api.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"

namespace {

// The benchmark's own frame ids, as the game's generated ones name its frames.
constexpr FrameId fr_tsk_Script_bench_add{kFrameIdProgramFirst + 100};
constexpr FrameId fr_tsk_Script_bench_caller{kFrameIdProgramFirst + 101};
constexpr FrameName kBenchFrameNames[] = {
    {fr_tsk_Script_bench_add.value, "tsk_Script_bench_add"},
    {fr_tsk_Script_bench_caller.value, "tsk_Script_bench_caller"},
};
const bool g_benchFrameNamesAdded = FrameNames_Add(kBenchFrameNames, std::size(kBenchFrameNames));

[[gnu::aligned(64)]] RValue tsk_Script_bench_add(ZMObjectBase* self, ZMObjectBase* other, int argc,
                                                 const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_bench_add, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.arg(0) + frame.arg(1));
}

// The callee's slot, a script slot remembering its function as a linked game
// script's does: the caller calls through the slot, not a function it can see.
ScriptNameSlot g_benchAddSlot{{"bench_add", script_detail::kScriptIndexBase}};

[[gnu::aligned(64)]] RValue tsk_Script_bench_caller(ZMObjectBase* self, ZMObjectBase* other, int argc,
                                                    const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_bench_caller, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(g_benchAddSlot, frame.arg(0), 2));
}

// The same two scripts with frames named by their text.
[[gnu::aligned(64)]] RValue tsk_Script_bench_add_text(ZMObjectBase* self, ZMObjectBase* other, int argc,
                                                      const RValue* args) {
    ScriptFrame frame("tsk_Script_bench_add", self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.arg(0) + frame.arg(1));
}

ScriptNameSlot g_benchAddTextSlot{{"bench_add_text", script_detail::kScriptIndexBase + 1}};

[[gnu::aligned(64)]] RValue tsk_Script_bench_caller_text(ZMObjectBase* self, ZMObjectBase* other, int argc,
                                                         const RValue* args) {
    ScriptFrame frame("tsk_Script_bench_caller", self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(g_benchAddTextSlot, frame.arg(0), 2));
}

[[gnu::aligned(64)]] double PlainAdd(double a, double b) { return a + b; }
[[gnu::aligned(64)]] double PlainCaller(double (*add)(double, double), double a) { return add(a, 2); }

// Both rows call through pointers the compiler cannot follow, so neither
// call is inlined into the loop or into its caller. All four functions start
// on a cache line: where a build happens to place them otherwise moves the
// pointer row alone by up to a fifth.
// The caller through the slot it calls the callee by, 40 + 2 a call.
void RunScriptCalls(benchmark::State& state, ScriptNameSlot& calleeSlot, CompiledScriptFunction callee,
                    CompiledScriptFunction callerScript) {
    calleeSlot.script = callee;
    calleeSlot.scriptGeneration = Code_LinkGeneration();
    CompiledScriptFunction volatile caller = callerScript;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    CValue arg = 40, result;
    for (auto _ : state) {
        result = CValue::Adopt(caller(self, other, 1, arg.raw()));
        benchmark::DoNotOptimize(result.raw()->real);
    }
    if (result != CValue(42)) state.SkipWithError("the script call gave a wrong result");
}

// Frames named by id, as the game's are.
void BM_ScriptCallsScript(benchmark::State& state) {
    if (!g_benchFrameNamesAdded || FrameNames_Find(fr_tsk_Script_bench_add.value) == nullptr)
        state.SkipWithError("the benchmark's frame names were not added");
    RunScriptCalls(state, g_benchAddSlot, tsk_Script_bench_add, tsk_Script_bench_caller);
}
BENCHMARK(BM_ScriptCallsScript);

// Frames named by their text.
void BM_ScriptCallsScriptNamedByText(benchmark::State& state) {
    RunScriptCalls(state, g_benchAddTextSlot, tsk_Script_bench_add_text, tsk_Script_bench_caller_text);
}
BENCHMARK(BM_ScriptCallsScriptNamedByText);

void BM_PlainCallThroughPointer(benchmark::State& state) {
    double (*volatile add)(double, double) = PlainAdd;
    double (*volatile caller)(double (*)(double, double), double) = PlainCaller;
    double a = 40;
    for (auto _ : state) {
        double r = caller(add, a);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_PlainCallThroughPointer);

void F_BenchSum(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += args[i].real;
    RValue_InitReal(result, sum);
}

void BM_BuiltinByIndex(benchmark::State& state) {
    Function_FreeTable();
    RegisterBuiltins({{"bench_sum", F_BenchSum, 2}});
    NameSlot fn{"bench_sum", Function_IndexOf("bench_sum")};
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    ScriptFrame frame("tsk_Script_bench", self, other);
    CValue a = 1, b = 2;
    for (auto _ : state) {
        CValue r = frame.call(fn, a, b);
        benchmark::DoNotOptimize(r.raw()->real);
    }
    Function_FreeTable();
}
BENCHMARK(BM_BuiltinByIndex);

void BM_InstanceVariableGetSet(benchmark::State& state) {
    Variable_InitTables(0, 0, 0);
    NameSlot v_hp{"hp", Variable_GetId(nullptr, "hp")};
    CValue instance = Struct_New();
    ZMObjectBase* self = instance.object();
    Var(self, v_hp) = 0;
    for (auto _ : state) {
        Var(self, v_hp) = Var(self, v_hp) + 1;
    }
    benchmark::DoNotOptimize(Var(self, v_hp).get().real());
    instance = CValue();
    GC_FreeAll();
    Variable_FreeTables();
}
BENCHMARK(BM_InstanceVariableGetSet);

}  // namespace
