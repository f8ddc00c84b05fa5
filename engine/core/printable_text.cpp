// Escaping of non-printable bytes.
#include "engine/core/printable_text.h"

#include <cstdint>

// Copies printable ASCII and writes other bytes as hex escapes, so 0x1B becomes \x1b.
std::string Text_Printable(std::string_view text, bool keepLineFeeds) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so bytes from 0x80 up don't turn negative and index outside kHex.
        const uint8_t b = static_cast<uint8_t>(c);
        if ((b >= 0x20 && b < 0x7F) || (keepLineFeeds && b == '\n')) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}
