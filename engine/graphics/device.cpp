// The graphics device: creation (hardware, then software), the swap chain,
// the display state, the result check of device calls and the recovery from
// a lost device.
#include "engine/graphics/device.h"

#include <cstring>

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/core/message_box.h"
#include "engine/graphics/device_internal.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_builder_internal.h"
#include "engine/graphics/view.h"
#include "platform/window/window_system.h"

namespace {

using DeviceObjects = GraphicsState::Device;

DeviceObjects& Objects() { return Graphics_State().device; }
GraphicsDisplay& TheDisplay() { return Graphics_State().device.display; }

// Copies the display fields into the state the rest of the engine reads. It is a snapshot, so it
// has to run again after a change; GR_SetAntialias and GR_SetVsync instead write their own field
// in both places.
void MirrorHostDisplay() {
    DisplayState& host = Display_State();
    host.backBufferWidth = TheDisplay().swapWidth;
    host.backBufferHeight = TheDisplay().swapHeight;
    host.displayWidth = TheDisplay().displayWidth;
    host.displayHeight = TheDisplay().displayHeight;
    host.swapChainFullscreen = TheDisplay().fullscreenActive;
    host.supportedAA = TheDisplay().msaaSupport;
    host.aaLevel = TheDisplay().antialias;
    host.vsync = TheDisplay().vsync;
    host.device = Objects().device.Get();
}

// "engine/graphics/device.cpp" gives "device.cpp". A null file gives an empty string, so the
// message formatting always has text to print.
const char* LastPathComponent(const char* file) {
    if (file == nullptr) return "";
    const char* slash = std::strrchr(file, '/');
    return slash != nullptr ? slash + 1 : file;
}

// Highest level first, with 11_1 at the front so that GR_Gpu_CreateDevice can leave it out by
// starting one entry later.
constexpr GpuFeatureLevel kLevels[7] = {
    GpuFeatureLevel::Level_11_1, GpuFeatureLevel::Level_11_0, GpuFeatureLevel::Level_10_1, GpuFeatureLevel::Level_10_0,
    GpuFeatureLevel::Level_9_3,  GpuFeatureLevel::Level_9_2,  GpuFeatureLevel::Level_9_1,
};

}  // namespace

GraphicsDisplay& GR_Display() { return TheDisplay(); }
IGpuDevice* GR_Gpu_Device() { return Objects().device.Get(); }
IGpuContext* GR_Gpu_Context() { return Objects().context.Get(); }
IGpuSwapChain* GR_Gpu_SwapChain() { return Objects().swapChain.Get(); }
IGpuRenderTargetView* GR_Gpu_BackBufferView() { return Objects().backBufferView.Get(); }
// The back buffer has no depth view; BindBackBuffer likewise binds it with a null one.
IGpuDepthStencilView* GR_Gpu_BackBufferDepthView() { return nullptr; }
int32_t GR_Gpu_MultisampleCount() { return TheDisplay().antialias; }
void* GR_Gpu_Window() { return Objects().window; }

// Reports a failed call and returns, so callers must cope with missing objects themselves. Once a
// lost device has been reported, further failures stay silent until GR_Gpu_CreateDevice clears the
// flag.
void GR_Gpu_CheckHR(GpuResult hr, const char* call, const char* file, int line) {
    if (Gpu_Succeeded(hr) || TheDisplay().deviceLostReported) return;
    if (call == nullptr) call = "";
    char message[1024];
    std::snprintf(message, sizeof(message), "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s",
                  static_cast<unsigned>(hr), call, line, LastPathComponent(file));
    if (hr == GPU_ERROR_DEVICE_REMOVED) {
        TheDisplay().deviceLostReported = true;
        // The device may already be gone, in which case the original code stands in for the
        // reason.
        const GpuResult reason = GR_Gpu_Device() != nullptr ? GR_Gpu_Device()->GetDeviceRemovedReason() : hr;
        const size_t used = std::strlen(message);
        // Appends at the terminator with only the remaining space as the limit, so a long call
        // name cuts the text short rather than overrunning the buffer.
        std::snprintf(message + used, sizeof(message) - used, "\nDevice lost - reason: 0x%x\n",
                      static_cast<unsigned>(reason));
        // A plain removal is only logged. With another reason the message goes on to the
        // once-per-cause check and the message box.
        if (reason == GPU_ERROR_DEVICE_REMOVED) {
            DebugConsole->Output("%s", message);
            return;
        }
    }
    // A failing call tends to fail every frame: each cause is logged and
    // shown once, and execution carries on.
    if (!Objects().reportedCauses.emplace(hr, call).second) return;
    DebugConsole->Output("%s\n", message);
    MessageBox_Show(message);
}

