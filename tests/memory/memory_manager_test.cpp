// MemoryManager: bucket and heap blocks, release, resize, aligned blocks,
// the failure report and the statistics.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/memory/allocation_count.h"
#include "engine/memory/memory_manager.h"

namespace {

// The manager is static, and its pools and counts carry over from one test to the next. Tests
// therefore compare HeapBytes with a figure taken at their own start instead of with fixed totals,
// and TearDown removes the failure handler so that later tests do not call it.
class MemoryManagerTest : public ::testing::Test {
protected:
    void SetUp() override { MemoryManager::Init(); }
    void TearDown() override { MemoryManager::SetFailureHandler(nullptr); }

    // The distance runs from the block's address back to the first byte of the word, so 4 gives
    // the word right before the block. The bytes are copied out, which needs no alignment.
    static uint32_t WordBefore(const void* p, int bytes) {
        uint32_t w;
        std::memcpy(&w, static_cast<const char*>(p) - bytes, 4);
        return w;
    }
};

// What /proc/self/smaps tells of the mapping holding an address: whether it
// is the data segment the C runtime heap grows ("[heap]") and its flags
// (" hg": large pages asked for).
struct MappingFacts {
    bool dataSegment = false;
    std::string flags;
};

// Walks the mappings in file order and keeps the facts of the one holding the address. If the file
// cannot be opened or no mapping matches, the result has no flags and dataSegment is false.
MappingFacts MappingHolding(const void* address) {
    const auto a = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    MappingFacts facts;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream header(line);
        // A mapping starts with a line such as "7f00-7fff", two hex numbers joined by a dash. The
        // dash must be checked because field names can begin with hex digits too: "AnonHugePages"
        // reads as the number A followed by n.
        if (header >> std::hex >> start >> dash >> end && dash == '-') {
            // The next mapping's header ends the one that was wanted, so the flags of its
            // neighbour are not picked up.
            if (inside) break;
            // The end address is the first one past the mapping, hence the strict comparison.
            inside = a >= start && a < end;
            if (inside) facts.dataSegment = line.find("[heap]") != std::string::npos;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            // Drops the eight characters of "VmFlags:" and adds a space, so a search for " hg "
            // finds the whole flag even when it is last on the line.
            facts.flags = line.substr(8) + " ";
        }
    }
    return facts;
}

struct SizeCase {
    size_t size;
    bool bucket;
};

TEST_F(MemoryManagerTest, SizesGoToBucketsOrHeapBlocks) {
    // The sizes sit on both sides of each limit: buckets take up to 512 bytes and also exactly
    // 16384, while 513, 16383 and 16385 go to the heap.
    const SizeCase cases[] = {{1, true},    {8, true},      {9, true},      {64, true},    {512, true},
                              {513, false}, {16383, false}, {16384, true},  {16385, false}};
    for (const SizeCase& c : cases) {
        void* p = MemoryManager::Alloc(c.size, VANTOR_HERE, true);
        ASSERT_NE(p, nullptr) << c.size;
        EXPECT_EQ(MemoryManager::IsBucketSlot(p), c.bucket) << c.size;
        EXPECT_EQ(MemoryManager::IsHeapBlock(p), !c.bucket) << c.size;
        // Slots and heap blocks are reused, so zeroed memory has to be cleared by the allocation
        // itself. Each byte asked for is checked.
        for (size_t i = 0; i < c.size; ++i) ASSERT_EQ(static_cast<char*>(p)[i], 0) << c.size;
        MemoryManager::Free(p);
    }
    EXPECT_EQ(MemoryManager::Alloc(0, VANTOR_HERE, true), nullptr);
}

TEST_F(MemoryManagerTest, HeapBlockCarriesHeaderAndIsCounted) {
    const int64_t before = MemoryManager::HeapBytes();
    void* p = MemoryManager::Alloc(1000, VANTOR_HERE, false);
    ASSERT_NE(p, nullptr);
    // The block's header lies just before the address handed out: the size asked for at 24 bytes
    // back, then two marker words at 20 and 16 bytes back.
    EXPECT_EQ(WordBefore(p, 20), 0xDEADC0DEu);
    EXPECT_EQ(WordBefore(p, 16), 0xBAADB00Bu);
    EXPECT_EQ(WordBefore(p, 24), 1000u);
    // The figure grows by the 1000 bytes asked for; the header is not counted in it.
    EXPECT_EQ(MemoryManager::HeapBytes(), before + 1000);
    // Only a lower bound, as an earlier test may have pushed the peak higher.
    EXPECT_GE(MemoryManager::PeakBytes(), before + 1000);
    MemoryManager::Free(p);
    EXPECT_EQ(MemoryManager::HeapBytes(), before);
}

