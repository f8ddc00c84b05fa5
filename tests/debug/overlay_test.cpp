// Debug overlay frame: timing bars and their limit, the frame rate, windows
// following the flags word both ways, and the log window fed by the consoles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/process.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/debug/overlay.h"
#include "engine/debug/overlay_fps_window.h"
#include "engine/debug/overlay_history.h"

namespace {

// Drives the debug overlay through whole frames and checks what it leaves behind: bars, window
// states, log text, history rings and recorded draws. OverlayTest replaces the overlay's clock
// with this counter, in microseconds, so a test sets every duration by adding to it.
// OverlayDrawTest instead runs on a recording graphics device and judges the windows by vertex
// counts. Both fixtures share the process-wide flags word and debug state, which they save or
// reset around each test.
int64_t g_now = 0;
int64_t Clock() { return g_now; }

// SetUp resets the debug state first, so that the clock and the windows are installed on fresh
// state. The flags word lives in the process settings, so it is saved and restored separately.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        Debug_ResetState();
        DebugOverlay_SetClock(Clock);
        DebugOverlay_Init();
        m_flags = Process_Settings().debugOverlayFlags;
    }
    void TearDown() override {
        Process_Settings().debugOverlayFlags = m_flags;
        Debug_ResetState();
    }
    // Walks the overlay's linked list of windows by name and returns null when none matches, so
    // callers assert the result before using it.
    static QXDebugWindowBase* Window(const char* name) {
        for (QXDebugWindowBase* w = DebugOverlay_Windows(); w != nullptr; w = w->m_next) {
            if (w->m_name == name) return w;
        }
        return nullptr;
    }
    uint32_t m_flags = 0;
};

// Bars nest, so an outer bar includes its inner ones: "Update" lasts 300 + 50 = 350, "Text" 50,
// and "Total" 100 + 300 + 50 + 1550 = 2000.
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

    // Bars are numbered in the order they were opened, with "Total" at 0. The count is asserted
    // because the bars are read through pointers next.
    ASSERT_EQ(DebugOverlay_BarCount(), 3);
    EXPECT_STREQ(DebugOverlay_Bar(0)->name, "Total");
    EXPECT_EQ(DebugOverlay_Bar(0)->end - DebugOverlay_Bar(0)->start, 2000u);
    EXPECT_EQ(DebugOverlay_Bar(1)->end - DebugOverlay_Bar(1)->start, 350u);
    EXPECT_EQ(DebugOverlay_Bar(2)->end - DebugOverlay_Bar(2)->start, 50u);
    EXPECT_EQ(DebugOverlay_Bar(2)->colour, 0x00ffff00u);
    // 1,000,000 microseconds / 2000 = 500 frames a second.
    EXPECT_FLOAT_EQ(DebugOverlay_FrameRate(), 500.0f);
    EXPECT_EQ(DebugOverlay_FrameCount(), 1);
    // With nothing open, closing does nothing.
    DebugOverlay_EndTiming();
    EXPECT_EQ(DebugOverlay_Bar(0)->end - DebugOverlay_Bar(0)->start, 2000u);
}

TEST_F(OverlayTest, ABarBeforeTheFrameOpensOneAndTheLimitKeepsTheFirstBars) {
    DebugOverlay_BeginTiming(0xff804040, "TimingWait");  // opens a frame first
    EXPECT_EQ(DebugOverlay_BarCount(), 2);
    // "TimingWait" stays open while 2000 more pairs overrun the limit. Bars past the limit are
    // dropped rather than overwriting early ones, so index 1 keeps its name.
    for (int i = 0; i < 2000; ++i) {
        DebugOverlay_BeginTiming(0xff00ff00, "IO&Zumo");
        DebugOverlay_EndTiming();
    }
    EXPECT_EQ(DebugOverlay_BarCount(), OVERLAY_MAX_BARS);
    EXPECT_STREQ(DebugOverlay_Bar(1)->name, "TimingWait");
    // Ending the frame with "TimingWait" still open counts it as one finished frame all the same.
    DebugOverlay_EndFrame();
    EXPECT_EQ(DebugOverlay_FrameCount(), 1);
}

