// Vertex buffers filled by script builtins: 10,000 position-colour vertices
// per iteration through the checked writers and through the unchecked ones
// the release-mode switch binds, and the submission of such a buffer through
// the batch on the recording device.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/code/function_table.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_format.h"
#include "engine/value/value.h"
#include "platform/gpu/recording/recording_gpu.h"

namespace {

// Times the filling and the submission of a vertex buffer by calling builtins through routines
// looked up by name. A scope object brings up the device, registers the builtins, makes a format
// of position and colour and creates the buffer, and its destructor takes all of it down. The two
// fill rows time the same Fill and differ only in the mode set before it, while the submit row
// fills once and then times the submission alone.
constexpr int kVertices = 10000;

struct VertexScope {
    VertexScope() {
        Graphics_ResetState();
        GR_Display().maxWidth = 640;
        GR_Display().maxHeight = 480;
        ok = GR_Gpu_Init(nullptr, 640, 480, 0) && GR_Gpu_Device() != nullptr;
        // The table is emptied before registering and again in the destructor, so each scope
        // starts from the same set of builtins.
        Function_FreeTable();
        VertexFormat_RegisterBuiltins();
        Vertex_RegisterBuiltins();
        Call("vertex_format_begin", 0, nullptr);
        Call("vertex_format_add_position", 0, nullptr);
        Call("vertex_format_add_colour", 0, nullptr);
        format = static_cast<int32_t>(Call("vertex_format_end", 0, nullptr));
        buffer = VertexBuffer_Create(32768);
    }
    ~VertexScope() {
        VertexBuffer_FreeAll();
        Function_FreeTable();
        Graphics_ResetState();
    }
    // The result starts as the real 0, which is what comes back if a builtin sets nothing. The
    // kind is not looked at, so the return value means something only for builtins that answer
    // with a real.
    static double Call(const char* name, int argc, RValue* args) {
        BuiltinRoutine routine = nullptr;
        Function_GetInfo(Function_IndexOf(name), nullptr, &routine, nullptr);
        RValue result;
        RValue_InitReal(&result, 0.0);
        routine(&result, nullptr, nullptr, argc, args);
        return result.real;
    }
    // Writes the vertices through the routines currently bound to the names.
    void Fill() {
        // The two routines are looked up once per fill, outside the vertex loop. They must not be
        // kept between fills, because a change of mode can bind other routines to the names.
        BuiltinRoutine position = nullptr, colour = nullptr;
        Function_GetInfo(Function_IndexOf("vertex_position"), nullptr, &position, nullptr);
        Function_GetInfo(Function_IndexOf("vertex_colour"), nullptr, &colour, nullptr);
        RValue args[3], result;
        RValue_InitReal(&args[0], buffer);
        RValue begin[2];
        RValue_InitReal(&begin[0], buffer);
        RValue_InitReal(&begin[1], format);
        Call("vertex_begin", 2, begin);
        for (int i = 0; i < kVertices; ++i) {
            // The positions form a grid 512 wide: vertex 1000 gets x 488 and y 1, and the last,
            // 9999, gets x 271 and y 19. The buffer in args[0] stays put, and only the other two
            // arguments are rewritten.
            RValue_InitReal(&args[1], i & 511);
            RValue_InitReal(&args[2], i >> 9);
            position(&result, nullptr, nullptr, 3, args);
            RValue_InitReal(&args[1], 0xFFFFFF);
            RValue_InitReal(&args[2], 1.0);
            colour(&result, nullptr, nullptr, 3, args);
        }
        Call("vertex_end", 1, begin);
    }
    // Members are built before the constructor's body and destroyed after the destructor's body,
    // so the recording is in place during all of the setup and teardown.
    GpuRecordingScope gpu;
    bool ok = false;
    int32_t format = -1;
    int32_t buffer = -1;
};

void BM_VertexBuffer_FillChecked(benchmark::State& state) {
    VertexScope scope;
    for (auto _ : state) scope.Fill();
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_VertexBuffer_FillChecked);

void BM_VertexBuffer_FillUnchecked(benchmark::State& state) {
    VertexScope scope;
    // The mode is changed after the scope has registered the builtins and before Fill looks them
    // up. It is set back to true after the loop so that later rows do not inherit it.
    ReleaseMode_Set(false);
    for (auto _ : state) scope.Fill();
    ReleaseMode_Set(true);
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_VertexBuffer_FillUnchecked);

void BM_VertexBuffer_SubmitThroughBatch(benchmark::State& state) {
    VertexScope scope;
    if (!scope.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    scope.Fill();
    RValue args[3];
    RValue_InitReal(&args[0], scope.buffer);
    RValue_InitReal(&args[1], PRIM_TRIANGLELIST);
    RValue_InitReal(&args[2], -1);
    for (auto _ : state) {
        VertexScope::Call("vertex_submit", 3, args);
        // Flushing inside the loop makes each pass carry its own submission through, instead of
        // letting work gather over the passes.
        VertexBuilder_Flush();
    }
    // A triangle list uses whole triples, so 10000 % 3 = 1 vertex is left out and 9999 are counted
    // per pass.
    state.SetItemsProcessed(state.iterations() * (kVertices - kVertices % 3));
}
BENCHMARK(BM_VertexBuffer_SubmitThroughBatch);

}  // namespace
