// Byte buffers with typed access at a read/write position.
//
// This is the part of the buffer family that the value stream of saved games
// and the bytecode helpers need: fixed and growable buffers (a wrap buffer
// behaves as a fixed one), over their own memory or over a block the
// caller hands in, with typed fields of five types. Every field is placed at
// the position after rounding it up to the buffer's alignment; numbers are
// little-endian.
//
// Errors come back as status codes, never as reads or writes outside the
// block: a field that does not fit a fixed buffer, or a read that would pass
// the end, fails with BUFFER_ERROR and leaves the position where it was.
#pragma once

#include <cstddef>
#include <cstdint>

struct RValue;

enum BufferKind : int32_t {
    BUFFER_FIXED = 0,
    BUFFER_GROW = 1,
    BUFFER_WRAP = 2,
    BUFFER_FAST = 3,
    BUFFER_VBUFFER = 4,
};

// Field types of the typed access.
enum BufferDataType : int32_t {
    BUFFER_U32 = 5,
    BUFFER_S32 = 6,
    BUFFER_F64 = 9,
    BUFFER_STRING = 11,  // the text's bytes and a zero byte
    BUFFER_U64 = 12,
};

constexpr int BUFFER_OK = 0;
constexpr int BUFFER_ERROR = -1;

class IBuffer {
public:
    // A new buffer of `size` zeroed bytes (a growable buffer may start at 0).
    IBuffer(int32_t size, int32_t kind, int32_t alignment);
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // A buffer over existing memory; with `owns` the buffer frees it with the
    // memory manager when it dies. A growable buffer that grows past memory it
    // does not own moves its bytes into a block of its own.
    static IBuffer* IBufferFromMemory(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns);

    // Writes the value converted to the field type (numbers from the numeric
    // kinds; a string field takes a string's text, or the value's text for
    // other kinds). Returns BUFFER_OK or BUFFER_ERROR.
    int Write(int32_t type, const RValue* value);
    // Reads a field into `out` (released first): 32-bit fields and doubles as
    // numbers (kind 0), 64-bit integers as kind 10, strings as kind 1.
    int Read(int32_t type, RValue* out);

    // A string field; a null text writes the empty text.
    int WriteString(const char* text);
    // A new memory-manager copy of the string field at the position, or null
    // when no terminated text lies between the position and the end.
    char* ReadString();
    // The signed 32-bit field at the position; 0 when it cannot be read.
    int32_t ReadInt32();

    // Moves the position (clamped to 0..size).
    void Seek(int32_t position);
    // Bytes between the position and the end of the buffer.
    int32_t Remaining() const { return m_size - m_position; }

    uint8_t* m_data = nullptr;  // aligned data address
    int32_t m_size = 0;
    int32_t m_kind = BUFFER_FIXED;
    int32_t m_position = 0;  // read/write position
    int32_t m_usedSize = 0;  // highest offset written
    int32_t m_alignment = 1;
    bool m_ownsData = true;

private:
    IBuffer() = default;
    // Position of a field of `width` bytes after alignment, made room for when
    // writing; -1 when it does not fit.
    int64_t PlaceWrite(int64_t width);
    int64_t PlaceRead(int64_t width) const;
    bool Grow(int64_t needed);
    int WriteBytes(const void* bytes, int64_t width);
};
