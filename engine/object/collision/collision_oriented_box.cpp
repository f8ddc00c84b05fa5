// Oriented boxes: an instance's rotated mask rectangle and the
// separating-axis tests against boxes, ellipses, segments and points.
#include <cmath>

#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/mask_provider.h"
#include "engine/value/instance.h"

namespace {

struct Interval {
    float min, max;
};

// The first point seeds both ends, so count must be at least 1.
Interval Project(const float* xs, const float* ys, int count, float ax, float ay) {
    Interval r{xs[0] * ax + ys[0] * ay, xs[0] * ax + ys[0] * ay};
    for (int i = 1; i < count; ++i) {
        const float d = xs[i] * ax + ys[i] * ay;
        r.min = std::fmin(r.min, d);
        r.max = std::fmax(r.max, d);
    }
    return r;
}

// The unit normal (-dy, dx) / length of the edge from corner `from` to the
// next; false for an edge of no length (a box of zero size along it), whose
// axis separates nothing and is skipped.
bool EdgeAxis(const OrientedBox& box, int from, float* ax, float* ay) {
    const float dx = box.x[from + 1] - box.x[from];
    const float dy = box.y[from + 1] - box.y[from];
    const float length = std::sqrt(dx * dx + dy * dy);
    // The negated comparison also catches a NaN length, and isfinite one that overflowed; neither
    // could be divided by to give a unit axis.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    *ax = -dy / length;
    *ay = dx / length;
    return true;
}

}  // namespace

// The corners must follow one another round the box with opposite sides parallel, because the
// tests take their axes from edges 0-1 and 1-2 alone.
OrientedBox OrientedBox::FromCorners(const float xs[4], const float ys[4]) {
    OrientedBox box;
    for (int i = 0; i < 4; ++i) {
        box.x[i] = xs[i];
        box.y[i] = ys[i];
    }
    return box;
}

OrientedBox OrientedBox::FromInstance(const CInstance* instance) {
    CollisionMaskView mask;
    float l0 = 0, t0 = 0, r0 = 0, b0 = 0;
    const float xs = instance->m_imageXScale, ys = instance->m_imageYScale;
    // Without a collision sprite the four extents stay 0 and the box shrinks to a single point,
    // whose edges give no axis.
    if (Instance_CollisionMaskFacts(instance, &mask)) {
        const CollisionSpriteMask& m = mask.sprite;
        CollisionBox nine;
        // The provider receives the scales, so its box is used without scaling it again; if it
        // declines, the plain mask rectangle serves.
        if (m.nineSlice && Mask_Provider().NineSliceBox(mask.spriteIndex, xs, ys, &nine)) {
            l0 = nine.left;
            t0 = nine.top;
            r0 = nine.right;
            b0 = nine.bottom;
        } else {
            const float xo = static_cast<float>(m.xOrigin), yo = static_cast<float>(m.yOrigin);
            // Mask edges may be stored either way round and are inclusive, hence the + 1: edges 0
            // and 15 with origin 8 and scale 2 give -16 to 16, 32 wide. A negative scale swaps l0
            // and r0, which does no harm since Project takes the min and max.
            l0 = (std::fmin(m.maskLeft, m.maskRight) - xo) * xs;
            r0 = (std::fmax(m.maskLeft, m.maskRight) - xo + 1.0f) * xs;
            t0 = (std::fmin(m.maskTop, m.maskBottom) - yo) * ys;
            b0 = (std::fmax(m.maskTop, m.maskBottom) - yo + 1.0f) * ys;
        }
    }
    const float a = instance->m_imageAngle * 3.1415927f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float lx[4] = {l0, r0, r0, l0};
    const float ly[4] = {t0, t0, b0, b0};
    OrientedBox box;
    for (int i = 0; i < 4; ++i) {
        // Positive angles turn counter-clockwise on a screen whose y grows downward: at 90 degrees
        // the local corner (10, 0) goes to (0, -10), and with the instance at (100, 100) it lands
        // at (99.5, 89.5).
        box.x[i] = c * lx[i] + s * ly[i] + (instance->m_x - 0.5f);
        box.y[i] = c * ly[i] - s * lx[i] + (instance->m_y - 0.5f);
    }
    return box;
}

