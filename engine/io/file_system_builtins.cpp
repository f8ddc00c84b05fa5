// File-system builtins: existence, deletion, renaming and copying of files,
// folders, searches with an attribute mask, attributes, file-name parts, the
// command line and the environment.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/console.h"
#include "engine/io/file_builtins.h"
#include "engine/file/load_save.h"
#include "engine/io/io_state.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"
#include "platform/fs/file_handle.h"
#include "platform/fs/file_system.h"

namespace {

// Implements the script functions that test, change and search files, and those that take file
// names apart. Script names are mapped to a path in the save area or in the bundle; changes go to
// the save area, while lookups also consult the bundle. A search keeps its name list and position
// in IoState, so file_find_first has to run before file_find_next, and only one search exists at a
// time. FileSystem_RegisterBuiltins ties the functions to their script names, and
// FileBuiltins_Register does this for the whole group of file builtins.
constexpr int32_t kAttrReadOnly = 1;
constexpr int32_t kAttrHidden = 2;
constexpr int32_t kAttrDirectory = 16;
constexpr int32_t kAttrArchive = 32;
constexpr int32_t kAttrMask = 1 + 2 + 4 + 16 + 32;

using FileSearch = IoState::FileSearch;

FileSearch& Search() { return Io_State().fileSearch; }

// Frees the old value first, so a builtin may store a default and overwrite it later, as
// F_FileCopy does.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// The value is made undefined between freeing and setting, so RValue_SetString does not meet the
// remains of the freed one. The text passes as a C string and so ends at its first zero byte.
void SetText(RValue* result, const std::string& text) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_SetString(result, text.c_str());
}

// A null argument becomes an empty string, because std::string cannot be built from null. Builtins
// that must tell null from empty check Arg_GetString themselves.
std::string Text(RValue* args, int position) {
    const char* text = Arg_GetString(args, position);
    return text != nullptr ? text : "";
}

// Attribute bits of an entry (no following of links); 0 when missing.
int32_t AttributesOf(const std::string& path) {
    FSInfo info;
    if (path.empty() || FS_Stat(path.c_str(), &info) != 0) return 0;
    int32_t bits = info.kind == FSKind::Directory ? kAttrDirectory : kAttrArchive;
    if (!info.ownerWritable) bits |= kAttrReadOnly;
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!name.empty() && name[0] == '.') bits |= kAttrHidden;
    return bits & kAttrMask;
}

// '*' and '?' wild cards, compared byte for byte.
bool Matches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        // Tries the rest of the pattern at each tail of the name, including the empty one, so '*'
        // may stand for nothing. For "*.txt" and "a.txt" the tail "a.txt" fails and ".txt"
        // matches.
        for (const char* p = name;; ++p) {
            if (Matches(pattern + 1, p)) return true;
            if (*p == '\0') return false;
        }
    }
    // This test comes before the '?' case, so '?' needs a real character and name + 1 never steps
    // past the terminator.
    if (*name == '\0') return false;
    if (*pattern != '?' && *pattern != *name) return false;
    return Matches(pattern + 1, name + 1);
}

// Appends the names of the folder part of `mask` that match its last part.
void ListMask(const std::string& mask, int32_t attributes, std::vector<std::string>* names) {
    if (mask.empty()) return;
    const size_t slash = mask.find_last_of('/');
    // A mask without a slash searches the current folder, and a slash at position 0 means the
    // root, where substr would give an empty folder.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : mask.substr(0, slash));
    const std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
    std::vector<std::string> entries;
    if (FS_ListDirectory(folder.c_str(), &entries) != 0) return;
    // Directory listings come in no dependable order; sorting makes a search repeatable.
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        if (!Matches(pattern.c_str(), entry.c_str())) continue;
        const int32_t bits = AttributesOf(folder + "/" + entry);
        // Folders pass only when the directory bit is asked for. Files pass when no other bit is
        // asked for, or when they share one. A plain file (32) passes with attributes 0 or 16 but
        // not with 1; a read-only file (33) passes with 1.
        const bool passes = (bits & kAttrDirectory) != 0 ? (attributes & kAttrDirectory) != 0
                                                         : ((attributes & ~kAttrDirectory) == 0 || (bits & attributes) != 0);
        if (!passes) continue;
        // The list carries over between calls, so a name found in both the save area and the
        // bundle appears once, at its first position.
        if (std::find(names->begin(), names->end(), entry) == names->end()) names->push_back(entry);
    }
}

// Cuts at the last separator of either kind: "a/b.txt" gives "a/" with keepSeparator and "a"
// without. A path with no separator gives an empty string, which callers take as having no folder
// part.
std::string Directory(const std::string& path, bool keepSeparator) {
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return "";
    return path.substr(0, keepSeparator ? cut + 1 : cut);
}

// Deletes a folder and what it holds; links are removed, never followed.
bool DeleteRecursive(const std::string& path) { return FS_RemoveTree(path.c_str()) == 0; }

BUILTIN(F_FileExists) {
    const std::string name = Text(args, 0);
    SetReal(result, OSFile_BundleExists(name.c_str()) || OSFile_SaveExists(name.c_str()) ? 1 : 0);
}

