// Saving and loading on the generated game started without a window: a
// classic slot save with three changed stages (goal under 5 ms), the full
// slot text of the buffer path, 8,840 keys (goal under 15 ms), a load of that
// text (goal under 15 ms) and both dispatchers with no request (goal under 1 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/bench_game.h"
#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/script_value.h"
#include "engine/core/file_areas.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// A save area of the benchmark's own for the time it runs.
class BenchSaveArea {
public:
    // The process id in the folder name keeps two runs at the same time out of each other's files.
    BenchSaveArea()
        : m_path(std::filesystem::temp_directory_path() / ("vantor_save_bench_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_path);
        OSFile_SetRoots(m_path.c_str(), "");
    }
    // The roots are cleared before the folder goes, so file calls no longer point into it while it
    // is deleted.
    ~BenchSaveArea() {
        OSFile_SetRoots("", "");
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing, and a throw leaving a
        // destructor would end the process.
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
};

// Takes at most four arguments, the size of the block. An unknown name gives back the default
// CValue without a call.
CValue Builtin(const char* name, std::initializer_list<CValue> args = {}) {
    int32_t index = -1;
    CValue result;
    if (!Function_FindByName(name, &index)) return result;
    RValue block[4] = {};
    int n = 0;
    // The slots are raw copies of the list's values, and the list outlives the call, so they stay
    // valid throughout it.
    for (const CValue& arg : args) block[n++] = *arg.raw();
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), n, index, block);
    return result;
}

// The instance is passed as both self and other. Adopt takes over the returned value, and the
// temporary gives it up at the end of the statement. A script that is not found is skipped
// silently.
void Script(const char* name, ZMObjectBase* self) {
    if (CompiledScriptFunction function = BenchGame_Script(name)) CValue::Adopt(function(self, self, 0, nullptr));
}

// True only if, five frames after the room request, the stage is the current room and a controller
// exists, so callers may use the controller unchecked.
bool StartInStage() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_stage_cave);
    for (int i = 0; i < 5; ++i) Run_FrameTick();
    return Run_CurrentRoomIndex() == rm::rm_stage_cave && BenchGame_Controller() != nullptr;
}

// Raises one unlock flag of a stage, so its check value changes.
void ChangeStage(int32_t stage, double value) {
    RValue* slot = GC_GetGlobalObject()->GetOrCreateVar(Variable_GetId(nullptr, "stage_unlock"));
    CValue table = CValue::Copy(*slot);
    CValue row = table[stage];
    row[2] = value;
    // The edited row goes back into the table and the table into the global; both writes are
    // needed for the save script to see the change.
    table[stage] = row;
    RValue_CopyAssign(slot, table.raw());
}

std::string BufferSlotText(ZMObjectBase* control) {
    BenchGame_SetGlobal("useBuffer", 1);
    Builtin("ini_open_from_string", {""});
    Script("scr_ini_save", control);
    const CValue text = Builtin("ini_close");
    // Back to 0 only after ini_close has handed over the text, so a load or save that follows does
    // not run with the flag set.
    BenchGame_SetGlobal("useBuffer", 0);
    return text.text();
}

void BM_ClassicSlotSaveThreeStages(benchmark::State& state) {
    // Declared before the game starts and destroyed after it stops, so the whole run uses the
    // temporary roots.
    const BenchSaveArea area;
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = BenchGame_Controller();
    double value = 0;
    BenchGame_Run(state, [&] {
        Script("scr_ini_save_full", control);  // the first save writes every stage
        for (auto _ : state) {
            // A new number each round (1, then 2, then 3) makes stages 10, 20 and 30 differ from
            // what the previous save saw. The three changes are inside the timing.
            value += 1;
            for (int32_t stage : {10, 20, 30}) ChangeStage(stage, value);
            Script("scr_ini_save_full", control);
        }
    });
    // Reported beside the time for the reader; nothing here compares the two.
    state.counters["goal_ms"] = 5;
    BenchGame_Stop();
}
BENCHMARK(BM_ClassicSlotSaveThreeStages)->Unit(benchmark::kMillisecond);

void BM_BufferSlotText(benchmark::State& state) {
    const BenchSaveArea area;
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = BenchGame_Controller();
    BenchGame_Run(state, [&] {
        for (auto _ : state) benchmark::DoNotOptimize(BufferSlotText(control));
    });
    state.counters["goal_ms"] = 15;
    BenchGame_Stop();
}
BENCHMARK(BM_BufferSlotText)->Unit(benchmark::kMillisecond);

void BM_SlotLoadAllKeys(benchmark::State& state) {
    const BenchSaveArea area;
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = BenchGame_Controller();
    BenchGame_Run(state, [&] {
        // Made once before the loop, so only opening, loading and closing are timed.
        const std::string text = BufferSlotText(control);
        for (auto _ : state) {
            Builtin("ini_open_from_string", {CValue(text.c_str())});
            Script("scr_ini_load", control);
            Builtin("ini_close");
        }
    });
    state.counters["goal_ms"] = 15;
    BenchGame_Stop();
}
BENCHMARK(BM_SlotLoadAllKeys)->Unit(benchmark::kMillisecond);

void BM_DispatchWithNoRequest(benchmark::State& state) {
    const BenchSaveArea area;
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = BenchGame_Controller();
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            // Script looks the name up on each call, so both lookups count towards the time. One
            // iteration covers the pair.
            Script("scrControlSave", control);
            Script("scrControlLoad", control);
        }
    });
    state.counters["goal_us"] = 1;
    BenchGame_Stop();
}
BENCHMARK(BM_DispatchWithNoRequest)->Unit(benchmark::kNanosecond);

}  // namespace
