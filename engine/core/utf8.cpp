// UTF-8 stepping, decoding, encoding, counting, comparing and white space.
#include "engine/core/utf8.h"

#include <cstring>

#include "platform/text/locale_text.h"

// Turns UTF-8 bytes into code points and back, and builds searching, comparing and the white-space
// test on that; counting looks at the bytes alone. Texts with a known end are cut by
// UTF8_CharLengthBounded and zero-terminated ones by TerminatedLength, and both ways meet in
// UTF8_DecodeBytes. Malformed input is not reported: it decodes to some value.
uint32_t UTF8_DecodeBytes(const char* p, int length, int announced) {
    uint8_t c[4] = {0, 0, 0, 0};
    for (int i = 0; i < length && i < 4; ++i) c[i] = static_cast<uint8_t>(p[i]);
    // Chosen by the announced length, not the bytes present, so a cut character keeps its bit
    // positions: E2 82 announced as 3 gives 0x2080.
    switch (announced) {
        case 1: return c[0];
        case 2: return ((c[0] & 0x1Fu) << 6) | (c[1] & 0x3Fu);
        case 3: return ((c[0] & 0x0Fu) << 12) | ((c[1] & 0x3Fu) << 6) | (c[2] & 0x3Fu);
        default:
            return ((c[0] & 0x07u) << 18) | ((c[1] & 0x3Fu) << 12) | ((c[2] & 0x3Fu) << 6) | (c[3] & 0x3Fu);
    }
}

uint32_t UTF8_DecodeAt(const char* p, const char* end, int* length) {
    const int announced = UTF8_CharLength(static_cast<uint8_t>(*p));
    const int n = UTF8_CharLengthBounded(p, end);
    if (length) *length = n;
    return UTF8_DecodeBytes(p, n, announced);
}

int UTF8_Encode(char* out, uint32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | ((cp >> 6) & 0x1F));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | ((cp >> 12) & 0x0F));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

size_t UTF8_CountChars(const char* text, size_t length) {
    size_t continuation = 0;
    size_t i = 0;
    // Eight bytes at a time: a continuation byte has bit 7 set and bit 6 clear.
    for (; i + 8 <= length; i += 8) {
        uint64_t w;
        // Copied because text + i need not be aligned for a 64-bit read.
        std::memcpy(&w, text + i, 8);
        // The shift brings each byte's bit 6 up to its bit 7; what crosses over from a
        // neighbouring byte lands in bit 0 and is masked away. Byte 0x82 leaves a mark, 0xC3 does
        // not.
        const uint64_t marks = w & ~(w << 1) & 0x8080808080808080ull;
        continuation += static_cast<size_t>(__builtin_popcountll(marks));
    }
    for (; i < length; ++i) continuation += (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80;
    return length - continuation;
}

size_t UTF8_OffsetOfChar(const char* text, size_t length, size_t index) {
    const char* p = text;
    const char* end = text + length;
    while (index > 0 && p < end) {
        p += UTF8_CharLengthBounded(p, end);
        --index;
    }
    return static_cast<size_t>(p - text);
}

namespace {

// The announced length of the character at p, cut at the terminator.
int TerminatedLength(const char* p) {
    const int n = UTF8_CharLength(static_cast<uint8_t>(*p));
    // Starts at 1 because the caller has ruled out a terminator at p, and goes in order so that no
    // byte after the terminator is read.
    for (int i = 1; i < n; ++i) {
        if (p[i] == '\0') return i;
    }
    return n;
}

}  // namespace

uint32_t UTF8_GetCharGeneral(const char** cursor) {
    const char* p = *cursor;
    // The cursor stays on the terminator, so further calls keep returning 0.
    if (*p == '\0') return 0;
    const int n = TerminatedLength(p);
    *cursor = p + n;
    return UTF8_DecodeBytes(p, n, UTF8_CharLength(static_cast<uint8_t>(*p)));
}

// The parameter is a copy, so the caller's pointer does not move.
uint32_t UTF8_PeekChar(const char* text) { return UTF8_GetChar(&text); }

void UTF8_PutChar(char** cursor, uint32_t codePoint) { *cursor += UTF8_Encode(*cursor, codePoint); }

size_t UTF8_Length(const char* text) { return text ? UTF8_CountChars(text, std::strlen(text)) : 0; }

int UTF8_StrCmp(const char* a, const char* b) {
    for (;;) {
        const uint32_t ca = UTF8_GetChar(&a);
        const uint32_t cb = UTF8_GetChar(&b);
        const uint32_t la = ca < 0x10000 ? Locale_ToLower(ca) : ca;
        const uint32_t lb = cb < 0x10000 ? Locale_ToLower(cb) : cb;
        // Equality is judged on the lower-cased points but the result comes from the raw ones: 'a'
        // against 'B' gives 97 - 66 = 31.
        if (la != lb || ca == 0) return static_cast<int>(ca) - static_cast<int>(cb);
    }
}

int UTF8_StrNCmp(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const uint32_t ca = UTF8_GetChar(&a);
        const uint32_t cb = UTF8_GetChar(&b);
        if (ca != cb || ca == 0) return static_cast<int>(ca) - static_cast<int>(cb);
    }
    return 0;
}

const char* UTF8_FindLastOf(const char* text, uint32_t c1, uint32_t c2) {
    const char* found = nullptr;
    const char* p = text;
    // Tests the byte rather than the decoded point, since the bytes C0 80 also decode to 0 without
    // ending the text.
    while (*p != '\0') {
        const char* start = p;
        const uint32_t c = UTF8_GetChar(&p);
        if (c == c1 || c == c2) found = start;
    }
    return found;
}

bool UTF8_IsWhiteSpaceCodePoint(uint32_t c) {
    // Besides the usual spaces, zero-width points such as 0x200B and 0x2060 count, and so does
    // 0xFEFF, so a byte order mark tests as white space.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E) return true;
    if (c >= 0x2000 && c <= 0x200D) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

bool UTF8_IsWhiteSpace(const char* p, const char* end) {
    // UTF8_DecodeAt reads the byte at p without a check, so an empty range must be answered first.
    if (p >= end) return false;
    return UTF8_IsWhiteSpaceCodePoint(UTF8_DecodeAt(p, end, nullptr));
}
