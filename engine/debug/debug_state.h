// The debugging area's one set of run-time state: the debugger's link, its
// server, discovery ping, keep-alive thread and watch placeholder; the overlay's
// frame, windows, log and plots with the ImGui context; the debug text's
// pixel-space scope; and the profiler. Debug_State() reaches it;
// Debug_ResetState() brings all of it back to its start-up state (tests).
// Internal to engine/debug: the area's .cpp files and tests include it,
// public headers do not.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/debug/debug_internal.h"
#include "engine/debug/overlay.h"
#include "engine/debug/overlay_fps_window.h"
#include "engine/debug/profiler_internal.h"

class CInstance;
class COverlayRenderScope;
class CSocket;
struct Thread;
struct ImGuiContext;

// The debugger's listening server (debug_server.cpp), defined and freed
// there.
struct DebugServer;
struct DebugServerFree {
    void operator()(DebugServer* server) const;
};

struct DebugState {
    // The debugger's discovery ping: a UDP socket that announces the game
    // until a debugger attaches.
    struct Ping {
        std::unique_ptr<CSocket> socket;
        std::string host;
        int32_t port = 0;
        int64_t lastPingUs = 0;
        bool sentOnce = false;
    };
    // The instance that stands for self and other when a watch runs with no
    // code running: all values zero, held as a collector root while the
    // roots it was added to live.
    struct WatchPlaceholder {
        CInstance* instance = nullptr;
        uint32_t epoch = 0;
    };
    // One frame of the overlay's timing bars.
    struct Overlay {
        bool frameOpen = false;
        TimingBar bars[OVERLAY_MAX_BARS] = {};
        int32_t barCount = 0;
        TimingBar* open[OVERLAY_MAX_BARS] = {};
        int32_t depth = 0;
        float frameRate = 0.0f;
        int32_t frameCount = 0;
        uint64_t drawsAtBegin = 0;  // the vertex batch count when the frame began
        QXDebugWindowBase* windows = nullptr;
    };
    // The audio window's plot: its y range and the channel it shows.
    struct AudioPlot {
        float minimum = FLT_MAX;
        float maximum = FLT_MIN;
        int32_t channel = 0;
    };

    // The debugger's link (debug_link.cpp and the request handlers): the
    // transport, pause and step flags, queued messages, handed-out handles
    // and the reply being written; changed by Debug_Attach, the poll and
    // every request.
    DebugLinkState link;
    // The discovery ping (debug_ping.cpp), started by the debugger's start-up
    // and stopped when a debugger attaches.
    Ping ping;
    // The thread that serves the link around modal dialogs (debug_keepalive.cpp).
    std::unique_ptr<Thread> keepAlive;
    // The watch programs' placeholder instance (debug_watch.cpp).
    WatchPlaceholder watchPlaceholder;

    // The overlay (overlay.cpp): the frame's bars, the three windows (linked
    // at DebugOverlay_Init, opened and closed by the flags and the user), the
    // clock tests replace, and the console log the windows show with the
    // lock the consoles' writers take.
    Overlay overlay;
    QXDebugWindowBase fpsWindow{"FPS", OVERLAY_SHOWN | OVERLAY_FPS_WINDOW};
    QXDebugWindowBase logWindow{"Log", 0};
    QXDebugWindowBase audioWindow{"Audio", OVERLAY_SHOWN | OVERLAY_AUDIO_WINDOW};
    OverlayClock overlayClock = nullptr;
    std::mutex logLock;
    std::string log;
    // The audio window's plot (overlay_audio_plots.cpp) and the FPS window's
    // history (overlay_fps_window.cpp), fed each drawn frame.
    AudioPlot audioPlot;
    FpsWindowHistory fpsHistory;
    // ImGui (overlay_imgui.cpp): its context and font texture, made at the
    // first drawn frame; whether the log window still scrolls to its end.
    ImGuiContext* imguiContext = nullptr;
    int32_t imguiFontTexture = -1;
    bool logScrollPending = true;
    // The pixel-space scope between Debug_Begin2D and Debug_End2D (debug_text.cpp).
    std::unique_ptr<COverlayRenderScope> saved2D;

    // The profiler (profiler*.cpp): its call tree, frame accounting and
    // samples, set up by Profiler_Init and fed by the frame and the markers;
    // the clock tests replace; fps_real of the last frame.
    ProfilerState profiler;
    ProfilerClock profilerClock = nullptr;
    float fpsReal = 0.0f;

    // The debugger's server (debug_server.cpp): listening from its start
    // until it is stopped; the area's reset leaves it to Debug_StopServer.
    std::unique_ptr<DebugServer, DebugServerFree> server;

    DebugState();
    ~DebugState();
    DebugState(const DebugState&) = delete;
    DebugState& operator=(const DebugState&) = delete;
};

DebugState& Debug_State();

// Stops the keep-alive thread, the debugger's server and ping, lets go of
// handles and the watch placeholder, ends stepping, frees ImGui and its font
// texture, and puts the link, overlay, log, plots, profiler and clocks back.
void Debug_ResetState();

// The reset's parts that need their own file's includes.
void Debug_ResetLink();          // debug_link.cpp
void DebugOverlay_ImGuiFree();   // overlay_imgui.cpp