// Tries the hardware driver and then the software one, each with up to two lists of levels. It
// drops the old device and context first, so whatever was made from them has to be released before
// this call.
void GR_Gpu_CreateDevice() {
    TheDisplay().deviceLostReported = false;
    DeviceObjects& o = Objects();
    o.device = nullptr;
    o.context = nullptr;
    const GpuDriverType types[2] = {GpuDriverType::Hardware, GpuDriverType::Software};
    GpuResult hr = GPU_E_FAIL;
    for (GpuDriverType type : types) {
        GpuFeatureLevel level = GpuFeatureLevel::Level_9_1;
        hr = Gpu_CreateDevice(type, GPU_CREATE_DEVICE_BGRA_SUPPORT, kLevels, 7, &o.device, &level, &o.context);
        // A Direct3D 11 runtime that does not know level 11_1 rejects the whole list as an invalid
        // argument, so the second try offers the remaining six levels.
        if (hr == GPU_E_INVALIDARG) {
            hr = Gpu_CreateDevice(type, GPU_CREATE_DEVICE_BGRA_SUPPORT, kLevels + 1, 6, &o.device, &level, &o.context);
        }
        if (Gpu_Succeeded(hr) && o.device && o.context) {
            TheDisplay().featureLevel = level;
            // Start-up detail: shown under -debugoutput and -debug only.
            StartupConsole->Output(type == GpuDriverType::Hardware ? "DirectX11: Using hardware device\n"
                                                                    : "DirectX11: Using warp device\n");
            return;
        }
        // Drops a half-made pair, such as a device without a context, before the next driver type
        // is tried.
        o.device = nullptr;
        o.context = nullptr;
    }
    // A success code without both objects is turned into a failure, because GR_Gpu_CheckHR ignores
    // success codes and would report nothing.
    GR_Gpu_CheckHR(Gpu_Succeeded(hr) ? GPU_E_FAIL : hr, "", __FILE__, __LINE__);
}

namespace {

// Back buffer, its view, the viewport and the clear both paths end with.
void BindBackBuffer(int32_t width, int32_t height) {
    DeviceObjects& o = Objects();
    IGpuContext* context = o.context.Get();
    if (!o.swapChain || context == nullptr) return;
    GR_CHECK_HR(o.swapChain->GetBuffer(0, &o.backBuffer), "g_SwapChain->GetBuffer");
    if (o.backBuffer) {
        GR_CHECK_HR(o.device->CreateRenderTargetView(o.backBuffer.Get(), nullptr, &o.backBufferView),
                    "GR_Gpu_Device->CreateRenderTargetView");
    }
    GpuViewport viewport;
    // The real buffer size wins over the requested one: a window of width 0 has a buffer of width
    // 1. The request is used only when no buffer was obtained.
    viewport.width = static_cast<float>(o.backBuffer ? o.backBuffer->Desc().width : static_cast<uint32_t>(width));
    viewport.height = static_cast<float>(o.backBuffer ? o.backBuffer->Desc().height : static_cast<uint32_t>(height));
    context->RSSetViewports(1, &viewport);
    IGpuRenderTargetView* view = o.backBufferView.Get();
    // With no view the target count is 0, so nothing stays bound from before.
    context->OMSetRenderTargets(view != nullptr ? 1 : 0, &view, nullptr);
    if (view != nullptr) {
        const float black[4] = {0, 0, 0, 1};
        context->ClearRenderTargetView(view, black);
    }
    Display_State().requestedWidth = -1;
    Display_State().requestedHeight = -1;
}

}  // namespace

