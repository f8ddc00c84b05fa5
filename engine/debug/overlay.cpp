// The debug overlay's frame, flags-driven windows, timing bars and log text.
#include "engine/debug/overlay.h"

#include <cstdio>
#include <mutex>

#include "engine/assets/texture_group.h"
#include "engine/audio/audio_sync.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debug_text.h"
#include "engine/debug/overlay_audio_plots.h"
#include "engine/debug/overlay_fps_window.h"
#include "engine/debug/overlay_imgui.h"
#include "engine/debug/overlay_render_state.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_builder.h"

namespace {
// Times the phases of a frame and draws the debug displays that the flags word asks for. A frame
// runs from DebugOverlay_BeginFrame, which opens the "Total" bar, through nested begin and end
// calls, to DebugOverlay_EndFrame, which closes it, draws the windows and then the debug-text
// displays. The flags word and the windows' open flags are copied into each other around the
// drawing, so a click in the overlay lasts. The log text has its own lock; the frame state is used
// without one.
constexpr uint32_t kTotalColour = 0xff000080u;
constexpr size_t kLogLimit = 1 << 20;  // the log keeps its last megabyte

using OverlayState = DebugState::Overlay;

// Microseconds from the replacement clock when one is set, else from the engine's timer.
uint64_t Now() { return static_cast<uint64_t>(Debug_State().overlayClock != nullptr ? Debug_State().overlayClock() : Timing_GetTimeUs()); }
uint32_t& Flags() { return Process_Settings().debugOverlayFlags; }

// Ends the bar opened last, so bars nest like brackets. With none open it does nothing.
void CloseInnermost() {
    OverlayState& o = Debug_State().overlay;
    if (o.depth <= 0) return;
    o.open[--o.depth]->end = Now();
}

// These two bits ask for displays drawn as debug text after the windows; they do not belong to the
// ImGui pass.
constexpr uint32_t kTextureGroupDisplay = 0x80u;


constexpr uint32_t kSyncGroupDisplay = 0x20u;
constexpr uint32_t kOutlineColour = 0xFF000000u;

void SyncRect(float x, float y, float width, float height, uint32_t colour) {
    Debug_DrawRect(x, y, width, height, colour);
}
void SyncText(float x, float y, uint32_t colour, const char* text) {
    // The text goes in as an argument, not as the format, so a percent sign in it prints as it
    // stands.
    Debug_DrawTextOutlined(x, y, kOutlineColour, colour, "%s", text);
}

// The debug displays drawn with the debug text, in the pixel-space state:
// the texture groups and the audio sync group.
void DrawDebugDisplays() {
    const uint32_t shown = Flags() & (kTextureGroupDisplay | kSyncGroupDisplay);
    if (shown == 0 || GR_Gpu_Device() == nullptr) return;
    DebugOverlay_Begin2D();
    if ((shown & kTextureGroupDisplay) != 0) TextureGroup_DrawDebugInfo();
    if ((shown & kSyncGroupDisplay) != 0) Audio_DrawSyncGroupDebug({SyncRect, SyncText, DebugText_LineHeight()});
    DebugOverlay_End2D();
}
}  // namespace

void QXDebugWindowBase::SyncFromFlags() {
    // OVERLAY_SHOWN is masked out because it alone must not open a window: with mask 0x40000002
    // and flags 0x40000000 the window is closed. A window with mask 0 keeps its own open flag.
    if (m_mask != 0) m_open = (m_mask & Flags() & ~OVERLAY_SHOWN) != 0;
}

void QXDebugWindowBase::SyncToFlags() {
    if (m_mask == 0) return;
    if (m_open) {
        Flags() |= m_mask;
    } else {
        // Closing clears the window's own bits but leaves OVERLAY_SHOWN, so a flags word that held
        // it stays nonzero and the menu bar is still drawn.
        Flags() &= ~(m_mask & ~OVERLAY_SHOWN);
    }
}

void DebugOverlay_Init() {
    OverlayState& o = Debug_State().overlay;
    o.depth = 0;
    o.frameOpen = false;
    // The list is linked once; a later call only resets the frame state above.
    if (o.windows != nullptr) return;
    DebugState& s = Debug_State();
    s.fpsWindow.m_next = &s.logWindow;
    s.logWindow.m_next = &s.audioWindow;
    o.windows = &s.fpsWindow;
}

void DebugOverlay_BeginFrame() {
    OverlayState& o = Debug_State().overlay;
    // Must be set before the "Total" bar is opened, since DebugOverlay_BeginTiming starts a frame
    // when none is open and the two would call each other without end.
    o.frameOpen = true;
    o.depth = 0;
    o.barCount = 0;
    o.drawsAtBegin = VertexBuilder_DrawCount();
    DebugOverlay_BeginTiming(kTotalColour, "Total");
}

