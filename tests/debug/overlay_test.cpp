// Debug overlay frame: timing bars and their limit, the frame rate, windows
// following the flags word both ways, and the log window fed by the consoles.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/debug/overlay.h"

namespace {

int64_t g_now = 0;
int64_t Clock() { return g_now; }

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        DebugOverlay_SetClock(Clock);
        DebugOverlay_Init();
        DebugOverlay_Reset();
        m_flags = Process_Settings().debugOverlayFlags;
    }
    void TearDown() override {
        Process_Settings().debugOverlayFlags = m_flags;
        DebugOverlay_Reset();
        DebugOverlay_SetClock(nullptr);
        Console_SetLogCallback(nullptr);
    }
    static QXDebugWindowBase* Window(const char* name) {
        for (QXDebugWindowBase* w = DebugOverlay_Windows(); w != nullptr; w = w->m_next) {
            if (w->m_name == name) return w;
        }
        return nullptr;
    }
    uint32_t m_flags = 0;
};

TEST_F(OverlayTest, BarsNestAndTheTotalGivesTheFrameRate) {
    DebugOverlay_BeginFrame();
    g_now += 100;
    DebugOverlay_BeginTiming(0xff0000ff, "Update");
    g_now += 300;
    DebugOverlay_BeginTiming(0x00ffff00, "Text");
    g_now += 50;
    DebugOverlay_EndTiming();
    DebugOverlay_EndTiming();
    g_now += 1550;
    DebugOverlay_EndFrame();

    ASSERT_EQ(DebugOverlay_BarCount(), 3);
    EXPECT_STREQ(DebugOverlay_Bar(0)->name, "Total");
    EXPECT_EQ(DebugOverlay_Bar(0)->end - DebugOverlay_Bar(0)->start, 2000u);
    EXPECT_EQ(DebugOverlay_Bar(1)->end - DebugOverlay_Bar(1)->start, 350u);
    EXPECT_EQ(DebugOverlay_Bar(2)->end - DebugOverlay_Bar(2)->start, 50u);
    EXPECT_EQ(DebugOverlay_Bar(2)->colour, 0x00ffff00u);
    EXPECT_FLOAT_EQ(DebugOverlay_FrameRate(), 500.0f);
    EXPECT_EQ(DebugOverlay_FrameCount(), 1);
    // With nothing open, closing does nothing.
    DebugOverlay_EndTiming();
    EXPECT_EQ(DebugOverlay_Bar(0)->end - DebugOverlay_Bar(0)->start, 2000u);
}

TEST_F(OverlayTest, ABarBeforeTheFrameOpensOneAndTheLimitKeepsTheFirstBars) {
    DebugOverlay_BeginTiming(0xff804040, "TimingWait");  // opens a frame first
    EXPECT_EQ(DebugOverlay_BarCount(), 2);
    for (int i = 0; i < 2000; ++i) {
        DebugOverlay_BeginTiming(0xff00ff00, "IO&Zumo");
        DebugOverlay_EndTiming();
    }
    EXPECT_EQ(DebugOverlay_BarCount(), OVERLAY_MAX_BARS);
    EXPECT_STREQ(DebugOverlay_Bar(1)->name, "TimingWait");
    DebugOverlay_EndFrame();
    EXPECT_EQ(DebugOverlay_FrameCount(), 1);
}

TEST_F(OverlayTest, WindowsFollowTheFlagsAndWriteThemBack) {
    ASSERT_NE(Window("FPS"), nullptr);
    ASSERT_NE(Window("Log"), nullptr);
    ASSERT_NE(Window("Audio"), nullptr);
    EXPECT_EQ(DebugOverlay_Windows(), Window("FPS"));  // the list head
    uint32_t& flags = Process_Settings().debugOverlayFlags;

    flags = 0x40000002u;  // show_debug_overlay(true)
    DebugOverlay_BeginFrame();
    DebugOverlay_EndFrame();
    EXPECT_TRUE(Window("FPS")->m_open);
    EXPECT_FALSE(Window("Audio")->m_open);

    // Closing the window from its menu clears its bit; the overlay stays shown.
    Window("FPS")->m_open = false;
    Window("FPS")->SyncToFlags();
    EXPECT_EQ(flags, 0x40000000u);
    // The audio switch adds its window.
    flags |= 0x40000010u;
    DebugOverlay_BeginFrame();
    DebugOverlay_EndFrame();
    EXPECT_FALSE(Window("FPS")->m_open);
    EXPECT_TRUE(Window("Audio")->m_open);
    // Replacing the whole word with 0 hides everything; nothing is synced.
    flags = 0;
    DebugOverlay_BeginFrame();
    DebugOverlay_EndFrame();
    EXPECT_EQ(flags, 0u);
}

TEST_F(OverlayTest, ConsolesFeedTheLogWindow) {
    ReleaseConsole->SetSilent(true);
    ReleaseConsole->Output("line %d\n", 1);
    DebugConsole->SetSilent(true);
    DebugConsole->Output("two\n");
    ReleaseConsole->SetSilent(false);
    DebugConsole->SetSilent(false);
    EXPECT_EQ(DebugOverlay_LogText(), "line 1\ntwo\n");
    DebugOverlay_ClearLog();
    EXPECT_EQ(DebugOverlay_LogText(), "");
}

}  // namespace

// The overlay's windows drawn on the recording device.
#include "engine/debug/overlay_imgui.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

class OverlayDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
        Rec().SetCaptureVertices(true);
        DebugOverlay_Init();
        DebugOverlay_Reset();
        m_flags = Process_Settings().debugOverlayFlags;
    }
    void TearDown() override {
        DebugOverlay_ImGuiShutdown();
        Process_Settings().debugOverlayFlags = m_flags;
        DebugOverlay_Reset();
        Console_SetLogCallback(nullptr);
        GraphicsTest::TearDown();
    }
    // Vertices drawn by one overlay frame.
    size_t FrameVertices() {
        VertexBuilder_Flush();
        Rec().ClearLog();
        DebugOverlay_BeginFrame();
        DebugOverlay_BeginTiming(0xff0000ff, "Update");
        DebugOverlay_EndTiming();
        DebugOverlay_EndFrame();
        VertexBuilder_Flush();
        size_t n = 0;
        for (const GpuDrawRecord& d : Rec().Draws()) n += d.vertices.size() / sizeof(VertexTextured);
        return n;
    }
    uint32_t m_flags = 0;
};

TEST_F(OverlayDrawTest, FlagsSwitchTheWindowsDrawingOnAndOff) {
    uint32_t& flags = Process_Settings().debugOverlayFlags;
    flags = 0;
    EXPECT_EQ(FrameVertices(), 0u);
    EXPECT_FALSE(DebugOverlay_ImGuiReady());

    flags = 0x40000002u;  // the FPS window (ImGui sizes a new window in its first frame)
    FrameVertices();
    const size_t withWindow = FrameVertices();
    EXPECT_TRUE(DebugOverlay_ImGuiReady());
    EXPECT_GT(withWindow, 0u);
    EXPECT_EQ(withWindow % 3, 0u);  // whole triangles

    // Window closed, overlay still shown: the menu bar alone.
    flags = 0x40000000u;
    const size_t menuOnly = FrameVertices();
    EXPECT_GT(menuOnly, 0u);
    EXPECT_LT(menuOnly, withWindow);

    flags = 0;
    EXPECT_EQ(FrameVertices(), 0u);
}

}  // namespace
