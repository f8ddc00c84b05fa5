// UTF-8 helpers shared by the whole engine: the one rule for the length of a
// character, lenient decoding and encoding of code points, counting,
// comparing and searching texts, and the white-space test of the trims.
//
// Continuation bytes are not validated: a lone continuation byte met where a
// character starts counts as a 2- or 3-byte character by the length rule.
// Nothing here ever reads past the end of its text: a character whose first
// byte announces more bytes than the text has left ends with the text (at the
// given end, or at the terminator of a zero-terminated text).
//
// Pure functions; safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

// Length announced by a first byte: 1 below 0x80, 4 for 11110xxx, else 3
// when bit 5 is set and 2 when it is clear.
inline int UTF8_CharLength(uint8_t b) {
    if (b < 0x80) return 1;
    if ((b & 0xF8) == 0xF0) return 4;
    return (b & 0x20) ? 3 : 2;
}
// The announced length, cut to the bytes left before `end`.
inline int UTF8_CharLengthBounded(const char* p, const char* end) {
    const int n = UTF8_CharLength(static_cast<uint8_t>(*p));
    return end - p < n ? static_cast<int>(end - p) : n;
}
// The code point of the `length` bytes at p (1 to 4; missing continuation
// bytes of a cut character read as zero payload).
uint32_t UTF8_DecodeBytes(const char* p, int length, int announced);
// The character at p (before end): its code point; *length its byte count.
uint32_t UTF8_DecodeAt(const char* p, const char* end, int* length);
// Writes the 1 to 4 bytes of a code point; returns the count. No range check.
int UTF8_Encode(char* out, uint32_t codePoint);
inline int UTF8_EncodedLength(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }
// Characters in `length` bytes: the bytes less those of the form 10xxxxxx.
size_t UTF8_CountChars(const char* text, size_t length);
// Byte offset of character `index` (0-based) in the text; the text's length
// when it has fewer characters.
size_t UTF8_OffsetOfChar(const char* text, size_t length, size_t index);

// --- zero-terminated texts ---------------------------------------------------
// Decodes the character at *cursor and moves the cursor past it (never past
// the terminator). A one-byte character is read in place; the others and the
// terminator go to UTF8_GetCharGeneral.
uint32_t UTF8_GetCharGeneral(const char** cursor);
inline uint32_t UTF8_GetChar(const char** cursor) {
    const uint8_t b = static_cast<uint8_t>(**cursor);
    if (b != 0 && b < 0x80) {
        ++*cursor;
        return b;
    }
    return UTF8_GetCharGeneral(cursor);
}
uint32_t UTF8_PeekChar(const char* text);
// Writes the character and moves the cursor past it.
void UTF8_PutChar(char** cursor, uint32_t codePoint);
size_t UTF8_Length(const char* text);
// Walks both texts a code point at a time; stops where the points differ
// after lower-casing (points below 0x10000) or where a's point is 0; returns
// a's point minus b's there (the raw points).
int UTF8_StrCmp(const char* a, const char* b);
// The same walk on raw points, stopping after n points; 0 when they all match.
int UTF8_StrNCmp(const char* a, const char* b, size_t n);
// The last character equal to c1 or c2, or null.
const char* UTF8_FindLastOf(const char* text, uint32_t c1, uint32_t c2);
// Whether the character at p (before end) is white space as the trims take it.
bool UTF8_IsWhiteSpace(const char* p, const char* end);
bool UTF8_IsWhiteSpaceCodePoint(uint32_t codePoint);