// Separating-axis test: two rectangles are apart exactly when their projections leave a gap on one
// of the four edge normals, two from each box, so the first gap settles the answer.
bool OrientedBox::Overlaps(const OrientedBox& other) const {
    const OrientedBox* boxes[2] = {this, &other};
    for (const OrientedBox* owner : boxes) {
        for (int edge = 0; edge < 2; ++edge) {
            float ax, ay;
            if (!EdgeAxis(*owner, edge, &ax, &ay)) continue;
            const Interval a = Project(x, y, 4, ax, ay);
            const Interval b = Project(other.x, other.y, 4, ax, ay);
            // Touching is not overlapping: spans 0 to 10 and 10 to 20 count as apart.
            if (a.max <= b.min || a.min >= b.max) return false;
        }
    }
    return true;
}

bool OrientedBox::OverlapsEllipse(float cx, float cy, float rx, float ry) const {
    // rx is divided by below, so zero has to be turned away first.
    if (rx == 0.0f || !std::isfinite(rx) || !std::isfinite(ry)) return false;
    // Squeeze x so that the ellipse becomes a circle of radius |ry|.
    const float k = std::fabs(ry / rx);
    OrientedBox scaled = *this;
    // With rx 20 and ry 10, k is 0.5: a centre at x 40 moves to 20 and the radius is 10. The axes
    // must come from the squeezed corners, since squeezing a rotated box changes the direction of
    // its edges; opposite edges stay parallel, so two are still enough.
    for (float& v : scaled.x) v *= k;
    const float sx = cx * k;
    const float radius = std::fabs(ry);
    for (int edge = 0; edge < 2; ++edge) {
        float ax, ay;
        if (!EdgeAxis(scaled, edge, &ax, &ay)) continue;
        const Interval box = Project(scaled.x, scaled.y, 4, ax, ay);
        const float centre = sx * ax + cy * ay;
        if (centre - radius >= box.max || centre + radius <= box.min) return false;
    }
    return true;
}

bool OrientedBox::OverlapsSegment(float x1, float y1, float x2, float y2) const {
    const float sx[2] = {x1, x2};
    const float sy[2] = {y1, y2};
    for (int edge = 0; edge < 2; ++edge) {
        float ax, ay;
        if (!EdgeAxis(*this, edge, &ax, &ay)) continue;
        const Interval box = Project(x, y, 4, ax, ay);
        const Interval seg = Project(sx, sy, 2, ax, ay);
        if (box.max <= seg.min || seg.max <= box.min) return false;
    }
    // The third axis is the segment's own normal, on which the segment shrinks to about one value.
    // It catches a diagonal that passes a corner of the box while overlapping it on both box axes.
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment of no length has no normal and is judged as a point by the box axes alone.
    if (length > 0.0f && std::isfinite(length)) {
        const float ax = -dy / length, ay = dx / length;
        const Interval box = Project(x, y, 4, ax, ay);
        const Interval seg = Project(sx, sy, 2, ax, ay);
        if (box.max <= seg.min || seg.max <= box.min) return false;
    }
    return true;
}

bool OrientedBox::ContainsPoint(float px, float py) const {
    for (int edge = 0; edge < 2; ++edge) {
        float ax, ay;
        // A box of no size along an edge contains no point strictly.
        if (!EdgeAxis(*this, edge, &ax, &ay)) return false;
        const Interval box = Project(x, y, 4, ax, ay);
        const float d = px * ax + py * ay;
        // Strict on both sides, so a span of 0 to 10 holds 9.9 but not 10; the negation makes a
        // NaN coordinate fail.
        if (!(d > box.min && d < box.max)) return false;
    }
    return true;
}
