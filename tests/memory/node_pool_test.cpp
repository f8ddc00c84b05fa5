// The per-thread node free lists: blocks come back for reuse, stay apart by
// size class, are bounded, and a thread's kept blocks go when it ends; the
// shared block pool takes blocks back from any thread, keeps its making
// thread's blocks on a list of their own that takes over the shared list when
// it runs dry, and under the
// address sanitizer keeps a block poisoned through its reuse delay.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/memory/memory_internal.h"
#include "engine/memory/node_pool.h"

namespace {

struct NodePoolPair {
    NodePoolPair* next;
    int32_t value;
};
struct NodePoolWide {
    void* links[6];
    int64_t payload;
};

TEST(NodePoolTest, GivenBackNodesAreHandedOutAgainWithTheirFields) {
    std::vector<NodePoolPair*> made;
    for (int32_t i = 0; i < 50; ++i) made.push_back(NodePool_New<NodePoolPair>(nullptr, i));
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(made[size_t(i)]->value, i);
    const std::set<NodePoolPair*> blocks(made.begin(), made.end());
    const size_t keptBefore = NodePool_KeptCount(sizeof(NodePoolPair));
    for (NodePoolPair* node : made) NodePool_Delete(node);
    EXPECT_EQ(NodePool_KeptCount(sizeof(NodePoolPair)), keptBefore + 50);
    // The same blocks serve the next nodes, built afresh.
    for (int32_t i = 0; i < 50; ++i) {
        NodePoolPair* node = NodePool_New<NodePoolPair>(nullptr, 100 + i);
        EXPECT_EQ(blocks.count(node), 1u);
        EXPECT_EQ(node->next, nullptr);
        EXPECT_EQ(node->value, 100 + i);
        made[size_t(i)] = node;
    }
    EXPECT_EQ(NodePool_KeptCount(sizeof(NodePoolPair)), keptBefore);
    for (NodePoolPair* node : made) NodePool_Delete(node);
    NodePool_Delete<NodePoolPair>(nullptr);
}

TEST(NodePoolTest, SizeClassesKeepTheirOwnBlocks) {
    NodePoolWide* wide = NodePool_New<NodePoolWide>();
    std::memset(wide, 0x5A, sizeof *wide);
    NodePool_Delete(wide);
    // A small node never gets the wide block, a wide one does.
    NodePoolPair* small = NodePool_New<NodePoolPair>(nullptr, 1);
    EXPECT_NE(static_cast<void*>(small), static_cast<void*>(wide));
    NodePoolWide* again = NodePool_New<NodePoolWide>();
    EXPECT_EQ(again, wide);
    EXPECT_EQ(again->payload, 0) << "built afresh";
    NodePool_Delete(again);
    NodePool_Delete(small);
}

TEST(NodePoolTest, KeptBlocksAreBoundedAndAThreadsGoWithIt) {
    // Far more nodes than are kept: the rest go back to the system.
    std::vector<NodePoolPair*> made;
    for (int32_t i = 0; i < 10000; ++i) made.push_back(NodePool_New<NodePoolPair>(nullptr, i));
    for (NodePoolPair* node : made) NodePool_Delete(node);
    EXPECT_LE(NodePool_KeptCount(sizeof(NodePoolPair)), 4096u);
    EXPECT_GT(NodePool_KeptCount(sizeof(NodePoolPair)), 0u);

    // Nodes made here and given back on another thread join that thread's
    // lists, which are freed when it ends (the sanitizer's leak check sees
    // any left behind).
    std::vector<NodePoolPair*> handed;
    for (int32_t i = 0; i < 100; ++i) handed.push_back(NodePool_New<NodePoolPair>(nullptr, i));
    size_t keptThere = 0;
    std::thread other([&] {
        for (NodePoolPair* node : handed) NodePool_Delete(node);
        keptThere = NodePool_KeptCount(sizeof(NodePoolPair));
    });
    other.join();
    EXPECT_EQ(keptThere, 100u);
}

TEST(NodePoolTest, ASharedPoolTakesBackBlocksFreedOnOtherThreadsUpToItsBound) {
    CSharedBlockPool pool(40, 64);
    EXPECT_EQ(pool.Size(), 40u);
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(pool.Take());
        std::memset(blocks.back(), i, 40);
    }
    const std::set<void*> made(blocks.begin(), blocks.end());
    EXPECT_EQ(made.size(), 100u);
    // Freed on two other threads at once, as the collector thread frees.
    std::thread first([&] {
        for (size_t i = 0; i < 50; ++i) pool.Give(blocks[i]);
    });
    std::thread second([&] {
        for (size_t i = 50; i < 100; ++i) pool.Give(blocks[i]);
    });
    first.join();
    second.join();
    EXPECT_EQ(pool.KeptCount(), 64u) << "the rest went back to the system";
    std::vector<void*> again;
    for (int i = 0; i < 64; ++i) {
        again.push_back(pool.Take());
        EXPECT_EQ(made.count(again.back()), 1u);
    }
    EXPECT_EQ(pool.KeptCount(), 0u);
    pool.Give(nullptr);
    EXPECT_EQ(pool.KeptCount(), 0u);
    // Kept again; the pool frees what it keeps when it goes.
    for (void* block : again) pool.Give(block);
    EXPECT_EQ(pool.KeptCount(), 64u);
}

