// Device steps shared by the frame, present and display-change code.
#pragma once

#include <cstdint>

void* GR_Gpu_Window();
bool GR_Gpu_InitDisplay(void* window, int32_t width, int32_t height, uint32_t flags);
void GR_Gpu_CreateDeviceObjects();
void GR_Gpu_ReleaseDeviceObjects(bool forceTextures);
// GR_Gpu_Clear of the current target; nothing without a device or flags.
void GR_Gpu_ClearTarget(uint32_t colour, float depth, uint32_t stencil, uint32_t flags);
void GR_Gpu_PresentFrame();
// Forgets the back-off of a present that kept failing (a new device).
void GR_Gpu_ResetPresentBackoff();
// Monitor size of the window (the primary display without one).
void Display_GetMonitorSize(int32_t* width, int32_t* height);
