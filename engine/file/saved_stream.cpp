// Saved-game record fields (see saved_stream.h).
#include "engine/file/saved_stream.h"

#include <cstring>

#include "engine/file/buffer.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Reads one field of `type` into a number; false when it is not there.
bool ReadField(IBuffer* buffer, int32_t type, RValue* v) {
    // Gives the value a defined state before the read, whatever a failed read leaves behind.
    RValue_InitUndefined(v);
    return buffer->Read(type, v) == BUFFER_OK;
}

// Numbers travel as doubles, which hold every 32-bit integer exactly; the buffer turns them into
// the field's type.
void WriteNumber(IBuffer* buffer, int32_t type, double value) {
    RValue r;
    RValue_InitReal(&r, value);
    buffer->Write(type, &r);
}

}  // namespace

// Once ok is false the test stops before ReadField(), so later calls return 0 without touching the
// buffer. The other number readers follow the same pattern.
int16_t SavedReader::I16() {
    RValue v;
    if (!ok || !ReadField(m_buffer, BUFFER_S16, &v)) {
        ok = false;
        return 0;
    }
    const auto result = static_cast<int16_t>(RValue_ToInt32(&v));
    RValue_FreeIfNeeded(&v);
    return result;
}

int32_t SavedReader::I32() {
    RValue v;
    if (!ok || !ReadField(m_buffer, BUFFER_S32, &v)) {
        ok = false;
        return 0;
    }
    const int32_t result = RValue_ToInt32(&v);
    RValue_FreeIfNeeded(&v);
    return result;
}

uint32_t SavedReader::U32() {
    RValue v;
    if (!ok || !ReadField(m_buffer, BUFFER_U32, &v)) {
        ok = false;
        return 0;
    }
    // Goes through 64 bits because values such as 4294967295 lie above the int32 limit of
    // 2147483647.
    const auto result = static_cast<uint32_t>(RValue_ToInt64(&v));
    RValue_FreeIfNeeded(&v);
    return result;
}

// After a failure U32() gives 0, whose bits are 0.0f, so no check is needed here.
float SavedReader::F32() {
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

double SavedReader::F64() {
    RValue v;
    if (!ok || !ReadField(m_buffer, BUFFER_F64, &v)) {
        ok = false;
        return 0.0;
    }
    const double result = v.real;
    RValue_FreeIfNeeded(&v);
    return result;
}

char* SavedReader::Text() {
    char* text = ok ? m_buffer->ReadString() : nullptr;
    if (text == nullptr) ok = false;
    return text;
}

int32_t SavedReader::Count(int32_t bytesEach) {
    const int32_t n = I32();
    // Dividing the remaining bytes avoids the overflow that n * bytesEach could cause. With 40
    // bytes left and 8 per entry, 5 passes and 6 fails. A bytesEach of 0 leaves only the test for
    // a negative count.
    if (!ok || n < 0 || (bytesEach > 0 && n > m_buffer->Remaining() / bytesEach)) {
        ok = false;
        return 0;
    }
    return n;
}

int32_t SavedReader::Remaining() const { return m_buffer->Remaining(); }

void SavedWriter::I16(int16_t v) { WriteNumber(m_buffer, BUFFER_S16, v); }
void SavedWriter::I32(int32_t v) { WriteNumber(m_buffer, BUFFER_S32, v); }
void SavedWriter::U32(uint32_t v) { WriteNumber(m_buffer, BUFFER_U32, v); }
// Copies the bits instead of converting the number, so F32() gets back the same float: 1.0f is
// stored as 0x3F800000.
void SavedWriter::F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    U32(bits);
}
void SavedWriter::F64(double d) { WriteNumber(m_buffer, BUFFER_F64, d); }
void SavedWriter::Text(const char* text) { m_buffer->WriteString(text != nullptr ? text : ""); }