TEST_F(OverlayTest, WindowsFollowTheFlagsAndWriteThemBack) {
    ASSERT_NE(Window("FPS"), nullptr);
    ASSERT_NE(Window("Log"), nullptr);
    ASSERT_NE(Window("Audio"), nullptr);
    EXPECT_EQ(DebugOverlay_Windows(), Window("FPS"));  // the list head
    // A reference, so that the checks below see what the windows write back into the word.
    uint32_t& flags = Process_Settings().debugOverlayFlags;

    // Bit 0x40000000 shows the overlay, 0x2 is the FPS window and 0x10 the audio window.
    flags = 0x40000002u;  // show_debug_overlay(true)
    DebugOverlay_BeginFrame();
    DebugOverlay_EndFrame();
    EXPECT_TRUE(Window("FPS")->m_open);
    EXPECT_FALSE(Window("Audio")->m_open);

    // Closing the window from its menu clears its bit; the overlay stays shown.
    Window("FPS")->m_open = false;
    // The sync runs from window to word: a closed window takes its own bit out, 0x40000002
    // becoming 0x40000000.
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

TEST_F(OverlayTest, VersionTextNamesTheRuntimeThenTheLoadedGame) {
    DataFile_ResetState();
    EXPECT_EQ(DebugOverlay_VersionText(), "Tessarine v2023.800.0.396");
    // The state keeps a pointer to this local array, so the reset at the end of the test has to
    // come before the array goes out of scope.
    const uint8_t header[4] = {};
    GeneralInfo_State().chunk = header;
    GeneralInfo_State().gameName = "Vantor";
    OptionsState& options = Options_State();
    // Four different numbers, so that two parts swapped in the text would show.
    options.versionMajor = 1;
    options.versionMinor = 2;
    options.versionRevision = 3;
    options.versionBuild = 4;
    EXPECT_EQ(DebugOverlay_VersionText(), "Tessarine v2023.800.0.396 - v1.2.3.4 Vantor");
    DataFile_ResetState();
}

TEST_F(OverlayTest, ConsolesFeedTheLogWindow) {
    // Installs the engine's debug provider for this scope, which is how console output reaches the
    // log window.
    const ProviderScope<IDebugProvider> debugArea{Debug_SetProvider, &Debug_EngineProvider()};
    // Silencing a console does not keep its text from the log. The consoles are global, so the
    // switch is put back below.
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

// The log keeps the last megabyte of text, however it was written: lines
// that fill it several times over leave exactly its last 1 MB, ending with
// the newest line.
TEST_F(OverlayTest, TheLogKeepsItsLastMegabyte) {
    // 1,048,576 bytes, not a multiple of the 1000-byte lines, so a full log starts partway through
    // a line: it holds 1048 whole lines and the last 576 bytes of the one before.
    constexpr size_t kLimit = size_t{1} << 20;
    DebugOverlay_ClearLog();
    std::string line(999, 'x');
    line += '\n';
    size_t written = 0;
    for (int i = 0; written < 3 * kLimit + 12345; ++i) {
        // The first letter changes from line to line, so a log that missed the newest line would
        // not pass by ending with the one before it.
        line[0] = static_cast<char>('a' + i % 26);
        DebugOverlay_AppendLog(line.c_str());
        written += line.size();
        // Reading back copies up to a megabyte, so only every 97th line is checked until three
        // limits' worth is written; after that each line is.
        if (i % 97 != 0 && written < 3 * kLimit) continue;
        const std::string text = DebugOverlay_LogText();
        ASSERT_EQ(text.size(), written < kLimit ? written : kLimit) << "after " << written << " bytes";
        EXPECT_EQ(text.substr(text.size() - line.size()), line);
    }
    DebugOverlay_ClearLog();
}

}  // namespace

namespace {

TEST(OverlayHistoryRing, KeepsTheLastPointsOldestFirst) {
    HistoryRing ring(3);
    for (int i = 1; i <= 5; ++i) ring.AddPoint(static_cast<float>(i), static_cast<float>(i * 10));
    ASSERT_EQ(ring.Size(), 3);
    // With three slots, points 4 and 5 replace 1 and 2 in slots 0 and 1. The oldest point, 3, is
    // then in slot 2, and At counts from there.
    EXPECT_EQ(ring.Offset(), 2);
    const float expect[3] = {3, 4, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(ring.At(i).x, expect[i]);
        EXPECT_FLOAT_EQ(ring.At(i).y, expect[i] * 10);
    }
}

TEST_F(OverlayTest, FpsHistorySkipsFiveFramesThenStacksTheBarsAndRestartsOnANewBarCount) {
    // Runs one frame of the given number of one-millisecond bars, and returns whether the history
    // recorded it.
    auto frame = [](int bars) {
        DebugOverlay_BeginFrame();
        for (int i = 0; i < bars; ++i) {
            DebugOverlay_BeginTiming(0xff0000ff, "Update");
            g_now += 1000;  // a millisecond each
            DebugOverlay_EndTiming();
        }
        DebugOverlay_EndFrame();
        return DebugOverlay_FpsRecordFrame(0.5f);
    };
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame(2));
    EXPECT_TRUE(frame(2));
    EXPECT_TRUE(frame(2));
    // Refers to the live history, so the later checks see the rings being rebuilt.
    const FpsWindowHistory& h = Debug_State().fpsHistory;
    // One ring for the whole frame and one for each of the two bars.
    ASSERT_EQ(h.rings.size(), 3u);
    EXPECT_EQ(h.rings[0].Size(), 2);
    // Time advances by the 0.5 passed in for each recorded frame: the second point is at 1.0, and
    // the five skipped frames add nothing.
    EXPECT_FLOAT_EQ(h.rings[0].At(1).x, 1.0f);
    EXPECT_NEAR(h.rings[0].At(1).y, 0.002f, 1e-6);   // the whole frame
    EXPECT_NEAR(h.rings[1].At(1).y, 0.001f, 1e-6);   // bar 1
    EXPECT_NEAR(h.rings[2].At(1).y, 0.002f, 1e-6);   // bars 1 and 2
    // log10(0.002) is about -2.7, which rounds up to -2 and gives 0.01.
    EXPECT_NEAR(h.yMax, 0.01, 1e-6);                 // 10^ceil(log10(0.002))
    // A new bar count drops the old points, but the five-frame skip is not repeated: this frame is
    // recorded at once.
    EXPECT_TRUE(frame(1));
    ASSERT_EQ(h.rings.size(), 2u);
    EXPECT_EQ(h.rings[0].Size(), 1);
}

}  // namespace

