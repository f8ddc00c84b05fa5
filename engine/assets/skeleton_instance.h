// Skeleton instances: the posable skeleton an instance of a skeletal sprite
// owns (tracks and mixes, skin, custom attachments made from sprite frames,
// bounding polygons of the pose), the turning of image_index changes into
// animation time, and CSkeletonSkin, the script-visible skin object.
//
// Conventions
// - Main thread only.
// - Every operation on an instance whose skeleton could not be made does
//   nothing and returns its failure value.
// - The ds_list and ds_map structures come from the data-structure provider,
//   the speeds from the time sources; animation events run through the
//   event dispatch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/value/object_base.h"

class CInstance;
class CSprite;
class CSkeletonSprite;
struct SkSkeleton;
struct SkSkeletonData;
struct SkSkeletonBounds;
struct SkAnimation;
struct SkAnimationState;
struct SkAnimationStateData;
struct SkAtlas;
struct SkSkin;
struct SkRegionAttachment;

constexpr int32_t OBJECT_KIND_SKELETON_SKIN = 23;

class CSkeletonSkin : public ZMObjectBase {
public:
    CSkeletonSkin();
    ~CSkeletonSkin() override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;
    void PreFree() override;

    SkSkin* skin = nullptr;
    bool ownsSkin = false;
    int32_t refCount = 0;

    void AddReference();
    void ReleaseReference();
};

struct SkeletonBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct CSkeletonInstance {
    explicit CSkeletonInstance(const CSkeletonSprite* sprite);
    CSkeletonInstance() = default;
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    float lastFrame = 0;
    int32_t lastDirection = 0;
    bool drawCollision = false;
    bool dirty = false;
    float lastAngle = 0;
    std::vector<std::shared_ptr<SkRegionAttachment>> customAttachments;
    std::vector<SkAtlas*> customAtlases;
    SkSkeleton* skeleton = nullptr;
    SkSkeletonBounds* bounds = nullptr;
    const SkAnimation* currentAnimation = nullptr;
    SkAnimationState* animationState = nullptr;
    SkAnimationStateData* animationStateData = nullptr;
    const SkSkeletonData* skeletonData = nullptr;
    CSkeletonSkin* skinObject = nullptr;

    void Init(const SkSkeletonData* data);
    void CopyFrom(const CSkeletonInstance& source);
    bool Update(float frame, float x, float y, float xscale, float yscale, float angle, CInstance* instance,
                const CSprite* sprite);
    void UpdateBounds();

    bool SetAnimation(const char* name, bool loop, CInstance* instance);
    bool SetTrackAnimation(const char* name, int32_t track, bool loop, CInstance* instance);
    void ClearTrack(int32_t track);
    void SetMix(const char* from, const char* to, float seconds);
    std::string GetTrackAnimationName(int32_t track) const;
    float GetTrackFrame(const CSprite* sprite, int32_t track) const;
    float GetCurrentFrame(int32_t track) const;
    void SetCurrentFrame(int32_t track, float frame);
    bool IsFinished(int32_t track) const;
    bool IsLooping(int32_t track) const;
    float GetAnimationDuration(const char* name) const;
    int32_t GetAnimationFrames(const char* name) const;
    // Frames of the named event in the animation; empty with a warning when none.
    std::vector<double> GetEventFrames(const char* animation, const char* event) const;

    void SetSkin(const char* name);
    void SetSkinObject(CSkeletonSkin* object);
    CSkeletonSkin* CreateSkin(const char* name, const std::vector<std::string>& skins) const;
    std::string GetSkinName() const;

    void AddCustomAttachment(const char* name, const char* pageName, int32_t textureId, int32_t width, int32_t height,
                             const float uv[4], float x, float y, float xscale, float yscale, float rotation,
                             const float colour[4], bool replace);
    void AddAttachmentFromSprite(const char* name, const CSprite* sprite, int32_t frame, float xorigin, float yorigin,
                                 float xscale, float yscale, float rotation, uint32_t colour, float alpha,
                                 bool replace);
    bool DestroyCustomAttachment(const char* name);
    // The attachment's name when found (null otherwise).
    const char* AttachmentExists(const char* slot, const char* name, bool customOnly) const;
    void SetSlotAttachment(const char* slot, const char* name, bool customOnly = false);
    std::string GetSlotAttachment(const char* slot) const;
    uint32_t GetSlotColour(const char* slot) const;
    float GetSlotAlpha(const char* slot) const;
    void SetSlotColour(const char* slot, uint32_t colour);
    void SetSlotAlpha(const char* slot, float alpha);

