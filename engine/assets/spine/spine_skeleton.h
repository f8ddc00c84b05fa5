// Skeletal-animation runtime: a posable skeleton made from shared skeleton
// data (bones with local and world transforms, slots with colours and
// attachments, the current skin and draw order), world vertices of
// attachments, bounding polygons and clipping. Principles: see spine_atlas.h.
#pragma once

#include <vector>

#include "engine/assets/spine/spine_data.h"

// Rendering is y-down: the root is flipped vertically (process-wide, as the
// owner sets it before building a pose).
void SkSkeleton_SetYDown(bool yDown);
bool SkSkeleton_YDown();

struct SkBone {
    const SkBoneData* data = nullptr;
    SkBone* parent = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float appliedRotation = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void SetToSetupPose();
    float WorldRotationX() const;
    float WorldRotationY() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    void WorldToLocal(float worldX, float worldY, float* localX, float* localY) const;
};

struct SkSlot {
    const SkSlotData* data = nullptr;
    SkBone* bone = nullptr;
    SkColor color;
    bool hasDarkColor = false;
    SkColor darkColor{0, 0, 0, 1};
    SkAttachment* attachment = nullptr;

    void SetAttachment(SkAttachment* attachment);
};

// A skeleton's copy of an IK constraint's settings (set-up values, which
// scripts and animations may change).
struct SkIkConstraint {
    const SkIkConstraintData* data = nullptr;
    float mix = 1;
    bool bendPositive = true;
};

struct SkSkeleton {
    const SkSkeletonData* data = nullptr;
    std::vector<SkIkConstraint> ikConstraints;  // in data order
    std::vector<SkBone> bones;
    std::vector<SkSlot> slots;
    std::vector<SkSlot*> drawOrder;
    const SkSkin* skin = nullptr;
    SkColor color;
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    SkBone* RootBone() { return bones.empty() ? nullptr : &bones[0]; }
    SkBone* FindBone(const std::string& name);
    SkSlot* FindSlot(const std::string& name);
    // World transforms of every bone from the local values, then each IK
    // constraint in order (which sets appliedRotation of its bones and
    // updates the world transforms again).
    void UpdateWorldTransform();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose();
    // Shows a skin (null: none). Slots that showed the old skin's attachment
    // of a name get the new skin's of that name; with no skin before, every
    // slot's set-up attachment found in the new skin is shown.
    void SetSkin(const SkSkin* skin);
    // False (nothing changed) when the data has no skin of the name.
    bool SetSkinByName(const std::string& name);
    // The skin's attachment, else the default skin's; null when neither has it.
    SkAttachment* GetAttachment(int slotIndex, const std::string& name) const;
};

SkSkeleton* SkSkeleton_Create(const SkSkeletonData* data);
// World transforms of every bone from its local values and appliedRotation.
void SkSkeleton_UpdateBoneWorlds(SkSkeleton& skeleton);
// Sets appliedRotation of the constraint's bones (spine_ik.cpp); the world
// transforms must be current and are updated by the caller afterwards.
void SkIk_Apply(SkSkeleton& skeleton, const SkIkConstraint& constraint);
void SkSkeleton_Dispose(SkSkeleton* skeleton);

// World positions of a region attachment's four corners (bottom-left,
// top-left, top-right, bottom-right) into out[offset..offset + 4 * stride).
void SkRegion_ComputeWorldVertices(const SkRegionAttachment* region, const SkBone& bone, float* out, int offset,
                                   int stride);
// World positions of `count` floats of a vertex attachment starting at `start`.
void SkVertex_ComputeWorldVertices(const SkVertexAttachment* attachment, const SkSlot& slot, const SkSkeleton& skeleton,
                                   int start, int count, float* out, int offset, int stride);

// Bounding polygons of the visible bounding-box attachments and their box.
struct SkSkeletonBounds {
    std::vector<const SkBoundingBoxAttachment*> boxes;
    std::vector<std::vector<float>> polygons;  // x, y pairs
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    void Update(const SkSkeleton& skeleton, bool updateAabb);
    bool ContainsPoint(float x, float y) const;  // any polygon
    static bool PolygonContains(const std::vector<float>& polygon, float x, float y);
    bool IntersectsSegment(float x1, float y1, float x2, float y2) const;
    static bool PolygonIntersectsSegment(const std::vector<float>& polygon, float x1, float y1, float x2, float y2);
};

// Clipping by a convex clipping attachment from its slot to its end slot.
struct SkClipper {
    const SkClippingAttachment* clip = nullptr;
    std::vector<float> polygon;  // world x, y pairs, counter-clockwise
    std::vector<float> clippedVertices, clippedUVs;
    std::vector<unsigned short> clippedTriangles;

    void ClipStart(const SkSlot& slot, const SkSkeleton& skeleton, const SkClippingAttachment* attachment);
    void ClipEnd(const SkSlot& slot);  // ends when the slot is the clip's end slot
    void ClipEnd();
    bool IsClipping() const { return clip != nullptr; }
    // Clips the triangles (indices into vertices/uvs pairs) into the clipped arrays.
    void ClipTriangles(const float* vertices, const unsigned short* triangles, int triangleCount, const float* uvs);
};