// The C runtime heap's data segment is kept under large-page advice as it
// grows: blocks carved from its top once it has grown past the top pad, and
// a block grown there in place, lie in advised pages.
TEST_F(MemoryManagerTest, HeapBlocksFromTheGrownDataSegmentLieInLargePageAdvice) {
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no large pages here";
    constexpr size_t kBlock = size_t{512} << 10;
    std::vector<void*> blocks;
    // 48 blocks of 512 KiB come to 24 MiB, meant to push the heap past the room it first reserves.
    for (int i = 0; i < 48; ++i) blocks.push_back(MemoryManager::Alloc(kBlock, VANTOR_HERE, false));
    // Looked up before the resize, because Realloc may move the block and leave this address
    // pointing at freed memory.
    const MappingFacts last = MappingHolding(blocks.back());
    // Grows the last block from 512 to 768 KiB. As it was allocated last, it is the likeliest to
    // have free room behind it.
    void* grown = MemoryManager::Realloc(blocks.back(), kBlock + (kBlock >> 1), VANTOR_HERE, false);
    ASSERT_NE(grown, nullptr);
    blocks.back() = grown;
    const MappingFacts afterGrowth = MappingHolding(grown);
    // Freed before the checks and the skip below, either of which can end the test early.
    for (void* block : blocks) MemoryManager::Free(block);
    if (!last.dataSegment) GTEST_SKIP() << "the C runtime heap does not grow the data segment here";
    EXPECT_NE(last.flags.find(" hg "), std::string::npos) << last.flags;
    EXPECT_TRUE(afterGrowth.dataSegment);
    EXPECT_NE(afterGrowth.flags.find(" hg "), std::string::npos) << afterGrowth.flags;
}

TEST_F(MemoryManagerTest, FreedBucketSlotIsHandedOutAgain) {
    void* a = MemoryManager::Alloc(24, VANTOR_HERE, false);
    MemoryManager::Free(a);
    // 24 and 30 bytes both fall into the 32-byte slots, and the slot freed last is the first to be
    // handed out again.
    void* b = MemoryManager::Alloc(30, VANTOR_HERE, false);
    EXPECT_EQ(a, b);
    MemoryManager::Free(b);
}

TEST_F(MemoryManagerTest, ReallocKeepsBytesAndClearsTheRest) {
    // 10 bytes start in a bucket slot and 600 in a heap block, so both ways of finding the old
    // size are covered.
    for (size_t from : {size_t{10}, size_t{600}}) {
        char* p = static_cast<char*>(MemoryManager::Alloc(from, VANTOR_HERE, false));
        std::memset(p, 0x5A, from);
        char* q = static_cast<char*>(MemoryManager::Realloc(p, 5000, VANTOR_HERE));
        ASSERT_NE(q, nullptr);
        for (size_t i = 0; i < from; ++i) ASSERT_EQ(q[i], 0x5A) << from;
        // A bucket slot's old size is its slot size: bytes past that are zero.
        const size_t oldSize = from == 10 ? 16 : from;
        for (size_t i = oldSize; i < 5000; ++i) ASSERT_EQ(q[i], 0) << from << " " << i;
        MemoryManager::Free(q);
    }
}

