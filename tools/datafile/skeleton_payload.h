// Writer of the skeletal payload of a SPRT entry (the bytes after the page
// list that SpriteRecord::frames writes): skeleton version S, a word the
// loader does not read, the JSON length J and the atlas length A, then
//   S = 2 or 3: page count P, the JSON, the atlas text, P page records
//               (width, height, a carried value);
//   S = 0 or 1: the page's carried value, width and height, the JSON, the
//               atlas text, then the bytes of the page image.
// The JSON and atlas bytes are scrambled: each run on its own, a running
// 8-bit key starting at kSkeletonScrambleSeed is added to every byte, then
// becomes key x (key + 1) modulo 256. The seed is shared with the engine's
// loader (engine/assets/skeleton_sprite.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace datafile {

constexpr uint8_t kSkeletonScrambleSeed = 0x5A;

struct SkeletonPageRecord {
    int32_t width = 0, height = 0, value = 0;
};

void SkeletonScramble(uint8_t* bytes, size_t length);

// A version 2 or 3 payload.
std::vector<uint8_t> SkeletonPayload(const std::string& json, const std::string& atlas,
                                     const std::vector<SkeletonPageRecord>& pages, int32_t version = 3);
// A version 0 or 1 payload with one page image.
std::vector<uint8_t> SkeletonPayloadSinglePage(const std::string& json, const std::string& atlas,
                                               const SkeletonPageRecord& page, const std::vector<uint8_t>& image,
                                               int32_t version = 1);

}  // namespace datafile
