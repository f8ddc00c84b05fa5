// A file held whole in a grow buffer (see buffer_file.h).
#include "engine/io/buffer/buffer_file.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/load_save.h"
#include "engine/core/file_areas.h"

// Keeps a file's whole content in a grow buffer, so reads and writes only move that buffer's
// position and the disk is touched just in Open and Close. Open builds its object through
// FromBytes, then sets the start position, the target name and the flag that makes Close write.
// Reading stops at the buffer's size, while Close writes its used size, so the two have to agree
// after loading.
std::unique_ptr<BufferFile> BufferFile::FromBytes(const void* bytes, size_t count) {
    std::unique_ptr<BufferFile> file(new BufferFile());
    // A count above 0x7FFFFFF0 gives an empty file, not a shortened one.
    const int32_t size = count > 0x7FFFFFF0u ? 0 : static_cast<int32_t>(count);
    file->m_buffer.reset(new IBuffer(size, BUFFER_GROW, 1));
    if (size > 0) std::memcpy(file->m_buffer->m_data, bytes, static_cast<size_t>(size));
    // memcpy goes past the buffer's own bookkeeping, so the used size is set by hand; Close writes
    // that many bytes.
    file->m_buffer->m_usedSize = file->m_buffer->m_size;
    return file;
}

std::unique_ptr<BufferFile> BufferFile::Open(const std::string& readPath, const char* saveName, const char* mode) {
    if (mode == nullptr) return nullptr;
    const bool reads = std::strchr(mode, 'r') != nullptr;
    const bool appends = std::strchr(mode, 'a') != nullptr;
    const bool writes = std::strchr(mode, 'w') != nullptr || appends || std::strchr(mode, '+') != nullptr;
    const bool text = std::strchr(mode, 't') != nullptr;
    std::unique_ptr<BufferFile> file;
    if (reads || appends) {
        std::vector<uint8_t> bytes;
        if (!readPath.empty() && LoadSave_ReadWholeFile(readPath, &bytes)) {
            file = FromBytes(bytes.data(), bytes.size());
            // The mark is stepped over, not removed, so a file opened with "r+t" still has it when
            // written back.
            if (text && bytes.size() > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
                file->m_buffer->m_position = 3;
            }
        }
    }
    if (writes) {
        // Modes that write never fail for a missing file: "r+" or "a" on an unreadable path starts
        // empty, while plain "r" returns null.
        if (file == nullptr) {
            file = FromBytes(nullptr, 0);
        } else if (appends) {
            file->m_buffer->m_position = file->m_buffer->m_size;
        }
        // Without a saveName the name stays empty, and Close then returns false.
        if (saveName != nullptr) OSFile_MapSave(saveName, &file->m_name);
        file->m_writeOnClose = true;
    }
    return file;
}

bool BufferFile::Close() {
    if (m_closed) return true;
    // Set before the write, so a second Close does nothing and returns true even if the first one
    // failed.
    m_closed = true;
    if (!m_writeOnClose) return true;
    if (m_name.empty()) return false;
    return LoadSave_WritePath(m_name, m_buffer->m_data, static_cast<size_t>(m_buffer->m_usedSize));
}

BufferFile::~BufferFile() = default;

// A stored 0xFF byte looks the same as the end, so ask AtEnd before reading to tell them apart.
int BufferFile::ReadChar() {
    IBuffer& b = *m_buffer;
    if (b.m_position >= b.m_size) {
        // The limit keeps repeated reads at the end from overflowing the position.
        if (b.m_position < 0x7FFFFFFF) ++b.m_position;
        return 0xFF;
    }
    return b.m_data[b.m_position++];
}

// Skips white space, then moves past just the characters strtod used: "  12.5abc" from position 0
// gives 12.5 and leaves the position at 6. Without a number it returns 0.0, with the white space
// still skipped.
double BufferFile::ReadReal() {
    IBuffer& b = *m_buffer;
    while (b.m_position < b.m_size && std::isspace(b.m_data[b.m_position])) ++b.m_position;
    if (b.m_position >= b.m_size) return 0.0;
    // The text from the position, ended for strtod.
    // A number never needs more than a few hundred characters.
    const int32_t span = b.m_size - b.m_position < 1024 ? b.m_size - b.m_position : 1024;
    const std::string rest(reinterpret_cast<const char*>(b.m_data + b.m_position), static_cast<size_t>(span));
    char* end = nullptr;
    const double value = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return 0.0;
    b.m_position += static_cast<int32_t>(end - rest.c_str());
    return value;
}

// The count includes added carriage returns: "a\nb" writes 4 bytes. Only this text is looked at,
// so a line feed at its start gets a carriage return even if the previous call ended with one.
int32_t BufferFile::WriteText(const char* text) {
    if (text == nullptr) return 0;
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n' && (p == text || p[-1] != '\r')) out += '\r';
        out += *p;
    }
    return m_buffer->Write(out.data(), 1, static_cast<int32_t>(out.size()));
}

// The end of the file counts as a line end too; nothing is consumed.
bool BufferFile::AtLineEnd() const {
    const IBuffer& b = *m_buffer;
    if (b.m_position >= b.m_size) return true;
    const uint8_t c = b.m_data[b.m_position];
    return c == '\r' || c == '\n';
}
