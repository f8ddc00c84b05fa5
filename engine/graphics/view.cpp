// View area, cull rectangle, frustum and viewport.
#include "engine/graphics/view.h"
#include "engine/graphics/view_internal.h"

#include <cmath>
#include <cstring>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/object/room_provider.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

// The area, cull rectangle, viewports and frustum of this file all live in this one record. The
// area and cull rectangle are written together, while the frustum is worked out only when asked
// for.
GraphicsState::View& View() { return Graphics_State().view; }

void BuildView2D(float out[16], float x, float y, float w, float h, float angle) {
    // The eye sits 16000 in front of z 0, so with the callers' planes at 1 and 32000 a depth of 0
    // falls mid-range.
    const float eye[3] = {x + w * 0.5f, y + h * 0.5f, -16000.0f};
    const float target[3] = {x + w * 0.5f, y + h * 0.5f, 0.0f};
    // Turning the up vector turns the view: angle 0 gives (0, 1, 0) and angle 90 gives (-1, 0, 0).
    const float up[3] = {std::sin(-angle * kDegToRad), std::cos(-angle * kDegToRad), 0.0f};
    Matrix_BuildLookAt(out, eye, target, up);
}

}  // namespace

bool GR_View_NoCull() { return View().noCull; }
void GR_View_SetNoCull(bool on) { View().noCull = on; }
ViewArea& GR_View_Area() { return View().area; }
CullRect& GR_View_CullRect() { return View().cull; }
ViewportRect& GR_View_Viewport() { return View().viewport; }
const ViewportRect& GR_View_AppliedViewport() { return View().applied; }

void GR_SetView2D(float x, float y, float w, float h, float angle) {
    View().area = {x, y, w, h, angle};
    GR_View_SetCullRect(x, y, w, h, angle);
    float view[16], projection[16];
    BuildView2D(view, x, y, w, h, angle);
    // The negative height flips y, so a larger room y gets a smaller clip y.
    Matrix_BuildOrtho(projection, w, -h, 1.0f, 32000.0f);
    GR_Matrix_SetAll(nullptr, view, projection);
}

// Builds the same matrices as GR_SetView2D but does not itself write the area or cull rectangle.
// It turns noCull on instead, which stays set until something clears it.
void GR_SetViewAndProjection2D(float x, float y, float w, float h, float angle) {
    float view[16], projection[16];
    BuildView2D(view, x, y, w, h, angle);
    Matrix_BuildOrtho(projection, w, -h, 1.0f, 32000.0f);
    GR_Matrix_Set(MATRIX_VIEW, view);
    GR_Matrix_Set(MATRIX_PROJECTION, projection);
    View().noCull = true;
}

void GR_SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (GR_Gpu_Device() == nullptr) return;
    // Vertices already batched belong to the old viewport and must be drawn before it changes.
    VertexBuilder_Flush();
    View().viewport = {x, y, w, h};
    GR_SetViewportAndScissor(x, y, w, h);
}

void GR_SetViewportAndScissor(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Recorded before the context check, so the applied viewport is updated even without a
    // context. The requested one in `viewport` is left alone here.
    View().applied = {x, y, w, h};
    IGpuContext* context = GR_Gpu_Context();
    if (context == nullptr) return;
    GpuViewport viewport;
    viewport.topLeftX = static_cast<float>(x);
    viewport.topLeftY = static_cast<float>(y);
    viewport.width = static_cast<float>(w);
    viewport.height = static_cast<float>(h);
    context->RSSetViewports(1, &viewport);
    GR_SetScissor(x, y, w, h);
}

void GR_SetScissor(int32_t x, int32_t y, int32_t w, int32_t h) {
    IGpuContext* context = GR_Gpu_Context();
    if (context == nullptr) return;
    GpuRect rect;
    rect.left = x;
    rect.top = y;
    // The rectangle holds edges, not sizes: x 10 with width 100 gives right 110.
    rect.right = x + w;
    rect.bottom = y + h;
    context->RSSetScissorRects(1, &rect);
}

void GR_View_SetCullRect(float x, float y, float w, float h, float angle) {
    // A view that is practically unrotated skips the trigonometry and gets a margin of just under
    // one unit on each side.
    if (std::fabs(angle) < 0.001f) {
        View().cull = {x - 0.999f, y - 0.999f, x + w + 0.999f, y + h + 0.999f};
        return;
    }
    const float a = angle * kDegToRad;
    const float c = std::fabs(std::cos(a));
    const float s = std::fabs(std::sin(a));
    // Size of the upright box around the rectangle turned about its centre. For 100 x 50 at the
    // origin and 90 degrees, W is 50 and H is 100, giving a cull rectangle from (25, -25) to (75,
    // 75).
    const float W = c * w + s * h;
    const float H = s * w + c * h;
    View().cull = {x + (w - W) / 2.0f, y + (h - H) / 2.0f, x + (w + W) / 2.0f, y + (h + H) / 2.0f};
}