// Only the save area is touched, so a file that exists just in the bundle gives 0.
BUILTIN(F_FileDelete) {
    const std::string name = Text(args, 0);
    SetReal(result, OSFile_SaveExists(name.c_str()) && LoadSave_DeleteFile(name.c_str()) ? 1 : 0);
}

BUILTIN(F_FileRename) {
    const std::string from = Text(args, 0);
    const std::string to = Text(args, 1);
    // A source that is not in the save area ends the call with the result left as it came in; 0 is
    // stored only for a failed mapping or replace.
    if (!OSFile_SaveExists(from.c_str())) return;
    std::string fromPath;
    std::string toPath;
    if (!OSFile_MapSave(from.c_str(), &fromPath) || !OSFile_MapSave(to.c_str(), &toPath)) {
        SetReal(result, 0);
        return;
    }
    SetReal(result, FS_Replace(fromPath.c_str(), toPath.c_str()) == 0 ? 1 : 0);
}

BUILTIN(F_FileCopy) {
    // Here 0 means success and -1 failure. Storing -1 first lets the early returns below report
    // failure without setting anything.
    SetReal(result, -1);
    const std::string source = Text(args, 0);
    const std::string destination = Text(args, 1);
    std::string sourcePath;
    OSFile_MapForRead(source.c_str(), &sourcePath, false);
    std::string destinationPath;
    OSFile_MapSave(destination.c_str(), &destinationPath);
    std::vector<uint8_t> bytes;
    if (!LoadSave_ReadWholeFile(sourcePath, &bytes)) {
        DebugConsole->Output("Unable to open source file %s\n", source.c_str());
        return;
    }
    // The mapping result is not tested above; an empty path is what marks a destination that could
    // not be mapped.
    if (destinationPath.empty()) {
        DebugConsole->Output("Unable to open destination file %s\n", destination.c_str());
        return;
    }
    if (LoadSave_WritePath(destinationPath, bytes.data(), bytes.size())) SetReal(result, 0);
}

BUILTIN(F_DirectoryExists) {
    const std::string name = Text(args, 0);
    std::string path;
    bool exists = OSFile_MapSave(name.c_str(), &path) && Directory_Exists(path);
    // The bundle is consulted only when the save area has no such folder; path is reused for the
    // second mapping.
    if (!exists) exists = OSFile_MapBundle(name.c_str(), &path) && Directory_Exists(path);
    SetReal(result, exists ? 1 : 0);
}

BUILTIN(F_DirectoryCreate) {
    std::string path;
    SetReal(result, OSFile_MapSave(Text(args, 0).c_str(), &path) && Directory_CreateAll(path) ? 1 : 0);
}

// Only folders below the save area's root are destroyed.
BUILTIN(F_DirectoryDestroy) {
    std::string path;
    if (!OSFile_MapSave(Text(args, 0).c_str(), &path)) return;
    const std::string root = OSFile_SaveRoot();
    // The root itself is refused as well, since removing it would take the entire save area along.
    if (root.empty() || path == root || !Path_IsInside(path, root)) return;
    DeleteRecursive(path);
}

// The old search is dropped before anything else, so when nothing matches, file_find_next finds no
// active search and returns an empty string.
BUILTIN(F_FileFindFirst) {
    Search() = FileSearch();
    SetText(result, "");
    const std::string mask = Text(args, 0);
    const int32_t attributes = static_cast<int32_t>(Arg_GetReal(args, 1));
    std::string savePath;
    std::string bundlePath;
    OSFile_MapSaveQuiet(mask.c_str(), &savePath);
    OSFile_MapBundle(mask.c_str(), &bundlePath);
    // ListMask ignores an empty mask, so an area that gave no path adds nothing. Save-area names
    // come first in sorted order, followed by the bundle names not yet listed.
    ListMask(savePath, attributes, &Search().names);
    ListMask(bundlePath, attributes, &Search().names);
    if (Search().names.empty()) return;
    Search().active = true;
    SetText(result, Search().names[0]);
}

BUILTIN(F_FileFindNext) {
    SetText(result, "");
    if (!Search().active) return;
    // Entry 0 was handed out by file_find_first, so the index moves before reading. With three
    // names the calls give entries 1 and 2, then empty strings; the index stops at 3.
    if (Search().index < Search().names.size()) ++Search().index;
    if (Search().index < Search().names.size()) SetText(result, Search().names[Search().index]);
}

BUILTIN(F_FileFindClose) {
    Search() = FileSearch();
}

BUILTIN(F_FileAttributes) {
    const std::string name = Text(args, 0);
    std::string path;
    int32_t bits = 0;
    if (OSFile_MapSaveQuiet(name.c_str(), &path)) bits = AttributesOf(path);
    // Zero bits mean the save area has no such entry, so the bundle is tried next.
    if (bits == 0 && OSFile_MapBundle(name.c_str(), &path)) bits = AttributesOf(path);
    SetReal(result, bits & Arg_GetInt32(args, 1));
}

