// BGND chunk writer (see background_chunk.h).
#include "tools/datafile/background_chunk.h"

namespace datafile {

// The first pass writes one offset word per slot, so an empty slot becomes 0 and later backgrounds
// keep their index. Only present backgrounds get a label, and the second pass binds these in the
// same order, so next advances only past the empty-slot check.
void WriteBackgrounds(DataFileWriter& writer, const std::vector<std::optional<BackgroundRecord>>& backgrounds) {
    ChunkBuilder& chunk = writer.BeginChunk("BGND");
    std::vector<Label> records;
    chunk.U32(static_cast<uint32_t>(backgrounds.size()));
    for (const auto& background : backgrounds) {
        if (background) {
            records.push_back(writer.NewLabel());
            chunk.OffsetOf(records.back());
        } else {
            chunk.U32(0);
        }
    }
    size_t next = 0;
    for (const auto& background : backgrounds) {
        if (!background) continue;
        const BackgroundRecord& b = *background;
        chunk.Bind(records[next++]);
        chunk.TextRef(b.name);
        chunk.U32(b.transparent ? 1 : 0);
        chunk.U32(b.smooth ? 1 : 0);
        chunk.U32(b.preload ? 1 : 0);
        if (b.image) {
            chunk.OffsetOf(*b.image);
        } else {
            chunk.U32(0);
        }
        chunk.U32(b.tileVersion);
        if (b.tileVersion <= 1) continue;
        chunk.I32(b.tileWidth);
        chunk.I32(b.tileHeight);
        chunk.I32(b.separatorX);
        chunk.I32(b.separatorY);
        chunk.I32(b.columns);
        chunk.I32(b.framesPerTile);
        chunk.I32(b.tileCount);
        chunk.U32(0);
        chunk.U64(static_cast<uint64_t>(b.frameTimeUs));
        // The loop writes as many ids as the vector holds, so the caller keeps its size equal to
        // the counts above: 4 tiles of 2 frames need 8 ids.
        for (int32_t id : b.tileIds) chunk.I32(id);
    }
}

}  // namespace datafile
