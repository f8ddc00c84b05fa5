// Encoding of script values into buffer value types and back.
#include "engine/file/buffer_value.h"

#include <cstring>

#include "engine/file/buffer.h"
#include "engine/file/buffer_typed.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// Taking bytes by shifting gives the same order on any host, and bits above the width are dropped:
// 0x1234 at width 2 becomes 34 12.
void StoreLE(uint8_t* out, uint64_t bits, int width) {
    for (int i = 0; i < width; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The value's text: a string's own text, else the value written as text.
bool TextOf(const RValue* value, std::string* out) {
    if (RValue_Kind(value) == VALUE_STRING) {
        const char* text = RValue_GetStringOrNull(value);
        if (text == nullptr) return false;
        out->assign(text);
        return true;
    }
    // The writer gets the addresses of the block, cursor and capacity, so the text is copied from,
    // and the free applies to, whatever block `start` holds afterwards.
    int capacity = 64;
    char* start = static_cast<char*>(MemoryManager::Alloc(static_cast<size_t>(capacity), VANTOR_HERE, true));
    if (start == nullptr) return false;
    char* cursor = start;
    RValue_ToStringBuffer(&cursor, &start, &capacity, value);
    out->assign(start);
    MemoryManager::Free(start);
    return true;
}

}  // namespace

bool Buffer_EncodeValue(int32_t type, const RValue* value, BufferEncoded* out) {
    // `bytes` points into `out` itself, at `small` or at the characters of `text`, so it is good
    // only while `out` lives and its text is unchanged.
    out->bytes = out->small;
    out->length = Buffer_SizeOfType(type);
    switch (type) {
        case BUFFER_U8:
        case BUFFER_S8:
        case BUFFER_U16:
        case BUFFER_S16:
        case BUFFER_S32:
            // Signed and unsigned types share this path because only the low bytes are kept: -2 as
            // s16 is 0xFFFFFFFE, stored as FE FF.
            StoreLE(out->small, static_cast<uint32_t>(RValue_ToInt32(value)), out->length);
            return true;
        case BUFFER_U32:
            // Converting through 64 bits keeps values above the signed 32-bit range: 3000000000 is
            // stored as 00 5E D0 B2.
            StoreLE(out->small, static_cast<uint64_t>(RValue_ToInt64(value)), 4);
            return true;
        case BUFFER_U64:
            StoreLE(out->small, static_cast<uint64_t>(RValue_ToInt64(value)), 8);
            return true;
        case BUFFER_F16:
            StoreLE(out->small, Half_FromFloat(static_cast<float>(RValue_ToReal(value))), 2);
            return true;
        case BUFFER_F32: {
            const float f = static_cast<float>(RValue_ToReal(value));
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            StoreLE(out->small, bits, 4);
            return true;
        }
        case BUFFER_F64: {
            const double d = RValue_ToReal(value);
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            StoreLE(out->small, bits, 8);
            return true;
        }
        case BUFFER_BOOL:
            out->small[0] = RValue_ToBool(value) ? 1 : 0;
            return true;
        case BUFFER_STRING:
        case BUFFER_TEXT:
            if (!TextOf(value, &out->text)) return false;
            out->bytes = reinterpret_cast<const uint8_t*>(out->text.c_str());
            // The extra byte is the terminator c_str() guarantees, so "abc" has length 4 as a
            // string and 3 as text.
            out->length = static_cast<int32_t>(out->text.size()) + (type == BUFFER_STRING ? 1 : 0);
            return true;
        default:
            return false;
    }
}

void Buffer_DecodeValue(int32_t type, const uint8_t* bytes, RValue* out) { Buffer_DecodeNumber(type, bytes, out); }

// `text` needs no terminator within `length`, since the copy supplies one. Only a pointer is
// passed on, so a zero byte inside the range ends the string early.
void Buffer_SetText(RValue* out, const char* text, size_t length) {
    RValue_InitUndefined(out);
    std::string copy(text, length);
    RValue_SetString(out, copy.c_str());
}
