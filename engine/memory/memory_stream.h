// A growable byte stream in memory with one position for reading and
// writing: little-endian numbers, length-prefixed texts, upper-case hex text
// and zlib inflation. Reads past the end give 0 or a shortened text.
#pragma once

#include <cstddef>
#include <cstdint>

class CStream {
public:
    explicit CStream(int64_t initialSize = 0);
    // A stream over memory it does not own (never freed or grown).
    CStream(uint8_t* borrowed, int64_t size);
    ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    // Fills the stream from pairs of hex digits (stops at the first pair that
    // is not two digits).
    void FromHex(const char* text);
    // Bytes 0 to position - 1 as upper-case hex, a new memory-manager text;
    // null when the position is 0 or below.
    char* ToHex() const;

    int32_t ReadInteger();
    int64_t ReadInt64();
    double ReadDouble();
    // A new memory-manager text (the caller frees it), never longer than the
    // bytes that are there; null for a zero length.
    char* ReadString();
    int64_t ReadBytes(void* destination, int64_t count);
    int32_t Seek(int64_t offset, int origin);

    void WriteInteger(int32_t value);
    void WriteInt64(int64_t value);
    void WriteDouble(double value);
    int64_t WriteBytes(const void* source, int64_t count);
    void WriteString(const char* text);

    uint8_t* Data() const { return m_buffer; }
    int64_t Size() const { return m_size; }
    int64_t Position() const { return m_position; }

private:
    // Makes room for `needed` bytes at the position; false when it cannot.
    bool Reserve(int64_t needed);
    // Reads `width` bytes (missing ones zero); false at or past the end.
    bool ReadLE(int width, uint64_t* out);

    bool m_borrowed = false;
    int64_t m_size = 0;
    int64_t m_position = 0;
    uint8_t* m_buffer = nullptr;
};

// Inflates a zlib stream from the input at its position: a 32-bit length L
// and then L bytes, or (L = 0) the whole input. A new stream at position 0,
// or null on failure. With an output limit of 0 or more, an inflation that
// would produce more bytes than the limit fails; `outputLength`, when given,
// receives the count of inflated bytes (the stream's size may be larger).
CStream* ZDecompressStream(CStream* input, int64_t outputLimit = -1, int64_t* outputLength = nullptr);
