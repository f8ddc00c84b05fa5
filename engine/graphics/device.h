// The graphics device and the frame: device, immediate context and swap chain,
// the display state (window, back-buffer and render sizes, vsync and
// anti-aliasing), the frame bracket, the result check of every device call
// and the recovery from a lost device.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu_device.h"

struct GraphicsDisplay {
    int32_t windowWidth = 0, windowHeight = 0;
    int32_t swapWidth = 0, swapHeight = 0;
    int32_t maxWidth = 640, maxHeight = 480;
    int32_t renderWidth = 0, renderHeight = 0;
    int32_t displayWidth = 0, displayHeight = 0;
    int32_t savedWidth = 0, savedHeight = 0;
    int32_t startWindowedWidth = -1, startWindowedHeight = -1;
    bool fullscreenRequested = false, fullscreenActive = false;
    bool vsync = false;
    int32_t antialias = 0;
    uint32_t msaaSupport = 0;
    bool interpolate = false, keepAspect = false;
    uint32_t windowFlags = 0;
    bool keepPosition = false;
    bool showWindowPending = true;
    int64_t presentTime = 0, waitTime = 0;
    // Device state.
    bool deviceReady = false;
    bool deviceLostReported = false;
    bool frameOpen = false;
    bool resizing = false;
    GpuFeatureLevel featureLevel = GpuFeatureLevel::Level_9_1;
    int32_t whiteTextureId = -1;
};

GraphicsDisplay& GR_Display();

IGpuDevice* GR_Gpu_Device();
IGpuContext* GR_Gpu_Context();
IGpuSwapChain* GR_Gpu_SwapChain();
// The back buffer's views (the render targets used when no colour target is set).
IGpuRenderTargetView* GR_Gpu_BackBufferView();
IGpuDepthStencilView* GR_Gpu_BackBufferDepthView();
// The sample count render targets are made with (0: none).
int32_t GR_Gpu_MultisampleCount();

bool GR_Gpu_Init(void* window, int32_t width, int32_t height, uint32_t flags);
bool GR_Gpu_StartFrame();
bool GR_Gpu_Present(bool present);
void GR_Gpu_OpenFrame();
void GR_Gpu_CloseFrame();
void GR_Gpu_Shutdown();
// A new device in place of the running one, for a program that moves its
// drawing onto another back end with its game loaded: the old device goes as
// GR_Gpu_Shutdown takes it (surfaces and device objects with it) and the new
// one starts as GR_Gpu_Init starts it, but the texture table stays, so every
// id a page entry names is still its page (made again on the new device when
// first used); the new device's own textures take free ids.
bool GR_Gpu_SwitchDevice(void* window, int32_t width, int32_t height, uint32_t flags);
void GR_Gpu_ResetStates();
void GR_Gpu_CreateDevice();
void GR_Gpu_CreateSwapChain(void* window, int32_t width, int32_t height, uint32_t flags);
void GR_Gpu_RecoverDevice();
void GR_Gpu_CheckHR(GpuResult hr, const char* call, const char* file, int line);
#define GR_CHECK_HR(hr, call) GR_Gpu_CheckHR((hr), (call), __FILE__, __LINE__)

void GR_SetRenderSize(int32_t width, int32_t height);
void GR_GetRenderSize(int32_t* width, int32_t* height);
int32_t GR_GetMaxWidth();
int32_t GR_GetMaxHeight();
int32_t GR_GetDisplayWidth();
int32_t GR_GetDisplayHeight();
void GR_SetAntialias(int32_t level);
void GR_SetVsync(bool on);
