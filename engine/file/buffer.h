// Byte buffers: a block of bytes with a read/write position, typed values of
// thirteen kinds, peek and poke, raw byte runs, range copies, fills, files,
// digests, base64 and compression.
//
// Kinds at the end of the block: a fixed (and vertex) buffer refuses what does
// not fit, a grow buffer grows (doubling for typed and raw writes), a wrap
// buffer wraps its position to the start and splits values across the end, a
// fast buffer holds unsigned bytes only. Typed values start on the next
// multiple of the alignment (a power of two, 1 to 1024) of the logical stream,
// which for a wrap buffer counts the bytes wrapped over so far (the wrap
// phase). Numbers are little-endian.
//
// Every operation checks its offsets and counts against the block; errors come
// back as status codes, never as accesses outside it.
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

// Value types of the typed access.
enum BufferDataType : int32_t {
    BUFFER_U8 = 1,
    BUFFER_S8 = 2,
    BUFFER_U16 = 3,
    BUFFER_S16 = 4,
    BUFFER_U32 = 5,
    BUFFER_S32 = 6,
    BUFFER_F16 = 7,
    BUFFER_F32 = 8,
    BUFFER_F64 = 9,
    BUFFER_BOOL = 10,
    BUFFER_STRING = 11,  // the text's bytes and a zero byte
    BUFFER_U64 = 12,
    BUFFER_TEXT = 13,  // the text's bytes alone
};

constexpr int BUFFER_OK = 0;
constexpr int BUFFER_ERROR = -1;     // unknown type, no text, or a read outside the block
constexpr int BUFFER_NO_ROOM = -2;   // the value does not fit
constexpr int BUFFER_WRONG_TYPE = -4;  // a fast buffer asked for a type other than u8

// Bytes of a value type: 0 for the texts and unknown codes.
constexpr int32_t Buffer_SizeOfType(int32_t type) {
    switch (type) {
        case BUFFER_U8:
        case BUFFER_S8:
        case BUFFER_BOOL:
            return 1;
        case BUFFER_U16:
        case BUFFER_S16:
        case BUFFER_F16:
            return 2;
        case BUFFER_U32:
        case BUFFER_S32:
        case BUFFER_F32:
            return 4;
        case BUFFER_F64:
        case BUFFER_U64:
            return 8;
        default:
            return 0;
    }
}
// IEEE 754 binary16 from and to binary32.
uint16_t Half_FromFloat(float value);
float Half_ToFloat(uint16_t half);

class IBuffer {
public:
    // A new buffer of `size` cleared bytes; the alignment is rounded up to a
    // power of two (at most 1024).
    IBuffer(int32_t size, int32_t kind, int32_t alignment);
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // A buffer over existing memory, taken as it is (no copy, no realigning);
    // with `owns` the buffer frees it with the memory manager when it dies.
    // Its used size is its size. A fast kind gives a fast buffer.
    static IBuffer* IBufferFromMemory(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns);
    // The buffer class for a kind: fast buffers for BUFFER_FAST.
    static IBuffer* Create(int32_t size, int32_t kind, int32_t alignment);

    // Typed access at the (aligned) position: BUFFER_OK or a negative code. A
    // failed read leaves the number -3 in `out` when the position was outside
    // the block, else the number 0. A fast buffer takes u8 values only, with
    // no alignment. Buffer_WriteTyped / Buffer_ReadTyped (buffer_typed.h) are
    // the same with the common number case inline.
    int WriteTyped(int32_t type, const RValue* value);
    int ReadTyped(int32_t type, RValue* out);
    // The strict forms the saved-game streams use: any failure is
    // BUFFER_ERROR with the position (and `out`) left as they were, and a
    // string must end with its zero byte inside the buffer.
    int Write(int32_t type, const RValue* value);
    int Read(int32_t type, RValue* out);

    // A value at an offset, without alignment and without moving the position;
    // false (out untouched) when none can be read there.
    virtual bool Peek(int32_t offset, int32_t type, RValue* out);
    // Stores a value at an offset when it fits whole (a wrap buffer wraps).
    virtual void Poke(int32_t offset, int32_t type, const RValue* value);

    // A string value (strict, as Write); a null text writes the empty text.
    int WriteString(const char* text);
    // A new memory-manager copy of the string value at the position, or null
    // (position kept) when no terminated text lies there.
    char* ReadString();
    // The signed 32-bit value at the position (strict, as Read); 0 when it cannot be read.
    int32_t ReadInt32();

    // Sets the position (clamped to 0..size) and clears the wrap phase.
    void Seek(int32_t position);
    // Moves the position from the start (0), the current position (1) or the
    // end (2); returns the new position.
    int32_t Seek(int32_t base, int32_t offset);
    // Bytes between the position and the end of the buffer (0 past the end).
    int32_t Remaining() const { return m_position < m_size ? m_size - m_position : 0; }

