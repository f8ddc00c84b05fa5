// Writer of the SPRT chunk: uint32 count, count sprite entry offsets (0 for
// an empty slot). An entry is the name, width, height, bbox (left, right,
// bottom, top), transparent, smooth, preload, bbox mode, collision kind, x
// and y origin and word 56: the frame count (legacy layout) or -1 (extended
// layout: entry version, type, and in files of major version 2 or more the
// playback speed and type, the sequence offset (version 2+) and the
// nine-slice offset (version 3+)). A bitmap payload is the frame count word
// (major version 2+), the frames' texture-page entry offsets, the mask count
// and the masks: height rows of (width + 7) / 8 bytes each, bit 7 leftmost.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"
#include "tools/datafile/sequence_chunk.h"

namespace datafile {

struct SpriteRecord {
    Text name;
    int32_t width = 1, height = 1;
    int32_t bboxLeft = 0, bboxRight = 0, bboxBottom = 0, bboxTop = 0;
    bool transparent = true, smooth = false, preload = true;
    int32_t bboxMode = 0;
    int32_t collisionKind = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    // Extended layout (word 56 = -1) with this entry version and type.
    bool extended = true;
    int32_t entryVersion = 1;
    int32_t type = 0;  // 0 bitmap, 1 vector, 2 skeletal
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    // The file's general header has major version 2 or more (selects the
    // fields written; GeneralInfo's default is 2).
    bool majorVersion2 = true;
    // Frames: labels of TPAG entries (WriteTexturePages); nullopt writes 0.
    std::vector<std::optional<Label>> frames;
    // Masks, each SpriteMaskBytes(width, height) long (others are written as given).
    std::vector<std::vector<uint8_t>> masks;
    // Left, top, right, bottom, enabled, five tile modes. Written after the
    // entry and pointed at in the extended layout of a major-version-2 file
    // with entry version 3+; otherwise not written.
    std::optional<std::array<int32_t, 10>> nineSlice;
    // The sprite's own frame sequence: written after the entry (a uint32 not
    // read, then the sequence record) and pointed at in the extended layout
    // of a major-version-2 file with entry version 2+; otherwise not written.
    std::optional<SequenceRecord> sequence;
    // Vector sprites: the whole payload (vector version first), unless
    // `vectorVersion` is set: then the version word, for version 8 and up the
    // frame count and `frames` (the entries fills and bitmaps name), then the
    // payload (the vector blob). Skeletal sprites: the bytes after the page
    // list (`frames`).
    std::vector<uint8_t> payload;
    int32_t vectorVersion = 0;
};

// Bytes of one mask of a width x height sprite.
uint32_t SpriteMaskBytes(int32_t width, int32_t height);
// A mask from rows of text: any character but '.' and ' ' sets the pixel.
std::vector<uint8_t> SpriteMaskFromRows(int32_t width, const std::vector<std::string>& rows);

void WriteSprites(DataFileWriter& writer, const std::vector<std::optional<SpriteRecord>>& sprites);

}  // namespace datafile
