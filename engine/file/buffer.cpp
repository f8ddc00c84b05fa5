// Byte buffers: construction, typed values, peek/poke, seek and resize.
#include "engine/file/buffer.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/file/buffer_typed.h"
#include "engine/file/buffer_value.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Numbers are copied into place as they lie in memory.
static_assert(std::endian::native == std::endian::little, "buffers hold numbers little-endian");

// Caps every rounded alignment and is also the headroom GrowTo keeps below the int32 limit, since
// a block is allocated with its alignment added to the size.
constexpr int32_t kAlignmentMax = 1024;

// Gives the smallest power of two that is at least the request, capped at 1024: 5 gives 8, 3000
// gives 1024, zero or less gives 1. The masks in AlignedData and AlignPositionSlow work only with
// powers of two.
int32_t RoundAlignment(int32_t alignment) {
    int32_t rounded = 1;
    while (rounded < alignment && rounded < kAlignmentMax) rounded <<= 1;
    return rounded;
}

// Moves up to the next multiple of the alignment, at most alignment - 1 bytes on, so the block
// must be allocated with that much to spare. An address ending in 0x13 with alignment 16 moves 13
// bytes, to 0x20.
uint8_t* AlignedData(uint8_t* block, int32_t alignment) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    const uintptr_t aligned = (address + static_cast<uintptr_t>(alignment) - 1) & ~(static_cast<uintptr_t>(alignment) - 1);
    return block + (aligned - address);
}

}  // namespace

// --- value types ------------------------------------------------------------------

uint16_t Half_FromFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000);
    const uint32_t magnitude = bits & 0x7FFFFFFF;
    if (magnitude > 0x7F800000) return static_cast<uint16_t>(sign | 0x7E00);  // NaN
    // The limit is the bit pattern of 65520, halfway between the largest finite half and the next
    // step, so 65520 itself already becomes infinity.
    if (magnitude >= 0x477FF000) return static_cast<uint16_t>(sign | 0x7C00);  // rounds past 65504
    // Exactly 2^-25 passes this test and is rounded up to the smallest subnormal below.
    if (magnitude < 0x33000000) return sign;  // below half the smallest subnormal
    // Changes the exponent bias from 127 to 15: 1.0 has the stored exponent 127, which becomes 15
    // and gives 0x3C00.
    int32_t exponent = static_cast<int32_t>(magnitude >> 23) - 127 + 15;
    uint32_t mantissa = (magnitude & 0x7FFFFF) | 0x800000;
    if (exponent <= 0) {
        // Subnormal: shift the full mantissa down, rounding half up.
        const int shift = 14 - exponent;
        // The shift lies between 14 and 24 here. For 2^-24 the exponent is -9 and the shift 23,
        // which leaves a mantissa of 1.
        uint32_t half = mantissa >> shift;
        // Rounding 0x3FF up gives 0x400, which is the bit pattern of the smallest normal half, so
        // the carry needs no special case.
        if ((mantissa >> (shift - 1)) & 1) ++half;
        return static_cast<uint16_t>(sign | half);
    }
    // Ties round away from zero, not to even: 1 + 2^-11 has just the bit 0x1000 set in its
    // mantissa and becomes 0x3C01.
    uint32_t half = (static_cast<uint32_t>(exponent) << 10) | ((mantissa >> 13) & 0x3FF);
    if (mantissa & 0x1000) ++half;  // carries into the exponent when the mantissa overflows
    return static_cast<uint16_t>(sign | half);
}

