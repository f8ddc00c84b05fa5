// Base64 text encoding of byte ranges (the standard RFC 4648 alphabet).
#pragma once

#include <cstddef>
#include <cstdint>

// Size the encoder needs for `length` bytes: 4 * length / 3 + 4, which always
// holds the padded text and its terminator.
inline size_t Base64_EncodedCapacity(size_t length) { return 4 * length / 3 + 4; }
// Size the decoder needs for a text of `length` characters: 3 * length / 4 + 4.
inline size_t Base64_DecodedCapacity(size_t length) { return 3 * length / 4 + 4; }

// Writes the base64 text of `bytes` (the last group completed with "=") and a
// terminating zero into `dest`, which is zero-filled first. Returns the text
// length, or -1 (nothing written) when `size` is below the capacity above.
int64_t Base64_Encode(const uint8_t* bytes, size_t length, char* dest, size_t size);

// Decodes `text` (zero-terminated) into `dest`, stopping at "=" or at the first
// character outside the alphabet. Never writes more than `size` bytes; a
// trailing partial group of one character carries no byte and is dropped.
// `flag` is accepted for callers that pass one and has no effect. Returns the
// number of bytes written.
size_t Base64_Decode(const char* text, size_t size, uint8_t* dest, int flag = 0);
