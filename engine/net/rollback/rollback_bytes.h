// Little-endian byte streams of the rollback game state: a growing writer and
// a reader that checks every read against the bytes left and remembers the
// first failure (it then reads zeros).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Rollback {

class ByteWriter {
public:
    std::vector<uint8_t> bytes;

    // Nothing to copy is no copy: an empty vector's data() may be null.
    void Raw(const void* data, size_t size) {
        if (size == 0) return;
        const size_t at = bytes.size();
        if (at + size > bytes.capacity()) bytes.reserve((at + size) * 2);
        bytes.resize(at + size);
        std::memcpy(bytes.data() + at, data, size);
    }
    void U8(uint8_t v) { bytes.push_back(v); }
    void I16(int16_t v) { Put(v); }
    void I32(int32_t v) { Put(v); }
    void U32(uint32_t v) { Put(v); }
    void U64(uint64_t v) { Put(v); }
    void F32(float v) { Put(v); }
    void F64(double v) { Put(v); }
    // The text up to its first zero byte, then one zero byte (null: empty).
    void Text(const char* text) {
        if (text) Raw(text, std::strlen(text));
        bytes.push_back(0);
    }
    size_t Position() const { return bytes.size(); }
    // One number's bytes (the machine is little-endian, as the format).
    template <typename T>
    void Put(T v) {
        Raw(&v, sizeof(T));
    }
    void PatchI32(size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool ok = true;

    bool Raw(void* out, size_t size) {
        if (size == 0) return ok;
        if (!ok || size > m_size - m_pos) {
            ok = false;
            std::memset(out, 0, size);
            return false;
        }
        std::memcpy(out, m_data + m_pos, size);
        m_pos += size;
        return true;
    }
    uint8_t U8() { uint8_t v; Raw(&v, 1); return v; }
    int16_t I16() { int16_t v; Raw(&v, 2); return v; }
    int32_t I32() { int32_t v; Raw(&v, 4); return v; }
    uint32_t U32() { uint32_t v; Raw(&v, 4); return v; }
    uint64_t U64() { uint64_t v; Raw(&v, 8); return v; }
    float F32() { float v; Raw(&v, 4); return v; }
    double F64() { double v; Raw(&v, 8); return v; }
    // A text up to its zero byte, viewed in place: data() is a C text, as the
    // zero byte follows it. A text without one fails the reader ("" then).
    std::string_view Text() {
        if (!ok) return {""};
        const void* end = std::memchr(m_data + m_pos, 0, m_size - m_pos);
        if (!end) {
            ok = false;
            return {""};
        }
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - (m_data + m_pos));
        std::string_view text(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length + 1;
        return text;
    }
    // A count of entries of at least `bytesEach` bytes that the bytes left can
    // hold; anything else (negative, too large) fails the reader and gives 0.
    int32_t Count(size_t bytesEach) {
        const int32_t n = I32();
        if (!ok) return 0;
        if (n < 0 || (bytesEach > 0 && static_cast<size_t>(n) > Remaining() / bytesEach)) {
            ok = false;
            return 0;
        }
        return n;
    }
    size_t Remaining() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace Rollback
