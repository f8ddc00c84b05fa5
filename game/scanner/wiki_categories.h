// The encyclopedia's five categories: their scan id ranges, fixed totals, labels
// and filter tag numbers.
#pragma once

#include <cstdint>

namespace wiki_categories {

struct Category {
    int32_t first, last;  // scan ids, both ends included
    int32_t total;
    const char* label;
};

// Categories 1 to 5 (index 0 unused).
inline constexpr Category kCategories[6] = {
    {0, -1, 0, ""},
    {1, 40, 31, "ENVIRONMENT"},
    {41, 90, 50, "INTERACTIVE"},
    {91, 180, 82, "ENEMIES"},
    {181, 200, 18, "NPCS"},
    {201, 220, 14, "OBSTACLES"},
};

// The number of scan ids of ids first..last that are scanned.
int32_t CountScanned(int32_t first, int32_t last);

}  // namespace wiki_categories
