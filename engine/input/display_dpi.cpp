// The display's dots per inch from the window layer.
#include "engine/input/display_dpi.h"

#include "platform/window/window_system.h"

// Writes the default to both outputs first and replaces them only as a pair, when a window layer
// is installed and reports two positive values.
void Input_DisplayDpi(float* horizontal, float* vertical) {
    *horizontal = DISPLAY_DEFAULT_DPI;
    *vertical = DISPLAY_DEFAULT_DPI;
    if (!WindowSystem_IsInstalled()) return;
    const IWindowSystem& system = WindowSystem_Get();
    float h = 0.0f, v = 0.0f;
    if (system.DisplayDpi(system.WindowDisplay(), &h, &v) && h > 0.0f && v > 0.0f) {
        *horizontal = h;
        *vertical = v;
    }
}
