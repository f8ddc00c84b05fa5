// Inline typed buffer access: numbers written and read in place when they fit
// a buffer that does not wrap, with every other case left to IBuffer.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/file/buffer.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

// Hands `use` the number of fixed-width type `type` stored little-endian at
// `bytes` (Buffer_SizeOfType(type) bytes) in its own C++ type (a half as a
// float, a u64 as int64_t); false, with nothing handed, for the texts and
// unknown types.
template <class Use>
inline bool Buffer_VisitNumber(int32_t type, const uint8_t* bytes, Use&& use) {
    auto load = [bytes](auto v) {
        std::memcpy(&v, bytes, sizeof v);
        return v;
    };
    switch (type) {
        case BUFFER_U8:
        case BUFFER_BOOL:
            use(bytes[0]);
            return true;
        case BUFFER_S8:
            use(static_cast<int8_t>(bytes[0]));
            return true;
        case BUFFER_U16:
            use(load(uint16_t{}));
            return true;
        case BUFFER_S16:
            use(load(int16_t{}));
            return true;
        case BUFFER_S32:
            use(load(int32_t{}));
            return true;
        case BUFFER_U32:
            use(load(uint32_t{}));
            return true;
        case BUFFER_U64:
            use(load(int64_t{}));
            return true;
        case BUFFER_F16:
            use(Half_ToFloat(load(uint16_t{})));
            return true;
        case BUFFER_F32:
            use(load(float{}));
            return true;
        case BUFFER_F64:
            use(load(double{}));
            return true;
        default:
            return false;
    }
}

// Sets `out` (written over, not freed) to the number of type `type` stored
// little-endian at `bytes` (Buffer_SizeOfType(type) bytes): a 32-bit integer
// up to s32, a 64-bit one for u32 and u64, a real for the floating types; 0
// for the texts and unknown types.
inline void Buffer_DecodeNumber(int32_t type, const uint8_t* bytes, RValue* out) {
    const bool known = Buffer_VisitNumber(type, bytes, [out](auto v) {
        using T = decltype(v);
        if constexpr (std::is_floating_point_v<T>)
            RValue_InitReal(out, v);
        else if constexpr (std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t>)
            RValue_InitInt64(out, v);
        else
            RValue_InitInt32(out, v);
    });
    if (!known) RValue_InitReal(out, 0.0);
}

// The number of fixed-width type `type` stored little-endian at `bytes`
// (Buffer_SizeOfType(type) bytes, which must be more than 0): the value
// Buffer_DecodeNumber gives, as a double (a u64 past 2^53 rounds).
inline double Buffer_LoadNumber(int32_t type, const uint8_t* bytes) {
    double number = 0.0;
    Buffer_VisitNumber(type, bytes, [&number](auto v) { number = static_cast<double>(v); });
    return number;
}

// The number a number value (a real, bool or 32-bit integer) writes as; false
// for every other value kind, which takes IBuffer's general path.
inline bool Buffer_NumberOfValue(const RValue* value, double* number) {
    switch (RValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            *number = value->real;
            return true;
        case VALUE_INT32:
            *number = value->v32;  // exact, and converts on as the integer does
            return true;
        default:
            return false;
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
    double d;
    if (width == 0 || !Buffer_NumberOfValue(value, &d)) return false;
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
