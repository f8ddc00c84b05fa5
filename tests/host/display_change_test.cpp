// Display changes at the end of the resize countdown.
#include <gtest/gtest.h>

#include "engine/graphics/surface.h"
#include "engine/host/display_change.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Drives a display change by hand: each test writes the wanted mode or size into Display_State,
// calls the apply or finish step itself instead of waiting for the countdown, and reads the
// outcome back from GR_Display, the swap chain and the render size. Display_ApplyPendingWindowSize
// moves the render size, and Display_FinishResize then settles the window and back buffer and
// clears the request. A size of -1 means none is set.
class DisplayChangeTest : public GraphicsTest {};

TEST_F(DisplayChangeTest, StartingFullscreenKeepsTheWindowedSizeForTheFirstSwitchBack) {
    GR_Display().maxWidth = 4096;
    GR_Display().maxHeight = 4096;
    Display_State().fullscreenWanted = true;
    ASSERT_TRUE(GR_Gpu_Init(nullptr, 320, 200, 1));
    EXPECT_TRUE(GR_Display().fullscreenActive);
    EXPECT_EQ(GR_Display().startWindowedWidth, 320);
    EXPECT_EQ(GR_Display().startWindowedHeight, 200);
    // Switch to windowed with no other size pending.
    Display_State().fullscreenWanted = false;
    // With nothing requested, the size comes from the 320x200 kept at start-up. The call uses it
    // up, hence the -1 below.
    Display_FinishResize();
    EXPECT_FALSE(GR_Display().fullscreenActive);
    EXPECT_EQ(GR_Display().windowWidth, 320);
    EXPECT_EQ(GR_Display().windowHeight, 200);
    EXPECT_EQ(GR_Gpu_SwapChain()->Desc().width, 320u);
    EXPECT_EQ(GR_Display().startWindowedWidth, -1);
    int32_t w, h;
    GR_GetRenderSize(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

TEST_F(DisplayChangeTest, APendingWindowedSizeIsAppliedAndForgotten) {
    InitDevice(640, 480);
    Display_State().requestedWidth = 800;
    Display_State().requestedHeight = 600;
    Display_ApplyPendingWindowSize();
    int32_t w, h;
    GR_GetRenderSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Created between the two steps, so that its loss can be put down to Display_FinishResize.
    const int32_t surface = Surface_Create(16, 16, -1, 6);
    ASSERT_TRUE(Surface_Exists(surface));
    EXPECT_TRUE(Display_FinishResize());
    EXPECT_FALSE(Surface_Exists(surface)) << "a resize frees the surfaces";
    EXPECT_EQ(GR_Display().windowWidth, 800);
    EXPECT_EQ(GR_Gpu_SwapChain()->Desc().width, 800u);  // resized, not re-created
    EXPECT_EQ(Rec().CallCount(GpuCall::ResizeBuffers), 2u);
    EXPECT_EQ(Display_State().requestedWidth, -1);
    EXPECT_EQ(Display_State().backBufferWidth, 800);
}

TEST_F(DisplayChangeTest, NoPendingSizeWhileFullscreenIsFollowed) {
    InitDevice(640, 480);
    Display_State().fullscreenWanted = true;
    Display_State().requestedWidth = 100;
    Display_State().requestedHeight = 100;
    // The 100x100 request is passed over because fullscreen is wanted, so the render size stays at
    // InitDevice's.
    Display_ApplyPendingWindowSize();
    int32_t w, h;
    GR_GetRenderSize(&w, &h);
    EXPECT_EQ(w, 640);
}

}  // namespace
