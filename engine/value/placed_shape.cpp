// The table of shapes structs' members are placed in.
#include "engine/value/placed_shape.h"

// Lookups try the last match, then scan the numbered shapes, and append a new one only when none
// matches.
PlacedShapeTable g_placedShapes;

uint32_t PlacedShape_Find(int32_t count, const int32_t* ids, int32_t capacity) {
    if (count <= 0 || count > kPlacedShapeMembers || capacity <= 0) return 0;
    PlacedShapeTable& table = g_placedShapes;
    if (PlacedShape_Is(table.lastFound, count, ids, capacity)) return table.lastFound;
    for (uint32_t n = 1; n <= table.used; ++n) {
        if (PlacedShape_Is(n, count, ids, capacity)) {
            table.lastFound = n;
            return n;
        }
    }
    // A full table still finds its 64 shapes; only new ones get 0.
    if (table.used == PlacedShapeTable::kKept) return 0;
    PlacedShape& added = table.shapes[table.used];
    added.count = count;
    added.capacity = capacity;
    for (int32_t i = 0; i < count; ++i) added.ids[i] = ids[i];
    // Numbers start at 1: the first shape fills shapes[0] and returns 1.
    table.lastFound = ++table.used;
    return table.used;
}
