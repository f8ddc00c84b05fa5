// TAGS chunk writer (see tags_chunk.h).
#include "tools/datafile/tags_chunk.h"

namespace datafile {

// The tag list is written as given: a tag that an asset uses but table.tags lacks is not added to
// it.
void WriteAssetTags(DataFileWriter& writer, const AssetTagTable& table) {
    ChunkBuilder& chunk = writer.BeginChunk("TAGS");
    chunk.U32(table.version);
    chunk.U32(static_cast<uint32_t>(table.tags.size()));
    for (const std::string& tag : table.tags) chunk.StringRef(tag);
    chunk.U32(static_cast<uint32_t>(table.assets.size()));
    std::vector<Label> records;
    for (size_t i = 0; i < table.assets.size(); ++i) {
        records.push_back(writer.NewLabel());
        chunk.OffsetOf(records.back());
    }
    for (size_t i = 0; i < table.assets.size(); ++i) {
        const AssetTagRecord& asset = table.assets[i];
        chunk.Bind(records[i]);
        // The mask keeps the index out of the kind's bits: kind 2 with index 5 gives 0x02000005,
        // and a negative index such as -1 becomes 0xFFFFFF instead of overwriting the kind.
        chunk.U32((static_cast<uint32_t>(asset.kind) << 24) | (static_cast<uint32_t>(asset.index) & 0xFFFFFFu));
        chunk.U32(static_cast<uint32_t>(asset.tags.size()));
        for (const std::string& tag : asset.tags) chunk.StringRef(tag);
    }
}

}  // namespace datafile
