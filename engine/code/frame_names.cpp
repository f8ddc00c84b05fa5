// The tables of frame names and the look-up of an id's text.
#include "engine/code/frame_names.h"

#include <algorithm>

#include "engine/value/frame_records.h"

namespace {

// Keeps a fixed set of borrowed frame-name tables and finds an id's text by a binary search in
// each. FrameNames_Add stores only the pointer and count, so a table must stay alive and unchanged
// afterwards.
struct FrameNameTable {
    const FrameName* names;
    size_t count;
};

constexpr size_t kMaxTables = 16;
constinit FrameNameTable g_tables[kMaxTables]{};
constinit size_t g_tableCount = 0;

bool IsSortedRange(const FrameName* names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (names[i].id == 0 || names[i].id >= kFrameIdLimit) return false;
        // Strictly rising: ids 3, 3 are refused like 4, 3.
        if (i > 0 && names[i - 1].id >= names[i].id) return false;
    }
    return true;
}

}  // namespace

bool FrameNames_Add(const FrameName* names, size_t count) noexcept {
    if (count == 0) return true;
    if (names == nullptr || !IsSortedRange(names, count)) return false;
    for (size_t t = 0; t < g_tableCount; ++t) {
        const FrameNameTable& table = g_tables[t];
        if (table.names == names && table.count == count) return true;
        // Whole ranges are compared, so a table with ids 1 and 10 shuts out one holding only 5.
        const bool apart = names[count - 1].id < table.names[0].id || names[0].id > table.names[table.count - 1].id;
        if (!apart) return false;
    }
    if (g_tableCount == kMaxTables) return false;
    g_tables[g_tableCount] = FrameNameTable{names, count};
    ++g_tableCount;
    return true;
}

const char* FrameNames_Find(uint32_t id) noexcept {
    for (size_t t = 0; t < g_tableCount; ++t) {
        const FrameNameTable& table = g_tables[t];
        const FrameName* end = table.names + table.count;
        const FrameName* found =
            std::lower_bound(table.names, end, id, [](const FrameName& entry, uint32_t key) { return entry.id < key; });
        // lower_bound gives the first id not below the key, which may be a larger one.
        if (found != end && found->id == id) return found->name;
    }
    return nullptr;
}
