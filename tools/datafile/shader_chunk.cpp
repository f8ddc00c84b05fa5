// Writer of the shader chunk (SHDR).
#include "tools/datafile/shader_blob.h"

namespace datafile {

// Makes three passes over the same entries: the offset table, the entry records, then the blobs.
// Labels stand in for positions not yet known, so an offset can be written before its target and
// settled when the target is bound. labels[i] belongs to entries[i] in every pass.
void WriteShaders(DataFileWriter& writer, const std::vector<std::optional<ShaderEntry>>& entries) {
    ChunkBuilder& chunk = writer.BeginChunk("SHDR");
    struct Labels {
        Label entry, vertex, pixel;
    };
    std::vector<Labels> labels;
    // Absent entries get labels too, which keeps the indices in step; theirs are neither
    // referenced nor bound.
    for (size_t i = 0; i < entries.size(); ++i) labels.push_back({writer.NewLabel(), writer.NewLabel(), writer.NewLabel()});
    chunk.U32(static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]) {
            chunk.OffsetOf(labels[i].entry);
        } else {
            chunk.U32(0);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const ShaderEntry& e = *entries[i];
        chunk.Bind(labels[i].entry);
        chunk.TextRef(e.name);
        // Bit 31 announces the extended part, so kind is cut to 31 bits: kind 1 with an extended
        // version gives 0x80000001.
        chunk.U32((e.kind & 0x7FFFFFFFu) | (e.extendedVersion ? 0x80000000u : 0u));
        chunk.Zeros(6 * 4);  // other targets' programs
        if (e.vertex.empty()) {
            chunk.U32(0);
        } else {
            chunk.OffsetOf(labels[i].vertex);
        }
        if (e.pixel.empty()) {
            chunk.U32(0);
        } else {
            chunk.OffsetOf(labels[i].pixel);
        }
        chunk.U32(static_cast<uint32_t>(e.attributes.size()));
        for (const Text& attribute : e.attributes) chunk.TextRef(attribute);
        if (e.extendedVersion) {
            const uint32_t version = *e.extendedVersion;
            chunk.U32(version);
            // The steps add up: version 0 has the version word alone, version 1 adds 32 bytes,
            // version 2 and up 48.
            if (version >= 1) chunk.Zeros(8 * 4);
            if (version >= 2) chunk.Zeros(4 * 4);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        // Same emptiness test as in the record pass, so a label is bound exactly when an offset
        // refers to it.
        if (!entries[i]->vertex.empty()) {
            chunk.Align(4);
            chunk.Bind(labels[i].vertex);
            chunk.Bytes(entries[i]->vertex);
        }
        if (!entries[i]->pixel.empty()) {
            chunk.Align(4);
            chunk.Bind(labels[i].pixel);
            chunk.Bytes(entries[i]->pixel);
        }
    }
    chunk.Align(4);
}

}  // namespace datafile
