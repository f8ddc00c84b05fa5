// Buffers: typed writes and reads of 10 million values (one run of a buffer
// cursor, and one cursor step or builtin call a value) against a plain
// memcpy loop, and buffer compression against zlib's compress2 directly.
// Every row checks its result first, in an untimed run apart from the timed
// loops (buffer_check.cpp, compiled on its own so that the rows' loops are
// built as they were): the values read back are those written, and the
// compressed bytes inflate to the input.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"
#include <zlib.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "bench/buffer_check.h"
#include "engine/file/buffer.h"
#include "engine/file/buffer_cursor.h"
#include "engine/file/buffer_typed.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

namespace {

// A hundred thousand in the smoke pass.
const int32_t kValues = int32_t(Bench_Size(10'000'000, 100'000));

// The baseline is built as the compiler builds it by default (its write loop
// becomes vector stores). The cursor's run rows are the form that can match
// it; the rows of one cursor write or read a value keep a range check in
// every step, which keeps their loops scalar.
// Every row's loops start on a 32-byte boundary: a short loop that crosses
// one runs at a different speed, so the rows would otherwise measure where
// the linker happened to place them.
#if defined(__clang__)
#define VANTOR_ALIGNED_LOOPS
#else
#define VANTOR_ALIGNED_LOOPS __attribute__((optimize("align-loops=32")))
#endif

// Each number read is handed on in a register, one at a time. (A running sum
// would measure the compiler instead: next to the buffer path's rare call it
// keeps the sum in memory, a chain of stores and loads the plain loop does
// not have.)
inline void UseNumber(double number) {
#if defined(__x86_64__)
    asm volatile("" : : "x"(number));
#else
    asm volatile("" : : "r,m"(number));
#endif
}

// A number as the type: integers through a 64-bit truncation, as the
// buffer's integer types wrap numbers past their range.
template <class T>
T FromNumber(double number) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(static_cast<int64_t>(number));
    } else {
        return static_cast<T>(number);
    }
}

// The buffer type the memcpy rows' C++ type stands for.
template <class T>
constexpr int32_t BufferTypeOf() {
    return std::is_same_v<T, uint8_t> ? BUFFER_U8 : std::is_same_v<T, float> ? BUFFER_F32 : BUFFER_U64;
}

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

// A script number converted to the type and copied in at an advancing offset,
// then each copied out and converted back to a number.
template <class T>
VANTOR_ALIGNED_LOOPS void BM_MemcpyLoop(benchmark::State& state) {
    const int32_t count = kValues;
    std::vector<uint8_t> block(static_cast<size_t>(count) * sizeof(T));
    if (!Check(state, BenchBuffer_MemcpyRoundTrips(BufferTypeOf<T>(), block.data(), count), "a value copied out is not the one copied in")) return;
    for (auto _ : state) {
        size_t offset = 0;
        for (int32_t i = 0; i < count; ++i) {
            const T value = FromNumber<T>(static_cast<double>(i));
            std::memcpy(block.data() + offset, &value, sizeof(T));
            offset += sizeof(T);
        }
        offset = 0;
        for (int32_t i = 0; i < count; ++i) {
            T value;
            std::memcpy(&value, block.data() + offset, sizeof(T));
            offset += sizeof(T);
            UseNumber(static_cast<double>(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}

// The number a read gave, as script arithmetic sees it.
double NumberOf(const RValue& value) {
    switch (RValue_Kind(&value)) {
        case VALUE_INT32:
            return value.v32;
        case VALUE_INT64:
            return static_cast<double>(value.v64);
        default:
            return value.real;
    }
}

// The same values through a buffer cursor, the typed access engine code
// uses for many values in a row.
template <class T>
VANTOR_ALIGNED_LOOPS void BM_BufferTyped(benchmark::State& state, int32_t type) {
    const int32_t count = kValues;
    if (!Check(state, BenchBuffer_CursorRoundTrips(type, count), "a value read back is not the one written")) return;
    IBuffer buffer(count * static_cast<int32_t>(sizeof(T)), BUFFER_FIXED, 1);
    for (auto _ : state) {
        buffer.Seek(0, 0);
        {
            BufferCursor cursor(&buffer);
            for (int32_t i = 0; i < count; ++i) cursor.Write(type, static_cast<double>(i));
        }
        buffer.Seek(0, 0);
        BufferCursor cursor(&buffer);
        for (int32_t i = 0; i < count; ++i) {
            double number;
            cursor.Read(type, &number);
            UseNumber(number);
        }
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}

// The same values as one run of the cursor each way, written and read by
// index with the run's one range check.
template <class T>
VANTOR_ALIGNED_LOOPS void BM_BufferTypedRun(benchmark::State& state, int32_t type) {
    const int32_t count = kValues;
    if (!Check(state, BenchBuffer_RunsRoundTrip(type, count), "a value read back is not the one written")) return;
    IBuffer buffer(count * static_cast<int32_t>(sizeof(T)), BUFFER_FIXED, 1);
    for (auto _ : state) {
        buffer.Seek(0, 0);
        {
            BufferCursor cursor(&buffer);
            const BufferCursor::Run run = cursor.WriteRun(type, count);
            if (!run) break;
            for (int32_t i = 0; i < count; ++i) run.Write(i, static_cast<double>(i));
        }
        buffer.Seek(0, 0);
        BufferCursor cursor(&buffer);
        const BufferCursor::Run run = cursor.ReadRun(type, count);
        if (!run) break;
        for (int32_t i = 0; i < count; ++i) UseNumber(run.Read(i));
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}

// One call a value, as buffer_write and buffer_read make them: the position
// goes back to the buffer after every value.
template <class T>
void BM_BufferTypedEachCall(benchmark::State& state, int32_t type) {
    if (!Check(state, BenchBuffer_CallsRoundTrip(type, kValues), "a value read back is not the one written")) return;
    IBuffer buffer(kValues * static_cast<int32_t>(sizeof(T)), BUFFER_FIXED, 1);
    for (auto _ : state) {
        buffer.Seek(0, 0);
        RValue value;
        for (int32_t i = 0; i < kValues; ++i) {
            RValue_InitReal(&value, static_cast<double>(i));
            Buffer_WriteTyped(&buffer, type, &value);
        }
        buffer.Seek(0, 0);
        for (int32_t i = 0; i < kValues; ++i) {
            Buffer_ReadTyped(&buffer, type, &value);
            UseNumber(NumberOf(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues * 2);
}

void BM_BufferTypedU8(benchmark::State& state) { BM_BufferTyped<uint8_t>(state, BUFFER_U8); }
void BM_BufferTypedF32(benchmark::State& state) { BM_BufferTyped<float>(state, BUFFER_F32); }
void BM_BufferTypedU64(benchmark::State& state) { BM_BufferTyped<uint64_t>(state, BUFFER_U64); }
void BM_BufferTypedRunU8(benchmark::State& state) { BM_BufferTypedRun<uint8_t>(state, BUFFER_U8); }
void BM_BufferTypedRunF32(benchmark::State& state) { BM_BufferTypedRun<float>(state, BUFFER_F32); }
void BM_BufferTypedRunU64(benchmark::State& state) { BM_BufferTypedRun<uint64_t>(state, BUFFER_U64); }
void BM_BufferTypedEachCallU8(benchmark::State& state) { BM_BufferTypedEachCall<uint8_t>(state, BUFFER_U8); }
void BM_BufferTypedEachCallF32(benchmark::State& state) { BM_BufferTypedEachCall<float>(state, BUFFER_F32); }
void BM_BufferTypedEachCallU64(benchmark::State& state) { BM_BufferTypedEachCall<uint64_t>(state, BUFFER_U64); }

BENCHMARK_TEMPLATE(BM_MemcpyLoop, uint8_t)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedU8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedRunU8)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MemcpyLoop, float)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedF32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedRunF32)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MemcpyLoop, uint64_t)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedU64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedRunU64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedEachCallU8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedEachCallF32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferTypedEachCallU64)->Unit(benchmark::kMillisecond);

// 64 MB of mixed text-like bytes.
std::vector<uint8_t> CompressInput() {
    std::vector<uint8_t> bytes(size_t(Bench_Size(64 << 20, 1 << 20)));
    uint32_t seed = 12345;
    for (size_t i = 0; i < bytes.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>('a' + ((seed >> 16) % 16));
    }
    return bytes;
}

// Whether the zlib stream inflates to the input.
bool InflatesTo(const uint8_t* stream, size_t length, const std::vector<uint8_t>& input) {
    std::vector<uint8_t> inflated(input.size() + 1);
    uLongf size = inflated.size();
    return uncompress(inflated.data(), &size, stream, length) == Z_OK && size == input.size() &&
           std::memcmp(inflated.data(), input.data(), input.size()) == 0;
}

void BM_Compress2Direct(benchmark::State& state) {
    const std::vector<uint8_t> input = CompressInput();
    std::vector<uint8_t> output(compressBound(input.size()));
    {
        uLongf length = output.size();
        const bool right = compress2(output.data(), &length, input.data(), input.size(), Z_DEFAULT_COMPRESSION) == Z_OK &&
                           InflatesTo(output.data(), length, input);
        if (!Check(state, right, "the compressed bytes do not inflate to the input")) return;
    }
    for (auto _ : state) {
        uLongf length = output.size();
        compress2(output.data(), &length, input.data(), input.size(), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(length);
    }
}

void BM_BufferCompress(benchmark::State& state) {
    const std::vector<uint8_t> input = CompressInput();
    IBuffer buffer(static_cast<int32_t>(input.size()), BUFFER_FIXED, 1);
    std::memcpy(buffer.m_data, input.data(), input.size());
    buffer.RaiseUsed(buffer.m_size);
    {
        int32_t length = 0;
        uint8_t* block = buffer.Compress(0, -1, &length);
        const bool right = block && InflatesTo(block, static_cast<size_t>(length), input);
        MemoryManager::Free(block);
        if (!Check(state, right, "the compressed bytes do not inflate to the input")) return;
    }
    for (auto _ : state) {
        int32_t length = 0;
        uint8_t* block = buffer.Compress(0, -1, &length);
        benchmark::DoNotOptimize(length);
        MemoryManager::Free(block);
    }
}

BENCHMARK(BM_Compress2Direct)->Unit(benchmark::kMillisecond)->Iterations(Bench_Size(2, 1));
BENCHMARK(BM_BufferCompress)->Unit(benchmark::kMillisecond)->Iterations(Bench_Size(2, 1));

}  // namespace
