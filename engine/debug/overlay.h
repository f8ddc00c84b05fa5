// The debug overlay's frame: the flags word's windows, the timing bars that
// engine code opens around its phases, the overlay frame rate and count,
// and the log window's text that the consoles feed.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t OVERLAY_SHOWN = 0x40000000u;
constexpr uint32_t OVERLAY_FPS_WINDOW = 0x2u;
constexpr uint32_t OVERLAY_AUDIO_WINDOW = 0x10u;
constexpr int32_t OVERLAY_MAX_BARS = 1024;

// A named, coloured interval of the current overlay frame.
struct TimingBar {
    uint64_t start;
    uint64_t end;
    uint32_t colour;   // 0xAARRGGBB
    const char* name;  // constant text, not owned
};

// An overlay window: its open flag follows the bits of the flags word that
// its mask names (mask 0: a window with no bits).
class QXDebugWindowBase {
public:
    QXDebugWindowBase(const char* name, uint32_t mask) : m_name(name), m_mask(mask) {}
    virtual ~QXDebugWindowBase() = default;
    void SyncFromFlags();
    void SyncToFlags();

    QXDebugWindowBase* m_next = nullptr;
    std::string m_name;
    bool m_open = false;
    uint32_t m_mask;
};

// Start-up: the windows (FPS, Log, Audio) and the consoles' log sink.
void DebugOverlay_Init();
void DebugOverlay_BeginFrame();
void DebugOverlay_EndFrame();
void DebugOverlay_BeginTiming(uint32_t colour, const char* name);
void DebugOverlay_EndTiming();

// Frames per second of the last finished overlay frame, and the count.
float DebugOverlay_FrameRate();
int32_t DebugOverlay_FrameCount();
// Vertex batches drawn since the overlay frame began.
uint64_t DebugOverlay_FrameBatches();
// This frame's bars ("Total" first).
int32_t DebugOverlay_BarCount();
const TimingBar* DebugOverlay_Bar(int32_t index);
// The menu bar's version text: the runtime's version, then, once a game's
// general header is loaded, the game's version numbers and name.
std::string DebugOverlay_VersionText();
// The window list, FPS first; null before DebugOverlay_Init.
QXDebugWindowBase* DebugOverlay_Windows();

// The log window's text (appended under its lock) and its clearing.
void DebugOverlay_AppendLog(const char* text);
std::string DebugOverlay_LogText();
void DebugOverlay_ClearLog();

// The clock the bars read (tests); null: the engine's clock.
using OverlayClock = int64_t (*)();
void DebugOverlay_SetClock(OverlayClock clock);

// Fills the host's timing-bar entries and the texture-group display's text.
void DebugOverlay_Install();