float Half_ToFloat(uint16_t half) {
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000) << 16;
    const uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;
    uint32_t bits;
    if (exponent == 0x1F) {
        // A zero mantissa stays an infinity; for a NaN the payload bits are carried over.
        bits = sign | 0x7F800000 | (mantissa << 13);
    } else if (exponent != 0) {
        // 112 is the difference of the two biases, 127 - 15.
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    } else if (mantissa == 0) {
        bits = sign;
    } else {
        // A subnormal half is a normal float, so its leading bit is shifted up to the implicit
        // place, lowering the exponent by one each time. 0x0001 takes ten shifts, 113 becomes 103,
        // and the result is 2^-24. The loop ends because a zero mantissa was handled above.
        int32_t e = 113;
        while ((mantissa & 0x400) == 0) {
            mantissa <<= 1;
            --e;
        }
        bits = sign | (static_cast<uint32_t>(e) << 23) | ((mantissa & 0x3FF) << 13);
    }
    float out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

// --- construction -----------------------------------------------------------------

IBuffer::IBuffer(int32_t size, int32_t kind, int32_t alignment)
    : m_size(size < 0 ? 0 : size), m_kind(kind), m_alignment(RoundAlignment(alignment)) {
    m_block = static_cast<uint8_t*>(
        MemoryManager::Alloc(static_cast<size_t>(m_size) + static_cast<size_t>(m_alignment), VANTOR_HERE, true));
    // A failed allocation leaves a buffer of size 0, so the bounds checks of later calls turn them
    // away instead of reaching for data.
    if (m_block == nullptr) {
        m_size = 0;
        return;
    }
    m_data = AlignedData(m_block, m_alignment);
    NoteShape();
}

IBuffer::~IBuffer() {
    // Memory adopted without ownership is left to its owner.
    if (m_ownsData) MemoryManager::Free(m_block);
    m_block = m_data = nullptr;
    m_size = m_usedSize = 0;
    NoteShape();
}

IBuffer* IBuffer::Create(int32_t size, int32_t kind, int32_t alignment) {
    // The fast kind needs its own class because it overrides Peek and Poke. The caller owns the
    // new buffer in either case.
    if (kind == BUFFER_FAST) return new Buffer_Fast(size, alignment);
    return new IBuffer(size, kind, alignment);
}

// Adopts the memory without copying it. The data starts exactly at the given address; the
// alignment governs only positions within the buffer. With `owns` set, the memory ends up in
// MemoryManager::Free, so it must have come from MemoryManager.
IBuffer* IBuffer::IBufferFromMemory(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns) {
    IBuffer* buffer = kind == BUFFER_FAST ? new Buffer_Fast(0, alignment) : new IBuffer();
    // Releases the block left by construction before its pointer is overwritten.
    MemoryManager::Free(buffer->m_block);
    buffer->m_block = buffer->m_data = static_cast<uint8_t*>(memory);
    buffer->m_size = memory != nullptr && size > 0 ? size : 0;
    buffer->m_kind = kind;
    buffer->m_alignment = RoundAlignment(alignment);
    // The adopted bytes count as content already written, so the whole size is in use.
    buffer->m_usedSize = buffer->m_size;
    buffer->m_ownsData = owns;
    buffer->NoteShape();
    return buffer;
}

// --- position ---------------------------------------------------------------------

void IBuffer::WrapPosition() {
    if (m_kind != BUFFER_WRAP || m_size <= 0) return;
    // Each wrap adds the size to the phase, modulo the alignment, so that alignment goes on as if
    // the buffer were endless. With size 10 and alignment 4, position 12 becomes 2 with phase 2,
    // which sum to a multiple of 4 just as 12 is.
    while (m_position >= m_size) {
        m_position -= m_size;
        m_wrapPhase = static_cast<int32_t>((static_cast<int64_t>(m_wrapPhase) + m_size) % m_alignment);
    }
}

// Aligns the logical position, phase included, and then takes the phase off again. With alignment
// 4, position 3 and phase 2, logical 5 rounds up to 8 and the position becomes 6. The result may
// lie past the end, so callers check the bounds after aligning.
void IBuffer::AlignPositionSlow() {
    const int64_t logical = static_cast<int64_t>(m_position) + m_wrapPhase;
    const int64_t aligned = (logical + m_alignment - 1) & ~static_cast<int64_t>(m_alignment - 1);
    const int64_t position = aligned - m_wrapPhase;
    m_position = position > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                : static_cast<int32_t>(position);
}

