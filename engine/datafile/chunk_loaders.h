// Chunk dispatch table: for every chunk tag of the game data file, its
// pre-scan loader and its main-pass loader.
//
// A tag in the table is known: a null loader means the pass skips it (the
// subsystem that owns it registers its loader when it exists). A tag that is
// not in the table is unknown: the main pass logs "unknown Chunk %s:%d\n" on
// the debug console, reads on, and fails at the end. Empty chunks are skipped
// before any look-up.
//
// A loader gets the chunk data, its length (already checked to lie inside the
// image) and the whole image with its size; it checks every count and offset
// it reads against those, and returns false for data it cannot use, which
// fails the pass with a message naming the chunk.
#pragma once

#include <cstddef>
#include <cstdint>

using ChunkLoaderFn = bool (*)(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// A tag as the little-endian uint32 of its four characters ("GEN8" is
// 0x384E4547).
constexpr uint32_t ChunkTag(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}
// The four characters of a tag, zero-terminated (non-printable bytes as '?').
void ChunkTag_Text(uint32_t tag, char out[5]);

struct ChunkHandler {
    uint32_t tag;
    ChunkLoaderFn preScan;   // null: the pre-scan skips the tag
    ChunkLoaderFn mainPass;  // null: the main pass skips the tag
};

// Adds the tag, or replaces the loaders of a tag already there. Subsystems
// call this when they start; the table starts with every tag the data file
// may hold.
void ChunkLoaders_Register(uint32_t tag, ChunkLoaderFn preScan, ChunkLoaderFn mainPass);
// The tag's entry, or null for an unknown tag.
const ChunkHandler* ChunkLoaders_Find(uint32_t tag);
