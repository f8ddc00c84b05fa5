// The frame bracket and the present: open the frame on the screen target,
// close it, copy the screen target onto the back buffer and present it.
#include <algorithm>
#include <cstring>

#include "engine/core/debug_provider.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process_services.h"
#include "engine/core/timing.h"
#include "engine/core/window_record.h"
#include "engine/graphics/device.h"
#include "engine/graphics/device_internal.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_builder_internal.h"
#include "engine/graphics/view.h"
#include "engine/memory/profiler_hooks.h"
#include "platform/window/window_system.h"

namespace {

// The targets the present copy draws into: the back buffer, through the
// render-target stack when it exists.
bool BindBackBufferTarget() {
    GR_Gpu_PushTargets();
    for (int slot = 0; slot < 4; ++slot) GR_Gpu_SetRenderTarget(slot, nullptr);
    return true;
}

// When the screen target matches the back buffer texel for texel and the
// copy's quad would change no colour (no fog), a device copy replaces the
// full-screen draw: same pixels, no shading.
bool CopyScreenTargetDirectly(GpuTexture* screen) {
    const GraphicsDisplay& d = GR_Display();
    IGpuRenderTargetView* view = GR_Gpu_BackBufferView();
    IGpuContext* context = GR_Gpu_Context();
    if (screen == nullptr || view == nullptr || context == nullptr ||
        GpuStateCache_Get().fogEnable)
        return false;
    IGpuTexture2D* back = view->Texture();
    IGpuTexture2D* source = GR_Gpu_DeviceTexture(screen);
    if (back == nullptr || source == nullptr || back == source) return false;
    const GpuTexture2DDesc& to = back->Desc();
    const GpuTexture2DDesc& from = source->Desc();
    if (to.width != from.width || to.height != from.height || to.format != from.format ||
        to.mipLevels != from.mipLevels || to.sampleCount != from.sampleCount || static_cast<int32_t>(to.width) != d.swapWidth ||
        static_cast<int32_t>(to.height) != d.swapHeight)
        return false;
    VertexBuilder_Flush();
    context->CopyResource(back, source);
    // The state record ends the frame as the drawn copy leaves it (stage 0
    // holding the screen target), so a state restore early in the next frame
    // rebinds the same texture either way.
    GR_RenderStates().SetTexture(0, screen);
    return true;
}

void CopyScreenTargetToBackBuffer() {
    GraphicsDisplay& d = GR_Display();
    GpuTexture* screen = GR_ScreenTarget();
    if (CopyScreenTargetDirectly(screen)) return;
    const bool pushed = BindBackBufferTarget();
    float saved[3][16];
    for (int i = 0; i < 3; ++i) GR_Matrix_Get(i, saved[i]);
    float identity[16];
    Matrix_Identity(identity);
    GR_Matrix_SetAll(identity, identity, identity);
    GpuStateCache_SetRenderState(12, 0);
    GpuStateCache_Save();
    GpuStateCache_SetRenderState(24, 15);
    GpuStateCache_SetRenderState(5, 0);
    GpuStateCache_SetRenderState(8, 0);
    GpuStateCache_SetRenderState(1, 0);
    GR_SetViewportAndScissor(0, 0, d.swapWidth, d.swapHeight);
    if (screen != nullptr) {
        auto* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLESTRIP, screen, VERTEX_FORMAT_TEXTURED, 4);
        const float corners[4][4] = {{-1, -1, 0, 1}, {-1, 1, 0, 0}, {1, -1, 1, 1}, {1, 1, 1, 0}};
        for (int i = 0; i < 4; ++i) v[i] = {corners[i][2], corners[i][3], 0xFFFFFFFFu, corners[i][0], corners[i][1], 0.0f};
    }
    VertexBuilder_Flush();
    GR_Matrix_SetAll(saved[MATRIX_WORLD], saved[MATRIX_VIEW], saved[MATRIX_PROJECTION]);
    GpuStateCache_Restore();
    GpuStateCache_SetRenderState(12, 1);
    GR_SetViewportAndScissor(0, 0, d.windowWidth, d.windowHeight);
    if (pushed) GR_Gpu_PopTargets();
}

void ShowWindowOnce() {
    GraphicsDisplay& d = GR_Display();
    if (!d.showWindowPending) return;
    const int repeats = (d.windowFlags & 0x4000) != 0 ? 1 : 10;
    for (int i = 0; i < repeats; ++i) {
        if (WindowSystem_IsInstalled() && WindowSystem_Get().HasWindow()) WindowSystem_Get().Show();
        Runner_ProcessMessages();
    }
    d.showWindowPending = false;
}

}  // namespace