    bool GetBoneData(const char* bone, int32_t map) const;
    bool SetBoneData(const char* bone, int32_t map);
    bool GetBoneState(const char* bone, int32_t map, const CInstance* instance) const;
    bool SetBoneState(const char* bone, int32_t map);
    void ListSlotData(int32_t list) const;

    bool GetBoundingBox(SkeletonBox* box, float frame, float x, float y, float xscale, float yscale, float angle);
    bool GetMinMax(float* minX, float* minY, float* maxX, float* maxY);
    int32_t GetBoundsCount();
    bool GetBounds(int32_t index, std::string* name, int32_t* points, std::vector<float>* values);

    bool CollidePoint(float frame, float x, float y, float xscale, float yscale, float angle, float px, float py);
    bool CollideLine(float frame, float x, float y, float xscale, float yscale, float angle, float x1, float y1,
                     float x2, float y2);
    bool CollideRectangle(float frame, float x, float y, float xscale, float yscale, float angle, float x1, float y1,
                          float x2, float y2);

    // The pixels of the ellipse inside (left, top, right, bottom) that lie
    // in the pose's box and in one of its polygons.
    bool CollideEllipse(float frame, float x, float y, float xscale, float yscale, float angle, float left, float top,
                        float right, float bottom);
    // An edge of the other skeleton's polygons (posed as given) crosses one of ours.
    bool CollideSkeleton(float frame, float x, float y, float xscale, float yscale, float angle,
                         CSkeletonInstance* other, float otherFrame, float otherX, float otherY, float otherXScale,
                         float otherYScale, float otherAngle);
    // A set pixel of the other sprite's collision mask (drawn as given, its
    // instance box `box`) lies in one of our polygons.
    bool CollideMask(float frame, float x, float y, float xscale, float yscale, float angle, const CSprite* other,
                     const SkeletonBox& box, int32_t otherFrame, float otherX, float otherY, float otherXScale,
                     float otherYScale, float otherAngle);

private:
    // The custom attachment of the name, or -1.
    int32_t FindCustom(const char* name) const;
    void ReleaseSkinObject();
    void Dispose();
};

// Skeleton states freed while skeleton code is running (a script event
// changing its instance's sprite) are kept until the outermost scope ends.
class SkeletonBusyScope {
public:
    SkeletonBusyScope();
    ~SkeletonBusyScope();
    SkeletonBusyScope(const SkeletonBusyScope&) = delete;
    SkeletonBusyScope& operator=(const SkeletonBusyScope&) = delete;
};
// Frees a state now, or at the end of the outermost busy scope.
void Skeleton_FreeInstance(CSkeletonInstance* state);
// A new state for a skeletal sprite (null when the sprite does not exist),
// and a copy of a state.
CSkeletonInstance* Skeleton_MakeInstance(int32_t sprite);
CSkeletonInstance* Skeleton_CopyInstance(const CSkeletonInstance* state);
// The frame count of the instance's animation on the first track (0 without
// a state).
float Skeleton_InstanceFrameCount(CInstance* instance);
// The state was made from this sprite's skeleton data.
bool Skeleton_InstanceMatches(const CSkeletonInstance* state, int32_t sprite);

// Slots under a point, topmost first, into the ds_list (cleared first).
void Skeleton_FindSlotsAt(const CSkeletonSprite* sprite, CInstance* instance, const char* animation, const char* skin,
                          float frame, float x, float y, float xscale, float yscale, float angle, float px, float py,
                          int32_t list);

// Extent of the set-up pose's region and mesh attachments; false without any.
bool Skeleton_SetupExtent(const CSkeletonSprite* sprite, int32_t* width, int32_t* height);

// The frame rates: the sprite's (its playback speed when in frames per
// second, else the game speed) and the counting rate (the truncated game
// speed with version-2 data, else the room speed, 30 without a room).
double Skeleton_SpriteFrameRate(const CSprite* sprite);
double Skeleton_CountingFrameRate(bool truncateGameSpeed = true);

// Animation events run the drawing instance's Other events directly; the
// bone and slot maps and lists go through the data-structure provider
// (engine/code/ds_provider.h).

// The instance on whose behalf a skeletal sprite is drawn (normally null):
// the sprite drawing sets it around an instance's draw.
CInstance* Skeleton_DrawingInstance();
void Skeleton_SetDrawingInstance(CInstance* instance);

// The ds_map index event_data reads (-1 outside an animation event).
int32_t Skeleton_EventDataMap();

