// Collision tests: an instance against another instance, a point, an
// axis-aligned rectangle, a segment and an ellipse. Each test compares
// bounding boxes first, then (by the collision sprite's kind) rotated
// rectangles and the per-pixel masks (collision_precise.h).
//
// Conventions
// - Main thread only; no errors reported. A missing sprite, a sprite without
//   frames or a destroyed instance simply does not collide.
// - Every test refreshes the boxes it reads, so callers need not.
// - The collision compatibility mode (options flag) makes boxes whole pixels
//   with inclusive right and bottom edges and widens the edge tolerances.
// - Sprites are reached through Mask_Provider() (mask_provider.h).
// - A skeleton mask (collision kind 3) tests the bounding polygons of the
//   posed skeleton (collision_skeleton.cpp).
#pragma once

#include <cstdint>

// std::fmin and std::fmax of two floats as the library gives them (a NaN
// loses to a number; of two equal values, +0 and -0 among them, the first),
// inline: every box and segment test takes several.
inline float Collision_Min(float a, float b) { return a != a ? b : (b < a ? b : a); }
inline float Collision_Max(float a, float b) { return a != a ? b : (b > a ? b : a); }

// The edge tolerance of the point, segment and ellipse tests: how far past an
// instance box's right and bottom edges a shape still meets it.
inline float Collision_ShapeTolerance(bool compat) { return compat ? 1.0f : -0.00001f; }

// The box stage of the point and ellipse tests: the shape's box [minX, maxX]
// x [minY, maxY] meets the instance box (left, top, right, bottom) whose
// right and bottom edges reach `t` further. A point is a box of no size.
inline bool Collision_ShapeBoxMeets(float left, float top, float right, float bottom, float minX, float minY,
                                    float maxX, float maxY, float t) {
    return !(minX >= right + t || left > maxX || minY >= bottom + t || top > maxY);
}

class CInstance;
struct CSkeletonInstance;
struct CollisionSkeletonPose;

// Keeps the mask's skeleton in step, then recomputes the box when it is
// dirty or when the instance's collision skeleton changed its pose (with a
// tree update when asked).
void Instance_RefreshBoundingBox(CInstance* instance, bool updateTree);

// The skeleton the instance collides by, with its collision pose: the
// mask's skeleton (frame 0) when mask_index names a sprite of collision kind
// 3, else, without a mask, the sprite's own skeleton (image_index) when
// sprite_index is a skeletal sprite of kind 3. Null when there is none or
// the skeleton seams are not installed.
CSkeletonInstance* Instance_CollisionSkeleton(CInstance* instance, CollisionSkeletonPose* pose);
bool Instance_HasSkeletonMask(CInstance* instance);
// A skeleton-masked instance against another instance.
bool Instance_CollisionSkeletonPair(CInstance* instance, CInstance* other, bool precise);

// Do instances a and b collide. With refreshBoxes, dirty boxes are recomputed
// first (b, then a, with tree updates).
bool Collision_Instance(CInstance* a, CInstance* b, bool refreshBoxes);

// Does the instance's mask contain the point / meet the rectangle, the
// segment, the ellipse inscribed in the rectangle. Without `precise` a test
// ends after the box and rotated-rectangle stages.
bool Instance_CollisionPoint(CInstance* instance, float x, float y, bool precise);
bool Instance_CollisionRectangle(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
bool Instance_CollisionLine(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
bool Instance_CollisionEllipse(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
// The ellipse test from the stage after the box on, for an instance whose
// box refresh would change nothing and whose box meets the shape's
// (Collision_ShapeBoxMeets): the same answer as the whole test. (The point
// test's is Instance_CollisionPointMet, collision_mask.h.)
bool Instance_CollisionEllipseMet(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);

// The rotated mask rectangle of an instance: corners (left, top), (right,
// top), (right, bottom), (left, bottom) of its scaled local extents, rotated
// by image_angle and moved by (x - 0.5, y - 0.5).
struct OrientedBox {
    float x[4] = {0, 0, 0, 0};
    float y[4] = {0, 0, 0, 0};

    static OrientedBox FromInstance(const CInstance* instance);
    // Four corners in order.
    static OrientedBox FromCorners(const float xs[4], const float ys[4]);

    // Separating-axis tests; touching intervals count as apart.
    bool Overlaps(const OrientedBox& other) const;
    bool OverlapsEllipse(float cx, float cy, float rx, float ry) const;
    bool OverlapsSegment(float x1, float y1, float x2, float y2) const;
    // Strictly inside.
    bool ContainsPoint(float px, float py) const;
};
