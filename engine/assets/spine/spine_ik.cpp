// Skeletal-animation runtime: IK constraints. One bone turns so that its x
// axis points at the target; a parent and child pair bends (law of cosines)
// so that the child's tip reaches toward the target, straightening when it
// is out of reach. Lengths of the pair assume uniform, positive scales.
#include <cmath>

#include "engine/assets/spine/spine_skeleton.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadDeg = 180.0f / kPi;

// The space a bone's local position lives in: its parent's world transform,
// or the skeleton's (scale, y-down flip, position) for the root.
struct ParentSpace {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

    // A world point in this space; false when the space is collapsed.
    bool ToLocal(float wx, float wy, float* lx, float* ly) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        const float dx = wx - x, dy = wy - y;
        *lx = (d * dx - b * dy) / det;
        *ly = (a * dy - c * dx) / det;
        return true;
    }
};

ParentSpace SpaceOf(const SkSkeleton& skeleton, const SkBone& bone) {
    ParentSpace s;
    if (bone.parent != nullptr) {
        const SkBone& p = *bone.parent;
        s = ParentSpace{p.a, p.b, p.c, p.d, p.worldX, p.worldY};
    } else {
        s.a = skeleton.scaleX;
        s.d = skeleton.scaleY * (SkSkeleton_YDown() ? -1.0f : 1.0f);
        s.x = skeleton.x;
        s.y = skeleton.y;
    }
    return s;
}

// Degrees wrapped into (-180, 180].
float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

// The bone's applied rotation moved toward `rotation` by `mix`.
void Blend(SkBone& bone, float rotation, float mix) {
    bone.appliedRotation = bone.rotation + Wrap180(rotation - bone.rotation) * mix;
}

void ApplyOne(const SkSkeleton& skeleton, SkBone& bone, const SkBone& target, float mix) {
    float tx, ty;
    if (!SpaceOf(skeleton, bone).ToLocal(target.worldX, target.worldY, &tx, &ty)) return;
    tx -= bone.x;
    ty -= bone.y;
    if (tx == 0 && ty == 0) return;
    float rotation = std::atan2(ty, tx) * kRadDeg - bone.shearX;
    if (bone.scaleX < 0) rotation += 180;
    Blend(bone, rotation, mix);
}

void ApplyTwo(const SkSkeleton& skeleton, SkBone& parent, SkBone& child, const SkBone& target, float mix,
              bool bendPositive) {
    float tx, ty;
    if (!SpaceOf(skeleton, parent).ToLocal(target.worldX, target.worldY, &tx, &ty)) return;
    tx -= parent.x;
    ty -= parent.y;
    const float scale = std::fabs(parent.scaleX);
    const float l1 = scale * std::sqrt(child.x * child.x + child.y * child.y);
    const float l2 = scale * std::fabs(child.scaleX) * child.data->length;
    const float distance = std::sqrt(tx * tx + ty * ty);
    if (l1 <= 0 || distance <= 0) {
        ApplyOne(skeleton, parent, target, mix);
        return;
    }
    const float bend = bendPositive ? 1.0f : -1.0f;
    // Angle at the parent between the child's position and the target, and
    // the child's turn away from the parent's line.
    float alpha = 0, turn = 0;
    if (l2 > 0) {
        const float cosAlpha = (l1 * l1 + distance * distance - l2 * l2) / (2 * l1 * distance);
        const float cosInner = (l1 * l1 + l2 * l2 - distance * distance) / (2 * l1 * l2);
        alpha = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosAlpha)));
        turn = kPi - std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosInner)));
    }
    const float offset = std::atan2(child.y, child.x);  // the child's direction in the parent
    const float parentRotation = (std::atan2(ty, tx) - bend * alpha - offset) * kRadDeg - parent.shearX;
    const float childRotation = (offset + bend * turn) * kRadDeg - child.shearX;
    Blend(parent, parentRotation, mix);
    Blend(child, childRotation, mix);
}

}  // namespace

void SkIk_Apply(SkSkeleton& skeleton, const SkIkConstraint& constraint) {
    const SkIkConstraintData& data = *constraint.data;
    const SkBone& target = skeleton.bones[size_t(data.target->index)];
    if (data.bones.size() == 1) {
        ApplyOne(skeleton, skeleton.bones[size_t(data.bones[0]->index)], target, constraint.mix);
    } else if (data.bones.size() == 2) {
        ApplyTwo(skeleton, skeleton.bones[size_t(data.bones[0]->index)], skeleton.bones[size_t(data.bones[1]->index)],
                 target, constraint.mix, constraint.bendPositive);
    }
}
