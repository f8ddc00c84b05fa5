// The OpenGL 3.3 core back end of the GPU layer: hardware devices on the SDL
// window's OpenGL context, software devices on EGL surfaceless (Mesa
// llvmpipe), both rendering into framebuffer objects.
#pragma once

#include <memory>

#include "platform/gpu/gpu_device.h"

// True when a software device can be made here (EGL with a surfaceless
// software display). Probed once.
bool GlSystem_Available();
std::unique_ptr<IGpuSystem> GlSystem_Create();
