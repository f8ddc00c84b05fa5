// The overlay's pixel-space render state and its save and restore.
#include "engine/debug/overlay_render_state.h"

#include "engine/graphics/device.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

void DebugOverlay_DrawSize(int32_t* width, int32_t* height) {
    const GraphicsDisplay& d = GR_Display();
    *width = d.windowWidth > 0 ? d.windowWidth : d.swapWidth;
    *height = d.windowHeight > 0 ? d.windowHeight : d.swapHeight;
}

void DebugOverlay_SetupRenderState() {
    int32_t w = 0, h = 0;
    DebugOverlay_DrawSize(&w, &h);
    if (w <= 0 || h <= 0) return;
    float world[16], view[16], projection[16];
    Matrix_Identity(world);
    Matrix_Identity(view);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    view[12] = -static_cast<float>(w / 2) - 1.0f / fw;
    view[13] = 1.0f / fh - static_cast<float>(h / 2);
    view[14] = 16000.0f;
    Matrix_BuildOrtho(projection, fw, -fh, 1.0f, 32000.0f);
    GR_Matrix_SetAll(world, view, projection);
    RenderStateManager& rs = GR_RenderStates();
    rs.SetRenderState(RS_CULLMODE, 0);
    rs.SetRenderState(RS_ZTESTENABLE, 0);
    rs.SetRenderState(RS_LIGHTING, 0);
    rs.SetRenderState(RS_FOGENABLE, 0);
    rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
}

COverlayRenderScope::COverlayRenderScope() {
    VertexBuilder_Flush();
    RenderStateManager& rs = GR_RenderStates();
    rs.SaveStates();
    m_zTest = rs.GetRenderState(RS_ZTESTENABLE);
    m_cull = rs.GetRenderState(RS_CULLMODE);
    m_lighting = rs.GetRenderState(RS_LIGHTING);
    m_fog = rs.GetRenderState(RS_FOGENABLE);
    GR_Matrix_Get(MATRIX_VIEW, m_view);
    GR_Matrix_Get(MATRIX_PROJECTION, m_projection);
    DebugOverlay_SetupRenderState();
}

COverlayRenderScope::~COverlayRenderScope() {
    // What the overlay drew goes out with its own state.
    VertexBuilder_Flush();
    RenderStateManager& rs = GR_RenderStates();
    rs.SetRenderState(RS_CULLMODE, m_cull);
    rs.SetRenderState(RS_ZTESTENABLE, m_zTest);
    rs.SetRenderState(RS_LIGHTING, m_lighting);
    rs.SetRenderState(RS_FOGENABLE, m_fog);
    rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
    GR_Matrix_Set(MATRIX_VIEW, m_view);
    GR_Matrix_Set(MATRIX_PROJECTION, m_projection);
    rs.RestoreStates(true);
    VertexBuilder_Flush();
    int32_t w = 0, h = 0;
    DebugOverlay_DrawSize(&w, &h);
    GR_SetScissor(0, 0, w, h);
}
