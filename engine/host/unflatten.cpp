// Moves flattened file names (folders joined with '@') into real folders.
#include "engine/host/unflatten.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kNameMax = 2047;

bool IsRealDirectory(const char* path) {
    struct stat st {};
    return lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsEligibleFile(const char* name) {
    if (name[0] == '.') return false;
    struct stat st {};
    if (lstat(name, &st) != 0) return false;
    return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) != 0;
}

// Creates each folder of the target (one per '/'); every one must end up a
// real folder, never a link that could lead elsewhere.
bool MakeFolders(const std::string& target) {
    for (size_t slash = target.find('/'); slash != std::string::npos; slash = target.find('/', slash + 1)) {
        std::string folder = target.substr(0, slash);
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (!IsRealDirectory(folder.c_str())) return false;
    }
    return true;
}

// Renames without ever replacing an existing file.
bool MoveNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: link fails when the target exists.
    if (link(from, to) != 0) return false;
    unlink(from);
    return true;
}

}  // namespace

bool Runner_UnflattenedName(const char* name, char* out, int outSize) {
    size_t length = std::strlen(name);
    if (length > kNameMax || outSize <= 0 || length >= static_cast<size_t>(outSize)) return false;
    if (std::strchr(name, '@') == nullptr) return false;
    // Every component between the '@'s must be a plain name.
    const char* start = name;
    for (const char* p = name;; ++p) {
        if (*p == '@' || *p == '\0') {
            size_t n = static_cast<size_t>(p - start);
            if (n == 0) return false;
            if ((n == 1 && start[0] == '.') || (n == 2 && start[0] == '.' && start[1] == '.')) return false;
            if (*p == '\0') break;
            start = p + 1;
        }
    }
    for (size_t i = 0; i <= length; ++i) out[i] = name[i] == '@' ? '/' : name[i];
    return true;
}

int Runner_UnflattenFileNames() {
    // Collect first: the loop below changes the directory being listed.
    std::vector<std::string> names;
    if (DIR* dir = opendir(".")) {
        while (dirent* entry = readdir(dir)) {
            if (std::strchr(entry->d_name, '@') != nullptr) names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }

    int moved = 0;
    char target[kNameMax + 1];
    for (const std::string& name : names) {
        if (!IsEligibleFile(name.c_str())) continue;
        if (!Runner_UnflattenedName(name.c_str(), target, sizeof target)) continue;
        struct stat st {};
        if (lstat(target, &st) == 0) continue;
        if (!MakeFolders(target)) continue;
        if (MoveNoReplace(name.c_str(), target)) ++moved;
    }
    return moved;
}
