// Writer of the skeletal SPRT payload (see skeleton_payload.h).
#include "tools/datafile/skeleton_payload.h"

namespace datafile {

namespace {

// Little-endian, byte by byte: inserting a 4-byte array makes GCC 12 warn
// (-Wstringop-overflow) about the vector's growth path in Release builds.
void Word(std::vector<uint8_t>& out, uint32_t value) {
    // The cast keeps the low byte of each shift: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

void Scrambled(std::vector<uint8_t>& out, const std::string& text) {
    // Kept as an index because the insert may reallocate the vector, which would leave a pointer
    // taken here dangling.
    const size_t at = out.size();
    out.insert(out.end(), text.begin(), text.end());
    SkeletonScramble(out.data() + at, text.size());
}

}  // namespace

// Changes the bytes in place and keeps the length. Sums wrap at 256: a first byte of 0x7B becomes
// 0xD5.
void SkeletonScramble(uint8_t* bytes, size_t length) {
    uint8_t key = kSkeletonScrambleSeed;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(bytes[i] + key);
        // The key depends on position alone, not on the data: 0x5A, 0xFE (90 x 91 = 8190, modulo
        // 256 is 254), 0x02, 0x06 and so on.
        key = uint8_t(key * uint8_t(key + 1));
    }
}

// The version goes into the first word and does not select the layout, so the caller must pass one
// that matches this form.
std::vector<uint8_t> SkeletonPayload(const std::string& json, const std::string& atlas,
                                     const std::vector<SkeletonPageRecord>& pages, int32_t version) {
    std::vector<uint8_t> out;
    Word(out, uint32_t(version));
    Word(out, 0);
    Word(out, uint32_t(json.size()));
    Word(out, uint32_t(atlas.size()));
    // The page count must precede the texts, as the page records come after both of them.
    Word(out, uint32_t(pages.size()));
    Scrambled(out, json);
    Scrambled(out, atlas);
    for (const SkeletonPageRecord& p : pages) {
        Word(out, uint32_t(p.width));
        Word(out, uint32_t(p.height));
        Word(out, uint32_t(p.value));
    }
    return out;
}

std::vector<uint8_t> SkeletonPayloadSinglePage(const std::string& json, const std::string& atlas,
                                               const SkeletonPageRecord& page, const std::vector<uint8_t>& image,
                                               int32_t version) {
    std::vector<uint8_t> out;
    Word(out, uint32_t(version));
    Word(out, 0);
    Word(out, uint32_t(json.size()));
    Word(out, uint32_t(atlas.size()));
    // Here the carried value comes before width and height, the reverse of the page records in
    // SkeletonPayload.
    Word(out, uint32_t(page.value));
    Word(out, uint32_t(page.width));
    Word(out, uint32_t(page.height));
    Scrambled(out, json);
    Scrambled(out, atlas);
    // The image is added unscrambled and with no length word of its own; it simply runs to the end
    // of the payload.
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace datafile
