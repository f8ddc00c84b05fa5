// The demonstration game data file run through the real loaders, start-up,
// interpreter and frame loop: on the recording device (movers follow their
// courses and bounce, every frame draws) and on the OpenGL device (a frame
// read back shows the background, the pictures, the shapes and the text).
#include <optional>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_voice.h"
#include "engine/code/code.h"
#include "engine/code/error_dialog.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/device.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/host/entry.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_provider_install.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/input/io_messages.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/value/instance.h"
#include "platform/gpu/gl/gl_system.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/provider_functions.h"
#include "tests/support/host_fixture.h"
#include "tests/support/message_box_capture.h"
#include "tools/demo/demo_data.h"

namespace {

using demo::DemoMover;

struct Placement {
    float x = 0, y = 0, angle = 0;
    bool found = false;
};

// How long a run lasts and what it looks at in each frame.
struct Probe {
    int stopAt = 0;
    int frames = 0;
    std::function<void(int frame)> onFrame;  // before the frame is presented
};
Probe* g_probe = nullptr;
std::string g_errorText;

int CaptureForm(ErrorFormRecord& record);
FormFunctionProvider g_demoCaptureForm{CaptureForm};
int CaptureForm(ErrorFormRecord& record) {
    g_errorText += record.text;
    return ERROR_FORM_ABORT;
}

Placement PlacementOf(int32_t id) {
    Placement p;
    const CInstance* instance = Instance_Find(id);
    if (instance == nullptr) return p;
    p.x = instance->m_x;
    p.y = instance->m_y;
    p.angle = instance->m_imageAngle;
    p.found = true;
    return p;
}

// Where a mover should be after `steps` steps: it moves by its speed, turns
// the speed round at 16 pixels from an edge while heading out, and turns by
// its spin. Positions are kept as the instance keeps them (floats).
struct Course {
    Placement at;
    int bounces = 0;
};
Course Simulate(const DemoMover& m, int steps) {
    Course c;
    double vx = m.vx, vy = m.vy;
    c.at.x = float(m.x);
    c.at.y = float(m.y);
    for (int i = 0; i < steps; ++i) {
        c.at.x = float(c.at.x + vx);
        c.at.y = float(c.at.y + vy);
        const double right = demo::kDemoRoomWidth - 16, bottom = demo::kDemoRoomHeight - 16;
        if ((c.at.x < 16 && vx < 0) || (c.at.x > right && vx > 0)) vx = -vx, ++c.bounces;
        if ((c.at.y < 16 && vy < 0) || (c.at.y > bottom && vy > 0)) vy = -vy, ++c.bounces;
        c.at.angle = float(c.at.angle + m.spin);
    }
    return c;
}

class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        g_errorText.clear();
        m_form.emplace(ErrorForm_SetProvider, &g_demoCaptureForm);
        const char* tmp = std::getenv("TMPDIR");
        m_path = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/vantor_demo_XXXXXX";
        const int fd = mkstemp(m_path.data());
        ASSERT_GE(fd, 0);
        close(fd);
        const std::vector<uint8_t> bytes = demo::DemoData_Build();
        std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      std::streamsize(bytes.size()));
    }
    void TearDown() override {
        m_form.reset();
        g_probe = nullptr;
        Reset();
        VMCode_SetChunk(nullptr);
        Code_SetCodeChunk(false, 0);
        VMDebug_ForgetSources();
        DataFile_ResetState();
        if (!m_path.empty()) std::remove(m_path.c_str());
    }
    static void Reset() {
        Process_State() = ProcessState{};
        ErrorState& e = Error_State();
        e.showErrors = true;
        e.occurred = false;
        e.capture = false;
        e.raised = false;
        Error_ClearAbortLatch();
        HostTest_ResetRun();
    }

    // Runs the game on the GPU system in place, without a window, until
    // `probe.stopAt` frames were presented; returns the exit code.
    int Run(Probe& probe) {
        g_probe = &probe;
        // The program's host without a window, with the device on the GPU
        // system in place and every present counted.
        struct ProbeHost : CEngineHostProvider {
            bool CreateGameWindow(int32_t, int32_t, uint32_t) override { return true; }
            bool InitGraphics(int32_t width, int32_t height, uint32_t flags) override {
                GR_Display().maxWidth = width;
                GR_Display().maxHeight = height;
                return GR_Gpu_Init(nullptr, width, height, flags);
            }
            void Present(bool present, int32_t) override {
                Probe& p = *g_probe;
                ++p.frames;
                if (p.onFrame) p.onFrame(p.frames);
                GR_Gpu_Present(present);
                if (p.frames >= p.stopAt) Run_SetNewRoom(ROOM_CHANGE_END_GAME);
            }
        } host;
        const ProviderScope<IHostProvider> installed{Host_SetProvider, &host};
        CFakeClock clock;
        ClockScope scope(clock);
        // One step a frame: the courses are simulated by frames.
        Process_Settings().stepCatchUp = false;
        const int code = Runner_Main(("vantor -game " + m_path).c_str());
        g_errorText += m_boxes.Joined();
        return code;
    }

    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
    MessageBoxCapture m_boxes;
    std::optional<ProviderScope<IErrorFormProvider>> m_form;
    std::string m_path;
};

