// Terrain blocks (terrain:STYLE:RRGGBB): a face in the colour with the style's
// texture, which repeats every 16 pixels so that neighbouring blocks join, and
// a rim on every side that has no neighbour.
//
// A sheet of 20 frames is an edge sheet: frames 0-15 are the block with the
// neighbours of its frame (kTerrainEdgeSides), frames 16-19 the inner-corner
// marks drawn over it (top left, bottom left, bottom right, top right), each
// clear but for its corner. Any other sprite is a block alone: frame 0 whole,
// the later frames scratched.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Sides of a block that hold a neighbour, as bits.
enum TerrainSide : uint32_t { kTerrainLeft = 1, kTerrainRight = 2, kTerrainDown = 4, kTerrainUp = 8 };
constexpr int32_t kTerrainSheetFrames = 20;
constexpr int32_t kTerrainEdgeTiles = 16;
constexpr int32_t kTerrainRim = 2;
// The neighbours each edge frame is drawn with.
constexpr uint32_t kTerrainEdgeSides[kTerrainEdgeTiles] = {
    0,
    kTerrainLeft,
    kTerrainRight,
    kTerrainDown,
    kTerrainUp,
    kTerrainRight | kTerrainDown,
    kTerrainLeft | kTerrainDown,
    kTerrainRight | kTerrainUp,
    kTerrainLeft | kTerrainUp,
    kTerrainLeft | kTerrainRight,
    kTerrainUp | kTerrainDown,
    kTerrainLeft | kTerrainRight | kTerrainDown,
    kTerrainLeft | kTerrainRight | kTerrainUp,
    kTerrainRight | kTerrainUp | kTerrainDown,
    kTerrainLeft | kTerrainUp | kTerrainDown,
    kTerrainLeft | kTerrainRight | kTerrainUp | kTerrainDown,
};

// Whether `kind` is terrain:STYLE:RRGGBB with a known style.
bool Art_IsTerrainKind(const std::string& kind);
// Frame `frame` of a terrain sprite of `frames` frames into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_TerrainFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out);

}  // namespace content
