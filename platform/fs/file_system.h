// The file-system layer: what the engine asks of files and folders by path
// (kinds and sizes, whole-file reads, reads at an offset, folder listings,
// folder creation, renames that never replace, removal of whole trees).
//
// Design principles
// - Callers validate paths; a null path here is EINVAL, never a crash.
// - Errors come back as errno codes (0 for success) or false, never as
//   exceptions or console lines; the engine words its own messages.
// - A back end never calls upward: no engine headers, no consoles.
// - Nothing here follows a symbolic link where that could lead outside the
//   tree being changed: the "NoFollow" queries, FS_RenameNoReplace and
//   FS_RemoveTree act on links themselves.
// - Safe to call from any thread; nothing is cached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class FSKind : int32_t { Missing, File, Directory, Link, Other };

struct FSInfo {
    FSKind kind = FSKind::Missing;
    uint64_t size = 0;
    bool ownerWritable = false;  // the owner's write permission bit
};

// Follows links. 0, or errno (ENOENT: kind stays Missing).
int FS_Stat(const char* path, FSInfo* out);
// The entry itself: a link is reported as Link. 0 or errno.
int FS_StatNoFollow(const char* path, FSInfo* out);
// A regular file, or a link to one.
bool FS_IsFile(const char* path);
// A folder, or a link to one.
bool FS_IsDirectory(const char* path);
// Opens for reading and finds a regular file there.
bool FS_OpensAsFile(const char* path);

// Reads a regular file whole. On failure `error` gets the reason in words.
bool FS_ReadWholeFile(const char* path, std::unique_ptr<uint8_t[]>* out, size_t* size, std::string* error);

// A file open for reading at chosen offsets; closed with the object.
class CFSReader {
public:
    CFSReader() = default;
    ~CFSReader();
    CFSReader(const CFSReader&) = delete;
    CFSReader& operator=(const CFSReader&) = delete;

    int Open(const char* path);  // 0 or errno
    bool IsOpen() const { return m_fd >= 0; }
    // Exactly `size` bytes from `offset`; false on a short read or error.
    bool ReadAt(uint64_t offset, void* out, size_t size) const;

private:
    int m_fd = -1;
};

// The names in a folder, without "." and "..", in the order the system gives. 0 or errno.
int FS_ListDirectory(const char* path, std::vector<std::string>* names);
// One folder (the parent must exist). 0 or errno; EEXIST when something is there.
int FS_MakeDirectory(const char* path);
// Renames `from` to `to` unless `to` exists. 0 or errno (EEXIST when it does).
int FS_RenameNoReplace(const char* from, const char* to);
// Removes one file, link or empty folder. 0 or errno.
int FS_Remove(const char* path);
// Removes `path` and everything below it. Links are removed, never followed.
// 0 (also when nothing was there) or the errno of the first failure.
int FS_RemoveTree(const char* path);
// The current working folder; false when it cannot be read.
bool FS_CurrentDirectory(std::string* out);
