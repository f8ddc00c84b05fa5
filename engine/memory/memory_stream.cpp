// A growable byte stream in memory (see memory_stream.h).
#include "engine/memory/memory_stream.h"

#include <zlib.h>

#include <cstring>

#include "engine/core/console.h"
#include "engine/memory/memory_manager.h"

namespace {

// Keeps a buffer, its size and one position that reads and writes share, so data just written must
// be rewound with Seek before it is read back. Numbers are stored lowest byte first whatever the
// host's order. Writes go through Reserve, which grows an owned buffer; a borrowed one is written
// in place but never grown or freed. The size is the room held, not the bytes written, so ToHex
// and ZDecompressStream take the position as the length.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Gives zlib its working memory from the engine's allocator; the count is widened first so the
// product is not formed in 32 bits.
voidpf ZAlloc(voidpf, uInt count, uInt size) {
    return MemoryManager::Alloc(static_cast<size_t>(count) * size, VANTOR_HERE, false);
}
void ZFree(voidpf, voidpf block) { MemoryManager::Free(block); }

}  // namespace

CStream::CStream(int64_t initialSize) {
    if (initialSize > 0) {
        m_buffer = static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(initialSize), VANTOR_HERE, true));
        // Set only once the block exists, so the size never claims bytes that are not there.
        if (m_buffer != nullptr) m_size = initialSize;
    }
}

// The caller keeps ownership, and the buffer must outlive the stream.
CStream::CStream(uint8_t* borrowed, int64_t size) : m_borrowed(true), m_size(size > 0 ? size : 0), m_buffer(borrowed) {}

CStream::~CStream() {
    if (!m_borrowed) MemoryManager::Free(m_buffer);
    m_size = 0;
}

// Makes room for `needed` bytes from the position on. With size 100, position 90 and 20 needed,
// only 10 are left, so the size doubles to 200; from size 0 the doubling gives nothing and the
// exact need is taken. On failure the buffer and size stay as they were.
bool CStream::Reserve(int64_t needed) {
    // Seek does not clamp, so the position can lie before the buffer.
    if (m_position < 0) return false;
    if (m_size - m_position >= needed) return true;
    if (m_borrowed) return false;
    int64_t size = m_size * 2;
    if (size < m_position + needed) size = m_position + needed;
    uint8_t* grown = static_cast<uint8_t*>(MemoryManager::Realloc(m_buffer, static_cast<size_t>(size), VANTOR_HERE, true));
    if (grown == nullptr) return false;
    // A write after seeking past the end leaves a gap, which must read as zeros.
    std::memset(grown + m_size, 0, static_cast<size_t>(size - m_size));
    m_buffer = grown;
    m_size = size;
    return true;
}

bool CStream::ReadLE(int width, uint64_t* out) {
    *out = 0;
    if (m_position < 0 || m_position >= m_size) return false;
    // A value cut off by the end is still read, its missing high bytes zero: with 34 12 left, a
    // four-byte read gives 0x1234 and stops at the end.
    const int64_t available = m_size - m_position < width ? m_size - m_position : width;
    for (int64_t i = 0; i < available; ++i) *out |= static_cast<uint64_t>(m_buffer[m_position + i]) << (8 * i);
    m_position += width;
    if (m_position > m_size) m_position = m_size;
    return true;
}

// Replaces the contents with the leading run of whole hex pairs: "48656" gives two bytes and drops
// the odd digit. Null or empty text changes nothing, but text that starts with no valid pair
// empties an owned stream.
void CStream::FromHex(const char* text) {
    if (text == nullptr || *text == '\0') return;
    size_t count = 0;
    while (text[count] != '\0' && text[count + 1] != '\0' && HexValue(text[count]) >= 0 &&
           HexValue(text[count + 1]) >= 0) {
        count += 2;
    }
    if (m_borrowed) return;
    MemoryManager::Free(m_buffer);
    m_buffer = nullptr;
    m_size = static_cast<int64_t>(count / 2);
    m_position = 0;
    if (m_size == 0) return;
    m_buffer = static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(m_size), VANTOR_HERE, true));
    if (m_buffer == nullptr) {
        m_size = 0;
        return;
    }
    for (int64_t i = 0; i < m_size; ++i) {
        m_buffer[i] = static_cast<uint8_t>(HexValue(text[2 * i]) << 4 | HexValue(text[2 * i + 1]));
    }
}

// Encodes the bytes before the position, bounded by the size because Seek may have gone past the
// end. Null when there are none; otherwise the caller must release the text with
// MemoryManager::Free.
char* CStream::ToHex() const {
    if (m_position <= 0) return nullptr;
    const int64_t count = m_position < m_size ? m_position : m_size;
    char* text = static_cast<char*>(MemoryManager::Alloc(static_cast<size_t>(count) * 2 + 1, VANTOR_HERE, false));
    if (text == nullptr) return nullptr;
    static const char kDigits[] = "0123456789ABCDEF";
    for (int64_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[m_buffer[i] >> 4];
        text[2 * i + 1] = kDigits[m_buffer[i] & 15];
    }
    text[2 * count] = '\0';
    return text;
}

int32_t CStream::ReadInteger() {
    uint64_t bits;
    return ReadLE(4, &bits) ? static_cast<int32_t>(static_cast<uint32_t>(bits)) : 0;
}

int64_t CStream::ReadInt64() {
    uint64_t bits;
    return ReadLE(8, &bits) ? static_cast<int64_t>(bits) : 0;
}

