// Image blobs for texture pages: RAW images and the engine's own "fioq"
// images (a QOI variant) with their bzip2-packed form "2zoq", and the EMBI
// chunk writer. Pixels are RGBA bytes, rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

// "RAW " header and the pixels as given (4 bytes a pixel, or 2 with rgba4).
std::vector<uint8_t> EncodeRawImage(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels,
                                    bool rgba4 = false);
// "fioq" image of a width x height RGBA block (sizes up to 65535).
std::vector<uint8_t> EncodeFioqImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& rgba);
// "2zoq": the "fioq" image packed with bzip2 behind the 12-byte header.
std::vector<uint8_t> EncodePackedFioqImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& rgba);

struct EmbeddedImageRecord {
    std::string name;
    Label entry;  // a TPAG entry label (WriteTexturePages)
};
// EMBI chunk (version 1).
void WriteEmbeddedImages(DataFileWriter& writer, const std::vector<EmbeddedImageRecord>& images);

}  // namespace datafile
