// A file held whole in a grow buffer: read on opening, written back whole
// (through a temporary file) on closing when opened for writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/file/buffer.h"

class BufferFile {
public:
    // Mode letters: r read, w write, a append, + read and write, t text (a
    // UTF-8 byte-order mark is skipped), b ignored. Reading (r, a) loads the
    // file at `readPath` (a mapped path; empty: none); writing keeps the save
    // mapping of `saveName` for the close. Null when only reading was asked
    // and no file could be read.
    static std::unique_ptr<BufferFile> Open(const std::string& readPath, const char* saveName, const char* mode);
    // A file over a copy of the bytes; never written.
    static std::unique_ptr<BufferFile> FromBytes(const void* bytes, size_t count);

    // Writes back when opened for writing; false when that write failed.
    // A file destroyed without Close is not written.
    bool Close();
    ~BufferFile();

    // The next byte, or 0xFF (position moving one further) at the end.
    int ReadChar();
    double ReadReal();
    // Writes text with every lone line feed as CR LF; returns the bytes written.
    int32_t WriteText(const char* text);
    bool AtEnd() const { return m_buffer->m_position >= m_buffer->m_size; }
    bool AtLineEnd() const;

    IBuffer* Buffer() { return m_buffer.get(); }
    const std::string& Name() const { return m_name; }

private:
    BufferFile() = default;
    std::unique_ptr<IBuffer> m_buffer;
    std::string m_name;  // the path written on close (mapped)
    bool m_writeOnClose = false;
    bool m_closed = false;
};