void GR_Gpu_OpenFrame() {
    GraphicsDisplay& d = GR_Display();
    if (d.frameOpen || GR_Gpu_Device() == nullptr) return;
    GR_Gpu_ResetTextureStages();
    GR_Gpu_SetRenderTarget(0, GR_ScreenTarget());
    d.frameOpen = true;
}

void GR_Gpu_CloseFrame() {
    GraphicsDisplay& d = GR_Display();
    if (!d.frameOpen) return;
    if (GR_Gpu_Device() != nullptr) {
        VertexBuilder_Flush();
        VertexBuilder_EndFrame();
        d.frameOpen = false;
    }
}

// While presenting keeps failing, the swap chain is rebuilt at growing
// intervals (one frame, doubling up to a second) and each failed frame waits
// at most one frame's time, so the game's loop never stalls for longer.
namespace {

constexpr int64_t kLostFrameUs = 16667;
constexpr int64_t kLostMaxBackoffUs = 1000000;
void RebuildLostSwapChain(GraphicsDisplay& d) {
    GraphicsState::PresentBackoff& b = Graphics_State().presentBackoff;
    const int64_t now = Timing_GetTimeUs();
    if (b.backoffUs == 0 || now >= b.retryAtUs) {
        GR_Gpu_CreateSwapChain(GR_Gpu_Window(), d.swapWidth, d.swapHeight, d.windowFlags);
        GR_Gpu_RecreateScreenTarget();
        b.backoffUs = b.backoffUs == 0 ? kLostFrameUs : std::min(b.backoffUs * 2, kLostMaxBackoffUs);
        b.retryAtUs = now + b.backoffUs;
    }
    Timing_Sleep(kLostFrameUs, false);
}

}  // namespace

void GR_Gpu_ResetPresentBackoff() { Graphics_State().presentBackoff = GraphicsState::PresentBackoff(); }

bool GR_Gpu_StartFrame() {
    if (GR_Gpu_Device() == nullptr) return false;
    Profiler_Begin(6, 25);
    GR_Gpu_OpenFrame();
    Debug_Provider().OverlayFrameBegin();
    Profiler_End();
    return true;
}

void GR_Gpu_PresentFrame() {
    GraphicsDisplay& d = GR_Display();
    FramePacing& pacing = GR_Pacing();
    FrameTickState& tick = Run_TickState();
    ShowWindowOnce();
    CopyScreenTargetToBackBuffer();
    d.waitTime = 0;
    if (tick.resizeCountdown != 1) {
        uint32_t sync;
        if (tick.timingMethod == 0 || pacing.vsyncTimingFailed) {
            sync = d.vsync ? 1 : 0;
        } else {
            const int64_t t = Timing_GetTimeUs();
            const bool noWait = GR_Gpu_WaitForFrame();
            d.waitTime = Timing_GetTimeUs() - t;
            sync = !noWait || tick.vsyncInterval != 0 ? 1 : 0;
        }
        IGpuSwapChain* swapChain = GR_Gpu_SwapChain();
        const GpuResult hr = swapChain != nullptr ? swapChain->Present(sync, 0) : GPU_OK;
        if (hr == GPU_ERROR_DEVICE_REMOVED || hr == GPU_ERROR_DEVICE_RESET) {
            GR_Gpu_RecoverDevice();
        } else if (hr == GPU_ERROR_INVALID_CALL) {
            if (Window_State().focus) RebuildLostSwapChain(d);
        } else {
            GR_Gpu_ResetPresentBackoff();
            GR_Gpu_CheckHR(hr, "", __FILE__, __LINE__);
        }
    }
    GR_Gpu_UpdateRefreshRate();
}

bool GR_Gpu_Present(bool present) {
    if (GR_Gpu_Device() == nullptr) return false;
    GraphicsDisplay& d = GR_Display();
    Profiler_Begin(6, 26);
    // The overlay draws over the finished frame.
    if (d.frameOpen) Debug_Provider().OverlayFrameEnd();
    GR_Gpu_CloseFrame();
    if (present) {
        const int64_t t0 = Timing_GetTimeUs();
        GR_Gpu_PresentFrame();
        d.presentTime = Timing_GetTimeUs() - t0 - d.waitTime;
    } else {
        GR_Gpu_WaitForFrame();
        d.presentTime = 0;
    }
    Profiler_End();
    return true;
}
