// The largest heap blocks, kept in mappings of their own: handed out zeroed,
// resized without losing bytes (across the mapping size both ways, shrunk
// and grown again), counted, and released mappings reused cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/memory/memory_manager.h"
#include "engine/memory/memory_mapped.h"
#include "platform/memory/leak_roots.h"

namespace {

constexpr size_t kMiB = size_t{1} << 20;

class MemoryMappedTest : public ::testing::Test {
protected:
    void SetUp() override {
        MemoryManager::Init();
        MemoryMap_ReleaseCached();
    }
    void TearDown() override { MemoryMap_ReleaseCached(); }

    // Every byte of [from, to) equals `value` (checked once per 509 bytes
    // and at both ends, so a whole page is never skipped).
    static bool Holds(const char* p, size_t from, size_t to, char value) {
        if (from >= to) return true;
        for (size_t i = from; i < to; i += 509)
            if (p[i] != value) return false;
        return p[from] == value && p[to - 1] == value;
    }
};

TEST_F(MemoryMappedTest, LargeBlocksAreCountedZeroedHeapBlocks) {
    struct Case {
        size_t size;
        bool mapped;
    };
    const Case cases[] = {{MEMORY_MAPPED_BLOCK_MIN - 1, false}, {MEMORY_MAPPED_BLOCK_MIN, true}, {3 * kMiB + 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const int64_t held = MemoryManager::HeapBytes();
        const size_t mapped = MemoryMap_BytesInUse();
        char* p = static_cast<char*>(MemoryManager::Alloc(c.size, VANTOR_HERE, true));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(MemoryManager::IsHeapBlock(p));
        EXPECT_FALSE(MemoryManager::IsBucketSlot(p));
        EXPECT_TRUE(Holds(p, 0, c.size, 0));
        EXPECT_EQ(MemoryManager::HeapBytes(), held + static_cast<int64_t>(c.size));
        EXPECT_EQ(MemoryMap_BytesInUse() >= mapped + c.size, c.mapped);
        std::memset(p, 0x5A, c.size);
        MemoryManager::Free(p);
        EXPECT_EQ(MemoryManager::HeapBytes(), held);
        EXPECT_EQ(MemoryMap_BytesInUse(), mapped);
    }
}

// An array's block grows a step at a time: from the C runtime heap into a
// mapping, on through several sizes, shrunk and grown again, and back into
// the heap. Kept bytes stay; cleared growth reads zero, old bytes a shrink
// gave up included.
TEST_F(MemoryMappedTest, ResizingKeepsBytesAcrossTheMappingSize) {
    const int64_t held = MemoryManager::HeapBytes();
    size_t size = 600 * 1024;
    char* p = static_cast<char*>(MemoryManager::Alloc(size, VANTOR_HERE, false));
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x33, size);
    struct Step {
        size_t size;
        bool clear;
    };
    const Step steps[] = {{1200 * 1024, true}, {3 * kMiB, false}, {7 * kMiB + 3, true}, {20 * kMiB, true},
                          {5 * kMiB, true},    {9 * kMiB, true},  {700 * 1024, false}, {9 * kMiB, true}};
    size_t filled = size;  // bytes holding 0x33
    for (const Step& step : steps) {
        SCOPED_TRACE(step.size);
        char* q = static_cast<char*>(MemoryManager::Realloc(p, step.size, VANTOR_HERE, step.clear));
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(MemoryManager::IsHeapBlock(q));
        EXPECT_EQ(MemoryManager::HeapBytes() - held, static_cast<int64_t>(step.size));
        const size_t kept = std::min(filled, step.size);
        EXPECT_TRUE(Holds(q, 0, kept, 0x33));
        if (step.clear) {
            EXPECT_TRUE(Holds(q, kept, step.size, 0)) << "growth after a shrink reads zero";
        }
        std::memset(q, 0x33, step.size);
        filled = step.size;
        p = q;
        size = step.size;
    }
    MemoryManager::Free(p);
    EXPECT_EQ(MemoryManager::HeapBytes(), held);
}

TEST_F(MemoryMappedTest, ReleasedMappingsAreReusedCleared) {
    char* p = static_cast<char*>(MemoryManager::Alloc(4 * kMiB, VANTOR_HERE, false));
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x77, 4 * kMiB);
    MemoryManager::Free(p);
    EXPECT_GE(MemoryMap_CachedBytes(), 4 * kMiB);
    char* q = static_cast<char*>(MemoryManager::Alloc(4 * kMiB - 100, VANTOR_HERE, true));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(MemoryMap_CachedBytes(), 0u) << "the kept mapping was taken";
    EXPECT_TRUE(Holds(q, 0, 4 * kMiB - 100, 0));
    MemoryManager::Free(q);

