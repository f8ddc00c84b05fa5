// The calls the graphics frame makes into the debug overlay (which sits
// above graphics): its begin at the frame start, its end before the
// frame's last batch flush and the present.
#pragma once

struct GraphicsOverlayHooks {
    void (*beginFrame)() = nullptr;
    void (*endFrame)() = nullptr;
};

GraphicsOverlayHooks& GR_OverlayHooks();