// Heap blocks are resized by the C runtime: growth one element at a time
// (as arrays grow) keeps the contents, zeroes the new bytes and keeps the
// held-bytes figure exact; shrinking into a bucket size moves to a slot.
TEST_F(MemoryManagerTest, HeapBlockResizeKeepsContentsAndCounts) {
    // Taking a page for a pool can itself change the held-bytes figure. Having it happen before
    // the first reading lets the last check expect exactly the same figure again.
    MemoryManager::Free(MemoryManager::Alloc(100, VANTOR_HERE, false));  // the 128-byte pool has its page
    const int64_t before = MemoryManager::HeapBytes();
    char* p = static_cast<char*>(MemoryManager::Alloc(1024, VANTOR_HERE, false));
    std::memset(p, 0x11, 1024);
    // Each step adds 16 bytes. Byte 1023 shows that the old contents came along, and the last byte
    // shows that the added part was cleared.
    for (size_t size = 1040; size <= 4096; size += 16) {
        char* q = static_cast<char*>(MemoryManager::Realloc(p, size, VANTOR_HERE));
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(MemoryManager::IsHeapBlock(q));
        ASSERT_EQ(q[1023], 0x11);
        ASSERT_EQ(q[size - 1], 0);
        ASSERT_EQ(MemoryManager::HeapBytes() - before, static_cast<int64_t>(size));
        // Leaves a non-zero byte at the current end; the byte checked in the next round lies 16
        // further on, in newly added space.
        q[size - 1] = 0x22;
        p = q;
    }
    // 700 is still above the bucket limit of 512, so the block stays on the heap and the figure
    // falls from 4096 to 700.
    char* smaller = static_cast<char*>(MemoryManager::Realloc(p, 700, VANTOR_HERE));
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(smaller[0], 0x11);
    EXPECT_EQ(MemoryManager::HeapBytes() - before, 700);
    // 100 bytes belong in a bucket, so the contents are copied to a slot and the heap block is
    // released, which takes its 700 bytes off the figure.
    char* slot = static_cast<char*>(MemoryManager::Realloc(smaller, 100, VANTOR_HERE));
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(MemoryManager::IsHeapBlock(slot));
    EXPECT_EQ(slot[99], 0x11);
    EXPECT_EQ(MemoryManager::HeapBytes(), before);
    MemoryManager::Free(slot);
}

TEST_F(MemoryManagerTest, ReallocToSameSizeOrZero) {
    void* heap = MemoryManager::Alloc(700, VANTOR_HERE, false);
    EXPECT_EQ(MemoryManager::Realloc(heap, 700, VANTOR_HERE), heap);
    void* slot = MemoryManager::Alloc(20, VANTOR_HERE, false);
    // Allocated with 20 bytes but held in a 32-byte slot, so a request for 32 changes nothing and
    // the same address comes back.
    EXPECT_EQ(MemoryManager::Realloc(slot, 32, VANTOR_HERE), slot);  // the slot's size
    const int64_t held = MemoryManager::HeapBytes();
    // A size of 0 frees the block. The null result is then no failure, and the old pointer must
    // not be used again.
    EXPECT_EQ(MemoryManager::Realloc(heap, 0, VANTOR_HERE), nullptr);
    EXPECT_EQ(MemoryManager::HeapBytes(), held - 700);
    EXPECT_EQ(MemoryManager::Realloc(slot, 0, VANTOR_HERE), nullptr);
    // With no old block, Realloc simply allocates.
    void* fresh = MemoryManager::Realloc(nullptr, 12, VANTOR_HERE);
    ASSERT_NE(fresh, nullptr);
    MemoryManager::Free(fresh);
}

TEST_F(MemoryManagerTest, EveryNewOrResizedBlockIsCountedOnce) {
    void* slot = nullptr;
    void* heap = nullptr;
    void* aligned = nullptr;
    // The cases run in this order and hand the three pointers on: later ones resize and free what
    // earlier ones allocated, so they cannot be reordered or run alone.
    struct Case {
        const char* what;
        std::function<void()> run;
        int64_t counted;
    } cases[] = {
        {"bucket slot", [&] { slot = MemoryManager::Alloc(24, VANTOR_HERE, false); }, 1},
        {"heap block", [&] { heap = MemoryManager::Alloc(700, VANTOR_HERE, false); }, 1},
        {"aligned block", [&] { aligned = MemoryManager::AllocAligned(100, 64, VANTOR_HERE, false); }, 1},
        {"empty block", [&] { EXPECT_EQ(MemoryManager::Alloc(0, VANTOR_HERE, false), nullptr); }, 0},
        {"same size", [&] { EXPECT_EQ(MemoryManager::Realloc(heap, 700, VANTOR_HERE), heap); }, 0},
        {"heap block grown", [&] { heap = MemoryManager::Realloc(heap, 9000, VANTOR_HERE); }, 1},
        {"slot moved to the heap", [&] { slot = MemoryManager::Realloc(slot, 2000, VANTOR_HERE); }, 1},
        {"frees", [&] {
             MemoryManager::Free(slot);
             MemoryManager::Free(aligned);
             EXPECT_EQ(MemoryManager::Realloc(heap, 0, VANTOR_HERE), nullptr);
         }, 0},
    };
    // A slot of the size first, so the measured one comes from a bucket that
    // already has its page, whatever earlier tests left in it.
    MemoryManager::Free(MemoryManager::Alloc(24, VANTOR_HERE, false));
    for (const Case& c : cases) {
        // Taken afresh for each case, so only the calls made by that case are compared. A move
        // from slot to heap allocates and frees, yet counts as 1.
        const int64_t before = MemoryManager_AllocationCount();
        c.run();
        EXPECT_EQ(MemoryManager_AllocationCount() - before, c.counted) << c.what;
    }
}