void DebugOverlay_BeginTiming(uint32_t colour, const char* name) {
    OverlayState& o = Debug_State().overlay;
    if (!o.frameOpen) DebugOverlay_BeginFrame();
    if (o.barCount >= OVERLAY_MAX_BARS) return;
    TimingBar& bar = o.bars[o.barCount++];
    // The end stays 0 until the bar is closed; readers take an end before the start as an
    // unfinished bar.
    bar = TimingBar{Now(), 0, colour, name};
    o.open[o.depth++] = &bar;
}

void DebugOverlay_EndTiming() { CloseInnermost(); }

void DebugOverlay_EndFrame() {
    OverlayState& o = Debug_State().overlay;
    if (!o.frameOpen) DebugOverlay_BeginFrame();
    // Once the nested bars are ended, the one still open is "Total". It is closed before anything
    // is drawn, so the overlay's own drawing is not counted in it.
    if (o.depth > 0) o.open[o.depth - 1]->end = Now();
    o.depth = 0;
    const uint64_t total = o.bars[0].end - o.bars[0].start;
    // A total of 20000 microseconds gives 50 frames per second; a total of 0 counts as 1 to avoid
    // dividing by zero.
    const float rate = 1000000.0f / static_cast<float>(total > 0 ? total : 1);
    o.frameCount += 1;
    // The menu bar and the windows whenever any display was switched on.
    if (Flags() != 0) {
        for (QXDebugWindowBase* w = o.windows; w != nullptr; w = w->m_next) w->SyncFromFlags();
        if (DebugOverlay_ImGuiInit()) {
            int32_t width = 0, height = 0;
            DebugOverlay_DrawSize(&width, &height);
            DebugOverlay_ImGuiDraw(static_cast<float>(width), static_cast<float>(height),
                                   static_cast<float>(total) / 1000000.0f);
        }
        for (QXDebugWindowBase* w = o.windows; w != nullptr; w = w->m_next) w->SyncToFlags();
    }
    // Stored after the windows are drawn, so the FPS window's title shows the rate of the frame
    // before.
    o.frameRate = rate;
    DrawDebugDisplays();
    o.frameOpen = false;
}

float DebugOverlay_FrameRate() { return Debug_State().overlay.frameRate; }
int32_t DebugOverlay_FrameCount() { return Debug_State().overlay.frameCount; }
int32_t DebugOverlay_BarCount() { return Debug_State().overlay.barCount; }
uint64_t DebugOverlay_FrameBatches() { return VertexBuilder_DrawCount() - Debug_State().overlay.drawsAtBegin; }
const TimingBar* DebugOverlay_Bar(int32_t index) {
    return index >= 0 && index < Debug_State().overlay.barCount ? &Debug_State().overlay.bars[index] : nullptr;
}
QXDebugWindowBase* DebugOverlay_Windows() { return Debug_State().overlay.windows; }

std::string DebugOverlay_VersionText() {
    char text[512];
    int n = std::snprintf(text, sizeof text, "Tessarine v%d.%d.%d.%d", 2023, 800, 0, 396);
    const GeneralHeader& header = GeneralInfo_State();
    // snprintf returns the length it wanted to write, so the check on n keeps the second write
    // inside the buffer.
    if (header.chunk != nullptr && n > 0 && static_cast<size_t>(n) < sizeof text) {
        const OptionsState& options = Options_State();
        std::snprintf(text + n, sizeof text - static_cast<size_t>(n), " - v%d.%d.%d.%d %s", options.versionMajor,
                      options.versionMinor, options.versionRevision, options.versionBuild, header.gameName.c_str());
    }
    return text;
}

void DebugOverlay_AppendLog(const char* text) {
    if (text == nullptr) return;
    DebugState& s = Debug_State();
    std::lock_guard<std::mutex> lock(s.logLock);
    s.log += text;
    // Trimmed back to the limit only once it passes it by a quarter: a full
    // log then moves its text once per quarter megabyte written, not once
    // per line.
    if (s.log.size() > kLogLimit + kLogLimit / 4) s.log.erase(0, s.log.size() - kLogLimit);
}

std::string DebugOverlay_LogText() {
    DebugState& s = Debug_State();
    std::lock_guard<std::mutex> lock(s.logLock);
    // The log may hold up to a quarter more than the limit between trims, so only its last
    // megabyte is returned, as a copy the caller can read without the lock.
    return s.log.size() > kLogLimit ? s.log.substr(s.log.size() - kLogLimit) : s.log;
}

void DebugOverlay_ClearLog() {
    DebugState& s = Debug_State();
    std::lock_guard<std::mutex> lock(s.logLock);
    s.log.clear();
}

void DebugOverlay_SetClock(OverlayClock clock) { Debug_State().overlayClock = clock; }

void DebugOverlay_Install() {
    DebugOverlay_Init();
}
