// Collision tests of instances: box stages, rotated rectangles, and the hand
// over to the skeleton polygons and the per-pixel tests.
#include "engine/object/collision/collision_test.h"

#include <cmath>
#include <utility>

#include "engine/datafile/general_settings.h"
#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/mask_provider.h"
#include "engine/object/instance.h"

namespace {

bool Compat() { return Options_Flag(OPTION_COLLISION_COMPATIBILITY); }

// Collision_Instance is the caller here. The shape tests learn whether the instance is alive from
// the collision shape look-up instead.
bool Gone(const CInstance* instance) {
    return (instance->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTRUCTION_DEFERRED)) != 0;
}

// Per-pixel stages of the shape tests need both this flag and the caller's `precise`; with either
// missing, the box and rotated-rectangle answer stands. Collision_Instance goes by the sprites'
// collision kinds and does not read the flag.
bool Precise(const CInstance* instance) { return (instance->m_instanceFlags & INSTANCE_FLAG_PRECISE) != 0; }

// The shape tests refresh the box first and test the shape against it; only
// a shape inside the box needs the rest: the instance must be alive and have
// a collision sprite with frames. (Neither step changes anything, so the box
// test may come first: most candidates of a list walk fail it.) The mask's
// other facts and its bitmap are looked up only by the per-pixel stage
// (Instance_CollisionMask).
bool HasShape(const CInstance* instance, CollisionMaskKind* kind) { return Instance_HasCollisionShape(instance, kind); }

// Rounded position of the instance; false when it is beyond whole pixels.
bool RoundedPosition(const CInstance* instance, int32_t* X, int32_t* Y) {
    // The second rounding is skipped when the first fails, so Y may be left unset. Callers must
    // drop both values on false.
    return Collision_RoundToPixel(instance->m_x, X) && Collision_RoundToPixel(instance->m_y, Y);
}

// A copy of the box as it stands, with no refresh, so it belongs after the refresh that opens each
// test.
CollisionBox BoxOf(const CInstance* instance) {
    return CollisionBox{instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight, instance->m_bboxBottom};
}

// The instance's collision skeleton with its pose, or null.
CSkeletonInstance* SkeletonOf(CInstance* instance, CollisionSkeletonPose* pose) {
    return Instance_CollisionSkeleton(instance, pose);
}

// Outside compatibility mode an overlap must hold a pixel centre on each axis.
bool HoldsPixelCentre(float lo, float hi) { return std::floor(lo + 0.5f) != std::floor(hi + 0.5f); }

}  // namespace

// Works from cheap to costly: skeleton masks leave early, then come the axis-aligned boxes, the
// turned rectangles, and last either the per-pixel masks or the pixel-centre rule. A stage can
// only reject until the last one decides.
bool Collision_Instance(CInstance* a, CInstance* b, bool refreshBoxes) {
    if (a == b || Gone(a) || Gone(b)) return false;
    // Done before the boxes are touched because the pair test refreshes both itself, whatever
    // refreshBoxes says. It expects the skeleton-masked instance first, hence the swapped
    // arguments when only b has one.
    if (Instance_HasSkeletonMask(a)) return Instance_CollisionSkeletonPair(a, b, true);
    if (Instance_HasSkeletonMask(b)) return Instance_CollisionSkeletonPair(b, a, true);
    // With refreshBoxes false the boxes are compared as they are, so the caller must already have
    // them up to date.
    if (refreshBoxes) {
        Instance_RefreshBoundingBox(b, true);
        Instance_RefreshBoundingBox(a, true);
    }
    const bool compat = Compat();
    // In compatibility mode the right and bottom edges are inclusive: a box ending at 31 meets one
    // starting at 31 and misses one starting at 32. Otherwise boxes that merely touch, one ending
    // at 32 and the other starting at 32, are apart.
    const float t = compat ? 1.0f : 0.0f;
    if (b->m_bboxLeft >= a->m_bboxRight + t || a->m_bboxLeft >= b->m_bboxRight + t ||
        b->m_bboxTop >= a->m_bboxBottom + t || a->m_bboxTop >= b->m_bboxBottom + t) {
        return false;
    }
    // The kinds and frame counts are enough for the stages up to the per-pixel one; the full mask
    // views are fetched only when that stage is reached.
    CollisionMaskKind facts[2];
    if (!Instance_CollisionMaskKind(a, &facts[0]) || !Instance_CollisionMaskKind(b, &facts[1])) return false;
    if (facts[0].frameCount <= 0 || facts[1].frameCount <= 0) return false;
    const int32_t ka = facts[0].collisionKind, kb = facts[1].collisionKind;
    const bool anyPrecise = ka == COLLISION_KIND_PRECISE || kb == COLLISION_KIND_PRECISE;
    const bool rotated = a->m_imageAngle != 0.0f || b->m_imageAngle != 0.0f;
    // The boxes are axis-aligned bounds, so those of turned masks can overlap at empty corners.
    // This rejects such pairs, and for precise masks it also saves the per-pixel work. An unturned
    // pair of precise masks gains nothing from it and skips it.
    if (ka == COLLISION_KIND_ROTATED_RECT || kb == COLLISION_KIND_ROTATED_RECT || (anyPrecise && rotated)) {
        if (!OrientedBox::FromInstance(a).Overlaps(OrientedBox::FromInstance(b))) return false;
    }
    // One precise mask is enough to send both instances through the per-pixel test, which then
    // gives the final answer.
    if (anyPrecise) {
        CollisionMaskView ma, mb;
        if (!Instance_CollisionMask(a, &ma) || !Instance_CollisionMask(b, &mb)) return false;
        const MaskPlacement pa = MaskPlacement_FromInstance(a, &ma);
        const MaskPlacement pb = MaskPlacement_FromInstance(b, &mb);
        return compat ? Mask_PreciseCollisionCompat(pa, pb) : Mask_PreciseCollision(pa, pb);
    }
    if (compat) return true;
    // The overlap runs from the larger of the low edges to the smaller of the high ones. An
    // overlap from 10.4 to 10.6 contains the centre 10.5 and counts (floors 10 and 11); one from
    // 10.6 to 11.4 is wider but contains no centre (floors 11 and 11), so there is no collision.
    // Both axes must pass.
    return HoldsPixelCentre(Collision_Max(a->m_bboxLeft, b->m_bboxLeft), Collision_Min(a->m_bboxRight, b->m_bboxRight)) &&
           HoldsPixelCentre(Collision_Max(a->m_bboxTop, b->m_bboxTop), Collision_Min(a->m_bboxBottom, b->m_bboxBottom));
}