// Resizes the swap chain if there is one and creates it otherwise; both paths end in
// BindBackBuffer. Window, sizes and flags are stored before the device check, because
// GR_Gpu_RecoverDevice passes them back in to rebuild the chain.
void GR_Gpu_CreateSwapChain(void* window, int32_t width, int32_t height, uint32_t flags) {
    DeviceObjects& o = Objects();
    o.window = window;
    TheDisplay().windowFlags = flags;
    TheDisplay().windowWidth = TheDisplay().swapWidth = width;
    TheDisplay().windowHeight = TheDisplay().swapHeight = height;
    IGpuContext* context = o.context.Get();
    if (!o.device || context == nullptr) return;
    if (o.swapChain) {
        DebugConsole->Output("Resizing swap chain...\n");
        // Both flags stay up across the resizes and the fullscreen switch, so code that runs in
        // the middle of the change can tell.
        TheDisplay().resizing = true;
        Display_State().swapChainResizing = true;
        // DXGI refuses to resize while anything still refers to the back buffer. The target is
        // unbound and the view and buffer are released before the first ResizeBuffers.
        context->OMSetRenderTargets(0, nullptr, nullptr);
        o.backBufferView = nullptr;
        o.backBuffer = nullptr;
        // DXGI reads a size of 0 as "use the window's size", and a negative one would become a
        // huge unsigned number, so both become 1.
        const uint32_t w = static_cast<uint32_t>(width > 0 ? width : 1);
        const uint32_t h = static_cast<uint32_t>(height > 0 ? height : 1);
        o.swapChain->ResizeBuffers(2, w, h, GpuFormat::R8G8B8A8_Unorm, 0);
        if (TheDisplay().fullscreenRequested) {
            const GpuResult fs = o.swapChain->SetFullscreenState(true);
            if (fs == GPU_ERROR_NOT_CURRENTLY_AVAILABLE) {
                DebugConsole->Output(
                    "Couldn't set app to fullscreen as it's occluded by something. Will try again later...\n");
                // fullscreenRequested is left set, so the next resize tries the switch again.
                TheDisplay().fullscreenActive = false;
            } else {
                TheDisplay().fullscreenActive = true;
            }
        } else {
            o.swapChain->SetFullscreenState(false);
            TheDisplay().fullscreenActive = false;
        }
        // Switching to or from fullscreen can change the window, so the buffers are sized again
        // afterwards. This second result is the one examined.
        const GpuResult hr = o.swapChain->ResizeBuffers(2, w, h, GpuFormat::R8G8B8A8_Unorm, 0);
        TheDisplay().resizing = false;
        Display_State().swapChainResizing = false;
        // Recovery empties the swap chain and calls this function again, which then takes the
        // creation path, binds the buffer and updates the host copy. Nothing is left to do here,
        // hence the return. The resizing flags are already down by then.
        if (hr == GPU_ERROR_DEVICE_REMOVED) {
            GR_Gpu_RecoverDevice();
            return;
        }
        GR_Gpu_CheckHR(hr, "", __FILE__, __LINE__);
    } else {
        context->OMSetRenderTargets(0, nullptr, nullptr);
        o.backBuffer = nullptr;
        o.backBufferView = nullptr;
        // Direct3D 11 may put off destroying released objects. Flushing lets the old buffer and
        // view really go before a new chain is made for the window.
        context->Flush();
        GpuAdapterDesc adapter;
        GR_CHECK_HR(o.device->GetAdapterDesc(&adapter), "pDXGIAdapter->GetDesc");
        GpuRect desktop;
        // If the query fails, the display size keeps its earlier value.
        if (Gpu_Succeeded(o.device->GetOutputDesktopRect(&desktop))) {
            TheDisplay().displayWidth = desktop.right;
            TheDisplay().displayHeight = desktop.bottom;
        }
        GpuSwapChainDesc desc;
        desc.width = static_cast<uint32_t>(width > 0 ? width : 1);
        desc.height = static_cast<uint32_t>(height > 0 ? height : 1);
        desc.format = GpuFormat::R8G8B8A8_Unorm;
        desc.bufferCount = 1;
        desc.window = window;
        desc.windowed = !TheDisplay().fullscreenRequested;
        const GpuResult hr = o.device->CreateSwapChain(desc, &o.swapChain);
        if (TheDisplay().fullscreenRequested) {
            if (hr == GPU_STATUS_OCCLUDED) {
                DebugConsole->Output(
                    "Couldn't set app to fullscreen as it's occluded by something. Will try again later...\n");
                TheDisplay().fullscreenActive = false;
            } else {
                TheDisplay().fullscreenActive = true;
            }
        } else {
            TheDisplay().fullscreenActive = false;
        }
        GR_CHECK_HR(hr, "pDXGIFactory->CreateSwapChain");
    }
    BindBackBuffer(width, height);
    // Comes last so that the host copy gets the final sizes and fullscreen result.
    MirrorHostDisplay();
}

