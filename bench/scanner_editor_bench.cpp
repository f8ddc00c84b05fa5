// The scanner and the block editor per frame on the generated game started without
// a window, on the recording device: the editor's frame with 128 built objects
// (goal under 30 µs), the scan table built on a scannable instance (under 50 µs),
// 200 scannable instances' scan steps (under 150 µs a frame) and the encyclopedia
// page with 220 scanned entries (under 200 µs). Each row checks a settled frame
// first: its script is in the game, and the frame drew (the editor and the
// page), gave the scan table (the table) or left every scannable instance
// live (the scan steps).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/stage_frames.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "game/asset_ids.h"

namespace {

// The encyclopedia's entries, and rows of the scan table.
constexpr int32_t kScanEntries = 220;

// The check of a row whose frame runs `script`: found in the game, and the
// frame drew (when `draws`).
auto RanAndDrew(const CompiledScriptFunction& script, bool draws) {
    return [&script, draws](ZMObjectBase*, uint64_t drawn) -> const char* {
        if (script == nullptr) return "the row's script is not in the game";
        return draws && drawn == 0 ? "a settled frame drew nothing" : nullptr;
    };
}

void ScanEverything() {
    CValue done = BenchGame_GetGlobal("iScanDone");
    for (int32_t id = 1; id < kScanEntries; ++id) done[id] = 3;
    BenchGame_SetGlobal("iScanDone", done);
}

// The editor's frame in edit mode with 128 built blocks in the build area and every slot used.
void BM_EditorFrame(benchmark::State& state) {
    CompiledScriptFunction editor = nullptr;
    BenchStage_RunFrames(
        state, rm::rm_stage_ionVr, 30,
        [&editor] {
            editor = BenchGame_Script("scr_editor");
            ScanEverything();
            ZMObjectBase* player = BenchGame_Make(obj::o_player, 600, 543);
            CValue used;
            for (int32_t n = 128; n >= 0; --n) used[n] = n > 0 ? 17 : 0;
            BenchGame_SetVar(player, "objCreated", used);
            for (int32_t i = 0; i < 128; ++i)
                BenchGame_Make(obj::o_blockmetal16, 320 + 16.0 * (i % 48), 80 + 16.0 * (i / 48));
            BenchGame_SetVar(player, "editSelect", 17);
            return player;
        },
        [&editor](ZMObjectBase* player) {
            BenchGame_SetGlobal("edit", 1);
            BenchGame_Call(editor, player);
            RecordingDrawScope::EndFrame();
        },
        RanAndDrew(editor, true));
}
BENCHMARK(BM_EditorFrame)->Iterations(Bench_Size(5000, 100))->Unit(benchmark::kMicrosecond);

// The scan table built on a scannable instance after the first build in the process.
void BM_ScanTableOnAnInstance(benchmark::State& state) {
    CompiledScriptFunction init = nullptr;
    BenchStage_RunFrames(
        state, rm::rm_stage_cave, 50,
        [&init] {
            init = BenchGame_Script("scr_editor_init");
            return BenchGame_Make(obj::o_stage_locker, 320, 200);
        },
        [&init](ZMObjectBase* locker) { BenchGame_Call(init, locker); },
        [&init](ZMObjectBase* locker, uint64_t) -> const char* {
            if (init == nullptr) return "the row's script is not in the game";
            const RValue* names = ZMObjectBase_FindVarByName(locker, "objName");
            const bool table = names != nullptr && RValue_Kind(names) == VALUE_ARRAY && names->arr != nullptr &&
                               names->arr->m_length >= kScanEntries;
            return table ? nullptr : "the instance was not given the scan table";
        });
}
BENCHMARK(BM_ScanTableOnAnInstance)->Iterations(Bench_Size(5000, 100))->Unit(benchmark::kMicrosecond);

// 200 unscanned scannable instances in the view with the scanner selected, one scan step each.
void BM_ScanSteps200(benchmark::State& state) {
    CompiledScriptFunction step = nullptr;
    static std::vector<ZMObjectBase*> things;
    BenchStage_RunFrames(
        state, rm::rm_stage_cave, 150,
        [&step] {
            step = BenchGame_Script("scrScanStep");
            CompiledScriptFunction init = BenchGame_Script("scrScanInit");
            things.clear();
            for (int32_t i = 0; i < 200; ++i) {
                ZMObjectBase* t = BenchGame_Make(obj::objStageTerminalOff, 20 + 3.0 * i, 100 + (i % 5) * 40);
                BenchGame_Call(init, t);
                things.push_back(t);
            }
            BenchGame_SetGlobal("firemode", 0);
            return things.front();
        },
        [&step](ZMObjectBase*) {
            for (ZMObjectBase* t : things) BenchGame_Call(step, t);
        },
        [&step](ZMObjectBase*, uint64_t) -> const char* {
            if (step == nullptr) return "the row's script is not in the game";
            for (ZMObjectBase* t : things) {
                if (BenchGame_LiveInstance(static_cast<CInstance*>(t)->m_id) != t) return "a scannable instance is gone";
            }
            return nullptr;
        });
}
BENCHMARK(BM_ScanSteps200)->Iterations(Bench_Size(2000, 50))->Unit(benchmark::kMicrosecond);

// The encyclopedia page with every entry scanned, drawn by the controller.
void BM_WikiPage220(benchmark::State& state) {
    CompiledScriptFunction wiki = nullptr;
    BenchStage_RunFrames(
        state, rm::rm_stage_cave, 200,
        [&wiki] {
            wiki = BenchGame_Script("scrWikiDraw");
            ScanEverything();
            BenchGame_SetGlobal("rido", 100);
            return BenchGame_Controller();
        },
        [&wiki](ZMObjectBase* control) {
            BenchGame_Call(wiki, control);
            RecordingDrawScope::EndFrame();
        },
        RanAndDrew(wiki, true));
}
BENCHMARK(BM_WikiPage220)->Iterations(Bench_Size(2000, 50))->Unit(benchmark::kMicrosecond);

}  // namespace
