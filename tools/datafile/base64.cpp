// Standard base64 encoding, for extension option values.
#include <string>

#include "tools/datafile/datafile.h"

namespace datafile {

// Three bytes form a 24-bit group that yields four characters, six bits each from the top. One or
// two leftover bytes are padded with '=' to four characters, so "Ma" gives "TWE=" and empty text
// gives an empty result.
std::string Base64_Encode(const std::string& text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= text.size(); i += 3) {
        // Without the uint8_t casts, a char above 0x7F could sign-extend and overwrite its
        // neighbours' bits.
        uint32_t group = static_cast<uint8_t>(text[i]) << 16 | static_cast<uint8_t>(text[i + 1]) << 8 |
                         static_cast<uint8_t>(text[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(group >> shift) & 63]);
    }
    size_t rest = text.size() - i;
    if (rest > 0) {
        uint32_t group = static_cast<uint8_t>(text[i]) << 16;
        if (rest == 2) group |= static_cast<uint8_t>(text[i + 1]) << 8;
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

}  // namespace datafile
