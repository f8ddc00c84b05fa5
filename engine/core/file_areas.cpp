// Mapping of script file names into the save area and the game's bundle.
#include "engine/core/file_areas.h"
#include "engine/core/core_state.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "engine/core/sandbox.h"
#include "engine/core/console.h"
#include "platform/fs/file_system.h"

namespace {

// Turns a script's file name into a full path in one of two places: the save area for writing or
// the game folder for reading. The name is made absolute and folded as text, tested against the
// known folders, and its remainder joined to the target root. Root overrides and the working
// folder are read from the core state on each call. This limit is checked before and after that
// move, because the new root can make the path longer.
constexpr size_t kPathMax = 4095;

CoreFileAreas& Areas() { return Core_State().fileAreas; }

std::string Trimmed(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string SaveFolder() {
    return Trimmed(Path_Full(Areas().saveRoot.empty() ? Runner_GetSavePrePend() : Areas().saveRoot.c_str()));
}

std::string GameFolder() {
    return Trimmed(Path_Full(Areas().bundleRoot.empty() ? Runner_GetGameDir() : Areas().bundleRoot.c_str()));
}

// An empty result matches nothing in Path_IsInside, so the mappings skip this case when the
// current folder can't be read.
std::string CurrentFolder() {
    std::string cwd;
    if (!FS_CurrentDirectory(&cwd)) return "";
    return Trimmed(cwd);
}

// The part of `path` after `folder` and its separator ("" when equal).
std::string Rest(const std::string& path, const std::string& folder) {
    if (path.size() <= folder.size()) return "";
    // Expects path to lie inside folder: "/a/b/c" under "/a" is cut at 3 and gives "b/c". The root
    // is its own separator, so there just one character goes.
    return path.substr(folder == "/" ? 1 : folder.size() + 1);
}

std::string Join(const std::string& folder, const std::string& rest) {
    if (rest.empty()) return folder;
    return folder == "/" ? "/" + rest : folder + "/" + rest;
}

bool HasParentStep(const char* name) {
    std::string text(name);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    // The added slashes let one search find a step at the start, middle or end: ".." becomes
    // "/..//" with its neighbours, while "a..b" doesn't match.
    text = "/" + text + "/";
    return text.find("/../") != std::string::npos;
}

// No component of `path` below `root` is a symbolic link.
bool FreeOfLinks(const std::string& path, const std::string& root) {
    // Walks down from the root, which itself isn't tested: for "a/b" it checks root/a, then
    // root/a/b.
    std::string walk = root;
    const std::string rest = Rest(path, root);
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        walk = Join(walk, rest.substr(start, end - start));
        FSInfo info;
        if (FS_StatNoFollow(walk.c_str(), &info) != 0) return true;  // nothing further exists
        if (info.kind == FSKind::Link) return false;
        start = end + 1;
    }
    return true;
}

bool Refuse(std::string* path, const std::string& full, bool log) {
    if (log) DebugConsole->Output("Error! not allowing file operation with filename '%s'.\n", full.c_str());
    path->clear();
    return false;
}

}  // namespace

