// Posted asynchronous events: delivery order (events posted while the queue is
// delivered come last, in the same dispatch) and the reuse of delivered
// events' map storage for the next events' maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/file/async_request.h"
#include "engine/file/file_state.h"

namespace {

struct AsyncPostedDelivery {
    int32_t subtype;
    std::vector<std::string> keys;
};

AsyncEventMap AsyncPostedMap(std::vector<std::string> keys) {
    AsyncEventMap map = Async_NewEventMap();
    for (const std::string& key : keys) AsyncEventMap_AddReal(&map, key.c_str(), double(key.size()));
    return map;
}

class AsyncPostedTest : public ::testing::Test {
protected:
    void SetUp() override { File_ResetState(); }
    void TearDown() override { File_ResetState(); }

    // Delivers everything queued; `during` runs inside the first delivery.
    std::vector<AsyncPostedDelivery> Deliver(void (*during)() = nullptr) {
        std::vector<AsyncPostedDelivery> seen;
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
            AsyncPostedDelivery d{subtype, {}};
            for (const AsyncEventEntry& e : map) d.keys.push_back(e.key);
            seen.push_back(d);
            if (during != nullptr && seen.size() == 1) during();
        });
        return seen;
    }
};

TEST_F(AsyncPostedTest, EventsPostedDuringDeliveryFollowTheQueuedOnesInTheSameDispatch) {
    Async_PostEvent(AsyncPostedMap({"a"}), 60);
    Async_PostEvent(AsyncPostedMap({"b", "c"}), 61);
    const auto seen = Deliver([] { Async_PostEvent(AsyncPostedMap({"late"}), 62); });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].subtype, 60);
    EXPECT_EQ(seen[1].subtype, 61);
    EXPECT_EQ(seen[2].subtype, 62);
    EXPECT_EQ(seen[1].keys, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(seen[2].keys, std::vector<std::string>{"late"});
    EXPECT_TRUE(Deliver().empty());
    EXPECT_TRUE(File_State().async.posted.empty()) << "a drained queue keeps no moved-from events";

    // The queue works the same after it emptied.
    Async_PostEvent(AsyncPostedMap({"again"}), 63);
    const auto next = Deliver();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].keys, std::vector<std::string>{"again"});
}

TEST_F(AsyncPostedTest, ADeliveredEventsMapStorageMakesTheNextMapEmpty) {
    AsyncEventMap first = AsyncPostedMap({"sound_id", "asset_id", "was_stopped"});
    const AsyncEventEntry* storage = first.data();
    Async_PostEvent(std::move(first), 80);
    ASSERT_EQ(Deliver().size(), 1u);

    AsyncEventMap next = Async_NewEventMap();
    EXPECT_TRUE(next.empty()) << "no entry of the delivered event is left";
    EXPECT_EQ(next.data(), storage) << "the delivered map's storage is handed on";
    EXPECT_GE(next.capacity(), 3u);
    AsyncEventMap_AddReal(&next, "sound_id", 7);
    Async_PostEvent(std::move(next), 80);
    const auto seen = Deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].keys, std::vector<std::string>{"sound_id"});

    // Each kept storage is handed out once; then maps are new ones. A reset
    // forgets the kept storage.
    EXPECT_GT(Async_NewEventMap().capacity(), 0u);
    EXPECT_EQ(Async_NewEventMap().capacity(), 0u);
    Async_PostEvent(AsyncPostedMap({"x"}), 81);
    ASSERT_EQ(Deliver().size(), 1u);
    File_ResetState();
    EXPECT_EQ(Async_NewEventMap().capacity(), 0u);
}

}  // namespace
