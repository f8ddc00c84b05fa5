// Writer of the TGIN chunk: int32 version, int32 group count, the groups'
// record offsets; a record is the name, the page files' directory and
// extension (text offsets), int32 load type and the offsets of four lists
// (pages, sprites, fonts, tile sets), each an int32 count and int32 values.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct TextureGroupRecord {
    Text name;
    Text directory;           // nullopt: the page files sit beside the data file
    Text extension = ".png";  // with its dot
    int32_t loadType = 0;     // 0 inside the data file, 1 whole group on demand, else page by page
    std::vector<int32_t> pages;  // TXTR indices
    std::vector<int32_t> sprites;
    std::vector<int32_t> fonts;
    std::vector<int32_t> tilesets;
};

void WriteTextureGroups(DataFileWriter& writer, const std::vector<TextureGroupRecord>& groups, int32_t version = 1);

}  // namespace datafile