void GR_Gpu_ResetStates() {
    if (GR_Gpu_Device() == nullptr) return;
    GpuStateCache_Reset();
    RenderStateManager& states = GR_RenderStates();
    states.SetRenderState(RS_ALPHABLENDENABLE, 1);
    GR_Gpu_SetTexture(0, nullptr);
    // Reads the stored interpolation setting, so GR_Gpu_InitDisplay has to store it first, as it
    // does when called from GR_Gpu_Init.
    GR_Texture_SetInterpolation(TheDisplay().interpolate);
    VertexBuilder_Flush();
    states.Flush();
}

namespace {

// Builds a mask in which each bit's value equals its sample count. The first pass adds the counts
// the colour format supports and the second removes those the depth format lacks. With 2, 4 and 8
// for colour and 2 and 4 for depth, the mask goes from 14 to 6.
void CheckMultisampleSupport() {
    IGpuDevice* device = GR_Gpu_Device();
    TheDisplay().msaaSupport = 0;
    if (device == nullptr) return;
    const uint32_t counts[4] = {2, 4, 8, 16};
    const uint32_t bits[4] = {2, 4, 8, 0x10};
    for (int i = 0; i < 4; ++i) {
        // Starts at 0 in each round, so a call that fails without writing it counts as
        // unsupported.
        uint32_t levels = 0;
        GR_CHECK_HR(device->CheckMultisampleQualityLevels(GpuFormat::R8G8B8A8_Unorm, counts[i], &levels),
                    "GR_Gpu_Device->CheckMultisampleQualityLevels");
        if (levels != 0) TheDisplay().msaaSupport |= bits[i];
    }
    for (int i = 0; i < 4; ++i) {
        uint32_t levels = 0;
        GR_CHECK_HR(device->CheckMultisampleQualityLevels(GpuFormat::D24_Unorm_S8_Uint, counts[i], &levels),
                    "GR_Gpu_Device->CheckMultisampleQualityLevels");
        if (levels == 0) TheDisplay().msaaSupport &= ~bits[i];
    }
}

void Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags) {
    GR_Gpu_Clear(colour, depth, stencil, flags);
}

}  // namespace

void GR_Gpu_ClearTarget(uint32_t colour, float depth, uint32_t stencil, uint32_t flags) {
    if (GR_Gpu_Device() == nullptr || flags == 0) return;
    Clear(colour, depth, stencil, flags);
}

// Rebuilds what GR_Gpu_ReleaseDeviceObjects took down, after a first start and after a recovery
// alike. A new device begins with default state, so the cached states are marked dirty to be sent
// again.
void GR_Gpu_CreateDeviceObjects() {
    GR_Gpu_SetMaxTextureSize();
    GR_Gpu_RecreateSpecialTextures();
    VertexBuilder_CreateDeviceObjects();
    NativeShader_RestoreAll();
    GpuStateCache_MarkAllDirty();
    TheDisplay().deviceReady = GR_Gpu_Device() != nullptr;
}

// Asks for the display the window is on, or the primary one if there is no window. An answer
// counts only if both sides are above zero.
void Display_GetMonitorSize(int32_t* width, int32_t* height) {
    *width = 0;
    *height = 0;
    if (WindowSystem_IsInstalled()) {
        IWindowSystem& windows = WindowSystem_Get();
        WindowRect bounds;
        int32_t display = windows.HasWindow() ? windows.WindowDisplay() : windows.PrimaryDisplay();
        // A negative index means the window's display was not found.
        if (display < 0) display = windows.PrimaryDisplay();
        if (windows.DisplayBounds(display, &bounds) && bounds.w > 0 && bounds.h > 0) {
            *width = bounds.w;
            *height = bounds.h;
            return;
        }
    }
    // No display answers: the largest render size stands for it.
    *width = GR_Display().maxWidth;
    *height = GR_Display().maxHeight;
}

