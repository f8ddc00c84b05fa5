// The shapes in which plain structs' first members are placed at once: a
// numbered table, so that a struct can keep the map a placement made and
// tell by a number whether the next placement would make the same map. A
// placement's map follows from its ids in order and the map's capacity
// (where inserting the ids in order places them, with their stored hashes).
#pragma once

#include <cstdint>

// Most members a shape holds (a struct's member block).
constexpr int32_t kPlacedShapeMembers = 4;

// `count` members `ids`, placed in a variable map of `capacity` entries.
struct PlacedShape {
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t ids[kPlacedShapeMembers] = {};
};

// The shapes numbered so far (shape n is shapes[n - 1]). Shapes are only
// ever added: a number once given names its shape for as long as the
// program runs, so a struct may keep one through any reset. Main thread.
struct PlacedShapeTable {
    static constexpr uint32_t kKept = 64;
    PlacedShape shapes[kKept];
    uint32_t used = 0;
    uint32_t lastFound = 0;
};
extern PlacedShapeTable g_placedShapes;

// The number of the shape those numbers make; the same numbers always give
// the same shape. 0 (no shape) when the table is full or the shape is not
// one a member block holds.
uint32_t PlacedShape_Find(int32_t count, const int32_t* ids, int32_t capacity);

// True when `shape` is the shape those numbers make (never for 0).
inline bool PlacedShape_Is(uint32_t shape, int32_t count, const int32_t* ids, int32_t capacity) {
    if (shape == 0 || shape > g_placedShapes.used) return false;
    const PlacedShape& s = g_placedShapes.shapes[shape - 1];
    if (s.count != count || s.capacity != capacity) return false;
    bool same = true;
    for (int32_t i = 0; i < count; ++i) same &= s.ids[i] == ids[i];
    return same;
}

// The members and the map capacity of `shape` (0 and 0 for no shape).
inline int32_t PlacedShape_Members(uint32_t shape) {
    return shape != 0 && shape <= g_placedShapes.used ? g_placedShapes.shapes[shape - 1].count : 0;
}
inline int32_t PlacedShape_Capacity(uint32_t shape) {
    return shape != 0 && shape <= g_placedShapes.used ? g_placedShapes.shapes[shape - 1].capacity : 0;
}
