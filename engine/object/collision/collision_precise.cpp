// The per-pixel pair tests: two instances' precise masks over the overlap of
// their boxes, in whole room pixels (compatibility mode) or at pixel centres.
#include <cmath>

#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_mask_internal.h"
#include "engine/value/value.h"

using namespace collision_mask;

namespace {

// Both public tests answer whether some sample position in the overlap of two boxes lands on a set
// mask pixel of both instances. Each position is carried back into each sprite by taking off the
// instance's position, undoing the rotation, dividing by the scale and adding the origin. The
// compatibility test does this at whole room pixels and picks the cheapest of three paths: integer
// offsets, scaling alone, or full rotation. The exact test samples at pixel centres and also needs
// the sample to lie inside each mask's sampling region. Both take the boxes in the placements as
// given and stop at the first hit.
bool NearOne(float s, double eps) { return s >= 1.0 - eps && s <= 1.0 + eps; }

// The mappings divide by the scales, so a zero or non-finite one would yield useless coordinates.
// Negative scales pass: they mirror the sprite.
bool ScalesUsable(const MaskPlacement& p) {
    return p.xscale != 0.0f && p.yscale != 0.0f && std::isfinite(p.xscale) && std::isfinite(p.yscale);
}

// One instance's mapping of whole room pixels in the compatibility variant
// with scale or rotation: the reference point moves one pixel back on an
// axis whose scale is negative.
struct CompatMapping {
    const CollisionMaskView* mask;
    double xref, yref, xscale, yscale, xorigin, yorigin;
    float s = 0, c = 1;

    // The step back keeps a mirrored sprite on the pixels left of its position. With x 10, scale
    // -1, origin 0 and width 4, xref is 9, so pixels 9 down to 6 read columns 0 to 3; without it
    // pixel 10 would read column 0.
    explicit CompatMapping(const MaskPlacement& p)
        : mask(p.mask),
          xref(p.xscale < 0 ? p.x - 1.0 : p.x),
          yref(p.yscale < 0 ? p.y - 1.0 : p.y),
          xscale(p.xscale),
          yscale(p.yscale),
          xorigin(p.mask->sprite.xOrigin),
          yorigin(p.mask->sprite.yOrigin) {
        MappingRotation(p.angle, &s, &c);
    }
    bool Column(int64_t i, int32_t* u) const {
        return TruncCoord((static_cast<double>(i) - xref) / xscale + xorigin, mask->sprite.width, u);
    }
    bool Row(int64_t r, int32_t* v) const {
        return TruncCoord((static_cast<double>(r) - yref) / yscale + yorigin, mask->sprite.height, v);
    }
    // Column and row each depend on both i and r here, so neither can be worked out ahead of the
    // inner loop. The offsets are narrowed to float before they are turned, while the division and
    // the origin are in double.
    bool Rotated(int64_t i, int64_t r) const {
        const float P = static_cast<float>(static_cast<double>(i) - xref);
        const float R = static_cast<float>(static_cast<double>(r) - yref);
        int32_t u, v;
        if (!StrictCoord((R * s + P * c) / xscale + xorigin, mask->sprite.width, &u)) return false;
        if (!StrictCoord((R * c - P * s) / yscale + yorigin, mask->sprite.height, &v)) return false;
        return mask->Test(u, v);
    }
};

bool CompatWholePixels(const MaskPlacement& a, const MaskPlacement& b, int64_t i0, int64_t i1, int64_t r0,
                       int64_t r1) {
    int32_t xa, ya, xb, yb;
    // Rounding each position once lets the loops run on integers alone. A position that cannot be
    // rounded ends the test with no hit.
    if (!Collision_RoundToPixel(a.x, &xa) || !Collision_RoundToPixel(a.y, &ya) ||
        !Collision_RoundToPixel(b.x, &xb) || !Collision_RoundToPixel(b.y, &yb)) {
        return false;
    }
    const CollisionMaskView& ma = *a.mask;
    const CollisionMaskView& mb = *b.mask;
    for (int64_t i = i0; i <= i1; ++i) {
        // With xa 100 and an origin of 8, room pixel 95 reads mask column 3. The sums are 64-bit,
        // so a far position cannot overflow them.
        const int64_t ua = i - xa + ma.sprite.xOrigin;
        const int64_t ub = i - xb + mb.sprite.xOrigin;
        // The range check must come before the casts to int32_t below. A column outside either
        // sprite is dropped without walking its rows.
        if (ua < 0 || ua >= ma.sprite.width || ub < 0 || ub >= mb.sprite.width) continue;
        for (int64_t r = r0; r <= r1; ++r) {
            const int64_t va = r - ya + ma.sprite.yOrigin;
            const int64_t vb = r - yb + mb.sprite.yOrigin;
            if (va < 0 || va >= ma.sprite.height || vb < 0 || vb >= mb.sprite.height) continue;
            if (ma.Test(static_cast<int32_t>(ua), static_cast<int32_t>(va)) &&
                mb.Test(static_cast<int32_t>(ub), static_cast<int32_t>(vb))) {
                return true;
            }
        }
    }
    return false;
}

// The exact variant's mapping of one instance: sample points in room space
// to mask space, counted inside the sampling region.
struct ExactMapping {
    const CollisionMaskView* mask;
    double x, y, xscale, yscale, xorigin, yorigin;
    double regionLeft, regionTop, regionRight, regionBottom;  // right, bottom exclusive
    bool rotated;
    float s = 0, c = 1;

