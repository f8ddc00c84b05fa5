// The instance-id index under a room's life: a long run of placed instances'
// ids stays live while effects' ids come and go past it many times.
#include <algorithm>
#include <cstdint>
#include <deque>

#include <gtest/gtest.h>

#include "engine/value/instance_id_view.h"

namespace {

// The longest way an entry of the index lies from its home entry.
uint32_t IdIndexLongestProbe(const InstanceIdIndex& index) {
    const uint32_t capacity = static_cast<uint32_t>(index.Capacity());
    uint32_t longest = 0;
    for (uint32_t i = 0; i < capacity; ++i) {
        const uint32_t hash = index.Entries()[i].hash;
        if (hash == 0) continue;
        longest = std::max(longest, (capacity + i - (hash & (capacity - 1))) & (capacity - 1));
    }
    return longest;
}

// 4,000 placed ids in one run stay; 600 effects at a time come and go, one
// new id each, until the ids given out have wrapped round the index's
// entries several times. Every id is found all along, and no entry lies far
// from its home: ids that wrap onto the placed run's entries must not probe
// (or shift the run) through the whole run.
TEST(InstanceIdIndex, EffectsComingAndGoingPastALongLiveRunStayNearTheirHomes) {
    InstanceIdIndex index;
    const int32_t firstPlaced = 100001;
    const int32_t placed = 4000;
    for (int32_t id = firstPlaced; id < firstPlaced + placed; ++id)
        ASSERT_TRUE(index.Insert(id, InstanceIdEntry{nullptr, nullptr}));
    std::deque<int32_t> effects;
    int32_t next = firstPlaced + placed;
    uint32_t longest = 0;
    for (int32_t step = 0; step < 60000; ++step) {
        ASSERT_TRUE(index.Insert(next, InstanceIdEntry{nullptr, nullptr}));
        effects.push_back(next++);
        if (effects.size() > 600) {
            ASSERT_TRUE(index.Remove(effects.front()));
            effects.pop_front();
        }
        if (step % 500 == 0) longest = std::max(longest, IdIndexLongestProbe(index));
    }
    ASSERT_GT(int64_t{next - firstPlaced}, 3 * int64_t{index.Capacity()}) << "the ids wrapped round the index";
    EXPECT_LT(longest, 64u);
    EXPECT_EQ(index.Count(), placed + static_cast<int32_t>(effects.size()));
    for (int32_t id = firstPlaced; id < firstPlaced + placed; id += 7) EXPECT_NE(index.FindValue(id), nullptr) << id;
    for (int32_t id : effects) EXPECT_NE(index.FindValue(id), nullptr) << id;
    EXPECT_EQ(index.FindValue(effects.front() - 1), nullptr);
}

}  // namespace
