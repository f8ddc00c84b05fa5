// The calls the graphics frame makes into the debug overlay (which sits
// above graphics): its begin at the frame start, its end before the
// frame's last batch flush and the present, and the timing bars that
// drawing code below the overlay opens around its work.
#pragma once

#include <cstdint>

struct GraphicsOverlayHooks {
    void (*beginFrame)() = nullptr;
    void (*endFrame)() = nullptr;
    void (*beginBar)(uint32_t colour, const char* name) = nullptr;
    void (*endBar)() = nullptr;
};

GraphicsOverlayHooks& GR_OverlayHooks();

// A timing bar of the debug overlay for the scope it lives in (nothing
// without an overlay).
class COverlayTimingBar {
public:
    COverlayTimingBar(uint32_t colour, const char* name) : m_open(GR_OverlayHooks().beginBar != nullptr) {
        if (m_open) GR_OverlayHooks().beginBar(colour, name);
    }
    ~COverlayTimingBar() {
        if (m_open && GR_OverlayHooks().endBar != nullptr) GR_OverlayHooks().endBar();
    }
    COverlayTimingBar(const COverlayTimingBar&) = delete;
    COverlayTimingBar& operator=(const COverlayTimingBar&) = delete;

private:
    bool m_open;
};

// The bar around drawing a text.
constexpr uint32_t kOverlayTextBarColour = 0x00ffff00u;
constexpr const char* kOverlayTextBarName = "Text";
