// Native OpenGL contexts for the back end: EGL surfaceless on a software
// display, or the context of an SDL window (internal to platform/gpu/gl).
#pragma once

#include <memory>

#include "platform/gpu/gl/gl_objects.h"

// True when an EGL display with a software renderer can be initialised.
bool GlNative_SoftwareAvailable();
// A 3.3 core context on the software EGL display; null on failure.
std::unique_ptr<CGlNative> GlNative_CreateSoftware(GlProcLoader* loader);
// A 3.3 core context on an SDL window created with OpenGL support; null on failure.
std::unique_ptr<CGlNative> GlNative_CreateSdl(void* sdlWindow, GlProcLoader* loader);
