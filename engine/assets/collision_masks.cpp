// The collision masks' provider: the sprite table's masks, and the posing of
// a skeleton instance for a collision test with the tests of its bounding
// polygons against points, segments, rectangles, ellipses, other skeletons
// and sprite masks.
#include "engine/assets/assets_state.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/sprite.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/mask_provider.h"

namespace {

// A negative sprite means that the pose has none: null is passed on and Sprite_Data is not asked.
const CSprite* PoseSprite(int32_t sprite) { return sprite >= 0 ? Sprite_Data(sprite) : nullptr; }

// Moves the instance to the pose's frame and transform through Update and returns its answer. The
// shape tests below drop that answer: their result comes from the Collide call that follows.
bool Pose(CSkeletonInstance* state, const CollisionSkeletonPose& p) {
    return state->Update(p.frame, p.x, p.y, p.xscale, p.yscale, p.angle, nullptr, PoseSprite(p.sprite));
}

// Takes no pose, so it answers for the bounds the instance holds at the call; pose the instance
// first to get the box of a given frame and transform. On false, *out is left as it was.
bool Box(CSkeletonInstance* state, CollisionBox* out) {
    const SkSkeletonBounds* bounds = state->bounds;
    // Without a polygon the four extremes enclose nothing, so no box is reported.
    if (bounds == nullptr || bounds->polygons.empty()) return false;
    *out = CollisionBox{bounds->minX, bounds->minY, bounds->maxX, bounds->maxY};
    return true;
}

// Each test poses with the instance's sprite first, so that a changed frame
// advances at the sprite's rate; the shape test then reuses that pose.
bool Point(CSkeletonInstance* state, const CollisionSkeletonPose& p, float px, float py) {
    Pose(state, p);
    // The frame and transform must repeat those just given to Pose, or the test would ask about a
    // different pose from the one prepared with the sprite.
    return state->CollidePoint(p.frame, p.x, p.y, p.xscale, p.yscale, p.angle, px, py);
}

bool Line(CSkeletonInstance* state, const CollisionSkeletonPose& p, float x1, float y1, float x2, float y2) {
    Pose(state, p);
    return state->CollideLine(p.frame, p.x, p.y, p.xscale, p.yscale, p.angle, x1, y1, x2, y2);
}

bool Rectangle(CSkeletonInstance* state, const CollisionSkeletonPose& p, float x1, float y1, float x2, float y2) {
    Pose(state, p);
    return state->CollideRectangle(p.frame, p.x, p.y, p.xscale, p.yscale, p.angle, x1, y1, x2, y2);
}

bool Ellipse(CSkeletonInstance* state, const CollisionSkeletonPose& p, float left, float top, float right,
             float bottom) {
    Pose(state, p);
    return state->CollideEllipse(p.frame, p.x, p.y, p.xscale, p.yscale, p.angle, left, top, right, bottom);
}

bool Skeleton(CSkeletonInstance* state, const CollisionSkeletonPose& p, CSkeletonInstance* other,
              const CollisionSkeletonPose& o) {
    // Tested before either instance is posed, so a call without a partner leaves the first one's
    // pose alone.
    if (other == nullptr) return false;
    Pose(state, p);
    // Both sides are posed here because CollideSkeleton is given frames and transforms but neither
    // sprite.
    Pose(other, o);
    return state->CollideSkeleton(p.frame, p.x, p.y, p.xscale, p.yscale, p.angle, other, o.frame, o.x, o.y, o.xscale,
                                  o.yscale, o.angle);
}

bool Mask(CSkeletonInstance* state, const CollisionSkeletonPose& p, int32_t otherSprite, int32_t otherFrame,
          const CollisionBox& otherBox, float otherX, float otherY, float otherXScale, float otherYScale,
          float otherAngle) {
    Pose(state, p);
    // CollisionBox and SkeletonBox are separate types, so the four edges are copied over. The type
    // can be named plainly here, but inside CMaskProvider the method SkeletonBox hides it.
    const SkeletonBox box{otherBox.left, otherBox.top, otherBox.right, otherBox.bottom};
    return state->CollideMask(p.frame, p.x, p.y, p.xscale, p.yscale, p.angle, Sprite_Data(otherSprite), box,
                              otherFrame, otherX, otherY, otherXScale, otherYScale, otherAngle);
}

// Adapts the IMaskProvider interface to the sprite functions and the helpers above. It has no data
// members: what changes between calls lives in the sprite table and the skeleton instances.
class CMaskProvider final : public IMaskProvider {
public:
    // The sprite table: the records Sprite_CollisionMask and Sprite_InstanceInfo read.
    const MaskSpriteRecords* SpriteRecords() override {
        // Built at the first call. It is given the address of the sprite container and two
        // pointers to members rather than copied values, so the one view keeps serving while the
        // container's contents change.
        static const MaskSpriteRecords view{&Assets_State().sprites.sprites, &CSprite::collisionKind,
                                             &CSprite::frameCount};
        return &view;
    }
    bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) override { return Sprite_CollisionMask(sprite, out); }
    bool FrameMask(int32_t sprite, int32_t frame, CollisionFrameMask* out) override {
        return Sprite_FrameMask(sprite, frame, out);
    }
    bool NineSliceBox(int32_t sprite, float xscale, float yscale, CollisionBox* out) override {
        return Sprite_NineSliceBox(sprite, xscale, yscale, out);
    }
    bool SkeletonPose(CSkeletonInstance* state, const CollisionSkeletonPose& pose) override { return Pose(state, pose); }
    bool SkeletonBox(CSkeletonInstance* state, CollisionBox* out) override { return Box(state, out); }
    bool SkeletonPoint(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float px, float py) override {
        return Point(state, pose, px, py);
    }
    bool SkeletonLine(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float x1, float y1, float x2,
                      float y2) override {
        return Line(state, pose, x1, y1, x2, y2);
    }
    bool SkeletonRectangle(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float x1, float y1, float x2,
                           float y2) override {
        return Rectangle(state, pose, x1, y1, x2, y2);
    }
    bool SkeletonEllipse(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float left, float top,
                         float right, float bottom) override {
        return Ellipse(state, pose, left, top, right, bottom);
    }
    bool SkeletonSkeleton(CSkeletonInstance* state, const CollisionSkeletonPose& pose, CSkeletonInstance* other,
                          const CollisionSkeletonPose& otherPose) override {
        return Skeleton(state, pose, other, otherPose);
    }
    bool SkeletonMask(CSkeletonInstance* state, const CollisionSkeletonPose& pose, int32_t otherSprite,
                      int32_t otherFrame, const CollisionBox& otherBox, float otherX, float otherY, float otherXScale,
                      float otherYScale, float otherAngle) override {
        return Mask(state, pose, otherSprite, otherFrame, otherBox, otherX, otherY, otherXScale, otherYScale,
                    otherAngle);
    }
};

// The one provider object; both functions below give out its address, and it lasts until the
// program exits.
CMaskProvider g_provider;

}  // namespace

IMaskProvider& Mask_EngineProvider() { return g_provider; }

// Passes a pointer to a static object, so nobody may delete it.
void Mask_InstallProvider() {
    Mask_SetProvider(&g_provider);
}