// The flags are bits: 1 fullscreen, 2 vsync, 8 interpolation, 0x10 keep aspect. A value of 11 asks
// for the first three.
bool GR_Gpu_InitDisplay(void* window, int32_t width, int32_t height, uint32_t flags) {
    bool fullscreen = false;
    if (flags & 1) {
        // Fullscreen replaces the requested size with the monitor's, so the request is kept here
        // first. The maximum render size grows to the monitor's as well.
        TheDisplay().startWindowedWidth = width;
        TheDisplay().startWindowedHeight = height;
        int32_t mw = 0, mh = 0;
        Display_GetMonitorSize(&mw, &mh);
        width = TheDisplay().windowWidth = TheDisplay().maxWidth = mw;
        height = TheDisplay().windowHeight = TheDisplay().maxHeight = mh;
        fullscreen = true;
    }
    TheDisplay().fullscreenRequested = TheDisplay().fullscreenActive = fullscreen;
    // Support for sample counts is only checked further down, so the device starts without
    // multisampling.
    TheDisplay().antialias = 0;
    TheDisplay().vsync = (flags & 2) != 0;
    GR_Gpu_CreateDevice();
    GR_Gpu_CreateSwapChain(window, width, height, flags);
    GR_Gpu_CreateDeviceObjects();
    TheDisplay().interpolate = (flags & 8) != 0;
    TheDisplay().keepAspect = (flags & 0x10) != 0;
    CheckMultisampleSupport();
    // The copy made by GR_Gpu_CreateSwapChain predates the multisample check, so a second one
    // carries the mask over.
    MirrorHostDisplay();
    return true;
}

// The request is clamped to the maximum before GR_Gpu_InitDisplay may raise that maximum. With the
// default limits, 1280 by 720 gives a render size of 640 by 480 even in fullscreen, while the
// window takes the monitor's size.
bool GR_Gpu_Init(void* window, int32_t width, int32_t height, uint32_t flags) {
    GraphicsDisplay& d = TheDisplay();
    if (width > d.maxWidth) width = d.maxWidth;
    if (height > d.maxHeight) height = d.maxHeight;
    d.renderWidth = width;
    d.renderHeight = height;
    const bool result = GR_Gpu_InitDisplay(window, width, height, flags);
    GR_Gpu_ResetPresentBackoff();
    float identity[16];
    Matrix_Identity(identity);
    GR_Matrix_Set(MATRIX_WORLD, identity);
    // Has to come before the white texture is made below, since that texture takes its id from
    // this table.
    GR_Texture_ClearTable();
    GR_RenderStates().Reset();
    GR_Gpu_ResetStates();
    GR_Gpu_ClearTarget(0, 1.0f, 0, 3);
    if (GR_Gpu_Device() != nullptr) {
        VertexBuilder_Flush();
        GR_View_Viewport() = {0, 0, d.windowWidth, d.windowHeight};
        GR_SetViewportAndScissor(0, 0, d.windowWidth, d.windowHeight);
    }
    // d refers to the live state, so these are the window sizes GR_Gpu_InitDisplay settled on, not
    // the clamped parameters.
    GR_SetView2D(0.0f, 0.0f, static_cast<float>(d.windowWidth), static_cast<float>(d.windowHeight), 0.0f);
    // -1 means not made yet. GR_Gpu_Shutdown puts it back, so a later start makes the texture
    // again.
    if (d.whiteTextureId == -1) {
        const uint32_t white = 0xFFFFFFFFu;
        d.whiteTextureId = GR_Texture_Create(1, 1, &white, 4, 6);
    }
    return result;
}

// Takes down everything made from the device while the device itself is still held. Callers drop
// the context and device afterwards. forceTextures affects only the texture flush.
void GR_Gpu_ReleaseDeviceObjects(bool forceTextures) {
    GR_Gpu_FreeSpecialTextures();
    VertexBuilder_ReleaseDeviceObjects();
    NativeShader_ReleaseAll();
    GR_Texture_FlushAll(forceTextures);
    GpuStateCache_ReleaseObjects();
}

