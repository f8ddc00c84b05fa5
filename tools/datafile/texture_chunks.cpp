// Writers of the texture-page entries (TPAG) and texture records (TXTR).
#include "tools/datafile/datafile.h"

namespace datafile {

// Returns one label per entry, in entry order, so that other chunks can point at the entries, as
// SpriteRecord::frames does for sprites.
std::vector<Label> DataFileWriter::WriteTexturePages(const std::vector<TexturePageEntry>& entries) {
    ChunkBuilder& chunk = NewChunk("TPAG");
    std::vector<Label> labels;
    for (size_t i = 0; i < entries.size(); ++i) labels.push_back(NewLabel());
    chunk.U32(static_cast<uint32_t>(entries.size()));
    for (const Label& label : labels) chunk.OffsetOf(label);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries consist of 16-bit values and may end off a 4-byte boundary. Padding has to come
        // before Bind, or the label would mark the padding instead of the entry.
        chunk.Align(4);
        chunk.Bind(labels[i]);
        for (uint16_t value : entries[i].placement) chunk.U16(value);
        chunk.U16(entries[i].textureIndex);
    }
    chunk.Align(4);
    return labels;
}

// Writes all records together and the image bytes after them, linked by a second set of labels.
void DataFileWriter::WriteTextures(const std::vector<TextureEntry>& textures) {
    ChunkBuilder& chunk = NewChunk("TXTR");
    std::vector<Label> records;
    std::vector<Label> images;
    for (size_t i = 0; i < textures.size(); ++i) {
        records.push_back(NewLabel());
        images.push_back(NewLabel());
    }
    chunk.U32(static_cast<uint32_t>(textures.size()));
    for (const Label& label : records) chunk.OffsetOf(label);
    for (size_t i = 0; i < textures.size(); ++i) {
        const TextureEntry& texture = textures[i];
        chunk.Bind(records[i]);
        chunk.U32(texture.flags);
        chunk.U32(texture.mipCount);
        // An image given here determines the length word; dataLength counts only for a texture
        // without one, whose offset is then 0.
        chunk.U32(texture.imageData ? static_cast<uint32_t>(texture.imageData->size()) : texture.dataLength);
        chunk.U32(texture.width);
        chunk.U32(texture.height);
        chunk.U32(texture.groupIndex);
        if (texture.imageData)
            chunk.OffsetOf(images[i]);
        else
            chunk.U32(0);
    }
    for (size_t i = 0; i < textures.size(); ++i) {
        // Mirrors the test in the record loop: a texture without image data has no offset to
        // settle, so its image label stays unbound.
        if (!textures[i].imageData) continue;
        chunk.Align(4);
        chunk.Bind(images[i]);
        chunk.Bytes(*textures[i].imageData);
    }
    chunk.Align(4);
}

}  // namespace datafile
