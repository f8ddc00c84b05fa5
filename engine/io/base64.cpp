// Base64 encoder and decoder over byte ranges.
#include "engine/io/base64.h"

#include <cstring>

namespace {

// Turns bytes into text and back, six bits per character. The encoder takes three bytes at a time
// and looks up four characters in this table, padding a short last group. The decoder maps
// characters back through DecodeChar, the inverse of the table, and gathers their bits until a
// byte is full.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

int64_t Base64_Encode(const uint8_t* bytes, size_t length, char* dest, size_t size) {
    if (dest == nullptr || size < Base64_EncodedCapacity(length)) return -1;
    memset(dest, 0, size);
    size_t out = 0;
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        dest[out++] = kAlphabet[(group >> 18) & 63];
        dest[out++] = kAlphabet[(group >> 12) & 63];
        dest[out++] = kAlphabet[(group >> 6) & 63];
        dest[out++] = kAlphabet[group & 63];
    }
    // One byte left gives two characters and "==", two give three and "=": the single byte "M"
    // (77) becomes "TQ==".
    size_t rest = length - i;
    if (rest > 0) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (rest == 2) group |= uint32_t(bytes[i + 1]) << 8;
        dest[out++] = kAlphabet[(group >> 18) & 63];
        dest[out++] = kAlphabet[(group >> 12) & 63];
        dest[out++] = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        dest[out++] = '=';
    }
    dest[out] = '\0';
    return static_cast<int64_t>(out);
}

size_t Base64_Decode(const char* text, size_t size, uint8_t* dest, int /*flag*/) {
    if (text == nullptr || dest == nullptr) return 0;
    size_t out = 0;
    uint32_t group = 0;
    int bits = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) {
        int value = DecodeChar(*p);
        if (value < 0) break;  // "=" or a character outside the alphabet ends the text
        // Bits already written out stay in `group` and drift off the top; the shift and mask below
        // pick only the newest full byte. For "TQ", 19 and 16 make 1232 with 12 bits, and 1232 >>
        // 4 is 77, "M".
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (out >= size) return out;
            dest[out++] = static_cast<uint8_t>((group >> bits) & 0xFF);
        }
    }
    return out;
}
