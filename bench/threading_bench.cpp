// Throughput of the ring buffer and of queuing and running main-thread jobs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/memory/job_manager.h"
#include "engine/memory/ring_buffer.h"

namespace {

void BM_RingBufferWriteRead(benchmark::State& state) {
    const int32_t chunk = static_cast<int32_t>(state.range(0));
    RingBuffer ring(48000 * 4);
    std::vector<uint8_t> in(static_cast<size_t>(chunk), 0x5A), out(static_cast<size_t>(chunk));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ring.Write(in.data(), chunk));
        benchmark::DoNotOptimize(ring.Read(out.data(), chunk));
    }
    state.SetBytesProcessed(state.iterations() * chunk);
}
BENCHMARK(BM_RingBufferWriteRead)->Arg(64)->Arg(1024)->Arg(16384);

void BM_MainThreadJobs(benchmark::State& state) {
    JobManager jobs;
    int64_t ran = 0;
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            jobs.SubmitJob([](void* p) { ++*static_cast<int64_t*>(p); }, 0, &ran, -1, nullptr, 0, true);
        jobs.RunMainThreadJobs(1000000);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_MainThreadJobs)->Arg(16)->Arg(256);

void BM_TaskTokenCreateRelease(benchmark::State& state) {
    JobManager jobs;
    for (auto _ : state) jobs.ReleaseTaskToken(jobs.CreateTaskToken());
}
BENCHMARK(BM_TaskTokenCreateRelease);

}  // namespace
