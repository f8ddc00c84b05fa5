// POSIX file-system calls behind the file-system layer.
#include "platform/fs/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

FSKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FSKind::File;
    if (S_ISDIR(mode)) return FSKind::Directory;
    if (S_ISLNK(mode)) return FSKind::Link;
    return FSKind::Other;
}

// Reads the errno left by the caller's stat or lstat, so nothing that could change errno may come
// between that call and this one. The record is reset before the result is checked, so a failed
// query leaves kind Missing and size 0.
int Describe(int result, const struct stat& st, FSInfo* out) {
    if (out == nullptr) return EINVAL;
    *out = FSInfo{};
    if (result != 0) return errno;
    out->kind = KindOf(st.st_mode);
    out->size = static_cast<uint64_t>(st.st_size);
    out->ownerWritable = (st.st_mode & S_IWUSR) != 0;
    return 0;
}

// Closes the descriptor on each return path of the function that holds it. A failed open gives -1,
// which the destructor passes over, so it can wrap the open call directly.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) close(fd);
    }
};

// nftw stops at the first nonzero return and hands that value back, so the errno travels unchanged
// to FS_RemoveTree. Errno codes are positive and so stay apart from nftw's own -1.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path) == 0 ? 0 : errno;
}

}  // namespace

int FS_Stat(const char* path, FSInfo* out) {
    struct stat st {};
    // A null path skips the stat call, so the EINVAL set here is what Describe reports. A failing
    // stat overwrites it.
    errno = EINVAL;
    const int result = path != nullptr ? stat(path, &st) : -1;
    return Describe(result, st, out);
}

int FS_StatNoFollow(const char* path, FSInfo* out) {
    struct stat st {};
    errno = EINVAL;
    // lstat describes the entry itself, so KindOf can answer Link here; after stat, which resolves
    // links, it cannot.
    const int result = path != nullptr ? lstat(path, &st) : -1;
    return Describe(result, st, out);
}

bool FS_IsFile(const char* path) {
    FSInfo info;
    return FS_Stat(path, &info) == 0 && info.kind == FSKind::File;
}

bool FS_IsDirectory(const char* path) {
    FSInfo info;
    return FS_Stat(path, &info) == 0 && info.kind == FSKind::Directory;
}

// Opening tests read permission as well, and fstat asks about the opened descriptor, so a rename
// of the path in between cannot change the answer.
bool FS_OpensAsFile(const char* path) {
    if (path == nullptr) return false;
    FdCloser file{open(path, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return false;
    struct stat st {};
    return fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The buffer and size are handed over only on success; the failure paths touch just the error
// text.
bool FS_ReadWholeFile(const char* path, std::unique_ptr<uint8_t[]>* out, size_t* size, std::string* error) {
    if (path == nullptr) {
        *error = std::strerror(EINVAL);
        return false;
    }
    FdCloser file{open(path, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "not a regular file";
        return false;
    }
    // The length is fixed here: bytes appended later are not read, and a file that becomes shorter
    // fails in the loop.
    const size_t length = size_t(st.st_size);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[length > 0 ? length : 1]);
    size_t done = 0;
    while (done < length) {
        // read may deliver less than asked: with 10 bytes wanted and 6 delivered, the next round
        // asks for 4 at position 6.
        const ssize_t got = read(file.fd, bytes.get() + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            *error = got < 0 ? std::strerror(errno) : "file shrank while reading";
            return false;
        }
        done += size_t(got);
    }
    *out = std::move(bytes);
    *size = length;
    return true;
}

CFSReader::~CFSReader() {
    if (m_fd >= 0) close(m_fd);
}

int CFSReader::Open(const char* path) {
    // Reopening lets go of the previous file first, so after a failed open the reader is closed
    // and not still on the old file.
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (path == nullptr) return EINVAL;
    m_fd = open(path, O_RDONLY | O_CLOEXEC);
    return m_fd >= 0 ? 0 : errno;
}

bool CFSReader::ReadAt(uint64_t offset, void* out, size_t size) const {
    // An offset above LLONG_MAX would turn negative when converted to off_t.
    if (m_fd < 0 || out == nullptr || offset > uint64_t(LLONG_MAX)) return false;
    return pread(m_fd, out, size, off_t(offset)) == ssize_t(size);
}

int FS_ListDirectory(const char* path, std::vector<std::string>* names) {
    if (path == nullptr || names == nullptr) return EINVAL;
    names->clear();
    DIR* dir = opendir(path);
    if (dir == nullptr) return errno;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        names->emplace_back(name);
    }
    closedir(dir);
    return 0;
}

int FS_MakeDirectory(const char* path) {
    if (path == nullptr) return EINVAL;
    return mkdir(path, 0777) == 0 ? 0 : errno;
}

int FS_RenameNoReplace(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return EINVAL;
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Only an unsupported flag or system call goes on to the fallback; other errors, EEXIST among
    // them, are final answers.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: link fails when the target exists.
    if (link(from, to) != 0) return errno;
    // After the link both names lead to the same file, so dropping the old name completes the
    // rename.
    unlink(from);
    return 0;
}

int FS_Remove(const char* path) {
    if (path == nullptr) return EINVAL;
    return remove(path) == 0 ? 0 : errno;
}

int FS_RemoveTree(const char* path) {
    if (path == nullptr || path[0] == '\0') return EINVAL;
    struct stat st {};
    if (lstat(path, &st) != 0) return errno == ENOENT ? 0 : errno;
    // Children before their folder; links and mount points are not crossed.
    const int result = nftw(path, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    if (result == -1) return errno;
    return result;
}

bool FS_CurrentDirectory(std::string* out) {
    char cwd[4096];
    if (out == nullptr || getcwd(cwd, sizeof cwd) == nullptr) return false;
    *out = cwd;
    return true;
}