bool Instance_CollisionPoint(CInstance* instance, float px, float py, bool precise) {
    Instance_RefreshBoundingBox(instance, true);
    // Outside compatibility mode the slightly negative tolerance leaves the right and bottom edges
    // out while the left and top stay in: for a box from 0 to 32, a point at 0 passes and one at
    // 32 does not. In compatibility mode 32 still passes and 33 does not.
    const float t = Collision_ShapeTolerance(Compat());
    if (!Collision_ShapeBoxMeets(instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight,
                                 instance->m_bboxBottom, px, py, px, py, t)) {
        return false;
    }
    return Instance_CollisionPointMet(instance, px, py, precise);
}

// The stages after the box. Nothing here checks the box, the flags for a destroyed instance or the
// frame count, so the caller must have done that and must pass the kind of the instance's
// collision sprite.
bool Instance_CollisionPointStages(CInstance* instance, int32_t collisionKind, float px, float py, bool precise) {
    if (collisionKind == COLLISION_KIND_ROTATED_RECT && !OrientedBox::FromInstance(instance).ContainsPoint(px, py)) {
        return false;
    }
    if (precise && Precise(instance)) {
        CollisionSkeletonPose pose;
        // A skeleton takes the point as given; only the bitmap path below works in whole pixels.
        if (CSkeletonInstance* skeleton = SkeletonOf(instance, &pose)) {
            return Mask_Provider().SkeletonPoint(skeleton, pose, px, py);
        }
        // Instance and point are rounded separately, so the offset between them can shift: an
        // instance at 10.6 and a point at 12.4 become 11 and 12, one pixel apart instead of 1.8. A
        // coordinate that cannot be rounded counts as a miss.
        int32_t X, Y, ix, iy;
        if (!RoundedPosition(instance, &X, &Y) || !Collision_RoundToPixel(px, &ix) ||
            !Collision_RoundToPixel(py, &iy)) {
            return false;
        }
        CollisionMaskView mask;
        if (!Instance_CollisionMask(instance, &mask)) return false;
        return Mask_PrecisePoint(mask, X, Y, instance->m_imageXScale, instance->m_imageYScale, instance->m_imageAngle,
                                 static_cast<float>(ix), static_cast<float>(iy));
    }
    return true;
}