// The making thread's gives stay on its own list and come back last first;
// its takes, with that list empty, move the whole shared list there; other
// threads neither take from nor count against it beyond the common bound.
TEST(NodePoolTest, ASharedPoolKeepsItsMakersBlocksOnItsOwnListAndRefillsItFromTheSharedOne) {
    constexpr size_t kKeep = 80;
    CSharedBlockPool pool(32, kKeep);
    std::vector<void*> blocks;
    for (size_t i = 0; i < kKeep + 10; ++i) blocks.push_back(pool.Take());
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());

    pool.Give(blocks[0]);
    pool.Give(blocks[1]);
    EXPECT_EQ(pool.OwnKeptCount(), 2u);
    EXPECT_EQ(pool.KeptCount(), 2u);
    // Another thread's take finds nothing shared: a new block.
    void* elsewhere = nullptr;
    std::thread([&] { elsewhere = pool.Take(); }).join();
    EXPECT_NE(elsewhere, blocks[0]);
    EXPECT_NE(elsewhere, blocks[1]);
    EXPECT_EQ(pool.Take(), blocks[1]);
    EXPECT_EQ(pool.Take(), blocks[0]);
    EXPECT_EQ(pool.KeptCount(), 0u);
    blocks.push_back(elsewhere);

    // Given back on another thread: all shared, up to the bound.
    std::thread([&] {
        for (void* block : blocks) pool.Give(block);
    }).join();
    EXPECT_EQ(pool.KeptCount(), kKeep);
    EXPECT_EQ(pool.OwnKeptCount(), 0u);
    const std::set<void*> kept(blocks.begin(), blocks.end());
    std::vector<void*> again;
    const size_t expectedOwn[] = {kKeep - 1, kKeep - 2};
    for (size_t expected : expectedOwn) {
        again.push_back(pool.Take());
        EXPECT_EQ(pool.OwnKeptCount(), expected) << "the shared list moved, one handed out";
    }
    EXPECT_EQ(pool.KeptCount(), kKeep - 2);
    while (pool.KeptCount() > 0) again.push_back(pool.Take());
    EXPECT_EQ(again.size(), kKeep);
    for (void* block : again) {
        EXPECT_EQ(kept.count(block), 1u);
        std::memset(block, 0x5A, 32);
    }
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()).size(), kKeep) << "no block handed out twice";
    void* fresh = pool.Take();
    EXPECT_EQ(kept.count(fresh), 0u) << "both lists empty: a new block";
    again.push_back(fresh);

    // The bound counts both lists: a shared block, then the maker's gives.
    std::thread([&] { pool.Give(again.back()); }).join();
    again.pop_back();
    for (void* block : again) pool.Give(block);
    EXPECT_EQ(pool.KeptCount(), kKeep);
    EXPECT_EQ(pool.OwnKeptCount(), kKeep - 1);
}

// The maker taking and giving while other threads give back what it handed
// them: every block is out in one place at a time.
TEST(NodePoolTest, ASharedPoolHandsEachBlockToOneHolderWhileOtherThreadsGiveBack) {
    constexpr size_t kRounds = 4000;
    constexpr size_t kSize = 48;
    CSharedBlockPool pool(kSize, 256);
    std::atomic<void*> mailbox[2] = {nullptr, nullptr};
    std::atomic<bool> done{false};
    std::vector<std::thread> givers;
    for (auto& box : mailbox) {
        givers.emplace_back([&pool, &box, &done] {
            while (!done.load() || box.load() != nullptr) {
                if (void* block = box.exchange(nullptr)) {
                    auto* bytes = static_cast<unsigned char*>(block);
                    for (size_t i = 0; i < kSize; ++i) EXPECT_EQ(bytes[i], bytes[0]) << "written by another holder";
                    pool.Give(block);
                }
            }
        });
    }
    std::vector<void*> held;
    for (size_t round = 0; round < kRounds; ++round) {
        void* block = pool.Take();
        std::memset(block, static_cast<int>(round & 0xFF), kSize);
        held.push_back(block);
        if (held.size() > 8) {
            void* out = held.front();
            held.erase(held.begin());
            if (round % 3 == 0) {
                pool.Give(out);
            } else {
                void* expected = nullptr;
                if (!mailbox[round % 2].compare_exchange_strong(expected, out)) pool.Give(out);
            }
        }
        EXPECT_EQ(std::set<void*>(held.begin(), held.end()).size(), held.size());
    }
    done.store(true);
    for (std::thread& giver : givers) giver.join();
    for (void* block : held) pool.Give(block);
    EXPECT_LE(pool.KeptCount(), 256u);
}