// The used size only ever rises here and stops at the buffer's size. The end is 64-bit so that an
// offset plus a length cannot overflow.
void IBuffer::RaiseUsed(int64_t end) {
    if (end > m_size) end = m_size;
    if (end > m_usedSize) m_usedSize = static_cast<int32_t>(end);
}

void IBuffer::Seek(int32_t position) {
    if (position < 0) position = 0;
    if (position > m_size) position = m_size;
    m_position = position;
    m_wrapPhase = 0;
}

int32_t IBuffer::Seek(int32_t base, int32_t offset) {
    switch (base) {
        case 0:
            // Unlike the one-argument Seek, this sets no upper bound: a position past the end is
            // kept, and a later write to a growing buffer enlarges it to fit.
            m_position = offset < 0 ? 0 : offset;
            m_wrapPhase = 0;
            break;
        case 2: {
            // The offset counts back from the end: 10 in a buffer of 100 gives 90, and a negative
            // offset gives the end itself.
            const int32_t back = offset < 0 ? 0 : (offset > m_size ? m_size : offset);
            m_position = m_size - back;
            m_wrapPhase = 0;
            break;
        }
        case 1: {
            int64_t position = static_cast<int64_t>(m_position) + offset;
            if (m_kind == BUFFER_WRAP && m_size > 0) {
                // The amount by which one full turn of the buffer shifts the phase.
                const int32_t step = m_size % m_alignment;
                while (position < 0) {
                    position += m_size;
                    // The alignment is added first so that the remainder is taken of a
                    // non-negative number. With size 10 and alignment 4, going back 3 from
                    // position 1 gives position 8 and phase 2.
                    m_wrapPhase = (m_alignment + m_wrapPhase - step) % m_alignment;
                }
                while (position >= m_size) {
                    position -= m_size;
                    m_wrapPhase = (m_wrapPhase + step) % m_alignment;
                }
            } else if (position < 0) {
                position = 0;
            }
            if (position > std::numeric_limits<int32_t>::max()) position = std::numeric_limits<int32_t>::max();
            m_position = static_cast<int32_t>(position);
            break;
        }
        default:
            break;
    }
    return m_position;
}

// --- storage ----------------------------------------------------------------------

bool IBuffer::GrowTo(int64_t needed) {
    if (needed > std::numeric_limits<int32_t>::max() - kAlignmentMax) return false;
    // Doubling keeps repeated small writes from reallocating each time: a size of 4 with 100
    // needed becomes 128. Where doubling would pass the limit, just the needed size is taken.
    int64_t size = m_size > 0 ? m_size : 4;
    while (size < needed) size *= 2;
    if (size > std::numeric_limits<int32_t>::max() - kAlignmentMax) size = needed;
    Resize(static_cast<int32_t>(size));
    // Resize keeps the old size when its allocation fails, so the size tells whether the growth
    // succeeded.
    return m_size >= needed;
}

// The caller has checked the range for the kinds that do not wrap. A wrapping buffer continues at
// the start: 4 bytes at offset 6 of 8 go to 6, 7, 0 and 1.
void IBuffer::StoreAt(int64_t offset, const uint8_t* bytes, int32_t count) {
    if (m_kind != BUFFER_WRAP) {
        std::memcpy(m_data + offset, bytes, static_cast<size_t>(count));
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (offset >= m_size) offset = 0;
        m_data[offset++] = bytes[i];
    }
}

void IBuffer::LoadAt(int64_t offset, uint8_t* bytes, int32_t count) const {
    if (m_kind != BUFFER_WRAP) {
        std::memcpy(bytes, m_data + offset, static_cast<size_t>(count));
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (offset >= m_size) offset = 0;
        bytes[i] = m_data[offset++];
    }
}

