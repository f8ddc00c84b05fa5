// The dialogue and quest scripts on the generated game: the quest progress
// sum over all seventeen quests (goal: under 20 µs), a frame of the dialogue
// box typing a 120-character line with three answers open, and a frame of
// the quest log with seventeen quests taken (goal for a stage frame with the
// box and the log: under 150 µs of game code), with the engine heap's growth
// and allocations per frame reported beside them (goal: no growth, no
// allocation). Each frame ends its drawing as the frame's close does.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

bool StartInStage(benchmark::State& state) {
    if (BenchGame_Start()) {
        Run_SetNewRoom(rm::rm_stage_cave);
        Run_FrameTick();
        if (Run_CurrentRoomIndex() == rm::rm_stage_cave) return true;
    }
    state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
    return false;
}

// Every quest taken, in slots 17 down to 1, with a mix of progress.
void TakeAllQuests() {
    CValue slots;
    for (int32_t s = 20; s >= 0; --s) slots[s] = s >= 1 && s <= 17 ? 18 - s : 0;
    BenchGame_SetGlobal("iQuest", slots);
}

void BM_QuestProgressSum(benchmark::State& state) {
    if (!StartInStage(state)) return;
    CompiledScriptFunction progress = BenchGame_Script("scrQuestProgress");
    ZMObjectBase* control = BenchGame_Controller();
    const BenchHeapMeter heap;
    int64_t calls = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            benchmark::DoNotOptimize(BenchGame_Call(progress, control, {CValue(0)}).raw());
            ++calls;
        }
    });
    heap.Report(state, calls);
    state.counters["goal_us"] = 20;
    BenchGame_Stop();
}
BENCHMARK(BM_QuestProgressSum)->Iterations(Bench_Size(20000, 20))->Unit(benchmark::kMicrosecond);

void BM_DialogueBoxTyping(benchmark::State& state) {
    if (!StartInStage(state)) return;
    RecordingDrawScope device;
    CompiledScriptFunction box = BenchGame_Script("scr_ui_dialog");
    CompiledScriptFunction init = BenchGame_Script("scrDialogInit");
    ZMObjectBase* control = BenchGame_Controller();
    for (const char* input : {"move_press", "move_press_nomo", "move_press_mouse", "move_jump_press", "move_back",
                              "move_sprint", "pause", "mouseactive"})
        BenchGame_SetGlobal(input, 0);
    BenchGame_SetGlobal("dialog", std::string(120, 'a').c_str());
    BenchGame_SetGlobal("conversation", 263);
    BenchGame_SetGlobal("character", 7);
    BenchGame_Run(state, [&] { BenchGame_Call(init, control); });
    BenchGame_SetVar(control, "showDialog", 1);
    BenchGame_SetVar(control, "answerHeight", 39);
    BenchGame_SetVar(control, "answerAlpha", 1);
    BenchGame_SetVar(control, "dialog_h", 36);
    BenchGame_SetVar(control, "waitoSkip", 30);
    // One typing round first, untimed: it makes the line's beginnings and the
    // device's first objects, which the frames after it find kept; the meter
    // reads what the frames go on to take.
    BenchGame_Run(state, [&] {
        for (int64_t i = 0; i < 240; ++i) {
            if (i == 0) BenchGame_SetVar(control, "typopos", 0);
            BenchGame_SetVar(control, "waitoSkip", 30);
            BenchGame_Call(box, control);
            RecordingDrawScope::EndFrame();
        }
    });
    const BenchHeapMeter heap;
    int64_t frames = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            if (frames % 240 == 0) BenchGame_SetVar(control, "typopos", 0);
            BenchGame_SetVar(control, "waitoSkip", 30);
            BenchGame_Call(box, control);
            RecordingDrawScope::EndFrame();
            ++frames;
        }
    });
    heap.Report(state, frames);
    state.counters["goal_us"] = 150;
    BenchGame_Stop();
}
BENCHMARK(BM_DialogueBoxTyping)->Iterations(Bench_Size(5000, 20))->Unit(benchmark::kMicrosecond);

void BM_QuestLogFrame(benchmark::State& state) {
    if (!StartInStage(state)) return;
    RecordingDrawScope device;
    CompiledScriptFunction log = BenchGame_Script("scrQuestDraw");
    ZMObjectBase* control = BenchGame_Controller();
    TakeAllQuests();
    BenchGame_SetGlobal("rido", 9);
    BenchGame_SetGlobal("mouseactive", 0);
    BenchGame_SetGlobal("move_switch", 0);
    BenchGame_SetVar(control, "questFilter", 0);
    for (int i = 0; i < 3; ++i) BenchGame_Run(state, [&] {
        BenchGame_Call(log, control);
        RecordingDrawScope::EndFrame();
    });
    const BenchHeapMeter heap;
    int64_t frames = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            BenchGame_Call(log, control);
            RecordingDrawScope::EndFrame();
            ++frames;
        }
    });
    heap.Report(state, frames);
    state.counters["goal_us"] = 150;
    BenchGame_Stop();
}
BENCHMARK(BM_QuestLogFrame)->Iterations(Bench_Size(5000, 20))->Unit(benchmark::kMicrosecond);

// The live heap over 10,000 box and log frames together.
void BM_StoryFramesHeap(benchmark::State& state) {
    if (!StartInStage(state)) return;
    RecordingDrawScope device;
    CompiledScriptFunction box = BenchGame_Script("scr_ui_dialog");
    CompiledScriptFunction log = BenchGame_Script("scrQuestDraw");
    ZMObjectBase* control = BenchGame_Controller();
    TakeAllQuests();
    BenchGame_SetGlobal("dialog", std::string(120, 'b').c_str());
    BenchGame_SetGlobal("conversation", 0);
    // One frame of both; the box types a character a frame and starts over
    // every 240 frames.
    auto frame = [&](int64_t i) {
        if (i % 240 == 0) BenchGame_SetVar(control, "typopos", 0);
        BenchGame_SetVar(control, "waitoSkip", 30);
        BenchGame_Call(box, control);
        BenchGame_Call(log, control);
        RecordingDrawScope::EndFrame();
    };
    // The first typing round takes the memory the frames first need (32 KB,
    // the same after 2,000 frames as after 40,000): the meter starts after
    // it, so it reads what the frames go on to take.
    BenchGame_Run(state, [&] {
        for (int64_t i = 0; i < 240; ++i) frame(i);
    });
    const BenchHeapMeter heap;
    int64_t frames = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            for (int64_t i = 0; i < Bench_Size(10000, 20); ++i) {
                frame(i);
                ++frames;
            }
        }
    });
    heap.Report(state, frames);
    BenchGame_Stop();
}
BENCHMARK(BM_StoryFramesHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
