// The core area's one state record and its reset.
#include "engine/core/core_state.h"

// First among the program's initialisers: other objects may log or read
// the process record while they are built or destroyed.
CoreState g_coreState __attribute__((init_priority(101)));

TConsole* ReleaseConsole = &g_coreState.consoles.release;
TConsole* DebugConsole = &g_coreState.consoles.debug;
DummyConsole* StartupConsole = &g_coreState.consoles.startup;

void Core_ResetState() {
    CoreState& s = g_coreState;
    s.consoles.release.SetLogFile(nullptr);
    s.consoles.debug.SetLogFile(nullptr);
    s.consoles.startup.SetLogFile(nullptr);
    s.consoles.startup.SetEnabled(false);
    s.consoles.outputDebugString = false;

    RefString* const lastText = s.errors.state.lastText;
    s.errors.state = ErrorState{};
    s.errors.state.lastText = lastText;

    s.fileAreas = CoreFileAreas{};
    {
        std::lock_guard<std::mutex> guard(s.sandbox.lock);
        for (std::vector<SandboxEntry>& list : s.sandbox.lists) list.clear();
        s.sandbox.disabled = false;
    }
    s.process = ProcessState{};
    s.threads.mainThread = std::thread::id{};
    s.threads.mainThreadSet = false;
    s.messageBox = CoreMessageBox{};
    s.random = CoreRandom{};

    s.tick = FrameTickState{};
    s.counters = FrameCounters{};
    s.frameSettings = FrameSettings{};
    s.newRoom = ROOM_CHANGE_NONE;
    s.gameSpeed = GameSpeedSource{};
    s.display = DisplayState{};
    s.window = WindowState{};
}
