// Mapping of script file names into the save area and the game's bundle.
#include "engine/core/file_areas.h"

#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "platform/fs/file_system.h"

namespace {

std::string g_saveRoot;
std::string g_bundleRoot;

// The name as a relative path with '/' separators and no "." or ".."
// components; false when it is empty, absolute or climbs out of its root.
bool NormaliseRelative(const char* name, std::string* out) {
    if (name == nullptr || *name == '\0') return false;
    std::string text(name);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    if (text[0] == '/') return false;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return false;
    out->clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) *out += '/';
        *out += parts[i];
    }
    return true;
}

std::string WithSeparator(std::string root) {
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}

bool MapInto(const std::string& root, const char* name, std::string* path) {
    path->clear();
    std::string relative;
    if (root.empty() || !NormaliseRelative(name, &relative)) return false;
    *path = WithSeparator(root) + relative;
    return true;
}

bool IsRegularFile(const std::string& path) {
    return FS_IsFile(path.c_str());
}

}  // namespace

void OSFile_SetRoots(const char* saveRoot, const char* bundleRoot) {
    g_saveRoot = saveRoot != nullptr ? saveRoot : "";
    g_bundleRoot = bundleRoot != nullptr ? bundleRoot : "";
}

bool OSFile_MapSave(const char* name, std::string* path) {
    return MapInto(g_saveRoot.empty() ? std::string(Runner_GetSavePrePend()) : g_saveRoot, name, path);
}

bool OSFile_MapBundle(const char* name, std::string* path) {
    return MapInto(g_bundleRoot.empty() ? std::string(Runner_GetGameDir()) : g_bundleRoot, name, path);
}

bool OSFile_SaveExists(const char* name) {
    std::string path;
    return OSFile_MapSave(name, &path) && IsRegularFile(path);
}

bool OSFile_BundleExists(const char* name) {
    std::string path;
    return OSFile_MapBundle(name, &path) && IsRegularFile(path);
}
