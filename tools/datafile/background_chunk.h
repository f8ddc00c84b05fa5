// Writer of the BGND chunk: uint32 count, count entry offsets (0 for an
// empty slot). An entry is the name, transparent, smooth, preload, the
// offset of the image's texture-page entry (0: none), the tile-set data
// version and, when that version is above 1: tile width and height,
// horizontal and vertical separators, columns, frames per tile, tile count,
// an unread word, the int64 frame time in microseconds and tile count x
// frames per tile int32 tile ids.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct BackgroundRecord {
    Text name;
    bool transparent = false, smooth = false, preload = false;
    std::optional<Label> image;  // a TPAG entry label (WriteTexturePages)
    uint32_t tileVersion = 2;    // 1 or less: no tile-set fields follow
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t separatorX = 0, separatorY = 0;
    int32_t columns = 0;
    int32_t framesPerTile = 0;
    int32_t tileCount = 0;
    int64_t frameTimeUs = 0;
    std::vector<int32_t> tileIds;  // tileCount x framesPerTile
};

void WriteBackgrounds(DataFileWriter& writer, const std::vector<std::optional<BackgroundRecord>>& backgrounds);

}  // namespace datafile
