// The graphics device on the recording back end: creation order, the swap
// chain, anti-aliasing support, the frame bracket, the present and the
// recovery from a lost device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/timing.h"
#include "engine/graphics/device_internal.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/view.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/startup.h"
#include "engine/host/window_state.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/message_box_capture.h"

namespace {

// Drives the graphics device against a recording back end that counts calls, keeps draw records
// and returns injected errors, so creation, presenting and recovery can be checked without real
// hardware. A test typically creates the device, opens a frame, presents it and then compares the
// counts and the shared display state. Time comes from a fake clock, which lets waits be measured
// as slept microseconds. The display, window and tick states are global, so the set-up and
// tear-down around each test have to leave them ready for the next one.
class DeviceTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The fixture's members are constructed before SetUp runs, so the clock scope is already
        // in place when timing starts.
        Timing_Init();
    }
    void TearDown() override {
        Host_SetProvider(nullptr);
        // Focus is global window state that some tests turn on; left set, it would let a later
        // test rebuild its swap chain on an invalid present.
        Window_State().focus = false;
        GraphicsTest::TearDown();
    }
    // Counts run from the last ResetCounts, so tests that loop over cases reset them first to get
    // figures for one case alone.
    uint64_t Calls(GpuCall call) { return Rec().CallCount(call); }

    // Declared before the scope that refers to it: members are destroyed in reverse order, so the
    // scope ends while the clock still exists.
    CFakeClock m_clock{1000000};
    ClockScope m_scope{m_clock};
    MessageBoxCapture m_boxes;
};

TEST_F(DeviceTest, AStartSizeLargerThanTheLargestRenderSizeIsReduced) {
    // The limits must be in place before GR_Gpu_Init. Each axis is cut separately, without keeping
    // the aspect ratio: 1000 becomes 640, while 300 is under 480 and stays.
    GR_Display().maxWidth = 640;
    GR_Display().maxHeight = 480;
    ASSERT_TRUE(GR_Gpu_Init(nullptr, 1000, 300, 0));
    int32_t w, h;
    GR_GetRenderSize(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 300);
    ASSERT_NE(GR_Gpu_SwapChain(), nullptr);
    EXPECT_EQ(GR_Gpu_SwapChain()->Desc().width, 640u);
    EXPECT_TRUE(GR_Display().deviceReady);
}

TEST_F(DeviceTest, DriverTypesAndFeatureLevelsAreTriedInOrder) {
    struct Case {
        const char* name;
        bool hardware, software, knows11_1;
        // Counts failed attempts too: with software only, the hardware attempt fails and the
        // software one succeeds, which makes 2.
        uint64_t createCalls;
        const char* line;
        bool device;
    } cases[] = {
        {"hardware", true, true, true, 1, "DirectX11: Using hardware device\n", true},
        {"11_1 unknown: retried on hardware", true, true, false, 2, "DirectX11: Using hardware device\n", true},
        {"software only", false, true, true, 2, "DirectX11: Using warp device\n", true},
        {"none", false, false, true, 2, "", false},
    };
    // The row with no driver has to stay last, because the checks after the loop rely on there
    // being no device.
    for (const Case& c : cases) {
        // The previous case's device has to go before the drivers are changed, and the counts are
        // cleared after it, so that only this case's creation is counted.
        ResetGraphicsState();
        Rec().ResetCounts();
        Rec().SetDriverAvailable(GpuDriverType::Hardware, c.hardware);
        Rec().SetDriverAvailable(GpuDriverType::Software, c.software);
        Rec().SetKnowsLevel11_1(c.knows11_1);
        ClearDebug();
        // The driver line is start-up detail: shown only with the start-up console on.
        ConsoleCapture startup(StartupConsole);
        StartupConsole->SetEnabled(true);
        GR_Gpu_CreateDevice();
        StartupConsole->SetEnabled(false);
        EXPECT_EQ(Calls(GpuCall::CreateDevice), c.createCalls) << c.name;
        EXPECT_EQ(GR_Gpu_Device() != nullptr, c.device) << c.name;
        EXPECT_EQ(startup.Text().find(c.line) == 0, true) << c.name << ": " << startup.Text();
        EXPECT_EQ(DebugText().find("DirectX"), std::string::npos) << c.name << ": " << DebugText();
    }
    // Without a device every entry point returns at once.
    EXPECT_FALSE(GR_Gpu_StartFrame());
    EXPECT_FALSE(GR_Gpu_Present(true));
}

