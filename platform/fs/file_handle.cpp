// POSIX files by offset and the temporary-file-and-rename save path.
#include "platform/fs/file_handle.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <vector>

namespace {

// Bytes the simulated disk still accepts; a negative value means no limit.
std::atomic<int64_t> g_bytesLeft{-1};

// Charges a write against the simulated disk; false when it is full.
bool ChargeWrite(size_t size) {
    int64_t left = g_bytesLeft.load();
    if (left < 0) return true;
    // With 100 left, a write of 60 leaves 40; a second write of 60 fails and sets the budget to 0,
    // so every later write of at least one byte fails too. The cast is exact because negative
    // values have already returned.
    if (static_cast<uint64_t>(left) < size) {
        g_bytesLeft.store(0);
        return false;
    }
    g_bytesLeft.store(left - static_cast<int64_t>(size));
    return true;
}

// A temporary file's name: the prefix and six characters mkostemp chose.
constexpr char kTempPrefix[] = ".vantor-save-";
// sizeof counts the terminating zero, hence the -1: 13 characters here, so a temporary name is
// exactly 19 long.
constexpr size_t kTempPrefixLength = sizeof kTempPrefix - 1;
constexpr size_t kTempRandomLength = 6;

bool IsTemporaryName(const std::string& name) {
    return name.size() == kTempPrefixLength + kTempRandomLength && name.compare(0, kTempPrefixLength, kTempPrefix) == 0;
}

// Folders deeper than this are not searched (a loop of bind mounts, say).
constexpr int kDeepestFolder = 16;

// Reads all names and closes the folder before touching any entry. That keeps one directory handle
// open at a time during the recursion and avoids deleting from a folder while it is being read.
int RemoveTemporariesBelow(const std::string& folder, int depth) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link is neither entered nor removed, even if
        // its name matches.
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // The start folder has depth 0. Files in a folder at depth 16 are still examined, but
            // its subfolders are not.
            if (depth < kDeepestFolder) removed += RemoveTemporariesBelow(path, depth + 1);
        } else if (S_ISREG(st.st_mode) && IsTemporaryName(name) && unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

// "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/", so the result can always
// be joined with a slash and a name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

int FS_RemoveLeftTemporaries(const char* folder) {
    if (folder == nullptr || *folder == '\0') return 0;
    struct stat st {};
    if (lstat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    return RemoveTemporariesBelow(folder, 0);
}

void FS_SimulateFullDisk(int64_t bytesLeft) { g_bytesLeft.store(bytesLeft); }

CFSFile::~CFSFile() { Close(); }

// Resetting the descriptor makes a repeated call harmless; the destructor and every opening method
// depend on that.
void CFSFile::Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

int CFSFile::Open(const char* path, bool writable) {
    Close();
    if (path == nullptr) return EINVAL;
    m_fd = open(path, (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (m_fd < 0) return errno;
    struct stat st {};
    // Opening a folder read-only succeeds on POSIX systems, so the type is checked afterwards.
    // Everything that is not a regular file is reported as EISDIR.
    if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        return EISDIR;
    }
    return 0;
}

// The temporary goes into the target's own folder because rename cannot cross file systems. The
// object closes the descriptor but never deletes the file; that is up to the caller, through
// tempPath.
int CFSFile::CreateBeside(const char* target, std::string* tempPath) {
    Close();
    if (target == nullptr || tempPath == nullptr) return EINVAL;
    const std::string folder = FolderOf(target);
    std::vector<char> name(folder.begin(), folder.end());
    const std::string suffix = std::string("/") + kTempPrefix + std::string(kTempRandomLength, 'X');
    // The extra 1 copies the terminating zero, as mkostemp needs a writable C string whose last
    // six characters it replaces.
    name.insert(name.end(), suffix.c_str(), suffix.c_str() + suffix.size() + 1);
    m_fd = mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) return errno;
    // mkostemp creates the file with mode 0600, and a rename would carry that mode over to the
    // target.
    fchmod(m_fd, 0644);
    tempPath->assign(name.data());
    return 0;
}

// Returns the bytes read, fewer than size only when the file ends first, or -1 on failure. pread
// leaves the file position alone, so calls do not depend on each other.
int64_t CFSFile::ReadAt(uint64_t offset, void* out, size_t size) const {
    if (m_fd < 0 || offset > uint64_t(LLONG_MAX)) return -1;
    size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(m_fd, static_cast<char*>(out) + done, size - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += size_t(got);
    }
    return int64_t(done);
}

int CFSFile::WriteAt(uint64_t offset, const void* bytes, size_t size) {
    if (m_fd < 0 || offset > uint64_t(LLONG_MAX)) return EBADF;
    size_t done = 0;
    while (done < size) {
        if (!ChargeWrite(size - done)) return ENOSPC;
        const ssize_t put = pwrite(m_fd, static_cast<const char*>(bytes) + done, size - done, off_t(offset + done));
        if (put < 0 && errno == EINTR) continue;
        // A write that accepts nothing sets no errno, so it becomes EIO; retrying it could loop
        // forever.
        if (put <= 0) return put < 0 ? errno : EIO;
        done += size_t(put);
    }
    return 0;
}

int64_t CFSFile::Size() const {
    struct stat st {};
    if (m_fd < 0 || fstat(m_fd, &st) != 0) return -1;
    return int64_t(st.st_size);
}

int CFSFile::Truncate(uint64_t size) {
    if (m_fd < 0) return EBADF;
    return ftruncate(m_fd, off_t(size)) == 0 ? 0 : errno;
}

int CFSFile::SyncAndClose() {
    if (m_fd < 0) return EBADF;
    int result = fsync(m_fd) == 0 ? 0 : errno;
    // The first error wins: a close failure is reported only if fsync succeeded. The descriptor is
    // given up in either case.
    if (close(m_fd) != 0 && result == 0) result = errno;
    m_fd = -1;
    return result;
}

int FS_Replace(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return EINVAL;
    return rename(from, to) == 0 ? 0 : errno;
}

// The target is not touched until the new content is complete and synced, so a failure in an
// earlier step leaves the old file as it was. A size of 0 may come with null bytes and produces an
// empty file.
int FS_WriteFileAtomic(const char* path, const void* bytes, size_t size) {
    if (path == nullptr || (bytes == nullptr && size > 0)) return EINVAL;
    CFSFile file;
    std::string temp;
    int result = file.CreateBeside(path, &temp);
    if (result != 0) return result;
    result = file.WriteAt(0, bytes, size);
    if (result == 0) result = file.SyncAndClose();
    if (result == 0) result = FS_Replace(temp.c_str(), path);
    if (result != 0) {
        // After a failed write the descriptor is still open; after SyncAndClose this does nothing.
        file.Close();
        unlink(temp.c_str());
    }
    return result;
}

// On success the temporary stays on disk and the caller must rename or remove it; on a failed copy
// it is deleted here.
int FS_CopyToTempBeside(const char* source, const char* target, std::string* tempPath) {
    CFSFile in;
    int result = in.Open(source, false);
    if (result != 0) return result;
    CFSFile out;
    result = out.CreateBeside(target, tempPath);
    if (result != 0) return result;
    std::vector<char> chunk(65536);
    uint64_t offset = 0;
    for (;;) {
        const int64_t got = in.ReadAt(offset, chunk.data(), chunk.size());
        if (got < 0) {
            // ReadAt reports failure only as -1, so a general I/O error stands in for the cause.
            result = EIO;
            break;
        }
        // Zero bytes marks the end: a file of 150,000 bytes is read as 65,536, 65,536 and 18,928,
        // and the fourth read returns 0.
        if (got == 0) break;
        result = out.WriteAt(offset, chunk.data(), size_t(got));
        if (result != 0) break;
        offset += uint64_t(got);
    }
    out.Close();
    if (result != 0) unlink(tempPath->c_str());
    return result;
}