// With a reuse delay (address sanitizer builds) a block given back stays
// poisoned and is not handed out until the delay's count of later blocks were
// given back, and then the oldest goes first; the kept count and bound are
// the same either way. Without the sanitizer the delay is 0 and the last
// block given back goes out first.
TEST(NodePoolTest, ASharedPoolWithAReuseDelayHandsOutItsOldestBlockOnlyAfterTheDelay) {
    constexpr size_t kDelay = 3;
    CSharedBlockPool pool(48, 8, kDelay);
    std::vector<void*> blocks;
    for (int i = 0; i < 6; ++i) blocks.push_back(pool.Take());
    if (pool.ReuseDelay() == 0) {
        pool.Give(blocks[0]);
        pool.Give(blocks[1]);
        EXPECT_EQ(pool.Take(), blocks[1]);
        EXPECT_EQ(pool.Take(), blocks[0]);
        for (void* block : blocks) pool.Give(block);
        return;
    }
    ASSERT_EQ(pool.ReuseDelay(), kDelay);
    pool.Give(blocks[0]);
    EXPECT_TRUE(Memory_IsPoisoned(blocks[0]));
    EXPECT_EQ(pool.KeptCount(), 1u);
    // Too few given back after it: a new block, the kept one still poisoned.
    void* fresh = pool.Take();
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).count(fresh), 0u);
    EXPECT_TRUE(Memory_IsPoisoned(blocks[0]));
    EXPECT_EQ(pool.KeptCount(), 1u);
    for (size_t i = 1; i <= kDelay; ++i) pool.Give(blocks[i]);
    EXPECT_EQ(pool.KeptCount(), kDelay + 1);
    void* again = pool.Take();
    EXPECT_EQ(again, blocks[0]) << "the oldest, once the delay's count came after it";
    EXPECT_FALSE(Memory_IsPoisoned(again));
    std::memset(again, 1, 48);
    EXPECT_EQ(pool.KeptCount(), kDelay);
    void* next = pool.Take();
    EXPECT_NE(next, blocks[1]) << "the delay holds again";
    EXPECT_TRUE(Memory_IsPoisoned(blocks[1]));
    // The bound counts the delayed blocks.
    for (void* block : {again, next, fresh, blocks[4], blocks[5]}) pool.Give(block);
    EXPECT_EQ(pool.KeptCount(), 8u);
    EXPECT_DEATH({ static_cast<volatile char*>(blocks[1])[0] = 1; }, "use-after-poison");
}

// A reserve makes blocks until that many can be handed out without a new one
// (the reuse delay's on top, all within the bound), adds nothing when enough
// are kept, and the blocks it made are the ones handed out next.
TEST(NodePoolTest, AReserveKeepsBlocksForTheNextTakesWithinTheBound) {
    constexpr size_t kKeep = 64;
    CSharedBlockPool pool(40, kKeep, 4);
    pool.Reserve(10);
    const size_t reserved = 10 + pool.ReuseDelay();
    EXPECT_EQ(pool.KeptCount(), reserved);
    pool.Reserve(5);
    EXPECT_EQ(pool.KeptCount(), reserved) << "enough kept already";
    std::set<void*> taken;
    for (int i = 0; i < 10; ++i) taken.insert(pool.Take());
    EXPECT_EQ(taken.size(), 10u);
    EXPECT_EQ(pool.KeptCount(), pool.ReuseDelay()) << "every take came from the reserve";
    pool.Reserve(kKeep * 2);
    EXPECT_EQ(pool.KeptCount(), kKeep) << "never past the bound";
    for (void* block : taken) pool.Give(block);
    EXPECT_EQ(pool.KeptCount(), kKeep);

    constexpr size_t kNodeSize = sizeof(NodePoolWide);
    const size_t before = NodePool_KeptCount(kNodeSize);
    NodePool_Reserve(kNodeSize, before + 20);
    EXPECT_EQ(NodePool_KeptCount(kNodeSize), before + 20);
    NodePool_Reserve(kNodeSize, before);
    EXPECT_EQ(NodePool_KeptCount(kNodeSize), before + 20);
    std::vector<NodePoolWide*> nodes;
    for (int i = 0; i < 20; ++i) nodes.push_back(NodePool_New<NodePoolWide>());
    EXPECT_EQ(NodePool_KeptCount(kNodeSize), before);
    for (NodePoolWide* node : nodes) NodePool_Delete(node);
}

}  // namespace