// Replaces a removed device in three stages: release everything that refers to it, drop the
// context and device, then create again from the stored window, sizes and flags. The order matters
// because objects left over from the old device cannot be used with the new one.
void GR_Gpu_RecoverDevice() {
    DeviceObjects& o = Objects();
    // An empty chain sends GR_Gpu_CreateSwapChain down its creation path. Left set, it would try
    // to resize a chain belonging to the old device.
    o.swapChain = nullptr;
    o.backBufferView = nullptr;
    o.backBuffer = nullptr;
    if (o.context) {
        o.context->OMSetRenderTargets(0, nullptr, nullptr);
        o.context->Flush();
    }
    Surface_FreeAll();
    GR_Gpu_ReleaseDeviceObjects(true);
    o.context = nullptr;
    o.device = nullptr;
    // Stays false until GR_Gpu_CreateDeviceObjects finds the new device in place.
    TheDisplay().deviceReady = false;
    GR_Gpu_CreateDevice();
    GR_Gpu_CreateSwapChain(o.window, TheDisplay().swapWidth, TheDisplay().swapHeight, TheDisplay().windowFlags);
    GR_Gpu_CreateDeviceObjects();
}

void GR_Gpu_Shutdown() {
    // Freed while the device and its objects still exist.
    if (TheDisplay().whiteTextureId != -1) GR_Texture_Free(TheDisplay().whiteTextureId);
    TheDisplay().whiteTextureId = -1;
    Surface_FreeAll();
    VertexBuffer_ReleaseGPUBuffers();
    DeviceObjects& o = Objects();
    o.backBufferView = nullptr;
    o.backBuffer = nullptr;
    o.swapChain = nullptr;
    if (o.context && o.device) {
        o.context->OMSetRenderTargets(0, nullptr, nullptr);
        o.context->Flush();
        Surface_FreeAll();
    }
    GR_Gpu_ReleaseDeviceObjects(true);
    // The saved sets (the one start-up pushes, any a script left) go with
    // the device, so a later start-up begins from an empty stack.
    GR_RenderStates().DropSavedStates();
    o.context = nullptr;
    o.device = nullptr;
    TheDisplay().deviceReady = false;
    TheDisplay().frameOpen = false;
    // Runs after the device is dropped, so the host's raw device pointer becomes null instead of
    // dangling.
    MirrorHostDisplay();
}

// Clamping comes before the comparison, so asking for 800 by 600 when the limit and the current
// size are both 640 by 480 changes nothing.
void GR_SetRenderSize(int32_t width, int32_t height) {
    if (width > TheDisplay().maxWidth) width = TheDisplay().maxWidth;
    if (height > TheDisplay().maxHeight) height = TheDisplay().maxHeight;
    if (width == TheDisplay().renderWidth && height == TheDisplay().renderHeight) return;
    TheDisplay().renderWidth = width;
    TheDisplay().renderHeight = height;
    if (GR_Gpu_Device() != nullptr) {
        // Flushed before the viewport changes, so that vertices gathered so far are drawn with the
        // old one.
        VertexBuilder_Flush();
        GR_View_Viewport() = {0, 0, width, height};
        GR_SetViewportAndScissor(0, 0, width, height);
    }
    // Runs without a device too; only the flush and the viewport need one.
    GR_SetView2D(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
}

void GR_GetRenderSize(int32_t* width, int32_t* height) {
    // Either pointer may be null when the caller wants just one side.
    if (width != nullptr) *width = TheDisplay().renderWidth;
    if (height != nullptr) *height = TheDisplay().renderHeight;
}

int32_t GR_GetMaxWidth() { return TheDisplay().maxWidth; }
int32_t GR_GetMaxHeight() { return TheDisplay().maxHeight; }
int32_t GR_GetDisplayWidth() { return TheDisplay().displayWidth; }
int32_t GR_GetDisplayHeight() { return TheDisplay().displayHeight; }

void GR_SetAntialias(int32_t level) {
    // The level is tested directly against the mask, since bit values equal sample counts: with a
    // mask of 6, level 4 is kept and level 8 becomes 0. Until the support check has run the mask
    // is 0, so every level gives 0.
    TheDisplay().antialias = level != 0 && (static_cast<uint32_t>(level) & TheDisplay().msaaSupport) != 0 ? level : 0;
    Display_State().aaLevel = TheDisplay().antialias;
}

void GR_SetVsync(bool on) {
    TheDisplay().vsync = on;
    Display_State().vsync = on;
}