void GR_View_UpdateFromMatrices(const float V[16], const float P[16], const float* viewInverse,
                                const float* viewProjectionInverse) {
    // This element feeds z into the clip w, which an orthographic projection leaves at 0.
    if (P[2 * 4 + 3] != 0.0f) {
        // A perspective view shows the whole room (1 x 1 without one).
        int32_t roomWidth = 1, roomHeight = 1;
        Room_Provider().Size(&roomWidth, &roomHeight);
        View().area = {0.0f, 0.0f, static_cast<float>(roomWidth), static_cast<float>(roomHeight), 0.0f};
        GR_View_SetCullRect(View().area.x, View().area.y, View().area.width, View().area.height, 0.0f);
        return;
    }
    float vinv[16], vpinv[16];
    // Inverses passed in are used unchecked in place of computed ones, so they must belong to this
    // V and to V times P.
    if (viewInverse != nullptr) {
        std::memcpy(vinv, viewInverse, sizeof(vinv));
    } else {
        std::memcpy(vinv, V, sizeof(vinv));
        Matrix_Invert(vinv);
    }
    if (viewProjectionInverse != nullptr) {
        std::memcpy(vpinv, viewProjectionInverse, sizeof(vpinv));
    } else {
        // View comes first because vectors are rows here, with the translation in elements 12 to
        // 14.
        Matrix_Multiply(vpinv, V, P);
        Matrix_Invert(vpinv);
    }
    const float* m = vpinv;
    // Row 0 of the inverse is the world-space step for one unit of clip x. Clip space runs from -1
    // to 1, so the width is twice its length: a step of 320 means 640.
    const float width = 2.0f * std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const float height = 2.0f * std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]);
    // The inverse view holds the camera position in its last row; taking off half the size turns
    // that centre into the top-left corner.
    const float x = vinv[12] - width / 2.0f;
    const float y = vinv[13] - height / 2.0f;
    float c = height != 0.0f ? 2.0f * m[5] / height : 1.0f;
    // Rounding can push the cosine slightly past 1, where acos would give NaN.
    if (c < -1.0f) c = -1.0f;
    if (c > 1.0f) c = 1.0f;
    constexpr float kPi = 3.1415927f;
    float q = std::acos(c);
    // acos covers only half a turn, so the sign of m[4] picks the other half: c = 0 with m[4]
    // negative gives 270 degrees instead of 90.
    if (m[4] < 0.0f) q = 2.0f * kPi - q;
    const float angle = q / (2.0f * kPi) * 360.0f;
    View().area = {x, y, width, height, angle};
    GR_View_SetCullRect(x, y, width, height, angle);
}

// Each plane is a clip inequality rewritten as a sum of matrix columns, so a point is inside where
// ax + by + cz + d >= 0. Near uses column 2 alone because clip z starts at 0, not -w.
void Frustum_FromMatrix(float planes[24], const float M[16]) {
    auto col = [&](int j, int i) { return M[i * 4 + j]; };
    for (int i = 0; i < 4; ++i) {
        planes[0 * 4 + i] = col(3, i) + col(0, i);  // left
        planes[1 * 4 + i] = col(3, i) - col(0, i);  // right
        planes[2 * 4 + i] = col(3, i) - col(1, i);  // top
        planes[3 * 4 + i] = col(3, i) + col(1, i);  // bottom
        planes[4 * 4 + i] = col(2, i);              // near
        planes[5 * 4 + i] = col(3, i) - col(2, i);  // far
    }
    for (int p = 0; p < 6; ++p) {
        float* plane = planes + p * 4;
        // Scaling the normal to length 1, and d with it, makes the plane equation give a true
        // distance that can be compared with a radius. A plane with no normal is left unscaled to
        // avoid dividing by zero.
        const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (len == 0.0f) continue;
        const float r = 1.0f / len;
        for (int i = 0; i < 4; ++i) plane[i] *= r;
    }
}

#if defined(__SSE2__)
alignas(16) float g_planeLanes[32];

namespace {
// Regroups the planes so that four can be tested at once: each group holds four a, then four b, c
// and d. The far plane fills the two spare lanes, which cannot change the outcome of a test
// against all planes. For example, lane 1 of group 1 takes its d from planes[23] into
// g_planeLanes[29].
void BuildPlaneLanes(const float* planes) {
    static constexpr int kPlane[8] = {0, 1, 2, 3, 4, 5, 5, 5};
    for (int group = 0; group < 2; ++group)
        for (int component = 0; component < 4; ++component)
            for (int lane = 0; lane < 4; ++lane)
                g_planeLanes[16 * group + 4 * component + lane] = planes[4 * kPlane[4 * group + lane] + component];
}
}  // namespace
#endif

const float* GR_View_GetFrustum() {
    // The planes are rebuilt on the first request after a change, so several matrix changes in a
    // row cost one rebuild. The SSE lanes are refreshed in the same step and are stale while the
    // flag is set.
    if (View().frustumDirty) {
        float m[16];
        Matrix_Multiply(m, GR_Matrix_Ref(MATRIX_VIEW), GR_Matrix_Ref(MATRIX_PROJECTION));
        Frustum_FromMatrix(View().frustum, m);
#if defined(__SSE2__)
        BuildPlaneLanes(View().frustum);
#endif
        View().frustumDirty = false;
    }
    return View().frustum;
}

bool GR_View_IsVisible(float x, float y, float z, float radius) { return View_SphereVisible(x, y, z, radius); }

bool GR_View_SpriteVisible(float x, float y, float radius) { return View_SpriteVisible(x, y, radius); }

// Needed after a change to the view or projection matrix; without it GR_View_GetFrustum keeps
// returning the old planes.
void GR_View_MarkFrustumDirty() { View().frustumDirty = true; }
bool GR_View_FrustumDirty() { return View().frustumDirty; }
