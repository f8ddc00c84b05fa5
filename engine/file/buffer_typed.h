// Inline typed buffer access: numbers written and read in place when they fit
// a buffer that does not wrap, with every other case left to IBuffer.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/file/buffer.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

// Sets `out` (written over, not freed) to the number of type `type` stored
// little-endian at `bytes` (Buffer_SizeOfType(type) bytes); 0 for the texts
// and unknown types.
inline void Buffer_DecodeNumber(int32_t type, const uint8_t* bytes, RValue* out) {
    switch (type) {
        case BUFFER_U8:
        case BUFFER_BOOL:
            RValue_InitInt32(out, bytes[0]);
            return;
        case BUFFER_S8:
            RValue_InitInt32(out, static_cast<int8_t>(bytes[0]));
            return;
        case BUFFER_U16: {
            uint16_t v;
            std::memcpy(&v, bytes, 2);
            RValue_InitInt32(out, v);
            return;
        }
        case BUFFER_S16: {
            int16_t v;
            std::memcpy(&v, bytes, 2);
            RValue_InitInt32(out, v);
            return;
        }
        case BUFFER_S32: {
            int32_t v;
            std::memcpy(&v, bytes, 4);
            RValue_InitInt32(out, v);
            return;
        }
        case BUFFER_U32: {
            uint32_t v;
            std::memcpy(&v, bytes, 4);
            RValue_InitInt64(out, v);
            return;
        }
        case BUFFER_U64: {
            int64_t v;
            std::memcpy(&v, bytes, 8);
            RValue_InitInt64(out, v);
            return;
        }
        case BUFFER_F16: {
            uint16_t v;
            std::memcpy(&v, bytes, 2);
            RValue_InitReal(out, Half_ToFloat(v));
            return;
        }
        case BUFFER_F32: {
            float v;
            std::memcpy(&v, bytes, 4);
            RValue_InitReal(out, v);
            return;
        }
        case BUFFER_F64: {
            double v;
            std::memcpy(&v, bytes, 8);
            RValue_InitReal(out, v);
            return;
        }
        default:
            RValue_InitReal(out, 0.0);
            return;
    }
}

// The number of fixed-width type `type` stored little-endian at `bytes`
// (Buffer_SizeOfType(type) bytes, which must be more than 0): the value
// Buffer_DecodeNumber gives, as a double (a u64 past 2^53 rounds).
inline double Buffer_LoadNumber(int32_t type, const uint8_t* bytes) {
    switch (type) {
        case BUFFER_U8:
        case BUFFER_BOOL:
            return bytes[0];
        case BUFFER_S8:
            return static_cast<int8_t>(bytes[0]);
        case BUFFER_U16: {
            uint16_t v;
            std::memcpy(&v, bytes, 2);
            return v;
        }
        case BUFFER_S16: {
            int16_t v;
            std::memcpy(&v, bytes, 2);
            return v;
        }
        case BUFFER_S32: {
            int32_t v;
            std::memcpy(&v, bytes, 4);
            return v;
        }
        case BUFFER_U32: {
            uint32_t v;
            std::memcpy(&v, bytes, 4);
            return v;
        }
        case BUFFER_U64: {
            int64_t v;
            std::memcpy(&v, bytes, 8);
            return static_cast<double>(v);
        }
        case BUFFER_F16: {
            uint16_t v;
            std::memcpy(&v, bytes, 2);
            return Half_ToFloat(v);
        }
        case BUFFER_F32: {
            float v;
            std::memcpy(&v, bytes, 4);
            return v;
        }
        default: {  // BUFFER_F64
            double v;
            std::memcpy(&v, bytes, 8);
            return v;
        }
    }
}

// Stores the number `d` as a fixed-width type `type` little-endian at `at`
// (Buffer_SizeOfType(type) bytes, which must be more than 0), converted as
// RValue_ToInt32 / ToInt64 / ToReal / ToBool convert a real.
inline void Buffer_StoreNumber(int32_t type, uint8_t* at, double d) {
    switch (type) {
        case BUFFER_U8:
        case BUFFER_S8:
            *at = static_cast<uint8_t>(Double_TruncToInt32(d));
            break;
        case BUFFER_BOOL:
            *at = d > 0.5 ? 1 : 0;
            break;
        case BUFFER_U16:
        case BUFFER_S16: {
            const uint16_t v = static_cast<uint16_t>(Double_TruncToInt32(d));
            std::memcpy(at, &v, 2);
            break;
        }
        case BUFFER_S32: {
            const int32_t v = Double_TruncToInt32(d);
            std::memcpy(at, &v, 4);
            break;
        }
        case BUFFER_U32: {
            const uint32_t v = static_cast<uint32_t>(Real_ToInt64(d));
            std::memcpy(at, &v, 4);
            break;
        }
        case BUFFER_U64: {
            const int64_t v = Real_ToInt64(d);
            std::memcpy(at, &v, 8);
            break;
        }
        case BUFFER_F16: {
            const uint16_t v = Half_FromFloat(static_cast<float>(d));
            std::memcpy(at, &v, 2);
            break;
        }
        case BUFFER_F32: {
            const float v = static_cast<float>(d);
            std::memcpy(at, &v, 4);
            break;
        }
        default:  // BUFFER_F64
            std::memcpy(at, &d, 8);
            break;
    }
}

