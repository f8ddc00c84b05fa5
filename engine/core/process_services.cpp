// Process services: pump, quit, paths, save prefix, scheduler resolution,
// environment and restart.
#include "engine/core/process_services.h"
#include "engine/core/core_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/pump_provider.h"
#include "engine/core/process.h"
#include "platform/process/process.h"
#include "platform/signals/signals.h"

namespace {


// Maintains the process record: it turns quit signals into flags, derives and caches the program,
// game and save paths, limits the sleep margin to the scheduler period and prepares a restart. The
// main thread has to be recorded first, or message processing returns without doing anything.
// Cached paths are built on first use and kept until their string is cleared, which a restart does
// for the save prefix so that the next game name gives its own folder.
constexpr int32_t kDevicePeriodMin = 1;
constexpr int32_t kDevicePeriodMax = 1000;
constexpr size_t kRestartCommandLineSize = 4096;

CoreProcessThreads& Threads() { return Core_State().threads; }

std::string DataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for this variable and ignored.
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return "";
    return std::string(home) + "/.local/share";
}

}  // namespace

void Runner_SetMainThread() {
    Threads().mainThread = std::this_thread::get_id();
    Threads().mainThreadSet = true;
}

// False on every thread until Runner_SetMainThread has run.
bool Runner_IsMainThread() { return Threads().mainThreadSet && std::this_thread::get_id() == Threads().mainThread; }

void Runner_ProcessMessages() {
    if (!Runner_IsMainThread()) return;
    if (Signals_TakeQuitRequest()) Runner_PostQuit();
    Pump_Provider().PumpWindow();
}

void Runner_PostQuit() {
    ProcessState& state = Process_State();
    state.running = false;
    state.quitReceived = true;
}

void Runner_InstallQuitSignals() {
    Signals_InstallQuitRequest();
}

const char* Runner_GetProgramPath() {
    std::string& cached = Process_State().programPath;
    // An empty answer isn't kept, so the next call asks again.
    if (cached.empty()) cached = Process_ExecutablePath();
    return cached.c_str();
}

const char* Runner_GetGameDir() {
    ProcessState& state = Process_State();
    if (state.gameDir.empty()) {
        const std::string& path = state.gameFilePath;
        // "/g/data.bin" gives "/g/"; a file in the root gives "/", because the part before the cut
        // is empty and the separator is added back.
        size_t cut = path.find_last_of('/');
        if (cut == std::string::npos) cut = path.find_last_of('\\');
        // A bare file name lies in the current directory: "./", not the root.
        state.gameDir = cut == std::string::npos ? std::string(".") : path.substr(0, cut);
        state.gameDir += '/';
    }
    return state.gameDir.c_str();
}

// Needs a non-null name. "a/b" becomes "a_b" and ".." becomes "__"; bytes from 0x80 up pass, so
// UTF-8 text survives. A name too long for out is cut to leave room for the terminator.
void Runner_MakeSafeFolderName(const char* name, char* out, int outSize) {
    if (outSize <= 0) return;
    int n = 0;
    bool onlyDots = true;
    for (const char* p = name; *p != '\0' && n < outSize - 1; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        bool unsafe = c < 0x20 || c == 0x7F || c == '/' || c == '\\';
        out[n++] = unsafe ? '_' : static_cast<char>(c);
        if (out[n - 1] != '.') onlyDots = false;
    }
    out[n] = '\0';
    // "." and ".." (or any run of dots) would name the parent folders.
    if (onlyDots) std::memset(out, '_', static_cast<size_t>(n));
}

// Longest save folder name, in bytes.
constexpr size_t kSafeFolderNameMax = 128;

const char* Runner_GetSavePrePend() {
    ProcessState& state = Process_State();
    // Until the game name is known the result is empty and nothing is cached, so a later call can
    // still build it.
    if (!state.savePrePend.empty() || state.gameName.empty()) return state.savePrePend.c_str();
    std::string folder = DataHome();
    if (folder.empty()) return state.savePrePend.c_str();
    std::string safe(state.gameName.size() + 1, '\0');
    Runner_MakeSafeFolderName(state.gameName.c_str(), safe.data(), static_cast<int>(safe.size()));
    safe.resize(std::strlen(safe.c_str()));
    // A bounded folder name, never cut inside a UTF-8 character.
    if (safe.size() > kSafeFolderNameMax) {
        // If a three-byte character starts at byte 127, byte 128 is a continuation byte, so the
        // cut moves back to 127 and drops the whole character.
        size_t cut = kSafeFolderNameMax;
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    state.savePrePend = folder + "/" + safe + "/";
    StartupConsole->Output("SavePrePend = %s\n", state.savePrePend.c_str());
    return state.savePrePend.c_str();
}

void Runner_EndSchedulerResolution() {
    ProcessState& state = Process_State();
    if (state.schedulerResolution < 0) return;
    DebugConsole->Output("Unsetting previous scheduler resolution of %d\n", state.schedulerResolution);
    state.schedulerResolution = -1;
    Process_Settings().sleepMargin = state.savedSleepMargin;
}

void Runner_SetSchedulerResolution(int32_t ms) {
    // Restores the margin first, so a second call saves the real one: from 10, setting 4 gives
    // margin 4; setting 20 then goes back to 10, and min(10, 20) leaves 10.
    Runner_EndSchedulerResolution();
    if (ms <= 0) return;
    ProcessState& state = Process_State();
    int32_t period = std::clamp(ms, kDevicePeriodMin, kDevicePeriodMax);
    state.schedulerResolution = period;
    DebugConsole->Output("Setting scheduler resolution to %d\n", period);
    int32_t& margin = Process_Settings().sleepMargin;
    state.savedSleepMargin = margin;
    margin = std::min(margin, period);
}

int32_t Runner_GetSchedulerResolution() { return Process_State().schedulerResolution; }

float Runner_GetDisplayFrequency() { return 0.0f; }

std::optional<std::string> Env_GetVariable(const char* name) {
    if (name == nullptr) return std::nullopt;
    const char* value = std::getenv(name);
    // An unset variable gives no value, while one set to nothing gives an empty string.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void Runner_Restart() {
    ProcessState& state = Process_State();
    std::string& target = state.settings.restartTarget;
    if (target.empty()) return;
    char buffer[kRestartCommandLineSize];
    int n = std::snprintf(buffer, sizeof buffer, "-game \"%s\"", target.c_str());
    // snprintf returns the full length it needed; with 8 characters around it, a target of up to
    // 4087 bytes fits.
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) {
        // A cut path could name another file: end instead of restarting.
        ReleaseConsole->Output("Restart target is too long to restart with: %s\n", target.c_str());
        target.clear();
        return;
    }
    Error_ClearAbortLatch();
    state.commandLine = buffer;
    state.restart = true;
    target.clear();
    state.savePrePend.clear();
    state.gameName.clear();
}
