// The buffer table: look-ups from another thread while the table grows, and
// the message buffers it keeps for the next message of the same size.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "engine/memory/allocation_count.h"
#include "tests/support/heap_bytes.h"

namespace {

class BufferTableTest : public ::testing::Test {
protected:
    void SetUp() override { Io_ResetState(); }
    void TearDown() override { Io_ResetState(); }

    static int32_t FromText(const std::string& bytes) {
        return Buffer_CreateFromBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    static std::string BytesOf(const IBuffer* buffer) {
        return std::string(reinterpret_cast<const char*>(buffer->m_data), static_cast<size_t>(buffer->m_size));
    }
};

// A look-up never waits for the table's lock: one made on another thread
// while the table grows many times over (and entries come and go) always
// finds the buffer it asks for, and reads no storage the growth gave up.
TEST_F(BufferTableTest, LookUpsFromAnotherThreadFindTheirBufferWhileTheTableGrows) {
    const int32_t watched = Buffer_Create(4, BUFFER_FIXED, 1);
    IBuffer* const expected = Buffer_Get(watched);
    ASSERT_NE(expected, nullptr);
    std::atomic<bool> done{false};
    std::atomic<int64_t> misses{0};
    std::thread reader([&] {
        while (!done.load()) {
            if (Buffer_Get(watched) != expected) misses.fetch_add(1);
            if (Buffer_Get(-1) != nullptr || Buffer_Get(1 << 20) != nullptr) misses.fetch_add(1);
        }
    });
    std::vector<int32_t> made;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 1500; ++i) made.push_back(Buffer_Create(1, BUFFER_GROW, 1));
        for (size_t i = 0; i < made.size(); i += 2) Buffer_Free(made[i]);
        made.clear();
    }
    done.store(true);
    reader.join();
    EXPECT_EQ(misses.load(), 0);
    int32_t capacity = 0;
    Buffer_CountLive(nullptr, &capacity);
    EXPECT_EQ(capacity, 4096);
    EXPECT_EQ(Buffer_Get(watched), expected);
}

// A message's buffer is a fixed buffer of alignment 1 holding the bytes, at
// position 0; a message of no bytes gets one cleared byte.
TEST_F(BufferTableTest, AMessageBufferHoldsItsBytesAtPositionZero) {
    const struct {
        std::string bytes;
        int32_t size;
        int32_t used;
    } cases[] = {{"abc", 3, 3}, {std::string("\0x\0", 3), 3, 3}, {"", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        IBuffer* buffer = Buffer_Get(FromText(c.bytes));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->m_kind, BUFFER_FIXED);
        EXPECT_EQ(buffer->m_alignment, 1);
        EXPECT_EQ(buffer->m_size, c.size);
        EXPECT_EQ(buffer->m_usedSize, c.used);
        EXPECT_EQ(buffer->m_position, 0);
        EXPECT_EQ(BytesOf(buffer), c.bytes.empty() ? std::string(1, '\0') : c.bytes);
    }
}

// A message buffer given back serves the next message of its size, with no
// new memory, as a new buffer would: whatever the last one did to it is gone.
TEST_F(BufferTableTest, AGivenBackMessageBufferServesTheNextOfItsSizeAsNew) {
    for (const std::string& first : {std::string("abcd"), std::string()}) {
        SCOPED_TRACE(first.size());
        const int32_t index = FromText(first);
        IBuffer* buffer = Buffer_Get(index);
        ASSERT_NE(buffer, nullptr);
        // What a script may do with it: move, write, wrap the phase.
        buffer->m_data[0] = 'z';
        buffer->m_position = buffer->m_size;
        buffer->m_usedSize = buffer->m_size;
        buffer->m_wrapPhase = 1;
        Buffer_FreeReusable(index);
        EXPECT_EQ(Buffer_Get(index), nullptr);

        const std::string next = first.empty() ? std::string() : std::string("wxyz");
        const int64_t allocations = MemoryManager_AllocationCount();
        const int32_t again = FromText(next);
        EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0) << "no new block";
        ASSERT_EQ(Buffer_Get(again), buffer) << "the kept buffer";
        EXPECT_EQ(buffer->m_position, 0);
        EXPECT_EQ(buffer->m_wrapPhase, 0);
        EXPECT_EQ(buffer->m_usedSize, static_cast<int32_t>(next.size()));
        EXPECT_EQ(BytesOf(buffer), next.empty() ? std::string(1, '\0') : next);
        Buffer_Free(again);
    }
}

// Only buffers made as message buffers are kept, and only for their size; a
// buffer in use by pending work, of another alignment or kind, or resized
// to nothing is deleted as Buffer_Free deletes it.
TEST_F(BufferTableTest, OnlyPlainMessageBuffersAreKeptForTheirSize) {
    const int32_t sized = FromText("abcd");
    IBuffer* kept = Buffer_Get(sized);
    Buffer_FreeReusable(sized);
    const int64_t before = MemoryManager_AllocationCount();
    const int32_t other = FromText("abcde");
    EXPECT_GT(MemoryManager_AllocationCount(), before) << "another size takes a new buffer";
    EXPECT_NE(Buffer_Get(other), kept);
    Buffer_Free(other);

    const struct {
        const char* what;
        int32_t (*make)();
    } cases[] = {
        {"pending work", [] {
             const int32_t index = Buffer_CreateFromBytes("wxyz", 4);
             Buffer_Get(index)->m_refCount = 1;
             return index;
         }},
        {"alignment 4", [] { return Buffer_Create(4, BUFFER_FIXED, 4); }},
        {"a grow buffer", [] { return Buffer_Create(4, BUFFER_GROW, 1); }},
        {"resized to nothing", [] {
             const int32_t index = Buffer_CreateFromBytes("wxyz", 4);
             Buffer_Get(index)->Resize(0);
             return index;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Io_ResetState();
        const int32_t index = c.make();
        Buffer_FreeReusable(index);
        EXPECT_EQ(Buffer_Get(index), nullptr);
        const int64_t allocations = MemoryManager_AllocationCount();
        Buffer_Free(FromText("wxyz"));
        EXPECT_GT(MemoryManager_AllocationCount(), allocations) << "nothing was kept";
    }
}

// The kept buffers go with the table: a reset gives their memory back.
TEST_F(BufferTableTest, AResetGivesBackTheKeptBuffers) {
    const std::string big(1 << 20, 'b');
    const int64_t heap = TestHeap_InUseBytes();
    Buffer_FreeReusable(FromText(big));
    EXPECT_GT(TestHeap_InUseBytes(), heap + (1 << 19)) << "the buffer is kept";
    Io_ResetState();
    EXPECT_LT(TestHeap_InUseBytes(), heap + (1 << 19));
    const int64_t allocations = MemoryManager_AllocationCount();
    Buffer_Free(FromText(big));
    EXPECT_GT(MemoryManager_AllocationCount(), allocations) << "a new buffer after the reset";
}

}  // namespace
