// Byte buffers: typed fields at an aligned position, bounds-checked.
#include "engine/io/buffer.h"

#include <cstring>
#include <limits>

#include "engine/memory/memory_manager.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// Largest buffer this family can address with its 32-bit positions.
constexpr int64_t kBufferSizeMax = std::numeric_limits<int32_t>::max();

// Works for alignments that are not powers of two, but needs at least 1: position 5 with alignment
// 4 gives 8 / 4 * 4 = 8.
int64_t AlignUp(int64_t position, int32_t alignment) {
    return (position + alignment - 1) / alignment * alignment;
}

// Truncation of a double to 64 bits with the processor's out-of-range result
// (the smallest integer) instead of undefined behaviour.
int64_t TruncToInt64(double d) {
    // NaN fails both comparisons and so also gives the smallest integer.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<int64_t>(d);
    return std::numeric_limits<int64_t>::min();
}

// Kinds without a number, such as strings, give 0. Going through 64 bits lets one path serve U32
// and S32: the caller stores the low four bytes, so 4294967295 and -1 both become FF FF FF FF.
int64_t ValueToInt64(const RValue* v) {
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return TruncToInt64(v->real);
        case VALUE_INT32:
            return v->v32;
        case VALUE_INT64:
        case VALUE_REF:
        case VALUE_PTR:
            return v->v64;
        default:
            return 0;
    }
}

double ValueToDouble(const RValue* v) {
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return v->real;
        case VALUE_INT32:
            return v->v32;
        case VALUE_INT64:
            return static_cast<double>(v->v64);
        default:
            return 0.0;
    }
}

// Shifting instead of copying memory keeps the stored byte order independent of the processor.
void StoreLE(uint8_t* out, uint64_t bits, int width) {
    for (int i = 0; i < width; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint64_t LoadLE(const uint8_t* in, int width) {
    uint64_t bits = 0;
    for (int i = 0; i < width; ++i) bits |= static_cast<uint64_t>(in[i]) << (8 * i);
    return bits;
}

int32_t SanitiseAlignment(int32_t alignment) { return alignment < 1 ? 1 : alignment; }

}  // namespace

IBuffer::IBuffer(int32_t size, int32_t kind, int32_t alignment)
    : m_size(size < 0 ? 0 : size), m_kind(kind), m_alignment(SanitiseAlignment(alignment)) {
    if (m_size > 0) {
        m_data = static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(m_size), VANTOR_HERE, true));
        // After a failed allocation the buffer has size 0, so the bounds checks refuse access
        // through the null pointer.
        if (!m_data) m_size = 0;
    }
}

IBuffer::~IBuffer() {
    if (m_ownsData) MemoryManager::Free(m_data);
}

IBuffer* IBuffer::IBufferFromMemory(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns) {
    IBuffer* buffer = new IBuffer();
    buffer->m_data = static_cast<uint8_t*>(memory);
    buffer->m_size = memory && size > 0 ? size : 0;
    buffer->m_kind = kind;
    buffer->m_alignment = SanitiseAlignment(alignment);
    // Memory handed in counts as fully used, whereas a new buffer starts with a used size of 0.
    buffer->m_usedSize = buffer->m_size;
    buffer->m_ownsData = owns;
    return buffer;
}

// Only the position moves; `m_usedSize` changes when bytes are written, not by seeking.
void IBuffer::Seek(int32_t position) {
    if (position < 0) position = 0;
    if (position > m_size) position = m_size;
    m_position = position;
}

bool IBuffer::Grow(int64_t needed) {
    if (needed > kBufferSizeMax) return false;
    // Doubling keeps repeated small writes from reallocating each time. From 64 bytes, a need of
    // 65 gives 128 and a need of 300 gives 300; an empty buffer gets just what it needs.
    int64_t size = static_cast<int64_t>(m_size) * 2;
    if (size < needed) size = needed;
    if (size > kBufferSizeMax) size = kBufferSizeMax;
    uint8_t* block;
    if (m_ownsData) {
        block = static_cast<uint8_t*>(MemoryManager::Realloc(m_data, static_cast<size_t>(size), VANTOR_HERE));
        if (!block) return false;
    } else {
        // Borrowed memory must not be reallocated, so its bytes are copied to a new block and the
        // old one is left to its owner. From then on the destructor frees the new block.
        block = static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(size), VANTOR_HERE, false));
        if (!block) return false;
        if (m_size > 0) std::memcpy(block, m_data, static_cast<size_t>(m_size));
        m_ownsData = true;
    }
    // Clears the added tail, so bytes skipped by alignment or not yet written read as zero. It
    // must run before `m_size` takes the new value.
    std::memset(block + m_size, 0, static_cast<size_t>(size - m_size));
    m_data = block;
    m_size = static_cast<int32_t>(size);
    return true;
}

int64_t IBuffer::PlaceWrite(int64_t width) {
    // The sum is 64-bit, so a position near the 32-bit limit cannot wrap past the check. With
    // alignment 4, a string ending at 3 puts the next field at 4.
    int64_t at = AlignUp(m_position, m_alignment);
    if (at + width > m_size) {
        if (m_kind != BUFFER_GROW || !Grow(at + width)) return -1;
    }
    // Returns an offset, not a pointer, because Grow may have moved the block.
    return at;
}

