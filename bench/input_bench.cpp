// The input layer's frame: the latch, 12 connected pads (SDL virtual
// controllers and joysticks), virtual keys, and the keyboard, joystick and
// mouse passes over 200 instances whose objects handle keyboard and mouse
// events (empty compiled handlers); beside it, SDL's event pump of a frame
// with the same key traffic on the dummy video driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/op_timer.h"
#include "engine/code/code.h"
#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/room_change.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/input_events.h"
#include "engine/input/io_messages.h"
#include "engine/input/io_update.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/room_provider.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "platform/gamepad/pad_system.h"
#include "platform/window/window_system.h"

namespace {

int64_t g_runs = 0;
void tsk_Object_input_bench_0(ZMObjectBase*, ZMObjectBase*) { ++g_runs; }

CodeTableEntry g_codeTable[] = {
    {"tsk_Object_input_bench_0", CodeKind::ObjectEvent, nullptr, tsk_Object_input_bench_0, nullptr},
};
CodeLinkTable g_source{nullptr, 0, 0, 0, 1, nullptr, nullptr, g_codeTable, &g_StackTraceHead};

constexpr int32_t kObjects = 10;
constexpr int32_t kInstances = 200;
constexpr int32_t kPads = 12;

// A room that exists, with no lists of its own (the walks go by object).
struct AnyRoom : CNullRoomProvider {
    bool Exists() override { return true; }
};

struct InputWorld {
    CodeLinkTable record{};
    std::vector<int32_t> pads;
    AnyRoom room;
    ProviderScope<IRoomProvider> installedRoom{Room_SetProvider, &room};

    InputWorld() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Code_SetLinkSource(&g_source);
        Code_InitLinkTable(&record);
        Object_FreeAll();
        const std::pair<int32_t, int32_t> events[] = {
            {EVENT_KEYBOARD, 0}, {EVENT_KEYBOARD, 1}, {EVENT_KEYBOARD, 'A'}, {EVENT_KEYPRESS, 1},
            {EVENT_KEYRELEASE, 1}, {EVENT_MOUSE, 3}, {EVENT_MOUSE, 10}, {EVENT_MOUSE, 11},
            {EVENT_MOUSE, 50}, {EVENT_MOUSE, 60}};
        for (int32_t i = 0; i < kObjects; ++i) {
            const int32_t index = Object_AddInternal();
            for (const auto& [type, subtype] : events)
                Object_GetByIndex(index)->SetOwnEvent(type, subtype, Event_NewRecord(index, 0));
        }
        for (int32_t i = 0; i < kInstances; ++i) {
            auto* instance = new CInstance(0, 0, 100000 + i, i % kObjects, false);
            instance->m_pObject = Object_GetByIndex(i % kObjects);
            instance->m_pObject->AddInstance(instance);
        }
        ObjectLists_Build();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Gamepad_XInputLoad();
        IO_Init();
        for (int32_t i = 0; i < kPads; ++i) pads.push_back(PadSystem_AttachVirtual(i < 4, 6, 16, 1));
        Gamepad_Rescan();
    }
    ~InputWorld() {
        for (int32_t id : pads) PadSystem_DetachVirtual(id);
        IO_End();
        // The instances let go of their objects as the objects go (the
        // engine's instance services that would take them off the objects'
        // lists on deletion need not be installed), then the collector frees
        // them.
        Object_ResetState();
        GC_FreeAll();
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
    }
};

// The messages of a frame: a key goes down or up, the mouse moves, the wheel turns.
void FrameMessages(int64_t frame) {
    if (frame % 2 == 0) IO_OnKeyDown('A', 0, false);
    else IO_OnKeyUp('A', 0);
    IO_OnMouseMove(static_cast<int32_t>(frame % 640), 100);
    IO_OnWheelUp();
}

int32_t ConnectedPads() {
    int32_t connected = 0;
    for (int32_t slot = 0; slot < Gamepad_Count(); ++slot)
        connected += Gamepad_Get(slot) != nullptr && Gamepad_Get(slot)->Connected();
    return connected;
}

// The whole input part of a frame: update and the three event passes.
void BM_InputFrame(benchmark::State& state) {
    InputWorld world;
    int64_t frame = 0;
    g_runs = 0;
    for (auto _ : state) {
        FrameMessages(frame++);
        IO_SnapshotTouches();
        IO_Update();
        Event_KeyboardPass();
        Event_JoystickPass();
        Event_MousePass();
    }
    state.counters["pads"] = ConnectedPads();
    state.counters["handlers_per_frame"] = static_cast<double>(g_runs) / static_cast<double>(frame ? frame : 1);
}
BENCHMARK(BM_InputFrame)->Unit(benchmark::kMicrosecond);

// The frame update alone: latch, 12 pads, virtual keys, recorder.
void BM_InputUpdate(benchmark::State& state) {
    InputWorld world;
    int64_t frame = 0;
    for (auto _ : state) {
        FrameMessages(frame++);
        IO_SnapshotTouches();
        IO_Update();
    }
    state.counters["pads"] = ConnectedPads();
}
BENCHMARK(BM_InputUpdate)->Unit(benchmark::kMicrosecond);

// The frame update without the device layer's reads: the engine's own part
// of the update (the pads' records stay connected and are not read).
void BM_InputUpdateEngineOnly(benchmark::State& state) {
    InputWorld world;
    IO_Update();
    const int32_t pads = ConnectedPads();
    Gamepad_Shutdown();  // keep no device layer
    int64_t frame = 0;
    for (auto _ : state) {
        FrameMessages(frame++);
        IO_SnapshotTouches();
        IO_Update();
    }
    state.counters["pads_before"] = pads;
}
BENCHMARK(BM_InputUpdateEngineOnly)->Unit(benchmark::kMicrosecond);

void EventPasses() {
    Event_KeyboardPass();
    Event_JoystickPass();
    Event_MousePass();
}

// The three event passes alone over the 200 instances; the frame's messages
// and update run untimed before them.
void BM_InputEventPasses(benchmark::State& state) {
    InputWorld world;
    // A frame with the key down and one with it up, before any is timed:
    // the passes must reach the handlers.
    g_runs = 0;
    for (int64_t frame = 0; frame < 2; ++frame) {
        FrameMessages(frame);
        IO_Update();
        EventPasses();
    }
    if (g_runs == 0) {
        state.SkipWithError("the event passes ran no handler");
        return;
    }
    int64_t frame = 0;
    g_runs = 0;
    BenchOpTimer timer(state);
    for (auto _ : state) {
        FrameMessages(frame++);
        IO_Update();
        timer.Time(EventPasses);
    }
    timer.Report();
    state.counters["handlers_per_frame"] = static_cast<double>(g_runs) / static_cast<double>(frame ? frame : 1);
}
BENCHMARK(BM_InputEventPasses)->UseManualTime()->Unit(benchmark::kMicrosecond);

// SDL's share of the same frame: the pump of the window layer with a key
// posted and collected, plus the joystick update of the 12 pads.
void BM_SdlEventPumpOfAFrame(benchmark::State& state) {
    InputWorld world;
    IWindowSystem& system = WindowSystem_Get();
    int64_t frame = 0;
    WindowEvent event;
    for (auto _ : state) {
        system.PostKey('A', frame % 2 == 0);
        while (system.PollEvent(&event)) benchmark::DoNotOptimize(event);
        PadSystem_Update();
        ++frame;
    }
    state.SetLabel(system.Name());
}
BENCHMARK(BM_SdlEventPumpOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
