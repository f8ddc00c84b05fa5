// What the sequences ask of the data structures: the ds_maps that
// sequence_track_get_keyframe and broadcast messages are handed in (filled by
// DataStructures_Install). A null entry: the builtin answers -1 or does
// nothing.
#pragma once

#include <cstdint>
#include <string>

class CSequenceInstance;

// One key of a ds_map: a number, or a text when isText is set.
struct SequenceMapEntry {
    SequenceMapEntry(const char* name, double value) : key(name), number(value) {}
    const char* key;
    double number;
    bool isText = false;
    std::string text;
};

struct SequenceServices {
    // A new ds_map holding the entries in order; its index, or -1.
    int32_t (*makeMap)(const SequenceMapEntry* entries, int32_t count) = nullptr;
    // Destroys a ds_map made by makeMap (under the data-structure lock).
    void (*destroyMap)(int32_t map) = nullptr;
};
SequenceServices& Sequence_Services();
