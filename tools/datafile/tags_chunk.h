// Writer of the TAGS chunk (asset tags): uint32 version (1), uint32 tag count
// N, N string offsets of the tag texts, uint32 asset record count A and A
// offsets of asset records. An asset record is int32 asset key (kind in bits
// 24-31, index in bits 0-23), uint32 tag count C and C string offsets. Equal
// texts share one string entry, so the engine sees one address per text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct AssetTagRecord {
    int32_t kind = 0;
    int32_t index = 0;
    std::vector<std::string> tags;
};

struct AssetTagTable {
    uint32_t version = 1;
    std::vector<std::string> tags;  // every tag text in use
    std::vector<AssetTagRecord> assets;
};

void WriteAssetTags(DataFileWriter& writer, const AssetTagTable& table);

}  // namespace datafile
