// ACRV chunk writer (see anim_curve_chunk.h).
#include "tools/datafile/anim_curve_chunk.h"

namespace datafile {

// A record carries no length of its own, so a reader finds the next channel only by stepping over
// 24 bytes per point. The six floats must keep their number and order.
void WriteCurveChannels(ChunkBuilder& chunk, const std::vector<CurveChannelRecord>& channels) {
    for (const CurveChannelRecord& channel : channels) {
        chunk.TextRef(channel.name);
        chunk.I32(channel.type);
        chunk.I32(channel.iterations);
        chunk.U32(static_cast<uint32_t>(channel.points.size()));
        for (const CurvePointRecord& p : channel.points) {
            chunk.F32(p.posx);
            chunk.F32(p.value);
            chunk.F32(p.inX);
            chunk.F32(p.inY);
            chunk.F32(p.outX);
            chunk.F32(p.outY);
        }
    }
}

void WriteAnimCurves(DataFileWriter& writer, const std::vector<AnimCurveRecord>& curves) {
    ChunkBuilder& chunk = writer.BeginChunk("ACRV");
    chunk.U32(1);
    chunk.U32(static_cast<uint32_t>(curves.size()));
    std::vector<Label> records;
    // The table comes before the records, whose positions are not known yet, so each slot refers
    // to a label that the second loop binds. Both loops must run in the same order, since curve i
    // is bound through records[i].
    for (size_t i = 0; i < curves.size(); ++i) {
        records.push_back(writer.NewLabel());
        chunk.OffsetOf(records.back());
    }
    for (size_t i = 0; i < curves.size(); ++i) {
        chunk.Bind(records[i]);
        chunk.TextRef(curves[i].name);
        chunk.U32(0);
        chunk.U32(static_cast<uint32_t>(curves[i].channels.size()));
        WriteCurveChannels(chunk, curves[i].channels);
    }
}

}  // namespace datafile