std::string Path_Full(const char* name) {
    if (name == nullptr || *name == '\0') return "";
    std::string text(name);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    if (text[0] != '/') {
        std::string cwd;
        if (!FS_CurrentDirectory(&cwd)) return "";
        text = cwd + "/" + text;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (part == "..") {
            // At the root there is nothing to remove, so "/../a" gives "/a"; "/a/./b/../c" gives
            // "/a/c".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

bool Path_IsInside(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.empty()) return false;
    const std::string base = Trimmed(folder);
    if (base == "/") return path[0] == '/';
    if (path.compare(0, base.size(), base) != 0) return false;
    // The next character must be a separator, otherwise "/save2" would count as inside "/save".
    return path.size() == base.size() || path[base.size()] == '/';
}

void OSFile_SetRoots(const char* saveRoot, const char* bundleRoot) {
    Areas().saveRoot = saveRoot != nullptr ? saveRoot : "";
    Areas().bundleRoot = bundleRoot != nullptr ? bundleRoot : "";
}

void OSFile_SetWorkingDirectory(const char* folder) {
    // Resolved once here, so a relative folder stays fixed when the current folder changes later.
    Areas().workingDirectory = folder != nullptr && *folder != '\0' ? Trimmed(Path_Full(folder)) : "";
}

std::string OSFile_SaveRoot() {
    const std::string save = SaveFolder();
    // The file system root doesn't count as a save area; on "" MapSave skips its redirections.
    return save == "/" ? "" : save;
}

namespace {

// The save mapping; `log` writes the refusal and redirection lines.
bool MapSave(const char* name, std::string* path, bool log) {
    path->clear();
    if (name == nullptr || *name == '\0') return false;
    const std::string full = Path_Full(name);
    if (full.empty() || full.size() > kPathMax) return Refuse(path, full, log);
    const bool chosen = Sandbox_IsWhitelisted(SANDBOX_WRITE, full.c_str());
    const std::string save = OSFile_SaveRoot();
    const std::string cwd = CurrentFolder();
    std::string out;
    // Tested before the current folder: if the save area lies below that, a mapped path would
    // otherwise be moved a second time.
    if (!save.empty() && Path_IsInside(full, save)) {
        out = full;
    } else if (!save.empty() && Path_IsInside(full, cwd)) {
        // With current folder /g and save area /s, "d/x.ini" is /g/d/x.ini in full and becomes
        // /s/d/x.ini.
        out = Join(save, Rest(full, cwd));
    } else if (!save.empty() && !Areas().workingDirectory.empty() && Path_IsInside(full, Areas().workingDirectory)) {
        out = Join(save, Rest(full, Areas().workingDirectory));
    }
    if (!out.empty()) {
        if (out.size() > kPathMax || !FreeOfLinks(out, save)) return Refuse(path, out, log);
        if (log && chosen && out != full) DebugConsole->Output("Warning! Save location - redirected to: '%s'\n", out.c_str());
        *path = out;
        return true;
    }
    if (chosen) {
        *path = full;
        return true;
    }
    if (Sandbox_IsDisabled()) {
        // Even unsandboxed, a path climbed to with ".." stays inside the home folder.
        const char* home = std::getenv("HOME");
        // Looks at the name as given, since full has its ".." steps folded away: with
        // HOME=/home/u, "/home/u/../v/x" folds to /home/v/x and is refused.
        if (HasParentStep(name) && (home == nullptr || !Path_IsInside(full, Path_Full(home)))) {
            return Refuse(path, full, log);
        }
        *path = full;
        return true;
    }
    return Refuse(path, full, log);
}

}  // namespace

bool OSFile_MapSave(const char* name, std::string* path) { return MapSave(name, path, true); }
bool OSFile_MapSaveQuiet(const char* name, std::string* path) { return MapSave(name, path, false); }

bool OSFile_MapBundle(const char* name, std::string* path) {
    path->clear();
    if (name == nullptr || *name == '\0') return false;
    const std::string full = Path_Full(name);
    if (full.empty() || full.size() > kPathMax) return false;
    const std::string game = GameFolder();
    const std::string cwd = CurrentFolder();
    // The game folder may lie below the current one: with /r and /r/g, "a.png" becomes /r/g/a.png,
    // but /r/g/a.png is kept and not joined twice.
    if (Path_IsInside(full, cwd)) {
        *path = Path_IsInside(full, game) ? full : Join(game, Rest(full, cwd));
    } else if (!Areas().workingDirectory.empty() && Path_IsInside(full, Areas().workingDirectory)) {
        *path = Join(game, Rest(full, Areas().workingDirectory));
    } else if (Path_IsInside(full, game) || Sandbox_IsDisabled() ||
               Sandbox_IsWhitelisted(SANDBOX_READ, full.c_str())) {
        *path = full;
    }
    if (path->size() > kPathMax) path->clear();
    // Empty when no case above took the name or the result was too long.
    return !path->empty();
}

bool OSFile_SaveExists(const char* name) {
    std::string path;
    // A quiet test: a refused name is simply not there.
    return MapSave(name, &path, false) && FS_IsFile(path.c_str());
}

bool OSFile_BundleExists(const char* name) {
    std::string path;
    return OSFile_MapBundle(name, &path) && FS_OpensAsFile(path.c_str());
}

bool OSFile_MapForRead(const char* name, std::string* path, bool createInSave) {
    // The save area comes first, so a file saved there hides the bundle's file of the same name.
    // The existence test is quiet; this second mapping writes the console lines.
    if (OSFile_SaveExists(name)) return OSFile_MapSave(name, path);
    if (OSFile_BundleExists(name)) return OSFile_MapBundle(name, path);
    if (createInSave) return OSFile_MapSave(name, path);
    path->clear();
    return false;
}
