// What the sequences ask of the data structures: the ds_maps that
// sequence_track_get_keyframe and broadcast messages are handed in (filled by
// DataStructures_Install) and the particle systems of particle tracks
// (filled by Particles_Install). A null entry: the builtin answers -1 or does
// nothing.
#pragma once

#include <cstdint>

#include "engine/object/ds_provider.h"

class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;

// One key of a ds_map: a number, or a text when isText is set.
// An entry of a sequence event's or keyframe's map.
using SequenceMapEntry = DsMapEntry;

struct SequenceServices {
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
