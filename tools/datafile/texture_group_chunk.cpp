// TGIN chunk writer (see texture_group_chunk.h).
#include "tools/datafile/texture_group_chunk.h"

namespace datafile {

namespace {

// An empty list still writes its zero count, so the offset to it has a target.
void WriteList(ChunkBuilder& chunk, const std::vector<int32_t>& values) {
    chunk.I32(static_cast<int32_t>(values.size()));
    for (int32_t value : values) chunk.I32(value);
}

}  // namespace

// The version is written as given and does not change the layout. Each record is followed directly
// by its own four lists, before the next group's record.
void WriteTextureGroups(DataFileWriter& writer, const std::vector<TextureGroupRecord>& groups, int32_t version) {
    ChunkBuilder& chunk = writer.BeginChunk("TGIN");
    chunk.I32(version);
    chunk.I32(static_cast<int32_t>(groups.size()));
    std::vector<Label> records;
    for (size_t i = 0; i < groups.size(); ++i) {
        records.push_back(writer.NewLabel());
        chunk.OffsetOf(records.back());
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        const TextureGroupRecord& group = groups[i];
        // A list is known only by its place among the four offsets, so the order pages, sprites,
        // fonts, tile sets must be the same in the record and in the Bind calls below.
        Label lists[4] = {writer.NewLabel(), writer.NewLabel(), writer.NewLabel(), writer.NewLabel()};
        chunk.Bind(records[i]);
        chunk.TextRef(group.name);
        chunk.TextRef(group.directory);
        chunk.TextRef(group.extension);
        chunk.I32(group.loadType);
        for (const Label& list : lists) chunk.OffsetOf(list);
        chunk.Bind(lists[0]);
        WriteList(chunk, group.pages);
        chunk.Bind(lists[1]);
        WriteList(chunk, group.sprites);
        chunk.Bind(lists[2]);
        WriteList(chunk, group.fonts);
        chunk.Bind(lists[3]);
        WriteList(chunk, group.tilesets);
    }
}

}  // namespace datafile