int32_t IBuffer::Resize(int32_t newSize) {
    if (newSize < 0) newSize = 0;
    uint8_t* block = static_cast<uint8_t*>(
        MemoryManager::Alloc(static_cast<size_t>(newSize) + static_cast<size_t>(m_alignment), VANTOR_HERE, true));
    // The old block is still untouched at this point, so a failed allocation leaves the buffer as
    // it was.
    if (block == nullptr) return m_usedSize;
    uint8_t* data = AlignedData(block, m_alignment);
    const int32_t keep = m_size < newSize ? m_size : newSize;
    if (keep > 0 && m_data != nullptr) std::memcpy(data, m_data, static_cast<size_t>(keep));
    if (m_ownsData) MemoryManager::Free(m_block);
    m_block = block;
    m_data = data;
    // The data now lies in a block of the buffer's own, even if it was adopted without ownership
    // before.
    m_ownsData = true;
    m_size = newSize;
    NoteShape();
    if (m_position >= m_size) {
        m_position = 0;
        m_wrapPhase = 0;
    }
    // Bytes passed over by the position count as used, up to the new size. With 10 used and
    // position 12, growing to 32 gives 12; shrinking to 8 resets the position and gives 8.
    int32_t used = m_usedSize > m_position ? m_usedSize : m_position;
    m_usedSize = used < m_size ? used : m_size;
    return m_usedSize;
}

// --- typed values -----------------------------------------------------------------

int IBuffer::WriteTyped(int32_t type, const RValue* value) {
    if (m_kind == BUFFER_FAST) return WriteFastTyped(type, value);
    if (Buffer_WriteNumberInPlace(this, type, value)) return BUFFER_OK;
    AlignPosition();
    // At the end a wrapping buffer starts over, a growing one goes on to be enlarged below, and
    // the others have no room.
    if (m_position >= m_size) {
        if (m_kind == BUFFER_WRAP) {
            WrapPosition();
        } else if (m_kind != BUFFER_GROW) {
            return BUFFER_NO_ROOM;
        }
    }
    BufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return BUFFER_ERROR;
    // The room is checked against the encoded length before a byte is stored, so a refused value
    // is never written in part.
    const int64_t end = static_cast<int64_t>(m_position) + encoded.length;
    if (end > m_size) {
        if (m_kind == BUFFER_GROW) {
            if (!GrowTo(end)) return BUFFER_NO_ROOM;
        } else if (m_kind != BUFFER_WRAP || m_size <= 0) {
            return BUFFER_NO_ROOM;
        }
    }
    if (m_kind == BUFFER_WRAP) {
        for (int32_t i = 0; i < encoded.length; ++i) {
            // Wrapping comes before each byte, so a value may straddle the end, and the position
            // may rest at the size until the next access.
            WrapPosition();
            m_data[m_position++] = encoded.bytes[i];
        }
    } else {
        std::memcpy(m_data + m_position, encoded.bytes, static_cast<size_t>(encoded.length));
        m_position += encoded.length;
    }
    RaiseUsed(m_position);
    return BUFFER_OK;
}