// Long enough for several movers to bounce off an edge.
constexpr int kSteps = 120;

TEST_F(DemoDataTest, MoversFollowTheirCoursesAndEveryFrameDraws) {
    GpuRecordingScope gpu;
    const std::vector<DemoMover>& movers = demo::DemoData_Movers();
    ASSERT_EQ(movers.size(), size_t(demo::kDemoMoverCount));
    std::vector<Placement> end(movers.size());
    std::vector<uint64_t> drawsPerFrame;
    bool hudPresent = false;
    bool trackPlaying = false;
    uint64_t lastDraws = 0;
    Probe probe;
    probe.stopAt = kSteps;
    probe.onFrame = [&](int frame) {
        VertexBuilder_Flush();
        const uint64_t draws = gpu.Recorder().CallCount(GpuCall::Draw);
        drawsPerFrame.push_back(draws - lastDraws);
        lastDraws = draws;
        if (frame != kSteps) return;
        for (size_t i = 0; i < movers.size(); ++i) end[i] = PlacementOf(demo::kDemoFirstInstanceId + int32_t(i));
        hudPresent = Instance_Find(demo::kDemoHudId) != nullptr;
        trackPlaying = Audio_IsPlaying(1);
    };
    EXPECT_EQ(Run(probe), 0) << m_release.Text();
    EXPECT_EQ(g_errorText, "") << "no runtime error";
    ASSERT_EQ(probe.frames, kSteps) << m_release.Text();
    EXPECT_TRUE(hudPresent);
    EXPECT_TRUE(trackPlaying) << "the display starts the looping track";

    int bounces = 0;
    for (size_t i = 0; i < movers.size(); ++i) {
        SCOPED_TRACE("mover " + std::to_string(i) + " (" + movers[i].object + ")");
        const Course expected = Simulate(movers[i], kSteps);
        bounces += expected.bounces;
        ASSERT_TRUE(end[i].found);
        EXPECT_NEAR(end[i].x, expected.at.x, 1e-3);
        EXPECT_NEAR(end[i].y, expected.at.y, 1e-3);
        EXPECT_NEAR(std::remainder(end[i].angle - expected.at.angle, 360.0), 0.0, 1e-3);
        EXPECT_TRUE(end[i].x != float(movers[i].x) || end[i].y != float(movers[i].y)) << "it moved";
    }
    EXPECT_GE(bounces, 3) << "the run covers bounces off the edges";

    ASSERT_EQ(drawsPerFrame.size(), size_t(kSteps));
    for (size_t f = 0; f < drawsPerFrame.size(); ++f) EXPECT_GT(drawsPerFrame[f], 0u) << "frame " << f + 1;
}

// RGBA bytes of one screen pixel.
struct Rgba {
    int r, g, b;
};
Rgba PixelOf(const std::vector<uint8_t>& screen, int width, int x, int y) {
    const uint8_t* p = screen.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}