    // Raw bytes at the position (mode 1 only): a grow buffer grows to at
    // least twice its size, any other kind refuses a run that does not fit.
    int WriteBytes(int32_t mode, const void* bytes, int32_t count);
    // Element size x count bytes from / to the position (file-like); returns
    // the bytes moved.
    int32_t Read(void* destination, int32_t elementSize, int32_t count);
    int32_t Write(const void* source, int32_t elementSize, int32_t count);

    // New size (never negative); keeps the bytes that still fit and clears the
    // rest. Returns the new used size.
    int32_t Resize(int32_t newSize);
    // Copies a range of this buffer into another.
    void CopyTo(int32_t sourceOffset, int32_t count, IBuffer* destination, int32_t destinationOffset);
    // Repeats a value over a range without moving the position; valueLength
    // <= 0 spaces the values by the alignment.
    void Fill(int32_t offset, int32_t count, int32_t type, const RValue* value, int32_t valueLength, bool zeroPadding);

    // Writes a range of the used bytes as a file in the save area (through a
    // temporary file). False when it could not be written.
    bool SaveToFile(const char* name, int32_t offset, int32_t count);
    // Loads (part of) a file from the save area or the bundle at an offset;
    // true whenever the file was read.
    bool LoadFromFile(const char* name, int32_t sourceOffset, int32_t count, int32_t destinationOffset);

    // Digests and base64 of a range (string or number results).
    void Base64Encode(RValue* result, int32_t offset, int32_t count);
    bool Base64Decode(const char* text, int32_t offset, int32_t count);
    void MD5(RValue* result, int32_t offset, int32_t count);
    void SHA1(RValue* result, int32_t offset, int32_t count);
    void CRC32(RValue* result, int32_t offset, int32_t count);

    // A zlib stream of a range of the used bytes, or the bytes inflated from
    // the used bytes: a new memory-manager block, or null.
    uint8_t* Compress(int32_t offset, int32_t count, int32_t* outLength);
    uint8_t* Decompress(int32_t* outLength);

    // Surface pixels written at the position, and uploaded from an offset.
    void GetSurface(int32_t surface);
    void SetSurface(int32_t surface, int32_t offset);

    // Moves the position into 0..size-1 (wrap buffers), updating the phase.
    void WrapPosition();
    // The position rounded up to the alignment of the logical stream.
    void AlignPosition() {
        if (m_alignment > 1) AlignPositionSlow();
    }
    // Raises the used size to `end`, clamped to the size.
    void RaiseUsed(int64_t end);

    uint8_t* m_block = nullptr;  // as allocated; the data is its first aligned byte
    uint8_t* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_kind = BUFFER_FIXED;
    int32_t m_position = 0;
    int32_t m_usedSize = 0;
    int32_t m_alignment = 1;
    int32_t m_wrapPhase = 0;
    int32_t m_refCount = 0;  // pending asynchronous work holding the buffer
    // Where typed numbers may be written and read in place (buffer_typed.h):
    // the size for the kinds that neither wrap nor hold bytes only, else 0.
    // The buffer keeps it whenever its size, kind or block changes.
    uint32_t m_inPlaceEnd = 0;
    bool m_ownsData = true;

protected:
    IBuffer() = default;
    void AlignPositionSlow();
    // Sets m_inPlaceEnd from the size and kind.
    void NoteShape() {
        m_inPlaceEnd = m_kind == BUFFER_WRAP || m_kind == BUFFER_FAST || m_size < 0 ? 0u : static_cast<uint32_t>(m_size);
    }
    // Typed access of a fast buffer.
    int WriteFastTyped(int32_t type, const RValue* value);
    int ReadFastTyped(int32_t type, RValue* out);
    // Grows a grow buffer to the first doubling of its size that holds `needed`.
    bool GrowTo(int64_t needed);
    // Stores or loads bytes at an offset, wrapping for wrap buffers.
    void StoreAt(int64_t offset, const uint8_t* bytes, int32_t count);
    void LoadAt(int64_t offset, uint8_t* bytes, int32_t count) const;
};

// A fast buffer: fixed size, unsigned 8-bit values only, no alignment.
class Buffer_Fast final : public IBuffer {
public:
    Buffer_Fast(int32_t size, int32_t alignment) : IBuffer(size, BUFFER_FAST, alignment) {}
    bool Peek(int32_t offset, int32_t type, RValue* out) override;
    void Poke(int32_t offset, int32_t type, const RValue* value) override;
};

// The range copy under loads, decodes and copies: `count` bytes (all of the
// source when negative) from the source offset into the buffer at the
// destination offset. Returns the destination offset after the copy, or -1.
int32_t IBuffer_CopyFromMemory(IBuffer* buffer, const void* source, int32_t sourceLength, int32_t sourceOffset,
                               int32_t count, int32_t destinationOffset, bool mayGrow, bool destinationWraps,
                               bool sourceWraps);
// The same copy between two plain blocks.
int32_t IBuffer_CopyMemory(void* destination, int32_t destinationLength, const void* source, int32_t sourceLength,
                           int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool destinationWraps,
                           bool sourceWraps);
