// Moves flattened file names (folders joined with '@') into real folders.
#include "engine/host/unflatten.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"

namespace {

constexpr size_t kNameMax = 2047;

bool IsRealDirectory(const char* path) {
    FSInfo info;
    return FS_StatNoFollow(path, &info) == 0 && info.kind == FSKind::Directory;
}

bool IsEligibleFile(const char* name) {
    if (name[0] == '.') return false;
    FSInfo info;
    if (FS_StatNoFollow(name, &info) != 0) return false;
    return info.kind == FSKind::File && info.ownerWritable;
}

// Creates each folder of the target (one per '/'); every one must end up a
// real folder, never a link that could lead elsewhere.
bool MakeFolders(const std::string& target) {
    for (size_t slash = target.find('/'); slash != std::string::npos; slash = target.find('/', slash + 1)) {
        std::string folder = target.substr(0, slash);
        const int error = FS_MakeDirectory(folder.c_str());
        if (error != 0 && error != EEXIST) return false;
        if (!IsRealDirectory(folder.c_str())) return false;
    }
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
    FS_ListDirectory(".", &names);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) { return name.find('@') == std::string::npos; }),
                names.end());

    int moved = 0;
    char target[kNameMax + 1];
    for (const std::string& name : names) {
        if (!IsEligibleFile(name.c_str())) continue;
        if (!Runner_UnflattenedName(name.c_str(), target, sizeof target)) continue;
        FSInfo existing;
        if (FS_StatNoFollow(target, &existing) == 0) continue;
        if (!MakeFolders(target)) continue;
        if (FS_RenameNoReplace(name.c_str(), target) == 0) ++moved;
    }
    return moved;
}