double CStream::ReadDouble() {
    uint64_t bits;
    if (!ReadLE(8, &bits)) return 0.0;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The length prefix is read as unsigned and cut to the bytes left, so an oversized one cannot read
// past the end. The cleared extra byte is the terminator. A zero length gives null, so an empty
// string does not come back as "".
char* CStream::ReadString() {
    uint64_t bits = 0;
    ReadLE(4, &bits);
    const int64_t length = static_cast<int64_t>(static_cast<uint32_t>(bits));
    if (length == 0) return nullptr;
    const int64_t left = m_position < m_size ? m_size - m_position : 0;
    const int64_t copy = length < left ? length : left;
    char* text = static_cast<char*>(MemoryManager::Alloc(static_cast<size_t>(copy) + 1, VANTOR_HERE, true));
    if (text == nullptr) return nullptr;
    if (copy > 0) std::memcpy(text, m_buffer + m_position, static_cast<size_t>(copy));
    m_position += copy;
    return text;
}

int64_t CStream::ReadBytes(void* destination, int64_t count) {
    if (destination == nullptr || m_position < 0) return 0;
    // A position past the end makes this negative, which the next check turns into a read of
    // nothing.
    if (count > m_size - m_position) count = m_size - m_position;
    if (count <= 0) return 0;
    std::memcpy(destination, m_buffer + m_position, static_cast<size_t>(count));
    m_position += count;
    return count;
}

// Origin 0 counts from the start, 1 from the position and 2 from the end; any other leaves the
// position alone. Results outside the buffer are kept, and the reads and Reserve check for them.
int32_t CStream::Seek(int64_t offset, int origin) {
    if (origin == 0) m_position = offset;
    if (origin == 1) m_position += offset;
    if (origin == 2) m_position = m_size + offset;
    return static_cast<int32_t>(m_position);
}

void CStream::WriteInteger(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    WriteBytes(bytes, 4);
}

void CStream::WriteInt64(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    WriteBytes(bytes, 8);
}

void CStream::WriteDouble(double value) {
    int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteInt64(bits);
}

// Writes all of the bytes or none, so the result is either `count` or 0.
int64_t CStream::WriteBytes(const void* source, int64_t count) {
    if (source == nullptr || count <= 0 || !Reserve(count)) return 0;
    std::memcpy(m_buffer + m_position, source, static_cast<size_t>(count));
    m_position += count;
    return count;
}

// "abc" becomes 03 00 00 00 61 62 63, with no terminator. Null text writes just a zero length,
// since WriteBytes refuses a null source.
void CStream::WriteString(const char* text) {
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    WriteInteger(static_cast<int32_t>(length));
    WriteBytes(text, static_cast<int64_t>(length));
}

// Inflates a zlib stream into a new CStream that the caller must delete, rewound to its start. A
// negative outputLimit means no limit. The real length goes to *outputLength, as the stream's size
// may include spare room.
CStream* ZDecompressStream(CStream* input, int64_t outputLimit, int64_t* outputLength) {
    if (outputLength != nullptr) *outputLength = 0;
    if (input == nullptr) return nullptr;
    const int32_t length = input->ReadInteger();
    const uint8_t* data;
    int64_t dataLength;
    if (length > 0) {
        const int64_t left = input->Size() - input->Position();
        if (length > left) return nullptr;  // the length must fit the bytes there
        data = input->Data() + input->Position();
        dataLength = length;
        input->Seek(length, 1);
    } else {
        // Without a positive length the whole buffer is the input, including the four bytes just
        // read as a length.
        data = input->Data();
        dataLength = input->Size();
        input->Seek(0, 2);
    }
    DebugConsole->Output("ZDecompressStream %d\n", length);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.zalloc = ZAlloc;
    stream.zfree = ZFree;
    if (data == nullptr || dataLength <= 0 || inflateInit(&stream) != Z_OK) return nullptr;
    CStream* output = new CStream(0);
    uint8_t block[16384];
    int64_t fed = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0) {
            if (fed >= dataLength) {
                status = Z_DATA_ERROR;  // the input ended before the stream did
                break;
            }
            const int64_t chunk = dataLength - fed < 16384 ? dataLength - fed : 16384;
            stream.next_in = const_cast<Bytef*>(data + fed);
            stream.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        // A full block means inflate may hold more output, so it runs again before new input is
        // fed.
        do {
            stream.next_out = block;
            stream.avail_out = sizeof block;
            status = inflate(&stream, Z_NO_FLUSH);
            // No dictionary is ever supplied, so a stream that asks for one counts as bad data.
            if (status == Z_NEED_DICT) status = Z_DATA_ERROR;
            if (status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) break;
            const int64_t produced = static_cast<int64_t>(sizeof block - stream.avail_out);
            // Tested before the write, so the output never passes the limit: with a limit of 100
            // and 90 held, 10 more bytes fit and 11 fail.
            if (outputLimit >= 0 && output->Position() + produced > outputLimit) status = -1;
            else if (produced > 0 && output->WriteBytes(block, produced) != produced) status = -1;
        } while (status == Z_OK && stream.avail_out == 0);
        // Inflate reports this when it could make no progress, as when the last input byte exactly
        // filled the block; the outer loop then feeds more input or finds there is none.
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    inflateEnd(&stream);
    // Only a stream that reached its own end counts; partial output is discarded.
    if (status != Z_STREAM_END) {
        delete output;
        return nullptr;
    }
    DebugConsole->Output("Done ZDecompressStream\n");
    if (outputLength != nullptr) *outputLength = output->Position();
    output->Seek(0, 0);
    return output;
}
