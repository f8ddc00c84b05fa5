// Encoding of script values into buffer value types and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct RValue;

// A value encoded as its buffer bytes (numbers in `small`, texts in `text`).
struct BufferEncoded {
    uint8_t small[8] = {};
    std::string text;
    const uint8_t* bytes = small;
    int32_t length = 0;
};

// Encodes the value as the type; false for an unknown type or a text type
// without any text.
bool Buffer_EncodeValue(int32_t type, const RValue* value, BufferEncoded* out);
// Decodes `Buffer_SizeOfType(type)` bytes into `out` (written over, not freed).
void Buffer_DecodeValue(int32_t type, const uint8_t* bytes, RValue* out);
// Sets `out` (written over) to the string of `length` bytes.
void Buffer_SetText(RValue* out, const char* text, size_t length);
