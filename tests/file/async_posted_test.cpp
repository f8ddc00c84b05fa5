// Posted asynchronous events: delivery order (events posted while the queue is
// delivered come last, in the same dispatch), the reuse of delivered events'
// map storage for the next events' maps, and the spare maps a first event
// brings.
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

    // Each kept storage is handed out once; once all are out, maps are new
    // ones. A reset forgets the kept storage, and the next map brings spares
    // again.
    int kept = 0;
    while (kept < 64 && Async_NewEventMap().capacity() > 0) ++kept;
    EXPECT_LT(kept, 64);
    EXPECT_EQ(Async_NewEventMap().capacity(), 0u);
    Async_PostEvent(AsyncPostedMap({"x"}), 81);
    ASSERT_EQ(Deliver().size(), 1u);
    File_ResetState();
    EXPECT_GE(Async_NewEventMap().capacity(), 3u);
}

// The first events of a frame that posts several at once, before any was
// delivered, find maps with room for their entries: a frame in which more
// sounds end than in any before takes no new storage for their events.
// So do they when the first map the queue kept was one made elsewhere (a
// data structure's event), and the queue holds them in the room it had.
TEST_F(AsyncPostedTest, ABusyFramesFirstEventsFindMapsWithRoom) {
    for (const bool keptFirst : {false, true}) {
        SCOPED_TRACE(keptFirst ? "after an event of a map made elsewhere" : "at the first map");
        File_ResetState();
        if (keptFirst) {
            AsyncEventMap made;
            AsyncEventMap_AddReal(&made, "id", 1);
            Async_PostEvent(std::move(made), 70);
            ASSERT_EQ(Deliver().size(), 1u);
        }
        std::vector<AsyncEventMap> maps;
        for (int i = 0; i < 8; ++i) maps.push_back(Async_NewEventMap());
        for (AsyncEventMap& map : maps) {
            const AsyncEventEntry* storage = map.data();
            EXPECT_NE(storage, nullptr);
            AsyncEventMap_AddReal(&map, "sound_id", 1);
            AsyncEventMap_AddReal(&map, "asset_id", 2);
            AsyncEventMap_AddReal(&map, "was_stopped", 0);
            EXPECT_EQ(map.data(), storage);
        }
        const auto& posted = File_State().async.posted;
        const void* queue = posted.data();
        EXPECT_NE(queue, nullptr);
        for (AsyncEventMap& map : maps) Async_PostEvent(std::move(map), 80);
        EXPECT_EQ(posted.data(), queue);
        EXPECT_EQ(Deliver().size(), maps.size());
    }
}

}  // namespace