    // The kept mappings stay within their bound however many are released.
    std::vector<void*> blocks;
    for (int i = 0; i < 12; ++i) blocks.push_back(MemoryManager::Alloc(15 * kMiB, VANTOR_HERE, false));
    for (void* b : blocks) {
        ASSERT_NE(b, nullptr);
        MemoryManager::Free(b);
    }
    EXPECT_LE(MemoryMap_CachedBytes(), 64 * kMiB);
    EXPECT_GT(MemoryMap_CachedBytes(), 0u);
    MemoryMap_ReleaseCached();
    EXPECT_EQ(MemoryMap_CachedBytes(), 0u);
}

TEST_F(MemoryMappedTest, FailedResizeKeepsTheMappedBlock) {
    void* p = MemoryManager::Alloc(3 * kMiB, VANTOR_HERE, false);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x44, 3 * kMiB);
    void* slot = p;
    EXPECT_EQ(MemoryManager::ReallocInto(&slot, SIZE_MAX - 8, VANTOR_HERE), nullptr);
    EXPECT_EQ(slot, p);
    EXPECT_TRUE(Holds(static_cast<char*>(p), 0, 3 * kMiB, 0x44));
    EXPECT_EQ(MemoryManager::ReallocInto(&slot, 0, VANTOR_HERE), nullptr);
    EXPECT_EQ(slot, nullptr);
}

// Puts the only pointer to a fresh small block at `at` inside `block` (in a
// call of its own, so no live frame of the caller holds it).
__attribute__((noinline)) void StoreOnlyPointer(char* block, size_t at) {
    int* small = new int[4]{1, 2, 3, 4};
    std::memcpy(block + at, &small, sizeof small);
}

void FreeStoredPointer(char* block, size_t at) {
    int* small = nullptr;
    std::memcpy(&small, block + at, sizeof small);
    delete[] small;
}

// A block referenced only from a large block (a long name list holding
// interned names, say) is alive, whether the large block's mapping is fresh,
// reused or resized; under a leak checker such a block must not be reported.
TEST_F(MemoryMappedTest, APointerHeldOnlyInALargeBlockKeepsItsBlockAlive) {
    struct Case {
        const char* name;
        size_t size;
        size_t grownTo;  // 0: not resized
    };
    const Case cases[] = {
        {"fresh mapping", 2 * kMiB, 0},
        {"reused mapping", 2 * kMiB, 0},
        {"grown past its mapping", 2 * kMiB, 9 * kMiB},
        {"shrunk", 9 * kMiB, 3 * kMiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char* block = static_cast<char*>(MemoryManager::Alloc(c.size, VANTOR_HERE, true));
        ASSERT_NE(block, nullptr);
        const size_t at = kMiB + 64;
        StoreOnlyPointer(block, at);
        if (c.grownTo != 0) {
            block = static_cast<char*>(MemoryManager::Realloc(block, c.grownTo, VANTOR_HERE));
            ASSERT_NE(block, nullptr);
        }
        EXPECT_FALSE(LeakRoots_FindLeaksNow());
        FreeStoredPointer(block, at);
        MemoryManager::Free(block);
    }
}

}  // namespace
