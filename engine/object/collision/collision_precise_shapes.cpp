// The per-pixel single-instance tests: one instance's mask against a point,
// an axis-aligned rectangle, a segment and an ellipse.
#include <cmath>
#include <utility>

#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_mask_internal.h"

using namespace collision_mask;

namespace {

// These tests lay one instance's mask under a shape and report whether a covered sample hits a set
// pixel. A point is a single sample, rectangles and ellipses share one pixel loop, and a segment
// is stepped along its longer axis. Samples are offsets from the instance's rounded position with
// half a pixel added, and they go through the general mapping unless scale and rotation allow a
// shorter path. For all but the point, a mask without pixel data counts as hit at once, so the
// caller must already have settled that the shape meets the box.
constexpr float kNoRotation = 0.0001f;

bool ScalesUsable(float xscale, float yscale) {
    return xscale != 0.0f && yscale != 0.0f && std::isfinite(xscale) && std::isfinite(yscale);
}

// The general mapping of a sample offset (dx, dy) from the rounded position.
struct GeneralMapping {
    // Held by reference, so a mapping must not outlive the mask view it was made from.
    const CollisionMaskView& mask;
    float xscale, yscale;
    float s = 0, c = 1;

    GeneralMapping(const CollisionMaskView& m, float xs, float ys, float angle) : mask(m), xscale(xs), yscale(ys) {
        MappingRotation(angle, &s, &c);
    }
    bool Test(float dx, float dy) const {
        // Flooring matters left of the sprite: -0.5 becomes -1 and falls outside, where truncation
        // would turn it into column 0.
        const double u = std::floor((dy * s + dx * c) / xscale + static_cast<float>(mask.sprite.xOrigin));
        const double v = std::floor((dy * c - dx * s) / yscale + static_cast<float>(mask.sprite.yOrigin));
        int32_t iu, iv;
        if (!FloorCoord(u, mask.sprite.width, &iu) || !FloorCoord(v, mask.sprite.height, &iv)) return false;
        return mask.Test(iu, iv);
    }
};

// The pixels of the box that the rectangle covers, with an optional ellipse
// inscribed in the rectangle; true at the first set mask pixel.
bool RectanglePixels(const CollisionMaskView& mask, const CollisionBox& box, int32_t X, int32_t Y, float xscale,
                     float yscale, float angle, float left, float top, float right, float bottom, bool ellipse) {
    if (mask.sprite.frameCount <= 0) return false;
    if (!mask.frame.bits) return true;
    if (!ScalesUsable(xscale, yscale)) return false;
    int64_t i0, i1, j0, j1;
    // The edges must come in order: with left beyond right the clipped span has its ends reversed.
    if (!PixelSpan(std::fmax(box.left, left), std::fmin(box.right, right), &i0, &i1)) return false;
    if (!PixelSpan(std::fmax(box.top, top), std::fmin(box.bottom, bottom), &j0, &j1)) return false;
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hx = (right - left) / 2, hy = (bottom - top) / 2;
    const bool wholePixels = xscale == 1.0f && yscale == 1.0f && std::fabs(angle) < kNoRotation;
    const GeneralMapping mapping(mask, xscale, yscale, angle);
    for (int64_t i = i0; i <= i1; ++i) {
        for (int64_t j = j0; j <= j1; ++j) {
            if (ellipse) {
                const float ex = (static_cast<float>(i) - cx) / hx;
                const float ey = (static_cast<float>(j) - cy) / hy;
                // The ellipse is measured at the whole pixel, not its centre. For a rectangle 10,
                // 0 to 20, 8, pixel (12, 6) gives -0.6 and 0.5, a sum of 0.61, and is tested;
                // corner (10, 0) gives 2 and is skipped.
                if (ex * ex + ey * ey > 1.0f) continue;
            }
            if (wholePixels) {
                // This equals the general mapping without its float work: i 45, X 50 and origin 8
                // give 3, where the mapping would floor 3.5.
                const int64_t u = i - X + mask.sprite.xOrigin;
                const int64_t v = j - Y + mask.sprite.yOrigin;
                if (u >= 0 && v >= 0 && u < mask.sprite.width && v < mask.sprite.height &&
                    mask.Test(static_cast<int32_t>(u), static_cast<int32_t>(v))) {
                    return true;
                }
            } else if (mapping.Test(static_cast<float>(i - X) + 0.5f, static_cast<float>(j - Y) + 0.5f)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool Mask_PrecisePoint(const CollisionMaskView& mask, int32_t X, int32_t Y, float xscale, float yscale, float angle,
                       float px, float py) {
    if (mask.sprite.frameCount <= 0) return false;
    if (!ScalesUsable(xscale, yscale)) return false;
    // At scale 1 the added half rounds the point to the nearest pixel: with X 10 and origin 0, px
    // 12.2 reads column 2 and px 12.7 column 3.
    const float dx = px - static_cast<float>(X) + 0.5f;
    const float dy = py - static_cast<float>(Y) + 0.5f;
    if (std::fabs(angle) < kNoRotation) {
        const double u = std::floor(dx / xscale + static_cast<float>(mask.sprite.xOrigin));
        const double v = std::floor(dy / yscale + static_cast<float>(mask.sprite.yOrigin));
        int32_t iu, iv;
        if (!FloorCoord(u, mask.sprite.width, &iu) || !FloorCoord(v, mask.sprite.height, &iv)) return false;
        return mask.Test(iu, iv);
    }
    return GeneralMapping(mask, xscale, yscale, angle).Test(dx, dy);
}

bool Mask_PreciseRectangle(const CollisionMaskView& mask, const CollisionBox& box, int32_t X, int32_t Y, float xscale,
                           float yscale, float angle, float left, float top, float right, float bottom) {
    return RectanglePixels(mask, box, X, Y, xscale, yscale, angle, left, top, right, bottom, false);
}

bool Mask_PreciseEllipse(const CollisionMaskView& mask, const CollisionBox& box, int32_t X, int32_t Y, float xscale,
                         float yscale, float angle, float left, float top, float right, float bottom) {
    // A flat ellipse has no inside to measure against: its rectangle decides.
    const bool flat = !(right - left > 0.0f) || !(bottom - top > 0.0f);
    // A flat or NaN extent turns the ellipse check off, so the loop never divides by a zero
    // half-width or half-height.
    return RectanglePixels(mask, box, X, Y, xscale, yscale, angle, left, top, right, bottom, !flat);
}

bool Mask_PreciseLine(const CollisionMaskView& mask, const CollisionBox& box, int32_t X, int32_t Y, float xscale,
                      float yscale, float angle, float x1, float y1, float x2, float y2) {
    if (mask.sprite.frameCount < 1) return false;
    if (!mask.frame.bits) return true;
    // A level or upright segment, or a single point, becomes a rectangle of no thickness. This
    // also keeps both slopes below from dividing by zero.
    if (x1 == x2 || y1 == y2) {
        return Mask_PreciseRectangle(mask, box, X, Y, xscale, yscale, angle, x1, std::fmin(y1, y2), x2,
                                     std::fmax(y1, y2));
    }
    if (!ScalesUsable(xscale, yscale)) return false;
    const GeneralMapping mapping(mask, xscale, yscale, angle);
    const float fx = static_cast<float>(X), fy = static_cast<float>(Y);
    int64_t first, last;
    // Stepping along the longer axis moves the other coordinate by at most one pixel a step, so
    // the samples leave no gap.
    if (std::fabs(x2 - x1) >= std::fabs(y2 - y1)) {
        // The x ends are used as passed, so this branch needs x1 not above x2; only the steep
        // branch puts its ends in order.
        if (!PixelSpan(std::fmax(box.left, x1), std::fmin(box.right, x2), &first, &last)) return false;
        const float slope = (y2 - y1) / (x2 - x1);
        for (int64_t i = first; i <= last; ++i) {
            const float fi = static_cast<float>(i);
            // Each y is taken from the start point instead of being summed up, so rounding errors
            // do not build up along the segment.
            const float y = y1 + (fi - x1) * slope;
            if (mapping.Test(fi - fx + 0.5f, y - fy + 0.5f)) return true;
        }
        return false;
    }
    float xa = x1, ya = y1, xb = x2, yb = y2;
    // The ends swap as pairs, which keeps the line the same: (3, 9) to (5, 1) becomes (5, 1) to
    // (3, 9), with slope -0.25 and x 4 at row 5.
    if (yb < ya) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    // Only rows are clipped to the box; a sample beside the sprite is turned down by the mapping's
    // own range check.
    if (!PixelSpan(std::fmax(box.top, ya), std::fmin(box.bottom, yb), &first, &last)) return false;
    const float slope = (xb - xa) / (yb - ya);
    for (int64_t j = first; j <= last; ++j) {
        const float fj = static_cast<float>(j);
        const float x = xa + (fj - ya) * slope;
        if (mapping.Test(x - fx + 0.5f, fj - fy + 0.5f)) return true;
    }
    return false;
}
