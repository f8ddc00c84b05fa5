// PATH chunk writer (see path_chunk.h).
#include "tools/datafile/path_chunk.h"

namespace datafile {

// Writes the chunk in two passes over the paths: first the count and the offset table, where a
// present path gets a new label and an empty slot gets 0, then the records, bound to those labels
// in the same order.
void WritePaths(DataFileWriter& writer, const std::vector<std::optional<PathRecord>>& paths) {
    ChunkBuilder& chunk = writer.BeginChunk("PATH");
    std::vector<Label> records;
    chunk.U32(static_cast<uint32_t>(paths.size()));
    for (const auto& path : paths) {
        if (path) {
            records.push_back(writer.NewLabel());
            chunk.OffsetOf(records.back());
        } else {
            chunk.U32(0);
        }
    }
    // Labels exist for present paths alone: with slots A, empty, B, path B binds records[1].
    size_t next = 0;
    for (const auto& path : paths) {
        if (!path) continue;
        chunk.Bind(records[next++]);
        chunk.TextRef(path->name);
        chunk.U32(path->kind);
        chunk.U32(path->closed ? 1u : 0u);
        chunk.U32(path->precision);
        chunk.I32(static_cast<int32_t>(path->points.size()));
        for (const PathPoint& p : path->points) {
            chunk.F32(p.x);
            chunk.F32(p.y);
            chunk.F32(p.speed);
        }
    }
}

}  // namespace datafile
