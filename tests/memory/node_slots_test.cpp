// Node slots kept inside a record: handed out lowest first until all are in
// use, taken back only when they are the record's own, and poisoned for the
// address sanitizer while free.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "engine/memory/memory_internal.h"
#include "engine/memory/node_slots.h"

namespace {

using Slots = CNodeSlots<48, 4>;

// Slots has four slots of 48 bytes, so four takes empty it and the fifth gives null. Each address
// must lie exactly 48 above the one before, which checks the spacing and the lowest-first order at
// once.
TEST(NodeSlotsTest, SlotsGoOutLowestFirstAndComeBackForReuse) {
    Slots slots;
    std::vector<void*> taken;
    for (int i = 0; i < Slots::Count(); ++i) taken.push_back(slots.Take());
    EXPECT_EQ(slots.Take(), nullptr) << "every slot is in use";
    EXPECT_EQ(slots.UsedCount(), 4);
    for (size_t i = 0; i < taken.size(); ++i) {
        ASSERT_NE(taken[i], nullptr);
        EXPECT_TRUE(slots.Holds(taken[i]));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(taken[i]) % alignof(void*), 0u);
        if (i > 0) { EXPECT_EQ(static_cast<char*>(taken[i]) - static_cast<char*>(taken[i - 1]), 48); }
    }
    // Slots 1 and 3 back: the next takes are 1, then 3, then none.
    EXPECT_TRUE(slots.Give(taken[3]));
    // Slot 3 goes back before slot 1, so a record that handed slots out in the order they were
    // returned would give 3 first and fail below.
    EXPECT_TRUE(slots.Give(taken[1]));
    EXPECT_EQ(slots.UsedCount(), 2);
    EXPECT_EQ(slots.Take(), taken[1]);
    EXPECT_EQ(slots.Take(), taken[3]);
    EXPECT_EQ(slots.Take(), nullptr);
    for (void* slot : taken) EXPECT_TRUE(slots.Give(slot));
    EXPECT_EQ(slots.UsedCount(), 0);
}

TEST(NodeSlotsTest, BlocksThatAreNotTheRecordsOwnAreRefused) {
    Slots slots;
    Slots other;
    void* mine = slots.Take();
    void* theirs = other.Take();
    // Six 8-byte integers make 48 bytes, the size of a slot, so only the address can tell this
    // block from a slot.
    int64_t outside[6] = {};
    for (void* foreign : {theirs, static_cast<void*>(outside)}) {
        EXPECT_FALSE(slots.Holds(foreign));
        EXPECT_FALSE(slots.Give(foreign));
    }
    EXPECT_EQ(slots.UsedCount(), 1) << "a refused block changes nothing";
    EXPECT_EQ(other.UsedCount(), 1);
    EXPECT_TRUE(slots.Give(mine));
    EXPECT_TRUE(other.Give(theirs));
}

#ifdef VANTOR_ASAN
TEST(NodeSlotsTest, FreeSlotsArePoisonedUntilTakenAndTheRecordEndsClean) {
    // Raw storage outlives the object built in it, so its bytes can still be probed after the
    // destructor has run.
    alignas(Slots) unsigned char storage[sizeof(Slots)];
    auto* slots = new (storage) Slots;
    void* first = slots->Take();
    EXPECT_FALSE(Memory_IsPoisoned(first));
    void* second = slots->Take();
    EXPECT_TRUE(Memory_IsPoisoned(static_cast<char*>(second) + 48)) << "the third slot is free";
    EXPECT_TRUE(slots->Give(first));
    EXPECT_TRUE(Memory_IsPoisoned(first));
    EXPECT_TRUE(Memory_IsPoisoned(static_cast<char*>(first) + 40)) << "the whole slot";
    EXPECT_FALSE(Memory_IsPoisoned(second));
    // Poison left behind would make later use of this stack memory a reported error. The probe
    // steps by 8 because the sanitizer tracks memory in 8-byte granules.
    slots->~Slots();
    for (size_t at = 0; at < sizeof(Slots); at += 8) EXPECT_FALSE(Memory_IsPoisoned(storage + at)) << at;
}
#endif

}  // namespace
