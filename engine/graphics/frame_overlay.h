// The timing bars that drawing code below the debug overlay opens around
// its work (through the debug provider; the graphics frame calls the
// overlay's begin and end the same way).
#pragma once

#include <cstdint>

#include "engine/core/debug_provider.h"

// A timing bar of the debug overlay for the scope it lives in.
class COverlayTimingBar {
public:
    COverlayTimingBar(uint32_t colour, const char* name) : m_debug(Debug_Provider()) {
        m_debug.OverlayBarBegin(colour, name);
    }
    ~COverlayTimingBar() { m_debug.OverlayBarEnd(); }
    COverlayTimingBar(const COverlayTimingBar&) = delete;
    COverlayTimingBar& operator=(const COverlayTimingBar&) = delete;

private:
    IDebugProvider& m_debug;
};

// The bar around drawing a text.
constexpr uint32_t kOverlayTextBarColour = 0x00ffff00u;
constexpr const char* kOverlayTextBarName = "Text";
