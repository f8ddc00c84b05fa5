// url_open and its variants, and OpenURL: xdg-open started with the URL as one
// argument, for http, https and mailto only; the program's spawn provider.
#include <strings.h>

#include <cstring>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/host/spawn_provider.h"
#include "engine/host/os_builtins.h"
#include "engine/value/value.h"
#include "platform/process/process.h"

namespace {

// The program's spawn: starts the program found on PATH and reaps it from a
// detached thread, so no zombie stays.
class CDetachedSpawnProvider final : public ISpawnProvider {
public:
    bool Spawn(const char* const* argv) override {
        ProcessSpawnOptions options;
        options.searchPath = true;
        ProcessId pid = 0;
        // Zero means the program started and pid is filled in. On failure there is no child to
        // reap, so the function returns before the reaping call.
        if (Process_Spawn(argv[0], argv, options, &pid) != 0) return false;
        Process_ReapInBackground(pid);
        return true;
    }
};

CDetachedSpawnProvider g_spawnProvider;

// Only the prefix's length is compared. A text shorter than the prefix fails at its terminator:
// "http" does not start with "http:".
bool StartsWithNoCase(const char* text, const char* prefix) { return strncasecmp(text, prefix, strlen(prefix)) == 0; }

// A bare file name: no colon, or its only colon is the second character.
bool LooksLikeFileName(const char* text) {
    const char* colon = strchr(text, ':');
    if (colon == nullptr) return true;
    return colon == text + 1 && strchr(colon + 1, ':') == nullptr;
}

void UrlOpen(RValue* result, int argc, RValue* args) {
    // Set first, so every early return below leaves 0 as the result.
    RValue_AssignReal(result, 0.0);
    if (argc != 1) {
        ReportError("Illegal argument count");
        return;
    }
    if (RValue_Kind(&args[0]) != VALUE_STRING) {
        ReportError("Illegal argument type");
        return;
    }
    const char* text = RValue_GetStringOrEmpty(&args[0]);
    if (LooksLikeFileName(text)) {
        std::string path;
        // As with the file hashes, the save area is searched before the bundle.
        if (OSFile_SaveExists(text)) {
            OSFile_MapSave(text, &path);
        } else if (OSFile_BundleExists(text)) {
            OSFile_MapBundle(text, &path);
        } else {
            ReportError(
                "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or "
                "included file.");
            return;
        }
        std::string url = "file:/" + path;
        if (url.size() > 1023) url.resize(1023);  // the URL buffer holds 1024 bytes
        RValue_AssignReal(result, OpenURL(url.c_str()));
        return;
    }
    if (StartsWithNoCase(text, "file:/") || StartsWithNoCase(text, "javascript:")) {
        ReportError("Requested URI protocol is not supported.");
        return;
    }
    RValue_AssignReal(result, OpenURL(text));
}

// url_open, url_open_ext and url_open_full: only the URL counts.
BUILTIN(F_UrlOpen) { UrlOpen(result, argc, args); }
BUILTIN(F_UrlOpenExt) {
    // Reports one argument to UrlOpen however many were given, so the extra ones are ignored
    // without a type check. A call with none still ends in the argument count error.
    UrlOpen(result, argc > 0 ? 1 : 0, args);
}

BUILTIN(F_UrlGetDomain) {
    RValue_SetString(result, "localhost");
}

}  // namespace

bool OS_Spawn(const char* const* argv) {
    // Providers read argv[0] without a check of their own, as the one above does, so a null or
    // empty vector is refused here.
    if (argv == nullptr || argv[0] == nullptr) return false;
    return Spawn_Provider().Spawn(argv);
}

ISpawnProvider& Spawn_EngineProvider() { return g_spawnProvider; }

void Spawn_InstallProvider() { Spawn_SetProvider(&g_spawnProvider); }

bool OpenURL_IsAllowed(const char* url) {
    if (url == nullptr) return false;
    return StartsWithNoCase(url, "http:") || StartsWithNoCase(url, "https:") || StartsWithNoCase(url, "mailto:");
}

// Returns 1 both for a refused URL and for a failed start; only the console line tells which. A 0
// says that xdg-open was started, not that a page was shown, since nothing waits for it to finish.
int32_t OpenURL(const char* url) {
    if (!OpenURL_IsAllowed(url)) {
        DebugConsole->Output("OpenURL: Only http, https and mailto URLs can be opened.\n");
        return 1;
    }
    const char* argv[] = {"xdg-open", url, nullptr};
    if (!OS_Spawn(argv)) {
        DebugConsole->Output("OpenURL: Failed to start xdg-open.\n");
        return 1;
    }
    return 0;
}

void OS_RegisterUrlBuiltins() {
    // The _ext and _full names share one function, so they cannot differ in behaviour without a
    // new one.
    static const BuiltinEntry kEntries[] = {
        {"url_open", F_UrlOpen, 1},
        {"Zumo_OpenURL", F_UrlOpen, 1},
        {"url_open_ext", F_UrlOpenExt, 2},
        {"Zumo_OpenURL_ext", F_UrlOpenExt, 2},
        {"url_open_full", F_UrlOpenExt, 3},
        {"Zumo_OpenURL_full", F_UrlOpenExt, 3},
        {"url_get_domain", F_UrlGetDomain, 0},
    };
    RegisterBuiltins(kEntries);
}
