// Page-mapping layer: aligned zero-filled mappings, resizing in place,
// moving pages without copying, and which pages have memory behind them. (The
// heap tuning calls are not observable here: the sanitizer build replaces the
// C runtime heap.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/memory/page_map.h"

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kAlign = size_t{2} << 20;

TEST(PageMapTest, MappingsAreAlignedZeroedAndMoveWithTheirContents) {
    auto* base = static_cast<uint8_t*>(PageMap_MapAligned(4 * kPage, kAlign));
    ASSERT_NE(nullptr, base);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(base) % kAlign);
    for (size_t i = 0; i < 4 * kPage; i += 997) EXPECT_EQ(0, base[i]);
    std::memset(base, 0x5A, 4 * kPage);

    // Shrinking always stays in place.
    ASSERT_EQ(base, PageMap_ResizeInPlace(base, 4 * kPage, 2 * kPage));
    EXPECT_EQ(0x5A, base[2 * kPage - 1]);

    auto* target = static_cast<uint8_t*>(PageMap_MapAligned(8 * kPage, kAlign));
    ASSERT_NE(nullptr, target);
    ASSERT_EQ(target, PageMap_MoveTo(base, 2 * kPage, target));
    EXPECT_EQ(0x5A, target[0]);
    EXPECT_EQ(0x5A, target[2 * kPage - 1]);
    EXPECT_EQ(0, target[2 * kPage]);  // the rest of the target as it was
    PageMap_Unmap(target, 8 * kPage);
}

// Fresh pages have no memory behind them until written; a range counts
// only its whole pages; and a null range cannot be asked about.
TEST(PageMapTest, PagesAreResidentOnceWritten) {
    auto* base = static_cast<uint8_t*>(PageMap_MapAligned(4 * kPage, kAlign));
    ASSERT_NE(nullptr, base);
    EXPECT_FALSE(PageMap_AllResident(base, 4 * kPage));
    base[0] = 1;
    base[kPage] = 1;
    EXPECT_TRUE(PageMap_AllResident(base, 2 * kPage));
    EXPECT_FALSE(PageMap_AllResident(base, 3 * kPage));
    // From the middle of the first page to the middle of the third: only
    // the second is whole.
    EXPECT_TRUE(PageMap_AllResident(base + kPage / 2, 2 * kPage));
    EXPECT_TRUE(PageMap_AllResident(base + 3 * kPage + 8, 16));  // no whole page
    EXPECT_FALSE(PageMap_AllResident(nullptr, kPage));
    PageMap_Unmap(base, 4 * kPage);
}

TEST(PageMapTest, BadRequestsGiveNull) {
    EXPECT_EQ(nullptr, PageMap_MapAligned(0, kAlign));
    EXPECT_EQ(nullptr, PageMap_MapAligned(kPage, 3 * kPage));  // not a power of two
    EXPECT_EQ(nullptr, PageMap_MapAligned(SIZE_MAX - kPage, kAlign));
    EXPECT_EQ(nullptr, PageMap_ResizeInPlace(nullptr, kPage, 2 * kPage));
    EXPECT_EQ(nullptr, PageMap_MoveTo(nullptr, kPage, nullptr));
    PageMap_Unmap(nullptr, kPage);
}

}  // namespace