TEST_F(DeviceTest, AntialiasingNeedsColourAndDepthSupportForACount) {
    Rec().SetMultisampleCounts(GpuFormat::R8G8B8A8_Unorm, 0x14 | 0x100);  // 2, 4, 8
    Rec().SetMultisampleCounts(GpuFormat::D24_Unorm_S8_Uint, 0x14);      // 2, 4
    InitDevice();
    // The masks given above have bit n set for a count of n, so 0x14 means 2 and 4. The support
    // value instead combines the counts themselves: 2 | 4 = 6. Count 8 drops out because depth
    // lacks it.
    EXPECT_EQ(GR_Display().msaaSupport, 6u);
    struct Case {
        // A level is kept whole or becomes 0: 8 has no bit in common with 6 and gives 0, while 3
        // shares the bit for 2 and stays 3.
        int32_t level, expected;
    } cases[] = {{4, 4}, {8, 0}, {2, 2}, {0, 0}, {3, 3}};
    for (const Case& c : cases) {
        GR_SetAntialias(c.level);
        EXPECT_EQ(GR_Display().antialias, c.expected) << c.level;
    }
}

TEST_F(DeviceTest, OpeningAndClosingTheFrameAreIdempotent) {
    InitDevice();
    EXPECT_TRUE(GR_Gpu_StartFrame());
    EXPECT_TRUE(GR_Display().frameOpen);
    EXPECT_TRUE(GR_Gpu_StartFrame());
    // Read after the second start, so the later checks show that closing advances the counter by
    // exactly one, and that closing a closed frame adds nothing.
    const uint64_t frame = VertexBuilder_Info().frame;
    // With false the frame is still closed, but nothing is presented on the swap chain.
    EXPECT_TRUE(GR_Gpu_Present(false));
    EXPECT_FALSE(GR_Display().frameOpen);
    EXPECT_EQ(VertexBuilder_Info().frame, frame + 1);
    EXPECT_EQ(Calls(GpuCall::Present), 0u);
    GR_Gpu_CloseFrame();
    EXPECT_EQ(VertexBuilder_Info().frame, frame + 1);
}