int IBuffer::ReadTyped(int32_t type, RValue* out) {
    if (m_kind == BUFFER_FAST) return ReadFastTyped(type, out);
    if (Buffer_ReadNumberInPlace(this, type, out)) return BUFFER_OK;
    RValue_FreeIfNeeded(out);
    RValue_InitReal(out, 0.0);
    AlignPosition();
    if (m_position >= m_size) {
        if (m_kind != BUFFER_WRAP || m_size <= 0) {
            RValue_InitReal(out, -3.0);
            return BUFFER_ERROR;
        }
        WrapPosition();
    }
    if (type == BUFFER_STRING || type == BUFFER_TEXT) {
        // A text runs to its zero byte or, without one, to the end of the buffer. Read turns
        // unterminated texts down before they get here.
        const size_t left = static_cast<size_t>(m_size - m_position);
        const void* zero = std::memchr(m_data + m_position, 0, left);
        const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - (m_data + m_position)) : left;
        Buffer_SetText(out, reinterpret_cast<const char*>(m_data + m_position), length);
        m_position += static_cast<int32_t>(length) + 1;
        return BUFFER_OK;
    }
    const int32_t width = Buffer_SizeOfType(type);
    if (width == 0) return BUFFER_ERROR;
    if (static_cast<int64_t>(m_position) + width > m_size && m_kind != BUFFER_WRAP) {
        RValue_InitReal(out, -3.0);
        return BUFFER_ERROR;
    }
    uint8_t bytes[8];
    if (m_kind == BUFFER_WRAP) {
        for (int32_t i = 0; i < width; ++i) {
            WrapPosition();
            bytes[i] = m_data[m_position++];
        }
    } else {
        std::memcpy(bytes, m_data + m_position, static_cast<size_t>(width));
        m_position += width;
    }
    Buffer_DecodeValue(type, bytes, out);
    return BUFFER_OK;
}

// Reads without moving the position. On false `out` keeps its value; a type without a width counts
// as success and gives 0.
bool IBuffer::Peek(int32_t offset, int32_t type, RValue* out) {
    if (offset < 0 || m_size <= 0) return false;
    if (m_kind == BUFFER_WRAP) offset %= m_size;
    if (type == BUFFER_STRING || type == BUFFER_TEXT) {
        if (offset >= m_size) return false;
        const size_t left = static_cast<size_t>(m_size - offset);
        const void* zero = std::memchr(m_data + offset, 0, left);
        const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - (m_data + offset)) : left;
        RValue_FreeIfNeeded(out);
        Buffer_SetText(out, reinterpret_cast<const char*>(m_data + offset), length);
        return true;
    }
    const int32_t width = Buffer_SizeOfType(type);
    if (width == 0) {
        RValue_FreeIfNeeded(out);
        RValue_InitReal(out, 0.0);
        return true;
    }
    // Subtracting the width avoids overflow for large offsets. In a buffer of 10 bytes, the last
    // offset for a 4-byte value is 6.
    if (m_kind != BUFFER_WRAP && offset > m_size - width) return false;
    uint8_t bytes[8];
    LoadAt(offset, bytes, width);
    RValue_FreeIfNeeded(out);
    Buffer_DecodeValue(type, bytes, out);
    return true;
}

void IBuffer::Poke(int32_t offset, int32_t type, const RValue* value) {
    if (offset < 0 || type < BUFFER_U8 || type > BUFFER_TEXT || m_size <= 0) return;
    if (m_kind == BUFFER_WRAP) offset %= m_size;
    BufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return;
    // A poke never grows the buffer. The first test is needed for an empty encoding, which the
    // second would let through at the very end.
    if (m_kind != BUFFER_WRAP && (offset >= m_size || offset > m_size - encoded.length)) return;
    RaiseUsed(static_cast<int64_t>(offset) + encoded.length);
    StoreAt(offset, encoded.bytes, encoded.length);
}

int IBuffer::WriteString(const char* text) {
    RValue value;
    RValue_InitUndefined(&value);
    RValue_SetString(&value, text != nullptr ? text : "");
    const int status = Write(BUFFER_STRING, &value);
    RValue_FreeIfNeeded(&value);
    return status;
}

// The caller owns the returned copy, which comes from MemoryManager; null means that the read or
// the allocation failed. The text is copied because the value holding it is released here.
char* IBuffer::ReadString() {
    RValue value;
    RValue_InitUndefined(&value);
    char* copy = nullptr;
    if (Read(BUFFER_STRING, &value) == BUFFER_OK) {
        const char* text = RValue_GetStringOrNull(&value);
        if (text != nullptr) {
            const size_t length = std::strlen(text);
            copy = static_cast<char*>(MemoryManager::Alloc(length + 1, VANTOR_HERE, false));
            if (copy != nullptr) std::memcpy(copy, text, length + 1);
        }
    }
    RValue_FreeIfNeeded(&value);
    return copy;
}

