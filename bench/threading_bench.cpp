// Throughput of the ring buffer and of queuing and running main-thread jobs;
// each row checks its work first (the bytes read back, every job run once,
// a token existing until it is released).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/memory/job_manager.h"
#include "engine/memory/ring_buffer.h"

namespace {

// Measures a byte ring, batches of submitted jobs and task tokens, on a ring or job manager local
// to each row. A row first does its operations untimed and compares the outcome. On a mismatch
// Check marks the run as skipped with an error and returns false, and the row returns before its
// timed loop.
bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

void BM_RingBufferWriteRead(benchmark::State& state) {
    const int32_t chunk = static_cast<int32_t>(state.range(0));
    RingBuffer ring(48000 * 4);
    std::vector<uint8_t> in(static_cast<size_t>(chunk)), out(static_cast<size_t>(chunk));
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i * 7 + 1);
    // Round trips across the ring's end, checked first.
    for (int32_t done = 0; done < 48000 * 4 * 2; done += chunk) {
        // The loop moves twice the ring's 192000 bytes. With chunks of 16384 the twelfth write
        // covers 180224 to 196608 and so straddles the end.
        const bool right = ring.Write(in.data(), chunk) == chunk && ring.Read(out.data(), chunk) == chunk && out == in;
        if (!Check(state, right, "the bytes read are not the bytes written")) return;
        // Without the clearing, a read that reported a full count but copied nothing would still
        // compare equal, as the bytes of the last round would be there.
        std::fill(out.begin(), out.end(), 0);
    }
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
    for (int i = 0; i < batch; ++i)
        jobs.SubmitJob([](void* p) { ++*static_cast<int64_t*>(p); }, 0, &ran, -1, nullptr, 0, true);
    jobs.RunMainThreadJobs(1000000);
    // Each job adds one to ran through its pointer, so a batch of 16 must leave exactly 16 after a
    // single pass.
    if (!Check(state, ran == batch, "the main-thread pass did not run every job once")) return;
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
    {
        const int32_t token = jobs.CreateTaskToken();
        // This has to be asked before the release, since the check needs both states: there
        // before, gone after.
        const bool made = token >= 0 && jobs.TokenExists(token);
        jobs.ReleaseTaskToken(token);
        if (!Check(state, made && !jobs.TokenExists(token), "a token made does not exist, or outlives its release")) return;
    }
    for (auto _ : state) jobs.ReleaseTaskToken(jobs.CreateTaskToken());
}
BENCHMARK(BM_TaskTokenCreateRelease);

}  // namespace
