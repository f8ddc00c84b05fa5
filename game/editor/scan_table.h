// The scannable object table: one row per scan id (0 to 221) with the object that
// stands there (or none) and its code name, shared by the table builder, the
// object-name lookup and the editor's placement rules.
#pragma once

#include <cstdint>

namespace scan_table {

constexpr int32_t kNoObject = -4;
constexpr int32_t kRows = 222;     // objName: ids 0 to 221
constexpr int32_t kScanMax = 220;  // objSprite and objDesc: ids 0 to 219

struct Row {
    int32_t object;    // object index, or kNoObject for an empty row
    const char* name;  // code name, or null for an object without one
};

// The row of a scan id; an empty row for an id outside 0 to 221.
const Row& At(int32_t id);
// The object of a scan id's row (kNoObject when empty or out of range).
inline int32_t ObjectAt(int32_t id) { return At(id).object; }

// The last scan id below `below` whose row holds `object` (kNoObject: an
// empty row), or -1 when there is none.
int32_t LastRowOf(int32_t object, int32_t below);

// A code-named object that has no row of its own.
struct Named {
    int32_t object;
    const char* name;
};
// The named objects outside the table and their number.
const Named* ExtraNames(int32_t* count);

}  // namespace scan_table