TEST_F(MemoryManagerTest, ReallocOfForeignPointerReportsAndReturnsNull) {
    ConsoleCapture cap(DebugConsole);
    // Comes straight from the C runtime and so has none of the manager's header words before it.
    void* foreign = std::malloc(64);
    EXPECT_EQ(MemoryManager::Realloc(foreign, 128, VANTOR_HERE), nullptr);
    // The refused call leaves the foreign block alone, which is why it can still be released
    // below.
    EXPECT_EQ(cap.Text(), "Why are we reallocing a block that we didn't alloc?!\n");
    MemoryManager::Free(foreign);  // handed to the runtime's free
}

TEST_F(MemoryManagerTest, FailedReallocIntoKeepsTheOldBlock) {
    void* p = MemoryManager::Alloc(100, VANTOR_HERE, false);
    void* slot = p;
    // ReallocInto takes the address of the caller's pointer and changes it only when the resize
    // works. With a plain p = Realloc(p, n), a failure would overwrite the only pointer to a block
    // that is still allocated.
    EXPECT_EQ(MemoryManager::ReallocInto(&slot, SIZE_MAX - 8, VANTOR_HERE), nullptr);
    EXPECT_EQ(slot, p);
    EXPECT_NE(MemoryManager::ReallocInto(&slot, 2000, VANTOR_HERE), nullptr);
    EXPECT_NE(slot, p);
    // Size 0 also returns null, as a failure does, but here the block is freed and the caller's
    // pointer is cleared. The pointer tells the two cases apart.
    EXPECT_EQ(MemoryManager::ReallocInto(&slot, 0, VANTOR_HERE), nullptr);
    EXPECT_EQ(slot, nullptr);
}

TEST_F(MemoryManagerTest, AlignedBlocksComeFromHeapBlocks) {
    const int64_t held = MemoryManager::HeapBytes();
    for (int alignment : {16, 64, 128, 4096}) {
        // 32 bytes would normally go to a bucket slot; the aligned call takes a heap block
        // whatever the size.
        void* p = MemoryManager::AllocAligned(32, alignment, VANTOR_HERE, true);
        ASSERT_NE(p, nullptr) << alignment;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(alignment), 0u);
        EXPECT_FALSE(MemoryManager::IsBucketSlot(p));
        EXPECT_TRUE(MemoryManager::IsHeapBlock(p));
        // The heap block is larger by alignment - 1 bytes, so that an aligned address with room
        // for the data exists wherever the block starts. For an alignment of 64 that is 32 + 63 =
        // 95 bytes.
        EXPECT_EQ(MemoryManager::HeapBytes(), held + 32 + alignment - 1);
        MemoryManager::Free(p);
        EXPECT_EQ(MemoryManager::HeapBytes(), held) << alignment;
    }
    EXPECT_EQ(MemoryManager::AllocAligned(32, 48, VANTOR_HERE, false), nullptr);  // not a power of two
    EXPECT_EQ(MemoryManager::AllocAligned(32, 0, VANTOR_HERE, false), nullptr);
    EXPECT_EQ(MemoryManager::AllocAligned(0, 64, VANTOR_HERE, false), nullptr);
}

TEST_F(MemoryManagerTest, AlignedBlockOverStaleHeaderWordsIsStillFreedCorrectly) {
    // Leave magic words where the next aligned block's fake header would be.
    // Each block is still taken for the aligned heap block it is and released
    // as one (a wrong release would also be a bad free under the sanitizer).
    const int64_t held = MemoryManager::HeapBytes();
    for (int i = 0; i < 50; ++i) {
        void* p = MemoryManager::AllocAligned(40, 256, VANTOR_HERE, false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 256u, 0u);
        EXPECT_TRUE(MemoryManager::IsHeapBlock(p));
        std::memset(p, 0, 40);
        const uint32_t magic[2] = {0xDEADC0DEu, 0xBAADB00Bu};
        // Puts the two header marker words inside the block at bytes 8 to 15, within its 40. The
        // loop repeats this so that later blocks can land on memory still holding them.
        std::memcpy(static_cast<char*>(p) + 8, magic, sizeof magic);
        MemoryManager::Free(p);
        EXPECT_EQ(MemoryManager::HeapBytes(), held) << i;
    }
}

