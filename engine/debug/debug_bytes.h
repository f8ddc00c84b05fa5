// Little-endian packed byte writing and bounds-checked reading for the
// debugger's packets and the profiler's data block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A growable output buffer with a write position that can seek back to patch
// a count or a length written earlier.
class CDebugWriter {
public:
    void U8(uint8_t v) { Raw(&v, 1); }
    void U16(uint16_t v) { Scalar(v); }
    void U32(uint32_t v) { Scalar(v); }
    void I32(int32_t v) { Scalar(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) { Scalar(v); }
    void F32(float v) { Scalar(v); }
    void F64(double v) { Scalar(v); }
    // Debugger string: byte count with the terminator, the text, a zero byte.
    // A missing text is sent as "<null>".
    void String(const char* text) {
        if (text == nullptr) text = "<null>";
        const size_t n = std::strlen(text);
        U32(static_cast<uint32_t>(n + 1));
        Raw(text, n + 1);
    }
    void Raw(const void* bytes, size_t count) {
        if (count == 0) return;
        if (m_pos + count > m_bytes.size()) m_bytes.resize(m_pos + count);
        std::memcpy(m_bytes.data() + m_pos, bytes, count);
        m_pos += count;
    }
    size_t Tell() const { return m_pos; }
    void Seek(size_t pos) { m_pos = pos <= m_bytes.size() ? pos : m_bytes.size(); }
    void SeekEnd() { m_pos = m_bytes.size(); }
    // Writes `value` at `pos` and returns to the end.
    void PatchU32(size_t pos, uint32_t value) {
        Seek(pos);
        U32(value);
        SeekEnd();
    }
    void Clear() {
        m_bytes.clear();
        m_pos = 0;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    template <class T>
    void Scalar(T v) {
        Raw(&v, sizeof v);  // the engine runs on little-endian machines only
    }
    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
};

// Reads a received packet. A read past the end fails, leaves the output zero
// and marks the reader failed; callers check Ok() before acting on what they
// read, so a short or lying packet never reaches engine state.
class CDebugReader {
public:
    CDebugReader(const uint8_t* bytes, size_t count) : m_bytes(bytes), m_count(count) {}
    bool U32(uint32_t* v) { return Scalar(v); }
    bool I32(int32_t* v) { return Scalar(v); }
    bool U64(uint64_t* v) { return Scalar(v); }
    bool F64(double* v) { return Scalar(v); }
    // A count of items of at least `itemBytes` each: refused when the rest of
    // the packet cannot hold that many.
    bool Count(uint32_t* n, size_t itemBytes) {
        if (!U32(n)) return false;
        if (itemBytes > 0 && *n > Remaining() / itemBytes) return Fail();
        return true;
    }
    // Blob: uint32 byte count and that many bytes, bounded by the bytes left.
    bool Blob(std::vector<uint8_t>* out) {
        uint32_t n = 0;
        if (!Count(&n, 1)) return false;
        out->assign(m_bytes + m_pos, m_bytes + m_pos + n);
        m_pos += n;
        return true;
    }
    bool Bytes(void* out, size_t n) {
        if (n > Remaining()) return Fail();
        if (n > 0) std::memcpy(out, m_bytes + m_pos, n);
        m_pos += n;
        return true;
    }
    bool Skip(size_t n) {
        if (n > Remaining()) return Fail();
        m_pos += n;
        return true;
    }
    size_t Remaining() const { return m_failed ? 0 : m_count - m_pos; }
    size_t Tell() const { return m_pos; }
    bool Ok() const { return !m_failed; }

private:
    template <class T>
    bool Scalar(T* v) {
        *v = T{};
        if (sizeof(T) > Remaining()) return Fail();
        std::memcpy(v, m_bytes + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return true;
    }
    bool Fail() {
        m_failed = true;
        return false;
    }
    const uint8_t* m_bytes;
    size_t m_count;
    size_t m_pos = 0;
    bool m_failed = false;
};
