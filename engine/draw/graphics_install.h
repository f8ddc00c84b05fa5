// Hooks the graphics device and frame into start-up, the frame tick and
// shut-down.
#pragma once

#include <cstdint>

class IGraphicsProvider;

// Makes the graphics device for the game window (none without a window);
// false when the device cannot be made.
bool Graphics_Init(int32_t width, int32_t height, uint32_t flags);
// Installs the shaders and effects and the drawing area's provider (unless
// a test put its own in place), and hooks the options' draw colour into the
// data file's main pass.
void Graphics_Install();
// The drawing area's provider (engine/object/graphics_provider.h).
IGraphicsProvider& Graphics_EngineProvider();
// Releases the device and everything on it (shut-down).
void Graphics_ShutDown();