// The overlay's windows drawn on the recording device.
#include "engine/debug/overlay_imgui.h"
#include "engine/debug/overlay_render_state.h"
#include "engine/core/debug_provider.h"
#include "engine/debug/debugger.h"
#include "engine/input/io_messages.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Runs the overlay on the recording device with vertex capture on, since the tests measure drawing
// by the size of the captured vertices.
class OverlayDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
        Rec().SetCaptureVertices(true);
        Debug_ResetState();
        DebugOverlay_Init();
        m_flags = Process_Settings().debugOverlayFlags;
    }
    void TearDown() override {
        Process_Settings().debugOverlayFlags = m_flags;
        Debug_ResetState();
        GraphicsTest::TearDown();
    }
    // Vertices drawn by one overlay frame.
    size_t FrameVertices() {
        // Flushing on both sides of the frame keeps earlier vertices out of the count and gets the
        // overlay's own ones into it.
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
    // The ImGui context is made by the first shown frame, so hidden frames leave it not ready.
    EXPECT_FALSE(DebugOverlay_ImGuiReady());

    // The FPS window draws nothing in its first five shown frames (the menu
    // bar alone), then comes out (ImGui sizes a new window in its first frame).
    flags = 0x40000002u;
    std::vector<size_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(FrameVertices());
    FrameVertices();
    const size_t withWindow = FrameVertices();
    // Frames four and five are compared, not the first, which may differ while ImGui settles.
    EXPECT_EQ(first[4], first[3]);
    EXPECT_GT(withWindow, first[4]);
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

// A point through the current view and projection (row vectors).
void ToClip(float x, float y, float* cx, float* cy) {
    float view[16], projection[16];
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    const float in[4] = {x, y, 0.0f, 1.0f};
    float mid[4], out[4];
    // Column c of a row vector times the matrix takes elements c, 4 + c, 8 + c and 12 + c, so the
    // translation sits in elements 12 to 14.
    for (int c = 0; c < 4; ++c) mid[c] = in[0] * view[c] + in[1] * view[4 + c] + in[2] * view[8 + c] + in[3] * view[12 + c];
    for (int c = 0; c < 4; ++c) {
        out[c] = mid[0] * projection[c] + mid[1] * projection[4 + c] + mid[2] * projection[8 + c] + mid[3] * projection[12 + c];
    }
    *cx = out[0] / out[3];
    *cy = out[1] / out[3];
}

TEST_F(OverlayDrawTest, PixelSpaceStateMapsTheWindowAndIsPutBack) {
    RenderStateManager& rs = GR_RenderStates();
    // These values all differ from what the overlay needs, so the test can tell both that the
    // scope changes them and that it puts them back.
    rs.SetRenderState(RS_CULLMODE, 2);
    rs.SetRenderState(RS_ZTESTENABLE, 1);
    rs.SetRenderState(RS_LIGHTING, 1);
    rs.SetRenderState(RS_FOGENABLE, 1);
    float view[16], projection[16];
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    // Marks one element in each matrix, to recognise the caller's matrices after the scope.
    view[12] = 123.0f;
    projection[0] = 0.5f;
    GR_Matrix_Set(MATRIX_VIEW, view);
    GR_Matrix_Set(MATRIX_PROJECTION, projection);
    const int depth = rs.StackDepth();
    {
        // The constructor sets up the pixel-space state and the destructor restores the old one,
        // so the checks inside must run before this block closes.
        const COverlayRenderScope scope;
        struct Corner {
            float x, y, clipX, clipY;
        };
        // Top-left is the origin, y grows down, one unit a pixel of 640 x 480.
        const Corner corners[] = {{0, 0, -1, 1}, {640, 480, 1, -1}, {320, 240, 0, 0}, {64, 48, -0.8f, 0.8f}};
        for (const Corner& c : corners) {
            float cx = 0, cy = 0;
            ToClip(c.x, c.y, &cx, &cy);
            EXPECT_NEAR(cx, c.clipX, 1e-3) << c.x << "," << c.y;
            EXPECT_NEAR(cy, c.clipY, 1e-3) << c.x << "," << c.y;
        }
        EXPECT_EQ(rs.GetRenderState(RS_CULLMODE), 0u);
        EXPECT_EQ(rs.GetRenderState(RS_ZTESTENABLE), 0u);
        EXPECT_EQ(rs.GetRenderState(RS_LIGHTING), 0u);
        EXPECT_EQ(rs.GetRenderState(RS_FOGENABLE), 0u);
        EXPECT_EQ(rs.GetRenderState(RS_ALPHABLENDENABLE), 1u);
    }
    // An equal depth shows that each push of the render state stack was matched by a pop.
    EXPECT_EQ(rs.StackDepth(), depth);
    EXPECT_EQ(rs.GetRenderState(RS_CULLMODE), 2u);
    EXPECT_EQ(rs.GetRenderState(RS_ZTESTENABLE), 1u);
    EXPECT_EQ(rs.GetRenderState(RS_LIGHTING), 1u);
    EXPECT_EQ(rs.GetRenderState(RS_FOGENABLE), 1u);
    float after[16];
    GR_Matrix_Get(MATRIX_VIEW, after);
    EXPECT_FLOAT_EQ(after[12], 123.0f);
    GR_Matrix_Get(MATRIX_PROJECTION, after);
    EXPECT_FLOAT_EQ(after[0], 0.5f);
}

TEST_F(OverlayDrawTest, GraphicsFrameStartAndEndRunTheOverlay) {
    // Hooks the overlay into the graphics frame, so the start and present calls below run it
    // without direct calls.
    DebugOverlay_Install();
    ProviderScope<IDebugProvider> debug(Debug_SetProvider, &Debug_EngineProvider());
    uint32_t& flags = Process_Settings().debugOverlayFlags;
    // The count is taken as a baseline and later checks are relative to it.
    const int32_t frames = DebugOverlay_FrameCount();
    flags = 0;
    GR_Gpu_StartFrame();
    EXPECT_EQ(DebugOverlay_BarCount(), 1);  // "Total" opened by the frame start
    GR_Gpu_Present(true);
    EXPECT_EQ(DebugOverlay_FrameCount(), frames + 1);
    EXPECT_FALSE(DebugOverlay_ImGuiReady());

    // Shown: the windows come out in the frame, before the present.
    flags = 0x40000002u;
    for (int i = 0; i < 2; ++i) {
        GR_Gpu_StartFrame();
        GR_Gpu_Present(true);
    }
    EXPECT_EQ(DebugOverlay_FrameCount(), frames + 3);
    EXPECT_TRUE(DebugOverlay_ImGuiReady());
    size_t overlayVertices = 0;
    // After two shown frames the FPS window is still in its five-frame skip, so the menu bar
    // supplies the extra vertices.
    for (const GpuDrawRecord& d : Rec().Draws()) overlayVertices += d.vertices.size() / sizeof(VertexTextured);
    EXPECT_GT(overlayVertices, 4u);  // more than the screen copy's quad

    // A frame that was never begun runs no overlay end.
    GR_Gpu_Present(true);
    EXPECT_EQ(DebugOverlay_FrameCount(), frames + 3);
}

TEST_F(OverlayDrawTest, LogWindowDrawsTheConsoleTextAndClearEmptiesIt) {
    Process_Settings().debugOverlayFlags = 0x40000000u;
    // The list runs FPS, Log, Audio, so the second entry is the log window.
    QXDebugWindowBase* log = DebugOverlay_Windows()->m_next;
    ASSERT_EQ(log->m_name, "Log");
    FrameVertices();
    const size_t menuOnly = FrameVertices();
    // Opened directly, as this window has no bit in the flags word.
    log->m_open = true;
    FrameVertices();
    const size_t empty = FrameVertices();
    DebugOverlay_AppendLog("a line of console text\nand another\n");
    const size_t withText = FrameVertices();
    EXPECT_GT(empty, menuOnly);
    EXPECT_GT(withText, empty);
    EXPECT_TRUE(log->m_open);  // no mask: the flags word does not close it
    DebugOverlay_ClearLog();
    // Clearing must bring back exactly the empty window's count, with no text left over.
    EXPECT_EQ(FrameVertices(), empty);
}

TEST_F(OverlayDrawTest, TypedCharactersReachTheNextImGuiFrame) {
    const ProviderScope<IDebugProvider> debugArea{Debug_SetProvider, &Debug_EngineProvider()};
    DebugOverlay_Install();
    IO_OnChar('x');  // no context yet: dropped
    Process_Settings().debugOverlayFlags = 0x40000000u;
    FrameVertices();
    ASSERT_TRUE(DebugOverlay_ImGuiReady());
    IO_OnChar('h');
    IO_OnChar(0x00E9);
    // Two, not three: the 'x' sent before the context existed was not kept for later.
    EXPECT_EQ(DebugOverlay_PendingInputCharacters(), 2);
    FrameVertices();  // the frame takes them
    EXPECT_EQ(DebugOverlay_PendingInputCharacters(), 0);
}

TEST_F(OverlayDrawTest, AudioWindowFollowsItsFlagAndDrawsItsTable) {
    uint32_t& flags = Process_Settings().debugOverlayFlags;
    flags = 0x40000000u;
    FrameVertices();
    const size_t menuOnly = FrameVertices();
    flags = 0x40000010u;
    // One frame for ImGui to size the new window before the next is measured.
    FrameVertices();
    EXPECT_GT(FrameVertices(), menuOnly);  // the window with its header row
    EXPECT_TRUE(DebugOverlay_Windows()->m_next->m_next->m_open);
}

}  // namespace