bool Instance_CollisionRectangle(CInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    Instance_RefreshBoundingBox(instance, true);
    const bool compat = Compat();
    const float t = compat ? 1.0f : 0.0f;
    const float minX = Collision_Min(x1, x2), maxX = Collision_Max(x1, x2);
    const float minY = Collision_Min(y1, y2), maxY = Collision_Max(y1, y2);
    // The corners may come in any order, hence the sorted values. A rectangle ending exactly at
    // the box's left or top edge passes here; outside compatibility mode the pixel-centre rule at
    // the end turns it down when no per-pixel stage runs.
    if (minX >= instance->m_bboxRight + t || instance->m_bboxLeft > maxX || minY >= instance->m_bboxBottom + t ||
        instance->m_bboxTop > maxY) {
        return false;
    }
    CollisionMaskKind kind;
    if (!HasShape(instance, &kind)) return false;
    if (kind.collisionKind == COLLISION_KIND_ROTATED_RECT) {
        // The corners go round the perimeter, which holds whichever two opposite corners the
        // caller gave.
        const float xs[4] = {x1, x2, x2, x1};
        const float ys[4] = {y1, y1, y2, y2};
        if (!OrientedBox::FromInstance(instance).Overlaps(OrientedBox::FromCorners(xs, ys))) return false;
    }
    if (precise && Precise(instance)) {
        // Only the skeleton and per-pixel stages see rounded edges, and only in compatibility
        // mode; the box and rotated stages above used the exact ones. Under the default rounding
        // mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
        float l = minX, tp = minY, r = maxX, b = maxY;
        if (compat) {
            l = std::nearbyint(l);
            tp = std::nearbyint(tp);
            r = std::nearbyint(r);
            b = std::nearbyint(b);
        }
        CollisionSkeletonPose pose;
        if (CSkeletonInstance* skeleton = SkeletonOf(instance, &pose)) {
            return Mask_Provider().SkeletonRectangle(skeleton, pose, l, tp, r, b);
        }
        int32_t X, Y;
        if (!RoundedPosition(instance, &X, &Y)) return false;
        CollisionMaskView mask;
        if (!Instance_CollisionMask(instance, &mask)) return false;
        return Mask_PreciseRectangle(mask, BoxOf(instance), X, Y, instance->m_imageXScale, instance->m_imageYScale,
                                     instance->m_imageAngle, l, tp, r, b);
    }
    if (compat) return true;
    // A rectangle of zero width or height has equal low and high ends on that axis, so it never
    // collides by this rule.
    return HoldsPixelCentre(Collision_Max(minX, instance->m_bboxLeft), Collision_Min(maxX, instance->m_bboxRight)) &&
           HoldsPixelCentre(Collision_Max(minY, instance->m_bboxTop), Collision_Min(maxY, instance->m_bboxBottom));
}

bool Instance_CollisionLine(CInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    Instance_RefreshBoundingBox(instance, true);
    const float t = Collision_ShapeTolerance(Compat());
    const float left = instance->m_bboxLeft, right = instance->m_bboxRight;
    const float top = instance->m_bboxTop, bottom = instance->m_bboxBottom;
    if (Collision_Min(x1, x2) >= right + t || left > Collision_Max(x1, x2) || Collision_Min(y1, y2) >= bottom + t ||
        top > Collision_Max(y1, y2)) {
        return false;
    }
    CollisionMaskKind kind;
    if (!HasShape(instance, &kind)) return false;
    // Clipping needs x1 to be the left end. The y values are swapped along with the x values so
    // that each end keeps its own pair.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Clip to the box's columns; a vertical segment inside the box is never
    // clipped, so no division by its zero width happens.
    if (left > x1) {
        // With left at 10, the segment (0, 0) to (20, 40) gets y1 = 10 * 40 / 20 = 20 and starts
        // at (10, 20). y1 must be computed before x1 moves, as the slope is taken from the old
        // end.
        y1 += (left - x1) * (y2 - y1) / (x2 - x1);
        x1 = left;
    }
    const float e = right + t;
    // Continuing that example with e at 16, y2 = 40 + (16 - 20) * 20 / 10 = 32, still on the line.
    // Here too y2 has to change before x2.
    if (e < x2) y2 += (e - x2) * (y2 - y1) / (x2 - x1);
    x2 = Collision_Min(e, x2);
    const float f = bottom + t;
    // This catches diagonals that pass a corner. For a box from 10 to 20 on both axes, the segment
    // (0, 18) to (16, 34) passes the first test, but clipped at x = 10 it starts at y = 28, so
    // both ends lie below the box. From here on the later stages get the clipped segment.
    if ((y1 < top && y2 < top) || (y1 >= f && y2 >= f)) return false;
    if (kind.collisionKind == COLLISION_KIND_ROTATED_RECT &&
        !OrientedBox::FromInstance(instance).OverlapsSegment(x1, y1, x2, y2)) {
        return false;
    }
    if (precise && Precise(instance)) {
        CollisionSkeletonPose pose;
        if (CSkeletonInstance* skeleton = SkeletonOf(instance, &pose)) {
            return Mask_Provider().SkeletonLine(skeleton, pose, x1, y1, x2, y2);
        }
        int32_t X, Y, ix1, iy1, ix2, iy2;
        if (!RoundedPosition(instance, &X, &Y) || !Collision_RoundToPixel(x1, &ix1) ||
            !Collision_RoundToPixel(y1, &iy1) || !Collision_RoundToPixel(x2, &ix2) ||
            !Collision_RoundToPixel(y2, &iy2)) {
            return false;
        }
        CollisionMaskView mask;
        if (!Instance_CollisionMask(instance, &mask)) return false;
        return Mask_PreciseLine(mask, BoxOf(instance), X, Y, instance->m_imageXScale, instance->m_imageYScale,
                                instance->m_imageAngle, static_cast<float>(ix1), static_cast<float>(iy1),
                                static_cast<float>(ix2), static_cast<float>(iy2));
    }
    return true;
}