Rgba FromBgr(uint32_t bgr) { return {int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)}; }
bool Near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
std::string Text(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The right arrow held from the second frame on pushes every mover 3 pixels
// a frame beyond its course; the down arrow likewise downwards.
TEST_F(DemoDataTest, ArrowKeysPushTheMovers) {
    GpuRecordingScope gpu;
    constexpr int kFrames = 6;
    const DemoMover& mover = demo::DemoData_Movers()[0];
    Placement end;
    Probe probe;
    probe.stopAt = kFrames;
    probe.onFrame = [&](int frame) {
        if (frame == 1) {
            IO_OnKeyDown(0x27, 0, false);  // right
            IO_OnKeyDown(0x28, 0, false);  // down
        }
        if (frame == kFrames) end = PlacementOf(demo::kDemoFirstInstanceId);
    };
    EXPECT_EQ(Run(probe), 0) << g_errorText;
    ASSERT_TRUE(end.found);
    const Course course = Simulate(mover, kFrames);
    ASSERT_EQ(course.bounces, 0);
    EXPECT_FLOAT_EQ(end.x - course.at.x, 3.0f * (kFrames - 1));
    EXPECT_FLOAT_EQ(end.y - course.at.y, 3.0f * (kFrames - 1));
}

TEST_F(DemoDataTest, AFrameShowsTheBackgroundPicturesShapesAndText) {
    if (!GlSystem_Available()) GTEST_SKIP() << "no OpenGL 3.3 context (EGL surfaceless or SDL) in this environment";
    std::unique_ptr<IGpuSystem> system = GlSystem_Create();
    IGpuSystem* previous = GpuSystem_Set(system.get());
    constexpr int kFrame = 5;
    const int w = demo::kDemoRoomWidth, h = demo::kDemoRoomHeight;
    const Rgba background = FromBgr(demo::kDemoBackgroundColour);
    std::vector<uint8_t> screen;
    std::string uncovered;
    Probe probe;
    probe.stopAt = kFrame;
    probe.onFrame = [&](int frame) {
        // The application surface: the frame as the room drew it. A software
        // rasteriser may still be drawing it on its own threads; the read-back
        // must wait for it.
        const int32_t surface = Surface_ApplicationId();
        if (surface < 0 || Surface_GetWidth(surface) != w || Surface_GetHeight(surface) != h) return;
        uint8_t* pixels = GR_Texture_ReadPixels(GR_Texture_GetGpu(Surface_GetTexture(surface)), 0, 0, w, h);
        if (pixels == nullptr) return;
        screen.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
        MemoryManager::Free(pixels);
        // Every frame read back shows each mover where its instance is now.
        for (int32_t i = 0; i < demo::kDemoMoverCount; ++i) {
            const Placement p = PlacementOf(demo::kDemoFirstInstanceId + i);
            const Rgba at = PixelOf(screen, w, int(std::lround(p.x)), int(std::lround(p.y)));
            if (p.found && Near(at, background, 24))
                uncovered += "frame " + std::to_string(frame) + ", mover " + std::to_string(i) + ": " + Text(at) + "\n";
        }
    };
    const int code = Run(probe);
    GpuSystem_Set(previous);
    EXPECT_EQ(code, 0) << m_release.Text();
    EXPECT_EQ(g_errorText, "");
    ASSERT_EQ(screen.size(), size_t(w) * size_t(h) * 4) << "the application surface was read back";
    EXPECT_EQ(uncovered, "") << "a read-back showed an earlier frame";

    // A corner nothing reaches in the first frames, the title band, the
    // ring's filled centre.
    EXPECT_TRUE(Near(PixelOf(screen, w, 632, 352), background)) << Text(PixelOf(screen, w, 632, 352));
    EXPECT_TRUE(Near(PixelOf(screen, w, 300, 20), FromBgr(0x68361A))) << Text(PixelOf(screen, w, 300, 20));
    EXPECT_TRUE(Near(PixelOf(screen, w, 320, 200), FromBgr(0xFFE0A0))) << Text(PixelOf(screen, w, 320, 200));
    // Each picture covers its instance's position.
    const std::vector<DemoMover>& movers = demo::DemoData_Movers();
    for (size_t i = 0; i < movers.size(); ++i) {
        const Course c = Simulate(movers[i], kFrame);
        const Rgba at = PixelOf(screen, w, int(std::lround(c.at.x)), int(std::lround(c.at.y)));
        EXPECT_FALSE(Near(at, background, 24)) << "mover " << i << " at " << c.at.x << ", " << c.at.y << ": " << Text(at);
    }
    // The name is drawn in light pixels on the band.
    int light = 0;
    for (int y = 8; y < 36; ++y)
        for (int x = 8; x < 90; ++x) {
            const Rgba p = PixelOf(screen, w, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
        }
    EXPECT_GT(light, 20) << "the text \"Vantor\"";
}

}  // namespace

namespace {

// The call shorthand pushes the arguments last first, each as a variable,
// and drops the result; other lines pass through; a bad argument is refused.
TEST(DemoProgramTest, InvokeExpandsToTheCallOfTheBuiltin) {
    EXPECT_EQ(demo::DemoProgram_Expand("  invoke draw_text 12 self.y \"Vantor\" ; a comment\nexit.i"),
              "push.s \"Vantor\"\nconv.s.v\npush.v self.y\npush.d 12\nconv.d.v\ncall draw_text 3\npopz.v\nexit.i\n");
    EXPECT_EQ(demo::DemoProgram_Expand("invoke draw_flush"), "call draw_flush 0\npopz.v\n");
    for (const char* bad : {"invoke draw_text 1 y", "invoke draw_text .x", "invoke"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(demo::DemoProgram_Expand(bad), std::invalid_argument);
    }
}

}  // namespace
