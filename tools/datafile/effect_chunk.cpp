// FEDS chunk writer (see effect_chunk.h).
#include "tools/datafile/effect_chunk.h"

namespace datafile {

// Writes the effect types in two passes: the first emits the offset of a new label for each type,
// the second binds those labels in the same order, each just before its type's two string
// references.
void WriteEffectTypes(DataFileWriter& writer, const std::vector<EffectTypeRecord>& types) {
    ChunkBuilder& chunk = writer.BeginChunk("FEDS");
    std::vector<Label> entries;
    chunk.U32(0);
    chunk.U32(static_cast<uint32_t>(types.size()));
    for (size_t i = 0; i < types.size(); ++i) {
        entries.push_back(writer.NewLabel());
        chunk.OffsetOf(entries.back());
    }
    for (size_t i = 0; i < types.size(); ++i) {
        chunk.Bind(entries[i]);
        chunk.TextRef(types[i].name);
        chunk.TextRef(types[i].info);
    }
}

}  // namespace datafile