    ExactMapping(const MaskPlacement& p, double eps)
        : mask(p.mask),
          x(p.x),
          y(p.y),
          xscale(p.xscale),
          yscale(p.yscale),
          xorigin(p.mask->sprite.xOrigin),
          yorigin(p.mask->sprite.yOrigin),
          rotated(std::fabs(p.angle) > eps) {
        const CollisionSpriteMask& m = p.mask->sprite;
        // The mask's last column and row are inclusive, so one is added to get an exclusive edge:
        // bounds 2 to 5 accept u from 2 up to, but not including, 6. Adding in double cannot
        // overflow an integer bound.
        regionLeft = m.maskLeft;
        regionTop = m.maskTop;
        regionRight = static_cast<double>(m.maskRight) + 1.0;
        regionBottom = static_cast<double>(m.maskBottom) + 1.0;
        // Only a precise mask has its region cut to the sprite; the other kinds keep the mask
        // bounds as they are set.
        if (m.collisionKind == COLLISION_KIND_PRECISE) {
            regionLeft = std::fmax(regionLeft, 0.0);
            regionTop = std::fmax(regionTop, 0.0);
            regionRight = std::fmin(regionRight, static_cast<double>(m.width));
            regionBottom = std::fmin(regionBottom, static_cast<double>(m.height));
        }
        if (rotated) MappingRotation(p.angle, &s, &c);
    }
    bool InColumn(double u) const { return u >= regionLeft && u < regionRight; }
    bool InRow(double v) const { return v >= regionTop && v < regionBottom; }
    bool Bit(double u, double v) const {
        // Without pixel data the sampling region alone decides, as Counts asks for it before it
        // asks for the bit.
        if (!mask->frame.bits) return true;
        int32_t iu, iv;
        if (!TruncCoord(u, mask->sprite.width, &iu) || !TruncCoord(v, mask->sprite.height, &iv)) return false;
        return mask->Test(iu, iv);
    }
    double U(double sx) const { return (sx - x) / xscale + xorigin; }
    double V(double sy) const { return (sy - y) / yscale + yorigin; }
    bool Counts(double sx, double sy) const {
        double u, v;
        if (rotated) {
            const double dx = sx - x, dy = sy - y;
            u = (dy * s + dx * c) / xscale + xorigin;
            v = (dy * c - dx * s) / yscale + yorigin;
        } else {
            u = U(sx);
            v = V(sy);
        }
        return InColumn(u) && InRow(v) && Bit(u, v);
    }
};

}  // namespace

