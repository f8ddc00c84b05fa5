// Typed reading and writing of saved-game records through a buffer: int32,
// uint32, float32 (as its bits in a uint32 field), float64, flags (int32 1 or
// 0) and texts. A reader remembers the first failure (`ok`) and then reads
// zeros, so a record is read whole and checked once; counts are checked
// against the bytes that remain before anything is allocated for them.
#pragma once

#include <cstdint>

class IBuffer;

class SavedReader {
public:
    explicit SavedReader(IBuffer* buffer) : m_buffer(buffer) {}
    bool ok = true;
    int16_t I16();
    int32_t I32();
    uint32_t U32();
    float F32();
    double F64();
    bool Flag() { return I32() == 1; }
    // A memory-manager copy of a text field, or null (and not ok) when none.
    char* Text();
    // A count that the remaining bytes can hold at `bytesEach` per entry.
    int32_t Count(int32_t bytesEach);
    int32_t Remaining() const;
    IBuffer* Buffer() const { return m_buffer; }

private:
    IBuffer* m_buffer;
};

class SavedWriter {
public:
    explicit SavedWriter(IBuffer* buffer) : m_buffer(buffer) {}
    void I16(int16_t v);
    void I32(int32_t v);
    void U32(uint32_t v);
    void F32(float f);
    void F64(double d);
    void Flag(bool b) { I32(b ? 1 : 0); }
    void Text(const char* text);  // null writes the empty text
    IBuffer* Buffer() const { return m_buffer; }

private:
    IBuffer* m_buffer;
};
