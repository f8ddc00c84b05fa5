// Finds a chunk of a finished data-file image by its four-letter tag.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The body and length of the first chunk `tag` of a finished file; null
// when there is none.
inline const uint8_t* FindChunk(const std::vector<uint8_t>& file, const char* tag, uint32_t* length) {
    size_t at = 8;
    while (at + 8 <= file.size()) {
        uint32_t size = 0;
        std::memcpy(&size, file.data() + at + 4, 4);
        if (std::memcmp(file.data() + at, tag, 4) == 0) {
            *length = size;
            return file.data() + at + 8;
        }
        at += 8 + size_t{size};
    }
    return nullptr;
}