TEST_F(MemoryManagerTest, ResizingAnAlignedBlockIsRefusedAndLeavesItValid) {
    ConsoleCapture cap(DebugConsole);
    void* p = MemoryManager::AllocAligned(64, 4096, VANTOR_HERE, false);
    // When the aligned address differs from the start of the heap block, a small header goes
    // before it: a marker word 8 bytes back and, 4 bytes back, a word with its top bit set.
    ASSERT_EQ(WordBefore(p, 8), 0x1234ABCDu);  // the address moved (a 4096-aligned heap block is unlikely)
    EXPECT_EQ(WordBefore(p, 4) & 0x80000000u, 0x80000000u);
    std::memset(p, 7, 64);
    EXPECT_EQ(MemoryManager::Realloc(p, 128, VANTOR_HERE), nullptr);
    EXPECT_NE(cap.Text().find("Cannot resize an aligned block"), std::string::npos);
    // After the refusal the caller still owns the block with its contents, and still has to free
    // it.
    EXPECT_EQ(static_cast<char*>(p)[63], 7);
    MemoryManager::Free(p);
}

TEST_F(MemoryManagerTest, FreeingAnInteriorPointerOfASlotIsIgnored) {
    ConsoleCapture cap(ReleaseConsole);
    char* p = static_cast<char*>(MemoryManager::Alloc(64, VANTOR_HERE, false));
    MemoryManager::Free(p + 8);
    EXPECT_NE(cap.Text().find("not the start of a 64-byte pool slot"), std::string::npos);
    // Had the inner address been put on the free list, this request of the same size could receive
    // it, and the two blocks would overlap.
    void* q = MemoryManager::Alloc(64, VANTOR_HERE, false);
    EXPECT_NE(q, p + 8);
    MemoryManager::Free(q);
    MemoryManager::Free(p);
}

// The handler is a plain function without a user pointer, so what it was told goes through
// globals.
std::string g_failureText;
int g_failureFlag = 0;
void RecordFailure(const char* text, int flag) {
    g_failureText = text;
    g_failureFlag = flag;
}

TEST_F(MemoryManagerTest, FailedAllocationReportsFiguresAndCallsTheHandler) {
    void* held = MemoryManager::Alloc(1000, VANTOR_HERE, false);  // a non-zero peak to print
    ConsoleCapture cap(ReleaseConsole);
    // Without a handler the failure shows only in the null result; the report and its figures
    // appear once one is set.
    EXPECT_EQ(MemoryManager::Alloc(SIZE_MAX - 16, VANTOR_HERE, false), nullptr);  // no handler: silent
    EXPECT_EQ(cap.Text(), "");
    MemoryManager::SetFailureHandler(&RecordFailure);
    EXPECT_EQ(MemoryManager::Alloc(SIZE_MAX - 16, VANTOR_HERE, false), nullptr);
    // The message gives the size the caller asked for, with nothing added for the header.
    EXPECT_EQ(g_failureText, "Memory allocation failed: Attempting to allocate " + std::to_string(SIZE_MAX - 16) +
                                 " bytes\n");
    EXPECT_EQ(g_failureFlag, 1);
    EXPECT_NE(cap.Text().find("Peak memory used = "), std::string::npos);
    // Here the padding matters as well: SIZE_MAX - 16 plus 63 would wrap round to 46, and a tiny
    // block would pass for a huge one.
    EXPECT_EQ(MemoryManager::AllocAligned(SIZE_MAX - 16, 64, VANTOR_HERE, false), nullptr);
    MemoryManager::Free(held);
}

struct StatsLog {
    std::vector<std::string> keys;
    // Static so that it can serve as the plain callback; the log it fills travels through the user
    // pointer. Entries with a value of 0 are expected to be left out of the report.
    static void Add(void* user, const char* key, int64_t value) {
        EXPECT_NE(value, 0) << key;
        static_cast<StatsLog*>(user)->keys.push_back(key);
    }
};

