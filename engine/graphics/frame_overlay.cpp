// The debug overlay's entries in the graphics frame.
#include "engine/graphics/frame_overlay.h"

GraphicsOverlayHooks& GR_OverlayHooks() {
    static GraphicsOverlayHooks hooks;
    return hooks;
}
