// The debug overlay's frame, flags-driven windows, timing bars and log text.
#include "engine/debug/overlay.h"

#include <cstdio>
#include <mutex>

#include "engine/assets/texture_group.h"
#include "engine/audio/audio_sync.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/debug_text.h"
#include "engine/debug/overlay_audio_plots.h"
#include "engine/debug/overlay_fps_window.h"
#include "engine/debug/overlay_imgui.h"
#include "engine/debug/overlay_render_state.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/input/io_messages.h"

namespace {
constexpr uint32_t kTotalColour = 0xff000080u;
constexpr size_t kLogLimit = 1 << 20;  // the log keeps its last megabyte

struct OverlayState {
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

OverlayState g_overlay;
OverlayClock g_clock = nullptr;
std::mutex g_logLock;
std::string g_log;

uint64_t Now() { return static_cast<uint64_t>(g_clock != nullptr ? g_clock() : Timing_GetTimeUs()); }
uint32_t& Flags() { return Process_Settings().debugOverlayFlags; }

void CloseInnermost() {
    OverlayState& o = g_overlay;
    if (o.depth <= 0) return;
    o.open[--o.depth]->end = Now();
}

constexpr uint32_t kTextureGroupDisplay = 0x80u;


constexpr uint32_t kSyncGroupDisplay = 0x20u;
constexpr uint32_t kOutlineColour = 0xFF000000u;

void SyncRect(float x, float y, float width, float height, uint32_t colour) {
    Debug_DrawRect(x, y, width, height, colour);
}
void SyncText(float x, float y, uint32_t colour, const char* text) {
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
    if (m_mask != 0) m_open = (m_mask & Flags() & ~OVERLAY_SHOWN) != 0;
}

void QXDebugWindowBase::SyncToFlags() {
    if (m_mask == 0) return;
    if (m_open) {
        Flags() |= m_mask;
    } else {
        Flags() &= ~(m_mask & ~OVERLAY_SHOWN);
    }
}

void DebugOverlay_Init() {
    OverlayState& o = g_overlay;
    o.depth = 0;
    o.frameOpen = false;
    Console_SetLogCallback(DebugOverlay_AppendLog);
    if (o.windows != nullptr) return;
    // Never destroyed: they live as long as the process.
    static QXDebugWindowBase fps("FPS", OVERLAY_SHOWN | OVERLAY_FPS_WINDOW);
    static QXDebugWindowBase log("Log", 0);
    static QXDebugWindowBase audio("Audio", OVERLAY_SHOWN | OVERLAY_AUDIO_WINDOW);
    fps.m_next = &log;
    log.m_next = &audio;
    o.windows = &fps;
}

void DebugOverlay_BeginFrame() {
    OverlayState& o = g_overlay;
    o.frameOpen = true;
    o.depth = 0;
    o.barCount = 0;
    o.drawsAtBegin = VertexBuilder_DrawCount();
    DebugOverlay_BeginTiming(kTotalColour, "Total");
}

void DebugOverlay_BeginTiming(uint32_t colour, const char* name) {
    OverlayState& o = g_overlay;
    if (!o.frameOpen) DebugOverlay_BeginFrame();
    if (o.barCount >= OVERLAY_MAX_BARS) return;
    TimingBar& bar = o.bars[o.barCount++];
    bar = TimingBar{Now(), 0, colour, name};
    o.open[o.depth++] = &bar;
}

void DebugOverlay_EndTiming() { CloseInnermost(); }

void DebugOverlay_EndFrame() {
    OverlayState& o = g_overlay;
    if (!o.frameOpen) DebugOverlay_BeginFrame();
    if (o.depth > 0) o.open[o.depth - 1]->end = Now();
    o.depth = 0;
    const uint64_t total = o.bars[0].end - o.bars[0].start;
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
    o.frameRate = rate;
    DrawDebugDisplays();
    o.frameOpen = false;
}

float DebugOverlay_FrameRate() { return g_overlay.frameRate; }
int32_t DebugOverlay_FrameCount() { return g_overlay.frameCount; }
int32_t DebugOverlay_BarCount() { return g_overlay.barCount; }
uint64_t DebugOverlay_FrameBatches() { return VertexBuilder_DrawCount() - g_overlay.drawsAtBegin; }
const TimingBar* DebugOverlay_Bar(int32_t index) {
    return index >= 0 && index < g_overlay.barCount ? &g_overlay.bars[index] : nullptr;
}
QXDebugWindowBase* DebugOverlay_Windows() { return g_overlay.windows; }

std::string DebugOverlay_VersionText() {
    char text[512];
    int n = std::snprintf(text, sizeof text, "Tessarine v%d.%d.%d.%d", 2023, 800, 0, 396);
    const GeneralHeader& header = GeneralInfo_State();
    if (header.chunk != nullptr && n > 0 && static_cast<size_t>(n) < sizeof text) {
        const OptionsState& options = Options_State();
        std::snprintf(text + n, sizeof text - static_cast<size_t>(n), " - v%d.%d.%d.%d %s", options.versionMajor,
                      options.versionMinor, options.versionRevision, options.versionBuild, header.gameName.c_str());
    }
    return text;
}

void DebugOverlay_AppendLog(const char* text) {
    if (text == nullptr) return;
    std::lock_guard<std::mutex> lock(g_logLock);
    g_log += text;
    // Trimmed back to the limit only once it passes it by a quarter: a full
    // log then moves its text once per quarter megabyte written, not once
    // per line.
    if (g_log.size() > kLogLimit + kLogLimit / 4) g_log.erase(0, g_log.size() - kLogLimit);
}

std::string DebugOverlay_LogText() {
    std::lock_guard<std::mutex> lock(g_logLock);
    return g_log.size() > kLogLimit ? g_log.substr(g_log.size() - kLogLimit) : g_log;
}

void DebugOverlay_ClearLog() {
    std::lock_guard<std::mutex> lock(g_logLock);
    g_log.clear();
}

void DebugOverlay_SetClock(OverlayClock clock) { g_clock = clock; }

void DebugOverlay_Reset() {
    QXDebugWindowBase* windows = g_overlay.windows;
    g_overlay.frameOpen = false;
    g_overlay.barCount = 0;
    g_overlay.depth = 0;
    g_overlay.frameRate = 0.0f;
    g_overlay.frameCount = 0;
    for (QXDebugWindowBase* w = windows; w != nullptr; w = w->m_next) w->m_open = false;
    DebugOverlay_FpsHistory() = FpsWindowHistory{};
    DebugOverlay_ResetAudioPlotLimits();
    DebugOverlay_ClearLog();
}

void DebugOverlay_Install() {
    DebugOverlay_Init();
    IO_SetCharListener(DebugOverlay_AddInputCharacter);
}
