// The debugging area's state record and its reset.
#include "engine/debug/debug_state.h"

#include "engine/debug/debug_ping.h"
#include "engine/debug/overlay_render_state.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/memory/thread.h"
#include "engine/net/socket.h"

namespace {
// Holds the debug area's single state record and returns it to its start-up values, releasing
// resources before the fields that refer to them are overwritten.
DebugState g_state;
}  // namespace

// Defined here because the header only forward-declares types such as CSocket and Thread, which
// unique_ptr needs complete to delete.
DebugState::DebugState() = default;
DebugState::~DebugState() = default;

DebugState& Debug_State() { return g_state; }

void Debug_ResetState() {
    DebugState& s = g_state;
    Debug_ResetLink();
    Debug_StopPinging();
    s.ping = DebugState::Ping{};
    DebugOverlay_ImGuiFree();
    s.logScrollPending = true;
    s.saved2D.reset();

    // The windows stay linked; each is closed.
    QXDebugWindowBase* const windows = s.overlay.windows;
    // Assigning a fresh Overlay would also null the window list, hence the pointer saved above and
    // restored below.
    s.overlay = DebugState::Overlay{};
    s.overlay.windows = windows;
    s.fpsWindow.m_open = s.logWindow.m_open = s.audioWindow.m_open = false;
    s.overlayClock = nullptr;
    DebugOverlay_ClearLog();
    s.audioPlot = DebugState::AudioPlot{};
    s.fpsHistory = FpsWindowHistory{};

    s.profiler = ProfilerState{};
    Profiler_SetActive(false);
    s.profilerClock = nullptr;
    s.fpsReal = 0.0f;
}
