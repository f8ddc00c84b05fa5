// CHashMap against std::unordered_map, and pool slots against malloc (same
// 64-byte size, same allocation pattern). Each row checks its work first:
// the map holds each key once with its value (the sum of the values found),
// and a batch of blocks is all there, each apart from the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/memory/bucket.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"

namespace {

// Blocks held at once in a batch: 4096 of 64 bytes, 262144 bytes for each thread running the row.
constexpr int kBatch = 4096;

// The fixed seed gives both kinds of map the same keys in the same order. The mask clears the sign
// bit, so keys run from 0 to 2147483647; repeats are possible, which is why the insert checks
// compare against DistinctCount and not n.
std::vector<int32_t> Keys(size_t n) {
    std::mt19937 rng(42);
    std::vector<int32_t> keys(n);
    for (int32_t& k : keys) k = static_cast<int32_t>(rng() & 0x7FFFFFFF);
    return keys;
}

// SkipWithError marks the row as failed but does not leave the benchmark function, so the result
// is handed back and the caller must return on false, before its timed loop.
bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

// The keys without repeats, and the sum of the keys looked up once each.
size_t DistinctCount(const std::vector<int32_t>& keys) {
    // Sorted on a copy because std::unique drops only neighbouring repeats: {5, 3, 5} becomes {3,
    // 5, 5} and counts as 2.
    std::vector<int32_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    return static_cast<size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}
int64_t KeySum(const std::vector<int32_t>& keys) {
    // Repeated keys are added each time, as the lookup loops do, so {5, 3, 5} gives 13 on both
    // sides. The sum needs 64 bits: two large keys already overflow 32.
    int64_t sum = 0;
    for (int32_t k : keys) sum += k;
    return sum;
}

// Whether a batch of blocks from `alloc` are all there, apart (none shares
// a byte with another: each keeps the pattern written over its 64 bytes)
// and given back to `release`.
template <class Alloc, class Release>
bool BatchIsSound(Alloc alloc, Release release) {
    std::vector<uint8_t*> blocks(kBatch);
    bool right = true;
    for (uint8_t*& p : blocks) {
        // A null turns the result false, but the loop goes on, so every entry is set before the
        // release loop below.
        p = static_cast<uint8_t*>(alloc());
        right = right && p != nullptr;
    }
    if (right) {
        // All blocks are written before any is read back, since an overlap shows only once a later
        // block has overwritten an earlier one. Block 0 holds 7, block 1 holds 38, and block 9
        // holds 30 (286 cut to a byte), the same cut the comparison makes.
        for (size_t i = 0; i < blocks.size(); ++i) std::memset(blocks[i], static_cast<int>(i * 31 + 7), 64);
        for (size_t i = 0; i < blocks.size() && right; ++i) {
            for (size_t b = 0; b < 64; ++b) right = right && blocks[i][b] == static_cast<uint8_t>(i * 31 + 7);
        }
    }
    // Reached on failure too, so the blocks that were obtained still go back; only nulls are
    // skipped.
    for (uint8_t* p : blocks) {
        if (p != nullptr) release(p);
    }
    return right;
}

void BM_CHashMapInsert(benchmark::State& state) {
    const auto keys = Keys(static_cast<size_t>(state.range(0)));
    {
        // The inner scope destroys the checked map before timing starts. Each key is its own
        // value, so a repeated key brings the same value again and must not raise Count().
        CTokenMap map(8);
        for (int32_t k : keys) map.Insert(k, k);
        bool right = static_cast<size_t>(map.Count()) == DistinctCount(keys);
        for (int32_t k : keys) right = right && map.Find(k) != nullptr && map.Find(k)->v == k;
        if (!Check(state, right, "the map does not hold each key once with its value")) return;
    }
    // Building and destroying the map are inside the timing, so its growth from the starting size
    // and its release count as part of the inserts.
    for (auto _ : state) {
        CTokenMap map(8);
        for (int32_t k : keys) map.Insert(k, k);
        benchmark::DoNotOptimize(map.Count());
    }
    // Items are insert calls, repeats included, not entries in the map.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnorderedMapInsert(benchmark::State& state) {
    const auto keys = Keys(static_cast<size_t>(state.range(0)));
    {
        std::unordered_map<int32_t, int32_t> map;
        for (int32_t k : keys) map[k] = k;
        bool right = map.size() == DistinctCount(keys);
        // count() has to come before map[k]: operator[] would add a missing key, and the && stops
        // before that happens.
        for (int32_t k : keys) right = right && map.count(k) == 1 && map[k] == k;
        if (!Check(state, right, "the map does not hold each key once with its value")) return;
    }
    for (auto _ : state) {
        std::unordered_map<int32_t, int32_t> map;
        for (int32_t k : keys) map[k] = k;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CHashMapLookup(benchmark::State& state) {
    const auto keys = Keys(static_cast<size_t>(state.range(0)));
    // Filled once, outside the timing, so the loop below measures lookups alone. Every key looked
    // up was inserted here, which is what lets Find's result be dereferenced directly.
    CTokenMap map(8);
    for (int32_t k : keys) map.Insert(k, k);
    {
        int64_t sum = 0;
        for (int32_t k : keys) sum += map.Find(k)->v;
        if (!Check(state, sum == KeySum(keys), "the values found are not the keys'")) return;
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t k : keys) sum += map.Find(k)->v;
        // Using the sum keeps the compiler from dropping the lookups.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnorderedMapLookup(benchmark::State& state) {
    const auto keys = Keys(static_cast<size_t>(state.range(0)));
    std::unordered_map<int32_t, int32_t> map;
    for (int32_t k : keys) map[k] = k;
    {
        int64_t sum = 0;
        // find() leaves the map unchanged, where operator[] could insert.
        for (int32_t k : keys) sum += map.find(k)->second;
        if (!Check(state, sum == KeySum(keys), "the values found are not the keys'")) return;
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t k : keys) sum += map.find(k)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr const char* kUnsound = "a block is missing or shares bytes with another";

// The manager's 64-byte size class: registered, with a per-thread cache.
using CachedBucket64 = CBucket<64, 524288, 1, true>;
// The same pool without the cache: every call takes the bucket lock.
using LockedBucket64 = CBucket<64, 524288, 1>;

// Each Bucket type gets one static bucket, shared by all runs of its rows and kept until the
// program ends. The manager is set up before the bucket. Both Init calls are repeated whenever a
// benchmark function is entered, so they have to accept that.
template <typename Bucket>
Bucket& BenchBucket() {
    MemoryManager::Init();
    static Bucket bucket;
    bucket.Init();
    return bucket;
}

// Allocate a batch of 64-byte blocks, then free them all.
template <typename Bucket>
void BM_BucketAllocBatch(benchmark::State& state) {
    Bucket& bucket = BenchBucket<Bucket>();
    if (!Check(state, BatchIsSound([&] { return bucket.Alloc(false); }, [&](void* p) { bucket.Free(p); }), kUnsound)) return;
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) {
        for (void*& p : blocks) p = bucket.Alloc(false);
        // Blocks are freed in the order they were allocated, oldest first, after the whole batch
        // has been live at once.
        for (void* p : blocks) bucket.Free(p);
        benchmark::ClobberMemory();
    }
    // One item is an allocation together with its free.
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The same batch through the manager's general entry points, which are given the size, instead of
// a bucket fixed at 64 bytes. Each thread has its own vector of blocks, so the threads meet only
// in the allocator.
void BM_ManagerAllocBatch(benchmark::State& state) {
    MemoryManager::Init();
    const auto alloc = [] { return MemoryManager::Alloc(64, VANTOR_HERE, false); };
    if (!Check(state, BatchIsSound(alloc, [](void* p) { MemoryManager::Free(p); }), kUnsound)) return;
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) {
        for (void*& p : blocks) p = MemoryManager::Alloc(64, VANTOR_HERE, false);
        for (void* p : blocks) MemoryManager::Free(p);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_MallocBatch(benchmark::State& state) {
    if (!Check(state, BatchIsSound([] { return std::malloc(64); }, [](void* p) { std::free(p); }), kUnsound)) return;
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) {
        for (void*& p : blocks) p = std::malloc(64);
        for (void* p : blocks) std::free(p);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// One block allocated and freed at a time (malloc's per-thread cache case).
template <typename Bucket>
void BM_BucketAllocFreePair(benchmark::State& state) {
    Bucket& bucket = BenchBucket<Bucket>();
    if (!Check(state, BatchIsSound([&] { return bucket.Alloc(false); }, [&](void* p) { bucket.Free(p); }), kUnsound)) return;
    // Only one block is live at a time, and an iteration is a single pair, so the time reads per
    // pair, while a batch row's time covers 4096 of them.
    for (auto _ : state) {
        void* p = bucket.Alloc(false);
        benchmark::DoNotOptimize(p);
        bucket.Free(p);
    }
}

void BM_ManagerAllocFreePair(benchmark::State& state) {
    MemoryManager::Init();
    const auto alloc = [] { return MemoryManager::Alloc(64, VANTOR_HERE, false); };
    if (!Check(state, BatchIsSound(alloc, [](void* p) { MemoryManager::Free(p); }), kUnsound)) return;
    for (auto _ : state) {
        void* p = MemoryManager::Alloc(64, VANTOR_HERE, false);
        benchmark::DoNotOptimize(p);
        MemoryManager::Free(p);
    }
}

void BM_MallocFreePair(benchmark::State& state) {
    if (!Check(state, BatchIsSound([] { return std::malloc(64); }, [](void* p) { std::free(p); }), kUnsound)) return;
    for (auto _ : state) {
        void* p = std::malloc(64);
        // Letting the pointer escape keeps the compiler from removing the malloc and free as an
        // unused pair.
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}

}  // namespace

// The Arg values arrive as state.range(0), the number of keys drawn.
BENCHMARK(BM_CHashMapInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_CHashMapLookup)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapLookup)->Arg(1000)->Arg(100000);
// The explicit names replace the template spelling, so the cached and locked rows differ only by
// the "/locked" ending.
BENCHMARK(BM_BucketAllocBatch<CachedBucket64>)->Name("BM_BucketAllocBatch");
BENCHMARK(BM_BucketAllocBatch<LockedBucket64>)->Name("BM_BucketAllocBatch/locked");
// Runs with 1, 2 and 4 threads, as the malloc row does, so the two can be compared at each thread
// count.
BENCHMARK(BM_ManagerAllocBatch)->ThreadRange(1, 4);
BENCHMARK(BM_MallocBatch)->ThreadRange(1, 4);
BENCHMARK(BM_BucketAllocFreePair<CachedBucket64>)->Name("BM_BucketAllocFreePair");
BENCHMARK(BM_BucketAllocFreePair<LockedBucket64>)->Name("BM_BucketAllocFreePair/locked");
BENCHMARK(BM_ManagerAllocFreePair);
BENCHMARK(BM_MallocFreePair);