// The aligned position of a typed value of `width` bytes and the position
// after it, when the value lies wholly inside the buffer's in-place end;
// false otherwise (a wrap or fast buffer, a position outside the block, or no
// room left). The position itself is not moved.
inline bool Buffer_InPlaceSpan(const IBuffer* buffer, int32_t width, uint32_t* position, uint32_t* end) {
    // A negative position becomes a number past every end.
    uint64_t at = static_cast<uint32_t>(buffer->m_position);
    const uint32_t alignment = static_cast<uint32_t>(buffer->m_alignment);
    // The buffers taken here never wrap, so the stream is the block itself.
    if (alignment > 1) at = (at + alignment - 1) & ~static_cast<uint64_t>(alignment - 1);
    const uint64_t after = at + static_cast<uint32_t>(width);
    if (after > buffer->m_inPlaceEnd) return false;
    *position = static_cast<uint32_t>(at);
    *end = static_cast<uint32_t>(after);
    return true;
}

// Writes a number value (a real, bool or 32-bit integer) of a fixed-width type
// at the aligned position of a buffer that does not wrap and is not a fast
// buffer, when it fits; false (nothing written, the position unmoved) sends
// the value down IBuffer's general path. The conversions are those of
// RValue_ToInt32 / ToInt64 / ToReal / ToBool for these value kinds.
inline bool Buffer_WriteNumberInPlace(IBuffer* buffer, int32_t type, const RValue* value) {
    const int32_t width = Buffer_SizeOfType(type);
    if (width == 0) return false;
    double d;
    switch (RValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            d = value->real;
            break;
        case VALUE_INT32:
            d = value->v32;  // exact, and converts on as the integer does
            break;
        default:
            return false;
    }
    uint32_t position, end;
    if (!Buffer_InPlaceSpan(buffer, width, &position, &end)) return false;
    Buffer_StoreNumber(type, buffer->m_data + position, d);
    buffer->m_position = static_cast<int32_t>(end);
    if (static_cast<int32_t>(end) > buffer->m_usedSize) buffer->m_usedSize = static_cast<int32_t>(end);
    return true;
}

// Reads a number of a fixed-width type at the aligned position of a buffer
// that does not wrap and is not a fast buffer, when it lies inside; false
// (the position unmoved, `out` untouched) sends the read down IBuffer's
// general path.
inline bool Buffer_ReadNumberInPlace(IBuffer* buffer, int32_t type, RValue* out) {
    const int32_t width = Buffer_SizeOfType(type);
    if (width == 0) return false;
    uint32_t position, end;
    if (!Buffer_InPlaceSpan(buffer, width, &position, &end)) return false;
    RValue_FreeIfNeeded(out);
    Buffer_DecodeNumber(type, buffer->m_data + position, out);
    buffer->m_position = static_cast<int32_t>(end);
    return true;
}

// IBuffer::WriteTyped / ReadTyped with the in-place number paths inline: a
// number that does not wrap, and a fast buffer's u8 values.
inline int Buffer_WriteTyped(IBuffer* buffer, int32_t type, const RValue* value) {
    if (Buffer_WriteNumberInPlace(buffer, type, value)) return BUFFER_OK;
    if (buffer->m_kind == BUFFER_FAST) {
        const int32_t position = buffer->m_position;
        if (type == BUFFER_U8 && RValue_Kind(value) == VALUE_REAL && position >= 0 && position < buffer->m_size) {
            buffer->m_data[position] = static_cast<uint8_t>(Double_TruncToInt32(value->real));
            buffer->m_position = position + 1;
            if (position + 1 > buffer->m_usedSize) buffer->m_usedSize = position + 1;
            return BUFFER_OK;
        }
    }
    return buffer->WriteTyped(type, value);
}
inline int Buffer_ReadTyped(IBuffer* buffer, int32_t type, RValue* out) {
    if (Buffer_ReadNumberInPlace(buffer, type, out)) return BUFFER_OK;
    if (buffer->m_kind == BUFFER_FAST) {
        const int32_t position = buffer->m_position;
        if (type == BUFFER_U8 && position >= 0 && position < buffer->m_size) {
            RValue_FreeIfNeeded(out);
            RValue_InitReal(out, buffer->m_data[position]);  // a fast buffer reads plain numbers
            buffer->m_position = position + 1;
            return BUFFER_OK;
        }
    }
    return buffer->ReadTyped(type, out);
}
