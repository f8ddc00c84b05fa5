// The GUI layer's size settings and the window-to-GUI transform: the display
// builtins set the size, the room drawing builds the transform from it and
// keeps it, and window points (mouse, touches, virtual keys, gestures) map
// through it. Main thread only.
#pragma once

#include <cstdint>

constexpr float GUI_OFFSET_NOT_SET = 2147483648.0f;

struct GuiSizeState {
    int32_t width = -1;   // -1: not set
    int32_t height = -1;
    bool maximise = false;
    float xScale = 1.0f;
    float yScale = 1.0f;
    float xOffset = GUI_OFFSET_NOT_SET;
    float yOffset = GUI_OFFSET_NOT_SET;
    // Window point -> GUI point, row-major 4 x 4 (translation in row 3).
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
GuiSizeState& GUI_State();

// A window point through the GUI transform (unrounded).
void GUI_WindowToGUI(float x, float y, float* guiX, float* guiY);