BUILTIN(F_FilenameName) {
    const std::string path = Text(args, 0);
    const size_t cut = path.find_last_of("\\/");
    SetText(result, cut == std::string::npos ? path : path.substr(cut + 1));
}

// The extension includes its dot and starts at the last one: "a.tar.gz" gives ".gz".
BUILTIN(F_FilenameExt) {
    const std::string path = Text(args, 0);
    const size_t dot = path.rfind('.');
    SetText(result, dot == std::string::npos ? "" : path.substr(dot));
}

BUILTIN(F_FilenameDrive) {
    const std::string path = Text(args, 0);
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    SetText(result, drive ? path.substr(0, 2) : "");
}

// The folder of a name with no folder part: where the file is found.
std::string FoundDirectory(const std::string& name) {
    std::string path;
    if (!OSFile_MapForRead(name.c_str(), &path, false)) return "";
    return Directory(path, false);
}

BUILTIN(F_FilenameDir) {
    if (Arg_GetString(args, 0) == nullptr) {
        ReportError("null string passed to filename_dir");
        return;
    }
    const std::string name = Text(args, 0);
    std::string dir = Directory(name, false);
    if (dir.empty()) dir = FoundDirectory(name);
    // Removes one separator left by a doubled one: "a//b" is cut to "a/" and then to "a". The size
    // test keeps a lone "/" intact.
    if (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    SetText(result, dir);
}

BUILTIN(F_FilenamePath) {
    if (Arg_GetString(args, 0) == nullptr) {
        ReportError("null string passed to filename_path");
        return;
    }
    const std::string name = Text(args, 0);
    // Leaves before the fallback below, which would otherwise look up an empty name.
    if (name.empty()) {
        SetText(result, "");
        return;
    }
    std::string dir = Directory(name, true);
    if (dir.empty()) dir = FoundDirectory(name);
    // FoundDirectory returns a folder without its trailing separator, so one is added here; text
    // that Directory cut already has it.
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    SetText(result, dir);
}

// Replaces from the last dot on, or appends when there is none, adding a dot if the extension
// lacks one: "a" with "md" and "a" with ".md" both give "a.md". An empty extension strips the old
// one.
BUILTIN(F_FilenameChangeExt) {
    const std::string path = Text(args, 0);
    const std::string extension = Text(args, 1);
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) {
        SetText(result, path.substr(0, dot) + extension);
    } else if (!extension.empty() && extension[0] != '.') {
        SetText(result, path + "." + extension);
    } else {
        SetText(result, path + extension);
    }
}

BUILTIN(F_ParameterCount) {
    SetReal(result, static_cast<double>(Process_State().tokens.size()));
}

BUILTIN(F_ParameterString) {
    const int32_t n = Arg_GetInt32(args, 0);
    const std::vector<std::string>& tokens = Process_State().tokens;
    // The sign is tested before the cast to size_t, as a negative index would turn into a huge
    // one. Any index outside the token list gives an empty string.
    SetText(result, n >= 0 && static_cast<size_t>(n) < tokens.size() ? tokens[static_cast<size_t>(n)] : "");
}

BUILTIN(F_EnvironmentGetVariable) {
    // An unset variable and one set to an empty text look the same to the script.
    const std::optional<std::string> value = Env_GetVariable(Text(args, 0).c_str());
    SetText(result, value.value_or(""));
}

}  // namespace

void FileSystem_RegisterBuiltins() {
    // The number in an entry must cover the argument positions its function reads: F_FileCopy
    // reads positions 0 and 1, hence 2.
    static const BuiltinEntry kEntries[] = {
        {"file_exists", F_FileExists, 1},
        {"file_delete", F_FileDelete, 1},
        {"file_rename", F_FileRename, 2},
        {"file_copy", F_FileCopy, 2},
        {"directory_exists", F_DirectoryExists, 1},
        {"directory_create", F_DirectoryCreate, 1},
        {"directory_destroy", F_DirectoryDestroy, 1},
        {"file_find_first", F_FileFindFirst, 2},
        {"file_find_next", F_FileFindNext, 0},
        {"file_find_close", F_FileFindClose, 0},
        {"file_attributes", F_FileAttributes, 2},
        {"filename_name", F_FilenameName, 1},
        {"filename_path", F_FilenamePath, 1},
        {"filename_dir", F_FilenameDir, 1},
        {"filename_drive", F_FilenameDrive, 1},
        {"filename_ext", F_FilenameExt, 1},
        {"filename_change_ext", F_FilenameChangeExt, 2},
        {"parameter_count", F_ParameterCount, 0},
        {"parameter_string", F_ParameterString, 1},
        {"environment_get_variable", F_EnvironmentGetVariable, 1},
    };
    RegisterBuiltins(kEntries);
}

void FileBuiltins_Register() {
    // Clears the text slots before the builtins are registered, so scripts start with every slot
    // free.
    FileText_Reset();
    FileBin_RegisterBuiltins();
    FileText_RegisterBuiltins();
    FileSystem_RegisterBuiltins();
    Ini_RegisterBuiltins();
    Zip_RegisterBuiltins();
}