bool Instance_CollisionEllipse(CInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    Instance_RefreshBoundingBox(instance, true);
    const float t = Collision_ShapeTolerance(Compat());
    if (!Collision_ShapeBoxMeets(instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight,
                                 instance->m_bboxBottom, Collision_Min(x1, x2), Collision_Min(y1, y2),
                                 Collision_Max(x1, x2), Collision_Max(y1, y2), t)) {
        return false;
    }
    return Instance_CollisionEllipseMet(instance, x1, y1, x2, y2, precise);
}

// Takes up after the box stage and relies on a current box that meets the shape's; the corners may
// still come in any order.
bool Instance_CollisionEllipseMet(CInstance* instance, float x1, float y1, float x2, float y2, bool precise) {
    const float left = instance->m_bboxLeft, right = instance->m_bboxRight;
    const float top = instance->m_bboxTop, bottom = instance->m_bboxBottom;
    const float minX = Collision_Min(x1, x2), maxX = Collision_Max(x1, x2);
    const float minY = Collision_Min(y1, y2), maxY = Collision_Max(y1, y2);
    CollisionMaskKind kind;
    if (!HasShape(instance, &kind)) return false;
    // An ellipse that rounds to no width or height is tested as a rectangle, with its unrounded
    // corners. This also keeps hx and hy from being zero in the divisions below: x from 10.2 to
    // 10.4 would round to 10 and 10.
    if (std::nearbyint(x1) == std::nearbyint(x2) || std::nearbyint(y1) == std::nearbyint(y2)) {
        return Instance_CollisionRectangle(instance, x1, y1, x2, y2, precise);
    }
    const float rx1 = std::nearbyint(minX), ry1 = std::nearbyint(minY);
    const float rx2 = std::nearbyint(maxX), ry2 = std::nearbyint(maxY);
    const float cx = (rx1 + rx2) / 2, cy = (ry1 + ry2) / 2;
    const float hx = (rx2 - rx1) / 2, hy = (ry2 - ry1) / 2;
    const float ux = (x1 + x2) / 2, uy = (y1 + y2) / 2;
    // When the centre lies diagonally off the box, the boxes can meet although the ellipse does
    // not, and then a box corner must lie in the ellipse. For an ellipse in (0, 0) to (20, 10), a
    // corner at (18, 9) gives 0.64 + 0.64 = 1.28 and is outside; one at (16, 8) gives 0.72 and is
    // inside. A centre within the box's columns or rows needs no such check.
    if ((ux < left || ux > right) && (uy < top || uy > bottom)) {
        const float corners[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
        bool inside = false;
        for (const auto& corner : corners) {
            const float ex = (corner[0] - cx) / hx, ey = (corner[1] - cy) / hy;
            if (ex * ex + ey * ey <= 1.0f) {
                inside = true;
                break;
            }
        }
        if (!inside) return false;
    }
    // Uses the unrounded centre and half sizes, while the skeleton and per-pixel stages below get
    // the rounded bounds in both modes, unlike the rectangle test, which rounds only in
    // compatibility mode.
    if (kind.collisionKind == COLLISION_KIND_ROTATED_RECT &&
        !OrientedBox::FromInstance(instance).OverlapsEllipse(ux, uy, std::fabs(x1 - x2) / 2,
                                                             std::fabs(y2 - y1) / 2)) {
        return false;
    }
    if (precise && Precise(instance)) {
        CollisionSkeletonPose pose;
        if (CSkeletonInstance* skeleton = SkeletonOf(instance, &pose)) {
            return Mask_Provider().SkeletonEllipse(skeleton, pose, rx1, ry1, rx2, ry2);
        }
        int32_t X, Y;
        if (!RoundedPosition(instance, &X, &Y)) return false;
        CollisionMaskView mask;
        if (!Instance_CollisionMask(instance, &mask)) return false;
        return Mask_PreciseEllipse(mask, BoxOf(instance), X, Y, instance->m_imageXScale, instance->m_imageYScale,
                                   instance->m_imageAngle, rx1, ry1, rx2, ry2);
    }
    return true;
}