TEST_F(DeviceTest, ThePresentCopiesTheScreenTargetUnlessTheSwapChainIsAboutToBeRebuilt) {
    InitDevice();
    // Under fog the copy is drawn (without it a matching screen target is
    // copied by the device, which the present-copy tests cover).
    GpuStateCache_SetRenderState(RS_FOGENABLE, 1);
    struct Case {
        int32_t countdown;
        uint64_t presents;
    } cases[] = {{0, 1}, {1, 0}};
    // The copy is drawn in both cases; a countdown of 1 holds back only the present and the wait
    // for vertical blank that goes with it.
    for (const Case& c : cases) {
        Rec().ResetCounts();
        Rec().ClearLog();
        Run_TickState().resizeCountdown = c.countdown;
        Run_TickState().vsyncInterval = 1;
        GR_Gpu_StartFrame();
        GR_Gpu_Present(true);
        EXPECT_EQ(Calls(GpuCall::Present), c.presents) << c.countdown;
        EXPECT_EQ(Calls(GpuCall::WaitForVerticalBlank), c.presents) << c.countdown;
        ASSERT_EQ(Calls(GpuCall::Draw), 1u) << c.countdown;
        const GpuDrawRecord* copy = Rec().LastDraw();
        EXPECT_EQ(copy->topology, GpuPrimitiveTopology::TriangleStrip);
        EXPECT_EQ(copy->vertexCount, 4u);
        // Comparing object ids shows that the copy went to the back buffer and not to the screen
        // target.
        EXPECT_EQ(copy->renderTargets[0], RecordingGpu_ObjectId(GR_Gpu_BackBufferView()));
    }
    // The game's pending states are untouched by the copy.
    EXPECT_EQ(GR_RenderStates().GetRenderState(RS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(GpuStateCache_Get().blendEnable, 1u);
}

TEST_F(DeviceTest, ALostDeviceAtPresentIsRebuiltInTheSameCallAndReportedOnce) {
    InitDevice();
    GR_Gpu_StartFrame();
    const int32_t surface = Surface_Create(16, 16, -1, 6);
    ASSERT_TRUE(Surface_Exists(surface));
    // Held so the rebuilt device cannot be made at the lost one's address.
    GpuRef<IGpuDevice> before(GR_Gpu_Device());
    // The error comes from the present itself, so the rebuild has to happen inside GR_Gpu_Present,
    // with no further call from the test.
    Rec().InjectResult(GpuCall::Present, GPU_ERROR_DEVICE_REMOVED);
    GR_Gpu_Present(true);
    EXPECT_NE(GR_Gpu_Device(), nullptr);
    EXPECT_NE(GR_Gpu_Device(), before.Get());
    EXPECT_EQ(Calls(GpuCall::CreateDevice), 1u);
    EXPECT_FALSE(Surface_Exists(surface)) << "the lost device's surfaces are freed";
    EXPECT_TRUE(GR_Display().deviceReady);
    // The next frame draws with fresh objects.
    GR_Gpu_StartFrame();
    // This is the one draw expected. Its layout and blend state must be made on the new device,
    // since those of the lost one can't be used with it.
    VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 3);
    GR_Gpu_Present(true);
    EXPECT_EQ(Calls(GpuCall::Draw), 1u);
    EXPECT_NE(Rec().LastDraw()->inputLayout, 0u);
    EXPECT_NE(Rec().LastDraw()->blendState, 0u);
}

TEST_F(DeviceTest, ARemovedDeviceIsReportedOnceToTheConsole) {
    InitDevice();
    Rec().RemoveDevice(GPU_ERROR_DEVICE_REMOVED);
    GR_Gpu_CheckHR(GPU_ERROR_DEVICE_REMOVED, "GR_Gpu_Device->CreateBuffer", "a/b/file.cpp", 12);
    GR_Gpu_CheckHR(GPU_E_FAIL, "GR_Gpu_Device->CreateBuffer", "a/b/file.cpp", 13);
    EXPECT_EQ(DebugText(),
              "Win32 function failed: HRESULT: 0x887a0005\n\nCall: GR_Gpu_Device->CreateBuffer at line 12 in file "
              "file.cpp\nDevice lost - reason: 0x887a0005\n");
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(DeviceTest, AFailedCallIsShownOncePerCauseAndExecutionGoesOn) {
    InitDevice();
    for (int i = 0; i < 3; ++i) GR_Gpu_CheckHR(GPU_E_OUTOFMEMORY, "GR_Gpu_Device->CreateTexture2D", "x/tex.cpp", 40 + i);
    GR_Gpu_CheckHR(GPU_E_INVALIDARG, "GR_Gpu_Device->CreateTexture2D", "x/tex.cpp", 50);
    GR_Gpu_CheckHR(GPU_OK, "anything", "x", 1);
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(m_boxes.Texts()[0], "Win32 function failed: HRESULT: 0x8007000e\n\nCall: GR_Gpu_Device->CreateTexture2D at line 40 in file tex.cpp");
}

TEST_F(DeviceTest, AnInvalidPresentRebuildsTheSwapChainOnlyWhileTheApplicationIsActive) {
    InitDevice();
    struct Case {
        bool active;
        uint64_t resizes;
        // Microseconds, as a lower bound: 16667 is one frame at 60 per second.
        int64_t slept;
    } cases[] = {{false, 0, 0}, {true, 2, 16667}};
    for (const Case& c : cases) {
        Window_State().focus = c.active;
        Rec().ResetCounts();
        m_clock.ResetCounters();
        Rec().InjectResult(GpuCall::Present, GPU_ERROR_INVALID_CALL);
        GR_Gpu_StartFrame();
        GR_Gpu_Present(true);
        EXPECT_EQ(Calls(GpuCall::ResizeBuffers), c.resizes) << c.active;
        EXPECT_GE(m_clock.SleptUs(), c.slept) << c.active;
        // An invalid call is not a lost device, so the device itself must be kept.
        EXPECT_EQ(Calls(GpuCall::CreateDevice), 0u);
    }
}

TEST_F(DeviceTest, APresentThatStaysInvalidBacksOffWithoutStallingAFrame) {
    InitDevice();
    Window_State().focus = true;
    // Twelve frames of 16.7 ms whose presents all fail: rebuilds at frames
    // 0, 1, 3, 7 (intervals of 1, 2, 4 frames...), never more than a frame's wait.
    std::vector<int> rebuiltAt;
    for (int frame = 0; frame < 12; ++frame) {
        Rec().ResetCounts();
        m_clock.ResetCounters();
        Rec().InjectResult(GpuCall::Present, GPU_ERROR_INVALID_CALL);
        GR_Gpu_StartFrame();
        GR_Gpu_Present(true);
        if (Calls(GpuCall::ResizeBuffers) > 0) rebuiltAt.push_back(frame);
        // One frame's wait plus a millisecond of slack, checked on every frame, including those
        // that rebuild.
        EXPECT_LE(m_clock.SleptUs(), 16667 + 1000) << frame;
    }
    // The gaps are 1, 2 and 4 frames. A further doubling to 8 would put the next rebuild at frame
    // 15, past the twelve run here.
    EXPECT_EQ(rebuiltAt, (std::vector<int>{0, 1, 3, 7}));
    // A good present starts the back-off again.
    Rec().ResetCounts();
    GR_Gpu_StartFrame();
    GR_Gpu_Present(true);
    Rec().ResetCounts();
    // Counting on, the good present was frame 12 and this one is frame 13. Without a restart the
    // back-off would still be waiting for frame 15, so a rebuild here proves the reset.
    Rec().InjectResult(GpuCall::Present, GPU_ERROR_INVALID_CALL);
    GR_Gpu_StartFrame();
    GR_Gpu_Present(true);
    EXPECT_GT(Calls(GpuCall::ResizeBuffers), 0u);
}

TEST_F(DeviceTest, RenderSizeIsClampedAndSetsViewportAndView) {
    InitDevice();
    // Set after InitDevice, so the limits act on GR_SetRenderSize and not on the starting size.
    // Only the width exceeds its limit: 1000 becomes 800 and 200 stays.
    GR_Display().maxWidth = 800;
    GR_Display().maxHeight = 600;
    GR_SetRenderSize(1000, 200);
    int32_t w, h;
    GR_GetRenderSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(GR_View_Viewport().width, 800);
    EXPECT_EQ(GR_View_Area().height, 200.0f);
}

TEST_F(DeviceTest, ShutDownReleasesTheDeviceAndTheWhiteTexture) {
    InitDevice();
    // The id is copied because shutdown sets the shared one to -1, and the lookup afterwards needs
    // the old value. The entry pointer must not be used past that point.
    const int32_t white = GR_Display().whiteTextureId;
    const TextureEntry* entry = GR_Texture_Find(white);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->texture, nullptr);
    EXPECT_EQ(entry->requestedWidth, 1);
    EXPECT_EQ(entry->requestedHeight, 1);
    EXPECT_EQ(entry->texture->format, 6u);
    ASSERT_EQ(entry->texture->cpuPixels.size(), 4u);
    EXPECT_EQ(entry->texture->cpuPixels, std::vector<uint8_t>(4, 0xFF)) << "one opaque white pixel";
    GR_Gpu_Shutdown();
    EXPECT_EQ(GR_Texture_Find(white), nullptr) << "the white texture's entry is freed";
    EXPECT_EQ(GR_Display().whiteTextureId, -1);
    EXPECT_EQ(GR_Gpu_Device(), nullptr);
    EXPECT_FALSE(GR_Display().deviceReady);
}

}  // namespace
