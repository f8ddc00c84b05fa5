// The camera side of 2D drawing: the view area (a possibly rotated rectangle
// of the room) and the matrices for it, the view area derived back from
// arbitrary matrices, the cull rectangle, the six-plane frustum, and the
// viewport and scissor setters.
#pragma once

#include <cstdint>

struct ViewArea {
    float x, y, width, height, angle;
};
struct CullRect {
    float left, top, right, bottom;
};
struct ViewportRect {
    int32_t x, y, width, height;
};

void GR_SetView2D(float x, float y, float width, float height, float angle);
// The view and projection for an area, each through GR_Matrix_Set, raising
// the no-cull flag.
void GR_SetViewAndProjection2D(float x, float y, float width, float height, float angle);
void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_SetViewportAndScissor(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_SetScissor(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_View_SetCullRect(float x, float y, float width, float height, float angle);
void GR_View_UpdateFromMatrices(const float view[16], const float projection[16], const float* viewInverse,
                                const float* viewProjectionInverse);
// Six planes (a, b, c, d): left, right, top, bottom, near, far.
const float* GR_View_GetFrustum();
// True unless the sphere (x, y, z, radius), moved by the world matrix, lies
// wholly outside one of the six planes of the current view frustum.
bool GR_View_IsVisible(float x, float y, float z, float radius);
// A sprite's test: true while no-cull is set, else the sphere test at the
// drawing depth (GR_GetDepth).
bool GR_View_SpriteVisible(float x, float y, float radius);
void Frustum_FromMatrix(float planes[24], const float m[16]);
void GR_View_MarkFrustumDirty();
bool GR_View_FrustumDirty();

// While set, no sprite draw tests visibility (cursor drawing, surface
// copies, views set from an area by GR_SetViewAndProjection2D).
bool GR_View_NoCull();
void GR_View_SetNoCull(bool on);

ViewArea& GR_View_Area();
CullRect& GR_View_CullRect();
ViewportRect& GR_View_Viewport();          // the viewport the engine considers current
const ViewportRect& GR_View_AppliedViewport();  // what the device was last given
