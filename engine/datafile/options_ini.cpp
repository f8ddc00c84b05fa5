// options.ini beside the game file: pre-graphics extension libraries, the
// Windows section and the DEFAULT section.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/code/extension_bind.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/file/ini_file.h"
#include "engine/value/physics_provider.h"
#include "platform/fs/file_system.h"

namespace {

// Reads options.ini and applies it to the process settings and the ini state. Options_LoadIni
// parses the file, hands the object to the shared data file state and applies it from there, so
// later callers can look up further keys in the same object. Extension libraries come first, then
// the Windows section, then DEFAULT. A missing key leaves its setting as it was, and some Windows
// keys are skipped when the process settings already carry an option for them.
constexpr const char* kPreGraphicsExport = "PreGraphicsInitialisation";

// "True" on, "False" off, otherwise a nonzero integer value.
bool IniBool(const char* value) {
    // The match is case-sensitive: "true" falls through to the integer parser, which finds no
    // digits and gives off.
    if (std::strcmp(value, "True") == 0) return true;
    if (std::strcmp(value, "False") == 0) return false;
    return Options_ParseInt(value) != 0;
}

void ApplyPreGraphicsInit(const IniFile& ini) {
    // In file order: the ini keeps its newest section first.
    for (auto it = ini.Sections().rbegin(); it != ini.Sections().rend(); ++it) {
        const IniFile::Section& section = *it;
        const IniFile::Entry* file = ini.Find(section.name.c_str(), "PreGraphicsInitFile");
        if (!file) continue;
        const char* argument = ini.FindValue(section.name.c_str(), "PreGraphicsInitArg");
        const std::string list = Options_FilterLibraryList(file->value.c_str());
        // Also reached when every library in the list was refused, so the extension code is not
        // called with an empty list.
        if (list.empty()) continue;
        Extension_PreGraphicsInit(list.c_str(), kPreGraphicsExport, argument ? argument : "");
    }
}

void ApplyWindowsSection(const IniFile& ini) {
    ProcessSettings& s = Process_Settings();
    if (!s.multiVbOption && !s.noVbOption) {
        if (const char* v = ini.FindValue("Windows", "VertexBufferMethod")) {
            const int32_t method = Options_ParseInt(v);
            // A number outside 0 to 2 is dropped and the earlier method stays.
            if (method >= 0 && method <= 2) OptionsIni_State().vertexBufferMethod = method;
        }
    }
    if (!s.manualVsyncOption) {
        if (const char* v = ini.FindValue("Windows", "AlternateSyncMethod")) OptionsIni_State().alternateSyncMethod = Options_ParseInt(v);
    }
    if (!s.sleepMarginFromCommandLine) {
        // Negative margins become 0, as for the "@@SleepMargin" constant.
        if (const char* v = ini.FindValue("Windows", "SleepMargin")) s.sleepMargin = std::max(0, Options_ParseInt(v));
    }
}

void ApplyDefaultSection(const IniFile& ini) {
    // Pairs an ini key with the member it sets, so one loop serves all orientations.
    struct OrientKey {
        const char* key;
        bool OptionsIniState::*field;
    };
    static constexpr OrientKey kOrientKeys[] = {
        {"OrientLandscape", &OptionsIniState::orientLandscape},
        {"OrientLandscapeFlipped", &OptionsIniState::orientLandscapeFlipped},
        {"OrientPortrait", &OptionsIniState::orientPortrait},
        {"OrientPortraitFlipped", &OptionsIniState::orientPortraitFlipped},
    };
    for (const OrientKey& k : kOrientKeys) {
        if (const char* v = ini.FindValue("DEFAULT", k.key)) OptionsIni_State().*k.field = IniBool(v);
    }
    ProcessSettings& s = Process_Settings();
    if (const char* v = ini.FindValue("DEFAULT", "Debug")) {
        const int32_t debug = Options_ParseInt(v);
        // "Debug=0" clears only this switch; the overlay flags and the listener setting keep their
        // values.
        s.debugMode = debug != 0;
        if (debug != 0) {
            // As -debug: the overlay flags, the debugger's listener and the
            // physics assertion hook.
            s.debugOverlayFlags = 0x40000002u;
            s.debuggerListen = true;
            Physics_Provider().InstallAssertHandler();
            // The start-up lines show from here on.
            StartupConsole->SetEnabled(true);
        }
    }
    if (const char* v = ini.FindValue("DEFAULT", "Trace")) s.scriptTrace = Options_ParseInt(v) != 0;
}

bool FileExists(const char* path) {
    return FS_IsFile(path);
}

// Lexical normal form of a path relative to the program's folder; false when
// it is absolute or climbs above the folder.
bool NormaliseInsideFolder(const std::string& piece, std::string* out) {
    // Resolves the path as text, without asking the file system. For example, "ext\..\lib/./a.dll"
    // becomes "lib/a.dll": ".." removes "ext", and "." and empty parts are skipped.
    std::string path = piece;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] == '/') return false;
    std::vector<std::string> parts;
    size_t start = 0;
    // The last part sets start to size + 1, which ends the loop; a trailing slash only yields an
    // empty part.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Climbing out is refused at once, even if later parts would lead back in.
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // A path such as "a/.." names the folder itself, not a file in it.
    if (parts.empty()) return false;
    out->clear();
    for (const std::string& part : parts) {
        if (!out->empty()) *out += '/';
        *out += part;
    }
    return true;
}

}  // namespace

OptionsIniState& OptionsIni_State() { return DataFile_State().ini; }

// "games/demo/data.bin" gives "games/demo/options.ini". A bare file name or null gives plain
// "options.ini", which is relative to the current directory.
std::string Options_IniPathFor(const char* gameFilePath) {
    const std::string path = gameFilePath ? gameFilePath : "";
    size_t cut = path.rfind('/');
    if (cut == std::string::npos) cut = path.rfind('\\');
    if (cut == std::string::npos) return "options.ini";
    return path.substr(0, cut) + "/options.ini";
}

// Splits at '|' and rejoins the accepted pieces in normal form: "a.dll||../b.dll|sub\c.dll" gives
// "a.dll|sub/c.dll". A refused piece is logged and does not stop the others.
std::string Options_FilterLibraryList(const char* list) {
    std::string result;
    const std::string text = list ? list : "";
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        const std::string piece = text.substr(start, bar - start);
        start = bar + 1;
        if (piece.empty()) continue;
        std::string normal;
        if (!NormaliseInsideFolder(piece, &normal)) {
            ReleaseConsole->Output("Extension library %s refused: libraries are loaded from the program's folder only\n",
                                   piece.c_str());
            continue;
        }
        if (!result.empty()) result += '|';
        result += normal;
    }
    return result;
}

void Options_ReadIniDefaults(const IniFile& ini) {
    ApplyPreGraphicsInit(ini);
    ApplyWindowsSection(ini);
    ApplyDefaultSection(ini);
}

bool Options_LoadIni(const char* path) {
    if (!path || !FileExists(path)) return false;
    auto ini = std::make_unique<IniFile>(path, true);
    // Nothing has been changed yet, so after a failure the ini of an earlier load stays in place.
    if (!ini->Loaded()) return false;
    // An ini kept from an earlier load is released here, so a pointer from Options_IniFile must
    // not be held across a load.
    DataFile_State().keptIni = std::move(ini);
    Options_ReadIniDefaults(*DataFile_State().keptIni);
    return true;
}

// Null while no ini is kept; the shared state remains the owner.
const IniFile* Options_IniFile() { return DataFile_State().keptIni.get(); }
