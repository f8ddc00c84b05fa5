// Writer of the ACRV chunk (animation curves): uint32 header word (not read
// by the engine), uint32 curve count, one record offset per curve. A curve
// record is its name, a uint32 not read, the channel count and the channel
// records back to back. A channel record is its name, int32 type (0 linear,
// 1 catmull-rom, 2 bezier), int32 iterations, uint32 point count and 24
// bytes per point: posx, value, in-handle x and y, out-handle x and y
// (float32). Sequence tracks embed curves as a uint32 not read, the channel
// count and the same channel records (WriteCurveChannels).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct CurvePointRecord {
    float posx = 0.0f, value = 0.0f;
    float inX = 0.0f, inY = 0.0f, outX = 0.0f, outY = 0.0f;
};

struct CurveChannelRecord {
    Text name;
    int32_t type = 0;
    int32_t iterations = 16;
    std::vector<CurvePointRecord> points;
};

struct AnimCurveRecord {
    Text name;
    std::vector<CurveChannelRecord> channels;
};

// The channel records of one curve, back to back (no count).
void WriteCurveChannels(ChunkBuilder& chunk, const std::vector<CurveChannelRecord>& channels);
void WriteAnimCurves(DataFileWriter& writer, const std::vector<AnimCurveRecord>& curves);

}  // namespace datafile
