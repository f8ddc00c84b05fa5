// The pixel-space drawing state of the overlay and the debug text: origin
// at the window's top-left corner, y down, one unit a pixel, no culling,
// depth test, lighting or fog, blending on.
#pragma once

#include <cstdint>

// The window size the overlay draws at (the swap size before a window exists).
void DebugOverlay_DrawSize(int32_t* width, int32_t* height);
// Sets world, view and projection matrices and the render states.
void DebugOverlay_SetupRenderState();

// Saves the engine's render state (the state stack, z-test, cull mode,
// lighting, fog, the view and projection matrices), sets the pixel-space
// state, and puts everything back when it goes out of scope.
class COverlayRenderScope {
public:
    COverlayRenderScope();
    ~COverlayRenderScope();
    COverlayRenderScope(const COverlayRenderScope&) = delete;
    COverlayRenderScope& operator=(const COverlayRenderScope&) = delete;

private:
    float m_view[16];
    float m_projection[16];
    uint32_t m_zTest, m_cull, m_lighting, m_fog;
};
