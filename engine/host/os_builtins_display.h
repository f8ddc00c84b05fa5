// GUI-layer size and application-surface switches the display builtins set;
// the room drawing reads them (and sets the GUI transform).
#pragma once

#include <cstdint>

constexpr float GUI_OFFSET_NOT_SET = 2147483648.0f;
constexpr int32_t APP_SURFACE_NONE = static_cast<int32_t>(0xFEEEDEAD);

struct GuiSizeState {
    int32_t width = -1;   // -1: not set
    int32_t height = -1;
    bool maximise = false;
    float xScale = 1.0f;
    float yScale = 1.0f;
    float xOffset = GUI_OFFSET_NOT_SET;
    float yOffset = GUI_OFFSET_NOT_SET;
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // row-major 4 x 4
    // Called when the size changes while the GUI is being drawn, so the
    // drawing can recompute its projection; null: nothing.
    void (*recompute)() = nullptr;
};
GuiSizeState& GUI_State();

struct AppSurfaceState {
    bool enabled = true;
    bool drawEnabled = true;
    int32_t id = APP_SURFACE_NONE;
    int32_t width = 0;
    int32_t height = 0;
    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
};
AppSurfaceState& AppSurface_State();

// A window point through the GUI transform (unrounded).
void GUI_WindowToGUI(float x, float y, float* guiX, float* guiY);
// Back-buffer size (the graphics layer's answer; 0 without one).
int32_t Display_GetBackBufferWidth();
int32_t Display_GetBackBufferHeight();

void OS_RegisterDisplayBuiltins();
