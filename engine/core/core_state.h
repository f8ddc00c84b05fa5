// The core area's one set of run-time state: the consoles, the error record,
// the file areas and the sandbox, the process record, the clock, the frame
// tick and its counters and settings, the display and window records, the
// generator, the game-speed time source and the pending room change.
// Internal to engine/core: included by its .cpp files and by tests; other
// areas reach each group through the accessor its own header declares.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/frame_settings.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/core/random.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "engine/core/window_record.h"

// The release, debug and start-up consoles and where their lines also go:
// set by the command line (log files, -debugoutput), by tests (capture) and
// the debug provider (the overlay log and the debugger's capture).
struct CoreConsoles {
    TConsole release;
    TConsole debug;
    DummyConsole startup;
    bool outputDebugString = false;
};

// The error switches and latches (ReportError, the error builtins).
struct CoreErrors {
    ErrorState state;
};

// The save area, the bundle and the working folder that relative names
// resolve against (set at start-up and by tests).
struct CoreFileAreas {
    std::string saveRoot;
    std::string bundleRoot;
    std::string workingDirectory;
};

// The file sandbox's whitelists, added by the data file's options and by
// extensions; the lock guards the lists (file calls may come from loading
// threads).
struct SandboxEntry {
    std::string path;
    bool isFolder = false;
};
struct CoreSandbox {
    std::mutex lock;
    std::vector<SandboxEntry> lists[2];
    bool disabled = false;
};

// The main thread.
struct CoreProcessThreads {
    std::thread::id mainThread;
    bool mainThreadSet = false;
};

// The clock's base (Timing_Init); it may be read from other threads.
struct CoreClock {
    std::atomic<int64_t> baseUs{0};
    // How early a precise sleep's fine part aims, in sixteenths of a
    // microsecond, learnt from how far past their ends the last ones finished.
    std::atomic<int64_t> fineEarlySixteenths{0};
};

// The message box's title and switch (the host enables it with a window).
struct CoreMessageBox {
    std::string title = "Vantor";
    bool enabled = false;
};

// The generator's state for a seed: the words the seed fills in, index 0
// (seed 0 at start-up).
constexpr RandomState Random_SeededState(uint32_t seed) {
    RandomState s{};
    s.seed = seed;
    uint32_t x = seed;
    for (uint32_t& word : s.state) {
        x = (x * 214013u + 2531011u) >> 16;
        word = x;
    }
    return s;
}

// The generator, and the switch that makes the seeding builtins refuse.
struct CoreRandom {
    RandomState state = Random_SeededState(0);
    bool readOnly = false;
};

struct CoreState {
    CoreConsoles consoles;
    CoreErrors errors;
    CoreFileAreas fileAreas;
    CoreSandbox sandbox;
    // The command line's settings and the process's own values (process.h).
    ProcessState process;
    CoreProcessThreads threads;
    CoreClock clock;
    CoreMessageBox messageBox;
    CoreRandom random;
    // The frame step: its timing (frame_tick_state.h), counters, settings of
    // the running game and the pending room change.
    FrameTickState tick;
    FrameCounters counters;
    FrameSettings frameSettings;
    int32_t newRoom = ROOM_CHANGE_NONE;
    GameSpeedSource gameSpeed;
    // The display and window records the graphics layer and the host share.
    DisplayState display;
    WindowState window;
};

// The one object, defined in core_state.cpp; built before the other
// namespace-scope objects of the program and destroyed after them.
extern CoreState g_coreState;
inline CoreState& Core_State() { return g_coreState; }

// Brings every group back to its start-up value. Kept: what other areas
// installed (the debugger's console sinks; the providers live outside it), the consoles' captures and silence (whoever
// sets one puts it back), the clock's base (Timing_Init sets it), and the
// error record's last text, which the code area owns and releases.
void Core_ResetState();
