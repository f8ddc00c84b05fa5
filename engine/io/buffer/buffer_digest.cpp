// Buffer digests (MD5, SHA-1, CRC-32) and base64 over byte ranges.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/crc32.h"
#include "engine/io/base64.h"
#include "engine/file/buffer.h"
#include "engine/io/md5.h"
#include "engine/io/sha1.h"
#include "engine/value/value.h"

namespace {

const char kDigits[] = "0123456789abcdef";

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Bytes a base64 text decodes to, counted from its length; negative for "".
int64_t DecodedLength(const char* text) {
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    // Counts whole groups of four, then adds the last group's bytes one by one. "TWE=" rounds to 4
    // and starts at 0; the loop counts W and E, stops at the padding and gives 2.
    const int64_t rounded = (length + 3) / 4 * 4;
    int64_t result = (rounded - 4) / 4 * 3;
    // An empty text has to leave here, or the loop would start at index -3 and read before the
    // text.
    if (rounded == 0) return -3;
    for (int64_t i = rounded - 3; i < length; ++i) {
        if (!IsBase64Character(text[i])) break;
        ++result;
    }
    return result;
}

// Visits the bytes of a digest range: over the size; a wrap buffer runs from
// its offset round the end as often as the count needs, other kinds clamp
// and clip. False when the buffer is empty.
template <class Visit>
void VisitRange(const IBuffer& buffer, int32_t offset, int32_t count, Visit visit) {
    const int64_t size = buffer.m_size;
    if (size <= 0) return;
    int64_t total = count < 0 ? size : count;
    int64_t at = offset;
    if (buffer.m_kind == BUFFER_WRAP) {
        // The remainder keeps the sign of the offset: -3 over a size of 10 stays -3 and becomes 7
        // on the next line.
        at %= size;
        if (at < 0) at += size;
        // One range can reach the visitor in several pieces, so a visitor has to carry its state
        // from call to call. Size 10, offset 7 and count 15 give pieces of 3, 10 and 2 bytes.
        while (total > 0) {
            const int64_t piece = total < size - at ? total : size - at;
            visit(buffer.m_data + at, static_cast<size_t>(piece));
            total -= piece;
            at = 0;
        }
        return;
    }
    if (at < 0) at = 0;
    // An offset past the end visits the last byte: 25 over a size of 10 becomes 9.
    if (at > size - 1) at = size - 1;
    if (total > size - at) total = size - at;
    if (total > 0) visit(buffer.m_data + at, static_cast<size_t>(total));
}

}  // namespace

void IBuffer::MD5(RValue* result, int32_t offset, int32_t count) {
    // An empty buffer leaves the result untouched here, whereas SHA1 and CRC32 still store the
    // value they reach over no bytes.
    if (m_size <= 0) return;
    MD5Context context;
    MD5_Init(&context);
    VisitRange(*this, offset, count, [&](const uint8_t* bytes, size_t n) { MD5_Update(&context, bytes, n); });
    uint8_t digest[16];
    MD5_Final(digest, &context);
    std::string hex;
    for (uint8_t b : digest) {
        // The high half comes first, so 0x3A is written as "3a".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    RValue_SetString(result, hex.c_str());
}

void IBuffer::SHA1(RValue* result, int32_t offset, int32_t count) {
    SHA1Context context;
    SHA1_Reset(&context);
    VisitRange(*this, offset, count, [&](const uint8_t* bytes, size_t n) { SHA1_Input(&context, bytes, n); });
    SHA1_Result(&context);
    std::string hex;
    for (uint32_t word : context.digest) {
        // Eight digits for each word from the top bits down, leading zeros kept: 0x0000ABCD gives
        // "0000abcd".
        for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(word >> shift) & 15];
    }
    RValue_SetString(result, hex.c_str());
}

void IBuffer::CRC32(RValue* result, int32_t offset, int32_t count) {
    // The running value is stored as it stands after the last piece, with no inversion here, so an
    // empty range gives 4294967295. A double holds each 32-bit value exactly.
    uint32_t crc = 0xFFFFFFFFu;
    VisitRange(*this, offset, count, [&](const uint8_t* bytes, size_t n) { crc = CRC32_Update(crc, bytes, n); });
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, static_cast<double>(crc));
}

// Measures its range by the used size, while the digests above go by the whole size and wrap. An
// empty buffer ends up with offset 0 and total 0, and an offset past the end encodes just the last
// used byte.
void IBuffer::Base64Encode(RValue* result, int32_t offset, int32_t count) {
    int64_t at = offset < 0 ? 0 : offset;
    if (at > m_usedSize - 1) at = m_usedSize - 1 < 0 ? 0 : m_usedSize - 1;
    int64_t total = count < 0 ? m_usedSize : count;
    if (total > m_usedSize - at) total = m_usedSize - at;
    if (total < 0) total = 0;
    std::vector<char> text(Base64_EncodedCapacity(static_cast<size_t>(total)));
    Base64_Encode(m_data + at, static_cast<size_t>(total), text.data(), text.size());
    RValue_SetString(result, text.data());
}

// Decodes into a temporary block first and then copies up to count bytes to the offset under the
// rules of the buffer's kind. False for a null text or one that decodes to no bytes, such as a
// single character.
bool IBuffer::Base64Decode(const char* text, int32_t offset, int32_t count) {
    if (text == nullptr) return false;
    const int64_t length = DecodedLength(text);
    // The upper limit keeps the cast to int32_t below from overflowing.
    if (length <= 0 || length > 0x7FFFFFFF) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length), 0);
    Base64_Decode(text, bytes.size(), bytes.data());
    // A buffer of size 0 may grow whatever its kind, as it has no room to decode into.
    const bool mayGrow = m_kind == BUFFER_GROW || m_size == 0;
    IBuffer_CopyFromMemory(this, bytes.data(), static_cast<int32_t>(length), 0, count, offset, mayGrow,
                           m_kind == BUFFER_WRAP, false);
    return true;
}
