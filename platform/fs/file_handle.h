// Files open for reading and writing by byte offset, and the safe-save path:
// every file the engine writes is built in a temporary file beside the target,
// flushed to the disk and renamed over the old one, so a failed write leaves
// the old file as it was.
//
// Design principles
// - Errors come back as errno codes (0 for success) or false; no messages.
// - The full-disk switch (FS_SimulateFullDisk) makes writes fail with ENOSPC
//   once a number of bytes has been written, for tests of the failure paths.
// - Never follows a link when replacing: the rename replaces the link itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file descriptor wrapper; closed with the object.
class CFSFile {
public:
    CFSFile() = default;
    ~CFSFile();
    CFSFile(const CFSFile&) = delete;
    CFSFile& operator=(const CFSFile&) = delete;

    // Opens an existing file for reading (writable: also for writing). 0 or errno.
    int Open(const char* path, bool writable);
    // Creates a new temporary file in the folder of `target`; its path goes
    // to `tempPath`. 0 or errno.
    int CreateBeside(const char* target, std::string* tempPath);
    bool IsOpen() const { return m_fd >= 0; }
    // Bytes read at the offset (fewer at the end), or -1.
    int64_t ReadAt(uint64_t offset, void* out, size_t size) const;
    // Writes all bytes at the offset. 0 or errno.
    int WriteAt(uint64_t offset, const void* bytes, size_t size);
    int64_t Size() const;
    int Truncate(uint64_t size);
    // Flushes to the disk and closes. 0 or errno.
    int SyncAndClose();
    void Close();

private:
    int m_fd = -1;
};

// Writes a whole file through a temporary file renamed over `path`; the
// parent folder must exist. 0 or errno (the old file is untouched then).
int FS_WriteFileAtomic(const char* path, const void* bytes, size_t size);
// Renames `from` over `to` (replacing it). 0 or errno.
int FS_Replace(const char* from, const char* to);
// Copies a regular file to a new temporary file beside `target`. 0 or errno.
int FS_CopyToTempBeside(const char* source, const char* target, std::string* tempPath);

// Removes the temporary files that writes cut short (the program killed
// mid-write) left in `folder` and the folders below it: regular files named as
// CreateBeside names them. Never follows a link. The number removed.
int FS_RemoveLeftTemporaries(const char* folder);

// After `bytesLeft` more bytes, writes fail with ENOSPC; negative: off.
void FS_SimulateFullDisk(int64_t bytesLeft);
