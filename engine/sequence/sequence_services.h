// What the sequences ask of the data structures: the ds_maps that
// sequence_track_get_keyframe and broadcast messages are handed in (filled by
// DataStructures_Install) and the particle systems of particle tracks
// (filled by Particles_Install). A null entry: the builtin answers -1 or does
// nothing.
#pragma once

#include <cstdint>
#include <string>

class CSequence;
class CSequenceBaseTrack;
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
    // A particle track's update step with the track's world matrix, its draw
    // step under the current world matrix, and the end of an instance's
    // particle systems.
    void (*applyParticleTrack)(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence,
                               float head, const float world[16]) = nullptr;
    void (*drawParticleTrack)(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence,
                              float head, uint32_t colour, float alpha) = nullptr;
    void (*freeParticleTracks)(CSequenceInstance* instance) = nullptr;
};
SequenceServices& Sequence_Services();
