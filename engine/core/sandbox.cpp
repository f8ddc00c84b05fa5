// The file sandbox's whitelists and its switch.
#include "engine/core/sandbox.h"

#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/core/file_areas.h"

namespace {

// Keeps the whitelists in Core_State and answers whether one of them covers a path. Adding and
// looking up both pass the path through Path_Full first, so entries and queries are compared in
// the same form. The lookups do not consult the disabled switch; a caller that honours it has to
// ask for it separately.
CoreSandbox& State() { return Core_State().sandbox; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool Matches(SandboxList list, const char* path, bool foldersOnly) {
    if (path == nullptr || *path == '\0') return false;
    const std::string full = Path_Full(path);
    CoreSandbox& state = State();
    // Held for the whole walk, because an insertion meanwhile would move the entries being read.
    std::lock_guard<std::mutex> guard(state.lock);
    for (const SandboxEntry& entry : state.lists[list]) {
        if (entry.isFolder) {
            if (Path_IsInside(full, entry.path)) return true;
        } else if (!foldersOnly && SameIgnoringCase(full, entry.path)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Sandbox_AddWhitelistEntry(SandboxList list, const char* path, bool isFolder) {
    if (path == nullptr || *path == '\0') return;
    CoreSandbox& state = State();
    SandboxEntry entry{Path_Full(path), isFolder};
    std::lock_guard<std::mutex> guard(state.lock);
    // Newest first; the order affects only how soon Matches finds an entry, not its answer.
    state.lists[list].insert(state.lists[list].begin(), std::move(entry));
}

bool Sandbox_IsWhitelisted(SandboxList list, const char* path) { return Matches(list, path, false); }
bool Sandbox_IsUnderWhitelistDir(SandboxList list, const char* path) { return Matches(list, path, true); }

void Sandbox_SetDisabled(bool disabled) { State().disabled = disabled; }
bool Sandbox_IsDisabled() { return State().disabled; }
