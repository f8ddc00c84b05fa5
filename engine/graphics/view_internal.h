// The view test inline, for the view's own functions and the sprite drawers
// that test every sprite they draw.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"

#if defined(__SSE2__)
// The frustum's planes by component for the view test, four planes to a
// group: x, y, z and constant terms of planes 0-3, then of planes 4, 5, 5, 5.
// Rebuilt with the frustum, which only GR_View_GetFrustum writes (a reset of
// the graphics state marks it dirty).
alignas(16) extern float g_planeLanes[32];
#endif

// GR_View_IsVisible. The matrices, the frustum and the depth are read in
// place: a batch of sprite tests runs it without anything changing between
// the tests.
[[gnu::always_inline]] inline bool View_SphereVisible(float x, float y, float z, float radius) {
    const GraphicsState& state = Graphics_State();
    const float* w = state.matrices.values[MATRIX_WORLD];
    const float r = radius * state.matrices.worldScale;
#if defined(__SSE2__)
    if (state.view.frustumDirty) GR_View_GetFrustum();
    // The moved centre by rows of the matrix, each lane doing the scalar
    // x w[i] + y w[4 + i] + z w[8 + i] + w[12 + i] in that order.
    const __m128 centre = _mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(x), _mm_loadu_ps(w)), _mm_mul_ps(_mm_set1_ps(y), _mm_loadu_ps(w + 4))),
                   _mm_mul_ps(_mm_set1_ps(z), _mm_loadu_ps(w + 8))),
        _mm_loadu_ps(w + 12));
    // Four planes to a test, each lane doing the scalar operations in the
    // same order (p0 cx + p1 cy + p2 cz + p3 against -r), so every answer is
    // the plane-by-plane one; the second test repeats the last plane.
    const __m128 vx = _mm_shuffle_ps(centre, centre, 0x00), vy = _mm_shuffle_ps(centre, centre, 0x55),
                 vz = _mm_shuffle_ps(centre, centre, 0xAA), limit = _mm_set1_ps(-r);
    auto outside = [&](const float* lanes) {
        const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_load_ps(lanes), vx),
                                                            _mm_mul_ps(_mm_load_ps(lanes + 4), vy)),
                                                 _mm_mul_ps(_mm_load_ps(lanes + 8), vz)),
                                      _mm_load_ps(lanes + 12));
        return _mm_movemask_ps(_mm_cmplt_ps(sum, limit));
    };
    return (outside(g_planeLanes) | outside(g_planeLanes + 16)) == 0;
#else
    const float cx = x * w[0] + y * w[4] + z * w[8] + w[12];
    const float cy = x * w[1] + y * w[5] + z * w[9] + w[13];
    const float cz = x * w[2] + y * w[6] + z * w[10] + w[14];
    const float* planes = state.view.frustumDirty ? GR_View_GetFrustum() : state.view.frustum;
    for (int i = 0; i < 6; ++i) {
        const float* p = planes + 4 * i;
        if (p[0] * cx + p[1] * cy + p[2] * cz + p[3] < -r) return false;
    }
    return true;
#endif
}

// GR_View_SpriteVisible.
[[gnu::always_inline]] inline bool View_SpriteVisible(float x, float y, float radius) {
    const GraphicsState& state = Graphics_State();
    return state.view.noCull || View_SphereVisible(x, y, state.draw.depth, radius);
}