int64_t IBuffer::PlaceRead(int64_t width) const {
    // Reads are bounded by `m_size`, not by `m_usedSize`, so zeroed space that was never written
    // can be read.
    int64_t at = AlignUp(m_position, m_alignment);
    if (!m_data || at + width > m_size) return -1;
    return at;
}

int IBuffer::WriteBytes(const void* bytes, int64_t width) {
    int64_t at = PlaceWrite(width);
    if (at < 0) return BUFFER_ERROR;
    if (width > 0) std::memcpy(m_data + at, bytes, static_cast<size_t>(width));
    // The position moves only after the field is stored, to the field's unaligned end; the next
    // field does its own rounding.
    m_position = static_cast<int32_t>(at + width);
    if (m_position > m_usedSize) m_usedSize = m_position;
    return BUFFER_OK;
}

int IBuffer::Write(int32_t type, const RValue* value) {
    uint8_t bytes[8];
    switch (type) {
        case BUFFER_U32:
        case BUFFER_S32:
            StoreLE(bytes, static_cast<uint64_t>(ValueToInt64(value)), 4);
            return WriteBytes(bytes, 4);
        case BUFFER_U64:
            StoreLE(bytes, static_cast<uint64_t>(ValueToInt64(value)), 8);
            return WriteBytes(bytes, 8);
        case BUFFER_F64: {
            double d = ValueToDouble(value);
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            StoreLE(bytes, bits, 8);
            return WriteBytes(bytes, 8);
        }
        case BUFFER_STRING: {
            if (RValue_Kind(value) == VALUE_STRING) return WriteString(RValue_GetStringOrNull(value));
            int capacity = 64;
            char* start = static_cast<char*>(MemoryManager::Alloc(static_cast<size_t>(capacity), VANTOR_HERE, true));
            char* cursor = start;
            RValue_ToStringBuffer(&cursor, &start, &capacity, value);
            int status = WriteString(start);
            // `start` was passed by address, so the block to free is the one it holds after the
            // conversion, not necessarily the first one.
            MemoryManager::Free(start);
            return status;
        }
        default:
            return BUFFER_ERROR;
    }
}

int IBuffer::WriteString(const char* text) {
    // The zero byte is part of the field, so an empty text still takes one byte and ReadString can
    // find its end.
    if (!text) text = "";
    return WriteBytes(text, static_cast<int64_t>(std::strlen(text)) + 1);
}

int IBuffer::Read(int32_t type, RValue* out) {
    int width;
    // The width is settled first, so an unknown type fails before `out` or the position is
    // touched.
    switch (type) {
        case BUFFER_U32:
        case BUFFER_S32:
            width = 4;
            break;
        case BUFFER_F64:
        case BUFFER_U64:
            width = 8;
            break;
        case BUFFER_STRING: {
            char* text = ReadString();
            if (!text) return BUFFER_ERROR;
            RValue_FreeIfNeeded(out);
            RValue_InitUndefined(out);
            RValue_SetString(out, text);
            MemoryManager::Free(text);
            return BUFFER_OK;
        }
        default:
            return BUFFER_ERROR;
    }
    int64_t at = PlaceRead(width);
    if (at < 0) return BUFFER_ERROR;
    uint64_t bits = LoadLE(m_data + at, width);
    m_position = static_cast<int32_t>(at + width);
    // The old value is released only once the field is known to fit; on failure `out` keeps what
    // it held.
    RValue_FreeIfNeeded(out);
    switch (type) {
        case BUFFER_U32:
            RValue_InitReal(out, static_cast<double>(static_cast<uint32_t>(bits)));
            break;
        case BUFFER_S32:
            // The narrowing to a signed type brings back the sign: FF FF FF FF reads as -1 here
            // and as 4294967295 for U32.
            RValue_InitReal(out, static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(bits))));
            break;
        case BUFFER_F64: {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            RValue_InitReal(out, d);
            break;
        }
        default:  // BUFFER_U64
            // Kept as an integer because a double holds whole numbers exactly only up to 2^53.
            RValue_InitInt64(out, static_cast<int64_t>(bits));
            break;
    }
    return BUFFER_OK;
}

char* IBuffer::ReadString() {
    // A width of 0 only aligns the position, as the length is not known yet. The search for the
    // zero byte then stops at the end of the buffer.
    int64_t at = PlaceRead(0);
    if (at < 0 || at >= m_size) return nullptr;
    const void* end = std::memchr(m_data + at, 0, static_cast<size_t>(m_size - at));
    if (!end) return nullptr;
    size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - (m_data + at));
    char* text = static_cast<char*>(MemoryManager::Alloc(length + 1, VANTOR_HERE, false));
    if (!text) return nullptr;
    std::memcpy(text, m_data + at, length + 1);
    m_position = static_cast<int32_t>(at + static_cast<int64_t>(length) + 1);
    // The caller owns the copy and frees it with MemoryManager::Free, as Read does.
    return text;
}

int32_t IBuffer::ReadInt32() {
    RValue v;
    RValue_InitUndefined(&v);
    // The position stays put on failure. A stored 0 and a failed read look the same to the caller,
    // who can check Remaining first.
    if (Read(BUFFER_S32, &v) != BUFFER_OK) return 0;
    return static_cast<int32_t>(v.real);
}
