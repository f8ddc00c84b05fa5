// The game's sound scripts as they run in a frame: 60 effect calls (half of
// them positional callers outside the view, half flat effects already
// playing, so the mixer starts nothing), the listener step, and a room's
// music start. Goals: under 3 us of script work per effect call, under
// 0.5 us per listener step, under 20 us per music start; no heap allocation
// per call (counted where the build does not replace the allocator itself).
// The effect and music benchmarks run twice: with the mixer (argument 0) and
// with the audio builtins switched off, as under -noaudio, which leaves the
// scripts' own work (argument 1).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/std_alloc_count.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/script_api.h"
#include "engine/audio/audio_state.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

ZMObjectBase* Create(double x, double y) {
    int32_t createIndex = -1;
    Function_FindByName("instance_create_depth", &createIndex);
    RValue args[4];
    RValue_InitReal(&args[0], x);
    RValue_InitReal(&args[1], y);
    RValue_InitReal(&args[2], 0);
    RValue_InitReal(&args[3], obj::obj_192);
    CValue id;
    Code_CallBuiltinValues(nullptr, nullptr, id.raw(), 4, createIndex, args);
    return Instance_Find(id.toInt());
}

// Starts the game in the first cave stage, ready for sound; false when it cannot load.
bool StartInStage() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    BenchGame_SetGlobal("loading", 0);
    BenchGame_SetGlobal("pause", 0);
    BenchGame_SetGlobal("view_x", 0);
    BenchGame_SetGlobal("view_y", 0);
    BenchGame_SetGlobal("view_xw", 384);
    BenchGame_SetGlobal("view_yh", 216);
    return true;
}

void EndGame() {
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
}

// Calls a compiled script with one number argument on an instance.
void Call(CompiledScriptFunction script, ZMObjectBase* instance, RValue* argument) {
    ZMObjectBase* self = instance;
    ZMObjectBase* other = instance;
    const CValue result = CValue::Adopt(script(self, other, argument ? 1 : 0, argument));
    benchmark::DoNotOptimize(result.raw());
}

void ReportAllocations(benchmark::State& state, int64_t news, int64_t calls) {
    if (!Bench_CountsStdAllocations()) {
        state.counters["new_per_call"] = -1;  // not counted under the sanitizers
        return;
    }
    state.counters["new_per_call"] = calls > 0 ? double(news) / double(calls) : 0;
}

void BM_SfxSixtyCallsAFrame(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction sfx = BenchGame_Script("scr_sfx");
    std::vector<ZMObjectBase*> outside, inside;
    for (int i = 0; i < 30; ++i) outside.push_back(Create(-500 - i * 10, 100));
    for (int i = 0; i < 30; ++i) inside.push_back(Create(100 + i, 100));
    RValue positional, flat;
    RValue_InitReal(&positional, 5);
    RValue_InitReal(&flat, 10);
    Call(sfx, inside[0], &flat);  // playing from here on: later calls start no voice
    const bool scriptOnly = state.range(0) != 0;
    Audio_State().noAudio = scriptOnly;
    const int64_t before = Bench_StdAllocationCount();
    int64_t calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            Call(sfx, outside[size_t(i)], &positional);
            Call(sfx, inside[size_t(i)], &flat);
        }
        calls += 60;
    }
    ReportAllocations(state, Bench_StdAllocationCount() - before, calls);
    Audio_State().noAudio = false;
    state.counters["per_call"] = benchmark::Counter(double(calls), benchmark::Counter::kIsRate |
                                                                       benchmark::Counter::kInvert);
    EndGame();
}
BENCHMARK(BM_SfxSixtyCallsAFrame)->Arg(0)->Arg(1)->Iterations(Bench_Size(2000, 5))->Unit(benchmark::kMicrosecond);

void BM_AudioListenerStep(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction step = BenchGame_Script("scr_audio_set_listener");
    ZMObjectBase* control = Create(0, 0);
    BenchGame_SetGlobal("stage", 1);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("playerx", 200);
    BenchGame_SetGlobal("playery", 300);
    RValue* slot = control->GetOrCreateVar(Variable_GetId(nullptr, "setlistener"));
    RValue_InitReal(slot, 0);
    const int64_t before = Bench_StdAllocationCount();
    int64_t calls = 0;
    for (auto _ : state) {
        Call(step, control, nullptr);
        ++calls;
    }
    ReportAllocations(state, Bench_StdAllocationCount() - before, calls);
    EndGame();
}
BENCHMARK(BM_AudioListenerStep)->Iterations(Bench_Size(300000, 300))->Unit(benchmark::kNanosecond);

// A stage room without its own track: the planet's list is drawn from, the
// old track stopped and the new one started.
void BM_BgmRoomStart(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction bgm = BenchGame_Script("scr_bgm");
    BenchGame_SetGlobal("stage", 1);
    BenchGame_SetGlobal("stage_id", 6);
    RValue mode, room;
    RValue_InitReal(&mode, 1);
    RValue_InitReal(&room, rm::rm_stage_jump);
    const bool scriptOnly = state.range(0) != 0;
    Audio_State().noAudio = scriptOnly;
    const int64_t before = Bench_StdAllocationCount();
    int64_t calls = 0;
    for (auto _ : state) {
        CValue result;
        ZMObjectBase* self = nullptr;
        ZMObjectBase* other = nullptr;
        const RValue args[2] = {mode, room};
        result = CValue::Adopt(bgm(self, other, 2, args));
        benchmark::DoNotOptimize(result.raw());
        ++calls;
    }
    ReportAllocations(state, Bench_StdAllocationCount() - before, calls);
    Audio_State().noAudio = false;
    EndGame();
}
BENCHMARK(BM_BgmRoomStart)->Arg(0)->Arg(1)->Iterations(Bench_Size(5000, 5))->Unit(benchmark::kMicrosecond);

}  // namespace
