// Rectangles of a target's pixels for drawing a pass in parts.
#include "platform/gpu/gl/gl_draw_bands.h"

#include <algorithm>

// Treats rectangles as half-open, right and bottom excluded; the other functions test for
// emptiness first, so inverted edges count as no area and never stretch a union.
bool GlBands_Empty(const GpuRect& r) { return r.right <= r.left || r.bottom <= r.top; }

int64_t GlBands_Area(const GpuRect& r) {
    // The width is widened before the product, so 65536 by 65536 does not overflow 32 bits.
    return GlBands_Empty(r) ? 0 : static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

GpuRect GlBands_Union(const GpuRect& a, const GpuRect& b) {
    if (GlBands_Empty(a)) return GlBands_Empty(b) ? GpuRect{} : b;
    if (GlBands_Empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

uint32_t GlBands_Outside(const GpuRect& outer, const GpuRect& inner, GpuRect (&bands)[kGlMostBands]) {
    uint32_t n = 0;
    const auto add = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const GpuRect band{left, top, right, bottom};
        if (!GlBands_Empty(band)) bands[n++] = band;
    };
    if (GlBands_Empty(inner)) {
        add(outer.left, outer.top, outer.right, outer.bottom);
        return n;
    }
    // With outer 0,0,100,100 and inner 10,20,30,40 the bands hold 2000, 6000, 200 and 1400 pixels:
    // 9600, which is 10000 less the inner 400.
    add(outer.left, outer.top, outer.right, inner.top);
    add(outer.left, inner.bottom, outer.right, outer.bottom);
    add(outer.left, inner.top, inner.left, inner.bottom);
    add(inner.right, inner.top, outer.right, inner.bottom);
    return n;
}
