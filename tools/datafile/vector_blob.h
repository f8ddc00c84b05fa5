// Writer of vector sprite blobs (the payload of a vector SPRT entry after its
// entry list, and the whole of a ".zms" file): the shape library, the frames
// of placed shapes and the run-length-coded masks. Sizes are given in pixels
// where the blob stores twentieths (bounds); mesh vertices, fringe offsets
// and matrices are written as given (twentieths).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datafile {

struct VectorBlobFill {
    int32_t type = 1;  // 1 solid, 2 gradient, 3 bitmap, other: a null fill
    uint32_t colour = 0xFF0000FF;  // solid: bytes R, G, B, A (red lowest)
    int32_t gradientKind = 0;      // 0 linear, 1 radial
    int32_t entryIndex = -1;       // gradient of version 8+: texture-page entry
    std::vector<std::pair<uint32_t, uint32_t>> stops;  // ratio, colour
    int32_t mode = 0;              // bitmap
    int32_t bitmapId = 0;
    float matrix[6] = {1, 0, 0, 0, 1, 0};  // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5
};

struct VectorBlobPart {
    std::vector<float> vertices;     // x, y pairs
    std::vector<uint16_t> triangles;  // index triples
    std::vector<uint16_t> edges;      // fringe edge pairs
    std::vector<float> offsets;       // fringe offsets, x, y per vertex
};

struct VectorBlobMesh {
    int32_t fillStyle = 0;
    int32_t lineStyle = -1;
    VectorBlobPart fill;
    VectorBlobPart line;
};

struct VectorBlobSubshape {
    std::vector<VectorBlobFill> fills;
    std::vector<uint32_t> lineColours;
    std::vector<VectorBlobMesh> meshes;
};

struct VectorBlobEntry {
    int32_t kind = 1;  // 1 shape, 2 bitmap, other: empty
    int32_t id = 0;
    std::vector<VectorBlobSubshape> subshapes;
    // Bitmap.
    int32_t format = 9;
    int32_t width = 0, height = 0;
    int32_t entryIndex = -1;  // version 8+
    std::vector<uint8_t> part1, part2, part3;  // versions below 8
};

struct VectorBlobPlaced {
    int32_t visible = 1;
    int32_t shape = 0;
    int32_t depth = 1;
    int32_t clipDepth = 0;
    int32_t multiply[4] = {256, 256, 256, 256};  // R, G, B, A
    int32_t add[4] = {0, 0, 0, 0};
    float left = 0, right = 0, top = 0, bottom = 0;  // pixels
    float matrix[6] = {1, 0, 0, 0, 1, 0};
};

struct VectorBlobFrame {
    std::vector<VectorBlobPlaced> placed;
    float left = 0, right = 0, top = 0, bottom = 0;  // pixels
};

struct VectorBlob {
    int32_t version = 7;  // 4 writes the short header (no version word)
    std::vector<uint8_t> jpegTables;
    std::vector<VectorBlobEntry> entries;
    std::vector<VectorBlobFrame> frames;
    float left = 0, right = 0, top = 0, bottom = 0;  // pixels
    int32_t maskWidth = 0, maskHeight = 0;
    std::vector<std::vector<uint8_t>> masks;  // run-length streams
};

std::vector<uint8_t> WriteVectorBlob(const VectorBlob& blob);
// A run-length mask stream from rows of text ('.' and ' ' clear, anything else set).
std::vector<uint8_t> VectorMaskFromRows(const std::vector<std::string>& rows);

}  // namespace datafile
