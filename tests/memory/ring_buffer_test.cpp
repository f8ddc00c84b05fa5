// RingBuffer: capacity of size - 1, wrapping transfers, invalid sizes and
// arguments, and one writer with one reader on separate threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <thread>
#include <vector>

#include "engine/memory/ring_buffer.h"

namespace {

// Builds n consecutive byte values from first on, so a lost or swapped byte shows in a comparison:
// Bytes(5, 20) is 20, 21, 22, 23, 24. Values go back to 0 after 255, and n must not be negative.
std::vector<uint8_t> Bytes(int n, uint8_t first) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>(first + i);
    return v;
}

TEST(RingBufferTest, RingOfEightAcceptsSevenBytesBeforeARead) {
    RingBuffer ring(8);
    const auto data = Bytes(10, 1);
    // A write larger than the free space is cut to what fits, not refused: 7 of the 10 bytes go
    // in, and the next write gets 0.
    EXPECT_EQ(ring.Write(data.data(), 10), 7);
    EXPECT_EQ(ring.Available(), 7);
    EXPECT_EQ(ring.Write(data.data(), 1), 0);
}

TEST(RingBufferTest, WriteFiveReadThreeWriteFiveWrapsInOrder) {
    RingBuffer ring(8);
    const auto first = Bytes(5, 10), second = Bytes(5, 20);
    ASSERT_EQ(ring.Write(first.data(), 5), 5);
    uint8_t out[8] = {};
    ASSERT_EQ(ring.Read(out, 3), 3);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[2], 12);
    // Two bytes are still unread, so these five bring the ring to its full seven. Ten bytes in all
    // pass through a ring of eight, which forces the space freed by the read to be used again.
    ASSERT_EQ(ring.Write(second.data(), 5), 5);
    EXPECT_EQ(ring.Available(), 7);
    ASSERT_EQ(ring.Read(out, 8), 7);
    const uint8_t expected[7] = {13, 14, 20, 21, 22, 23, 24};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(ring.Available(), 0);
}

// Random transfers of every size against a queue model, over several ring
// sizes, so every wrap position is exercised.
TEST(RingBufferTest, AgreesWithAQueueOverRandomTransfers) {
    // The fixed seed gives the same sequence on each run, so the size and step in a failure
    // message are enough to repeat it.
    std::mt19937 random(1234);
    for (int64_t size : {2, 3, 8, 13, 64}) {
        RingBuffer ring(size);
        std::deque<uint8_t> model;
        uint8_t next = 0;
        for (int step = 0; step < 2000; ++step) {
            // Counts run from 0 to size + 1, two more than the ring can hold. For size 8 that is 0
            // to 9 against a capacity of 7, so empty, partial and cut transfers all come up.
            const int n = static_cast<int>(random() % static_cast<uint32_t>(size + 2));
            if (random() % 2) {
                // The extra byte keeps data() a real pointer when n is 0, so a zero count is
                // tested apart from a null buffer.
                std::vector<uint8_t> in(static_cast<size_t>(n) + 1);
                for (auto& b : in) b = next++;
                const int fits = static_cast<int>(size - 1) - static_cast<int>(model.size());
                const int written = ring.Write(in.data(), n);
                ASSERT_EQ(written, std::min(n, fits)) << "size " << size << " step " << step;
                for (int i = 0; i < written; ++i) model.push_back(in[static_cast<size_t>(i)]);
                // Filling the input moved next on by n + 1. With n = 5 and 3 written it moved 6
                // and goes back 3, so the next write continues right after the last byte accepted.
                next = static_cast<uint8_t>(next - (n + 1 - written));  // unwritten bytes come again
            } else {
                std::vector<uint8_t> out(static_cast<size_t>(n) + 1, 0xEE);
                const int read = ring.Read(out.data(), n);
                ASSERT_EQ(read, std::min<int>(n, static_cast<int>(model.size()))) << "size " << size;
                for (int i = 0; i < read; ++i) {
                    ASSERT_EQ(out[static_cast<size_t>(i)], model.front()) << "size " << size << " step " << step;
                    model.pop_front();
                }
                ASSERT_EQ(out[static_cast<size_t>(read)], 0xEE) << "read past its count";
            }
            ASSERT_EQ(ring.Available(), static_cast<int32_t>(model.size()));
        }
    }
}

TEST(RingBufferTest, SizesThatCannotHoldABytePassNothing) {
    uint8_t data[4] = {1, 2, 3, 4};
    // Size 1 leaves a capacity of 0. The last size is computed in 64 bits because INT32_MAX + 1
    // would overflow an int.
    for (int64_t size : {int64_t{-5}, int64_t{0}, int64_t{1}, int64_t{INT32_MAX} + 1}) {
        RingBuffer ring(size);
        EXPECT_EQ(ring.Write(data, 4), 0) << size;
        EXPECT_EQ(ring.Available(), 0) << size;
        EXPECT_EQ(ring.Read(data, 4), 0) << size;
    }
}

TEST(RingBufferTest, NullBuffersAndNegativeCountsTransferNothing) {
    RingBuffer ring(16);
    uint8_t data[4] = {1, 2, 3, 4};
    EXPECT_EQ(ring.Write(nullptr, 4), 0);
    EXPECT_EQ(ring.Write(data, -1), 0);
    ASSERT_EQ(ring.Write(data, 4), 4);
    EXPECT_EQ(ring.Read(nullptr, 4), 0);
    EXPECT_EQ(ring.Read(data, -3), 0);
    EXPECT_EQ(ring.Available(), 4);
}

TEST(RingBufferTest, OneWriterAndOneReaderPassEveryByteInOrder) {
    constexpr int kTotal = 200000;
    RingBuffer ring(61);
    std::vector<uint8_t> received;
    received.reserve(kTotal);
    std::thread writer([&] {
        int sent = 0;
        uint8_t chunk[37];
        while (sent < kTotal) {
            const int n = std::min<int>(static_cast<int>(sizeof chunk), kTotal - sent);
            // Each value follows from its position in the whole stream, so after a partial write
            // the next chunk is rebuilt from sent and nothing is skipped or doubled. Because 7 is
            // odd, values repeat only every 256 positions, and a shorter shift shows as a
            // mismatch.
            for (int i = 0; i < n; ++i) chunk[i] = static_cast<uint8_t>((sent + i) * 7);
            const int written = ring.Write(chunk, n);
            sent += written;
            if (written == 0) std::this_thread::yield();
        }
    });
    // The reader runs on the test's own thread, so received needs no lock and the ring is the only
    // object both threads change.
    uint8_t chunk[23];
    while (static_cast<int>(received.size()) < kTotal) {
        const int read = ring.Read(chunk, sizeof chunk);
        received.insert(received.end(), chunk, chunk + read);
        if (read == 0) std::this_thread::yield();
    }
    writer.join();
    for (int i = 0; i < kTotal; ++i) ASSERT_EQ(received[static_cast<size_t>(i)], static_cast<uint8_t>(i * 7)) << i;
}

}  // namespace