// Every failure becomes BUFFER_ERROR and puts position and phase back, since WriteTyped may have
// aligned or wrapped them before it failed.
int IBuffer::Write(int32_t type, const RValue* value) {
    const int32_t position = m_position;
    const int32_t phase = m_wrapPhase;
    if (WriteTyped(type, value) == BUFFER_OK) return BUFFER_OK;
    m_position = position;
    m_wrapPhase = phase;
    return BUFFER_ERROR;
}

int IBuffer::Read(int32_t type, RValue* out) {
    const int32_t position = m_position;
    const int32_t phase = m_wrapPhase;
    if (type == BUFFER_STRING || type == BUFFER_TEXT) {
        AlignPosition();
        // A text is accepted only if its zero byte lies between the aligned position and the end,
        // so a wrapping buffer gives no texts through Read.
        const bool terminated = m_position >= 0 && m_position < m_size && m_kind != BUFFER_WRAP &&
                                std::memchr(m_data + m_position, 0, static_cast<size_t>(m_size - m_position)) != nullptr;
        m_position = position;
        if (!terminated) return BUFFER_ERROR;
    }
    // The value is read into a temporary so that `out` keeps its old content when the read fails.
    RValue field;
    RValue_InitUndefined(&field);
    if (ReadTyped(type, &field) != BUFFER_OK) {
        RValue_FreeIfNeeded(&field);
        m_position = position;
        m_wrapPhase = phase;
        return BUFFER_ERROR;
    }
    // The old content of `out` is released before it is overwritten. The temporary is not freed on
    // this path because its content passes to `out`.
    RValue_FreeIfNeeded(out);
    *out = field;
    return BUFFER_OK;
}

int32_t IBuffer::ReadInt32() {
    RValue value;
    RValue_InitUndefined(&value);
    const int status = Read(BUFFER_S32, &value);
    // A failed read gives 0, which the caller cannot tell from a stored 0.
    return status == BUFFER_OK ? value.v32 : 0;
}

// --- fast buffers -----------------------------------------------------------------

int IBuffer::WriteFastTyped(int32_t type, const RValue* value) {
    // Fast buffers take single unsigned bytes only, with no alignment, wrapping or growth.
    if (type != BUFFER_U8) return BUFFER_WRONG_TYPE;
    if (m_position < 0 || m_position >= m_size) return BUFFER_NO_ROOM;
    // Only the low 8 bits are kept, so an integer 300 is stored as 44.
    m_data[m_position++] = static_cast<uint8_t>(RValue_ToInt32(value));
    RaiseUsed(m_position);
    return BUFFER_OK;
}

int IBuffer::ReadFastTyped(int32_t type, RValue* out) {
    RValue_FreeIfNeeded(out);
    RValue_InitReal(out, 0.0);
    if (type != BUFFER_U8) return BUFFER_WRONG_TYPE;
    if (m_position < 0 || m_position >= m_size) return BUFFER_NO_ROOM;
    RValue_InitReal(out, m_data[m_position++]);
    return BUFFER_OK;
}

// Unlike the base class this reports success even for a wrong type or an offset out of range, and
// gives 0 then.
bool Buffer_Fast::Peek(int32_t offset, int32_t type, RValue* out) {
    RValue_FreeIfNeeded(out);
    RValue_InitReal(out, 0.0);
    if (type == BUFFER_U8 && offset >= 0 && offset < m_size) RValue_InitReal(out, m_data[offset]);
    return true;
}

void Buffer_Fast::Poke(int32_t offset, int32_t type, const RValue* value) {
    if (type != BUFFER_U8 || offset < 0 || offset >= m_size) return;
    BufferEncoded encoded;
    Buffer_EncodeValue(BUFFER_U8, value, &encoded);
    m_data[offset] = encoded.bytes[0];
    RaiseUsed(static_cast<int64_t>(offset) + 1);
}
