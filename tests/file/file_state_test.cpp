// The file area's one reset: the requests, the posted events and the request
// counter go back to their start-up values, and requests work again
// afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/file/async_request.h"
#include "engine/file/file_state.h"

namespace {

int32_t Completed(HTTP_REQ_CONTEXT* request, AsyncEventMap* map) {
    AsyncEventMap_AddReal(map, "id", request->id);
    return 62;
}

TEST(FileStateTest, ResetStateForgetsEverythingAndRequestsStartAgain) {
    File_ResetState();
    new HTTP_REQ_CONTEXT("first", Completed, nullptr, true);
    auto* second = new HTTP_REQ_CONTEXT("second", Completed, nullptr, false);
    ASSERT_TRUE(Async_CompleteRequest(second->id, 200, "ok", 3));
    Async_PostEvent(AsyncEventMap{}, 63);
    ASSERT_EQ(Async_RequestCount(), 2u);
    ASSERT_EQ(Async_PeekNextId(), 2);

    File_ResetState();

    const FileState& s = File_State();
    EXPECT_EQ(Async_RequestCount(), 0u);
    EXPECT_TRUE(s.async.posted.empty());
    EXPECT_EQ(Async_PeekNextId(), 0);
    EXPECT_TRUE(s.async.lock.IsInitialised());
    std::vector<int32_t> delivered;
    const auto deliver = [&](int32_t subtype, const AsyncEventMap&) { delivered.push_back(subtype); };
    EXPECT_EQ(Async_Dispatch(deliver), 0) << "nothing left to deliver";

    // Ids start over and a completed request is delivered again.
    auto* again = new HTTP_REQ_CONTEXT("again", Completed, nullptr, true);
    EXPECT_EQ(again->id, 0);
    ASSERT_TRUE(Async_CompleteRequest(again->id, 200, nullptr, 0));
    EXPECT_EQ(Async_Dispatch(deliver), 1);
    EXPECT_EQ(delivered, std::vector<int32_t>{62});
    EXPECT_EQ(Async_RequestCount(), 0u);
    File_ResetState();
}

}  // namespace