bool Mask_PreciseCollisionCompat(const MaskPlacement& a, const MaskPlacement& b) {
    if (!a.mask || !b.mask) return false;
    if (a.mask->sprite.frameCount < 1 || b.mask->sprite.frameCount < 1) return false;
    if (!ScalesUsable(a) || !ScalesUsable(b)) return false;
    int64_t i0, i1, r0, r1;
    // The overlap runs from the larger of the near edges to the smaller of the far ones. No span
    // on either axis means no shared pixel.
    if (!PixelSpan(std::fmax(a.box.left, b.box.left), std::fmin(a.box.right, b.box.right), &i0, &i1)) return false;
    if (!PixelSpan(std::fmax(a.box.top, b.box.top), std::fmin(a.box.bottom, b.box.bottom), &r0, &r1)) return false;
    const double eps = Value_State().epsilon;
    const bool unrotated = std::fabs(a.angle) <= eps && std::fabs(b.angle) <= eps;
    // Scales within epsilon of 1 are treated as exactly 1 from here on: the whole-pixel path does
    // not read them.
    if (unrotated && NearOne(a.xscale, eps) && NearOne(a.yscale, eps) && NearOne(b.xscale, eps) &&
        NearOne(b.yscale, eps)) {
        return CompatWholePixels(a, b, i0, i1, r0, r1);
    }
    const CompatMapping ma(a), mb(b);
    if (unrotated) {
        for (int64_t i = i0; i <= i1; ++i) {
            int32_t ua, ub;
            // Without rotation u depends on the column alone, so it is found once per column, and
            // a column that misses either sprite is skipped.
            if (!ma.Column(i, &ua) || !mb.Column(i, &ub)) continue;
            for (int64_t r = r0; r <= r1; ++r) {
                int32_t va, vb;
                if (!ma.Row(r, &va) || !mb.Row(r, &vb)) continue;
                if (a.mask->Test(ua, va) && b.mask->Test(ub, vb)) return true;
            }
        }
        return false;
    }
    for (int64_t i = i0; i <= i1; ++i) {
        for (int64_t r = r0; r <= r1; ++r) {
            if (ma.Rotated(i, r) && mb.Rotated(i, r)) return true;
        }
    }
    return false;
}

bool Mask_PreciseCollision(const MaskPlacement& a, const MaskPlacement& b) {
    if (!a.mask || !b.mask) return false;
    if (!ScalesUsable(a) || !ScalesUsable(b)) return false;
    const double eps = Value_State().epsilon;
    const ExactMapping ma(a, eps), mb(b, eps);
    // Sample steps of 1 stay exact only within +-2^30: spans are clamped to it.
    const double sxFirst = std::floor(std::fmax(std::fmax(a.box.left, b.box.left), -kSpanLimit)) + 0.5;
    // Together with the first sample this covers every pixel the overlap touches: edges 10.3 and
    // 12.2 give samples 10.5, 11.5 and 12.5, as the end is 13. Boxes that only touch at 10 start
    // at 10.5 with an end of 10, so nothing is sampled.
    const double sxEnd = std::ceil(std::fmin(std::fmin(a.box.right, b.box.right), kSpanLimit));
    const double syFirst = std::floor(std::fmax(std::fmax(a.box.top, b.box.top), -kSpanLimit)) + 0.5;
    const double syEnd = std::ceil(std::fmin(std::fmin(a.box.bottom, b.box.bottom), kSpanLimit));
    if (std::isnan(sxFirst) || std::isnan(sxEnd) || std::isnan(syFirst) || std::isnan(syEnd)) return false;
    // A column can be ruled out early only when neither instance is rotated; otherwise u changes
    // with sy as well.
    const bool columnsFirst = !ma.rotated && !mb.rotated;
    for (double sx = sxFirst; sx < sxEnd; sx += 1.0) {
        if (columnsFirst && !(ma.InColumn(ma.U(sx)) && mb.InColumn(mb.U(sx)))) continue;
        for (double sy = syFirst; sy < syEnd; sy += 1.0) {
            if (ma.Counts(sx, sy) && mb.Counts(sx, sy)) return true;
        }
    }
    return false;
}