TEST_F(MemoryManagerTest, ReportStatsQuietCallsBackInOrderAndPrintsNothing) {
    void* p = MemoryManager::Alloc(4000, VANTOR_HERE, false);  // a non-zero peak
    ConsoleCapture cap(ReleaseConsole);
    StatsLog log;
    MemoryManager::ReportStats(&StatsLog::Add, &log, true);
    EXPECT_EQ(cap.Text(), "");
    ASSERT_FALSE(log.keys.empty());
    EXPECT_EQ(log.keys.back(), "peakUsage");
    const std::vector<std::string> order = {"totalUsed", "free", "peakUsage"};
    // This index only moves forward through the expected order. A key may be missing or repeated,
    // but one that comes too late runs the index to the end: "free" and then "totalUsed" takes it
    // from 1 to 3, and the check fails.
    size_t at = 0;
    for (const std::string& key : log.keys) {
        while (at < order.size() && order[at] != key) ++at;
        EXPECT_LT(at, order.size()) << key << " out of order";
    }
    // Works without a callback too, and with quiet off the same call prints the figures.
    MemoryManager::ReportStats(nullptr, nullptr, false);
    EXPECT_NE(cap.Text().find("Peak memory used = "), std::string::npos);
    EXPECT_NE(cap.Text().find("MB\n"), std::string::npos);
    MemoryManager::Free(p);
}

TEST_F(MemoryManagerTest, HooksUseTheManager) {
    char* text = Mem_Strdup("hello");
    EXPECT_STREQ(text, "hello");
    Mem_Free(text);
    EXPECT_EQ(Mem_Strdup(nullptr), nullptr);
    // The product does not fit in size_t. Multiplying unchecked would allocate fewer bytes than
    // the caller believes it has.
    EXPECT_EQ(Mem_AllocArray(SIZE_MAX / 2, 4), nullptr);  // count x size overflows
    int* numbers = static_cast<int*>(Mem_AllocArray(10, sizeof(int)));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(numbers[i], 0);
    // 40 bytes start in a bucket slot and 4000 need a heap block, so the hook has to move the
    // array and return its new address.
    numbers = static_cast<int*>(Mem_Realloc(numbers, 4000));
    ASSERT_NE(numbers, nullptr);
    EXPECT_TRUE(MemoryManager::IsHeapBlock(numbers));
    Mem_Free(numbers);
    MemoryManager_Lock();
    // The same thread takes the lock a second time, which would hang on a plain mutex. Each lock
    // needs its own unlock.
    MemoryManager_Lock();  // re-entrant
    MemoryManager_Unlock();
    MemoryManager_Unlock();
}

// Many threads allocating, writing, resizing and freeing across the bucket
// classes while another takes reports: no block is shared, none deadlocks.
TEST_F(MemoryManagerTest, ThreadsAllocateAndFreeConcurrently) {
    std::atomic<int> corrupt{0};
    std::atomic<bool> done{false};
    auto worker = [&](int id) {
        std::vector<std::pair<unsigned char*, size_t>> held;
        for (int i = 0; i < 4000; ++i) {
            // Sizes run from 1 to 700, so each thread crosses the limit of 512 between slots and
            // heap blocks; thread 1 starts with 12 bytes, then 49.
            const size_t size = 1 + static_cast<size_t>((i * 37 + id * 11) % 700);
            auto* p = static_cast<unsigned char*>(MemoryManager::Alloc(size, VANTOR_HERE, false));
            if (!p) continue;
            // The block is filled with its thread's number, 1 to 6. If a block were given to two
            // threads, one would later find the other's number in it.
            std::memset(p, id, size);
            held.emplace_back(p, size);
            // Up to 64 blocks stay held and the oldest goes first, so blocks live for a while
            // among those of the other threads before they are checked and freed.
            if (held.size() > 64) {
                auto [q, n] = held.front();
                held.erase(held.begin());
                for (size_t k = 0; k < n; ++k)
                    if (q[k] != id) corrupt++;
                MemoryManager::Free(q);
            }
        }
        for (auto [q, n] : held) {
            for (size_t k = 0; k < n; ++k)
                if (q[k] != id) corrupt++;
            MemoryManager::Free(q);
        }
    };
    std::thread reporter([&] {
        while (!done) MemoryManager::ReportStats(nullptr, nullptr, true);
    });
    std::vector<std::thread> threads;
    for (int id = 1; id <= 6; ++id) threads.emplace_back(worker, id);
    for (std::thread& t : threads) t.join();
    // Set only after the workers have ended, so the reports overlap their whole run, and before
    // the join below, which would otherwise wait for ever.
    done = true;
    reporter.join();
    EXPECT_EQ(corrupt.load(), 0);
}

}  // namespace
