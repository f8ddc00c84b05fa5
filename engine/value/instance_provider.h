// The instances as the code below the objects reaches them: the instance
// record's binding and teardown steps (engine/value), instance lookup and the
// instance lists that variable access walks (engine/code), and what the
// instances themselves take from the areas above them: their sprites and
// skeletal states, the event data being delivered, the device's multisample
// counts and the rollback game's managed-instance lock (engine/object); and
// what the collector, the error texts and the game-wide variables take from
// the rooms, the objects' event dispatch and the drawing area: the
// engine-held instances, the current room's name, the shader being compiled,
// the broadcast events and the application surface.
// The host installs the program's provider at start-up
// (InstanceProvider_Install, engine/host/instance_provider_install.h); until
// then, and in tests that install none, the null object answers: no object,
// sprite or room exists, no instance is found, every list is empty and the
// teardown steps do nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/provider.h"

class CInstance;
class CSprite;
class ZMObjectBase;
struct CSkeletonInstance;

// Visits one instance of a walk; false stops the walk.
using VariableInstanceVisitor = bool (*)(CInstance* instance, void* context);

// A sprite's facts as the instances use them.
struct InstanceSpriteInfo {
    int32_t frameCount = 0;
    float playbackSpeed = 1.0f;
    int32_t speedType = 0;      // 1 frames per game frame, else frames per second
    int32_t collisionKind = 0;  // 3 skeleton
    bool skeletal = false;      // sprite kind 2
    bool hasSequence = false;   // a sequence-driven sprite
};

// A sprite's size and origin.
struct SpriteMetrics {
    int32_t width, height, xOrigin, yOrigin;
};
// One of the four, by name.
enum class SpriteMeasure : uint8_t { kWidth, kHeight, kXOrigin, kYOrigin };
inline int32_t SpriteMetrics_Get(const SpriteMetrics& metrics, SpriteMeasure measure) {
    switch (measure) {
        case SpriteMeasure::kWidth: return metrics.width;
        case SpriteMeasure::kHeight: return metrics.height;
        case SpriteMeasure::kXOrigin: return metrics.xOrigin;
        case SpriteMeasure::kYOrigin: return metrics.yOrigin;
    }
    return 0;
}

// The sprite records a provider answers SpriteMetricsOf from, for reads of a
// measure without the call (compiled code's sprite_width and the rest):
// record i of `records` is sprite i (null: no such sprite) and `measures`
// names the record's field of each SpriteMeasure. Only a provider whose
// SpriteMetricsOf gives exactly these fields hands one out.
struct SpriteRecordView {
    const std::vector<CSprite*>* records = nullptr;
    int32_t CSprite::*measures[4] = {};
};

// The id index of with-targets (engine/value/instance_id_view.h).
struct InstanceIdView;

class IInstanceProvider {
public:
    // --- the instance record ------------------------------------------------------------
    // The engine's update counter, stamped on new instances.
    virtual int64_t UpdateCounter() = 0;
    // Variable-slot count of a new instance.
    virtual uint32_t VariableSlotCount() = 0;
    // Binds the object definition: definition link, mask, depth, flags,
    // sprite, the lists (the record has stored the index already).
    virtual void SetObjectIndex(CInstance* instance, int32_t objectIndex, bool addToObjectLists) = 0;
    // Teardown steps: this frame's pending lists and the room's lists, the
    // collision tree, the object's lists, the skeletal states (each frees
    // what it tears down and clears the field).
    virtual void Forget(CInstance* instance) = 0;
    virtual void RemoveFromCollisionTree(CInstance* instance) = 0;
    virtual void RemoveFromObject(CInstance* instance) = 0;
    virtual void DestroySkeletons(CInstance* instance) = 0;
    // Current drawing depth, the depth of objects that are not instances.
    virtual float DrawingDepth() = 0;

    // --- lookup and the instance lists --------------------------------------------------
    // Instance by id (the instance-id map); may return a destroyed instance.
    virtual CInstance* Find(int32_t id) = 0;
    // A current room exists; its active list in list order.
    virtual bool RoomExists() = 0;
    virtual void ForEachRoomInstance(VariableInstanceVisitor visit, void* context) = 0;
    // The object's instance list, which holds its descendants' instances too.
    virtual void ForEachObjectInstance(int32_t objectIndex, VariableInstanceVisitor visit, void* context) = 0;
    // This frame's deferred lists: instances whose object changed and that are
    // not filed under their new object yet; instances reactivated and not yet
    // back in the active list.
    virtual void ForEachObjectChangePending(VariableInstanceVisitor visit, void* context) = 0;
    virtual void ForEachActivationPending(VariableInstanceVisitor visit, void* context) = 0;
    // objectIndex is `ancestor` or descends from it.
    virtual bool ObjectIsA(int32_t objectIndex, int32_t ancestor) = 0;
    // Name of the object definition; null when no object has the index.
    virtual const char* ObjectName(int32_t objectIndex) = 0;

    // --- the with-statements of compiled code ----------------------------------------
    // Eligible instances of a with-target, in the order they are met: -3 the
    // current room's active instances, 0..99999 an object index (instances of
    // the object and its descendants, deferred lists included), 100000+ an
    // instance id. Writes up to `capacity` of them into `out` and returns how
    // many there are.
    virtual int32_t CollectWithTargets(int32_t target, ZMObjectBase** out, int32_t capacity) = 0;
    // The id index CollectWithTargets reads for an instance id, when it
    // reads nothing else; null otherwise. Asked once, when the provider is
    // installed.
    virtual const InstanceIdView* IdView() = 0;
    // The object index names an object definition.
    virtual bool ObjectExists(int32_t objectIndex) = 0;

    // --- the assets of instances ------------------------------------------------------------
    // The sprite's facts, its size and origin; false when it does not exist.
    virtual bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) = 0;
    virtual bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) = 0;
    // The records SpriteMetricsOf reads, when it reads nothing else; null
    // otherwise. Asked once, when the provider is installed.
    virtual const SpriteRecordView* SpriteRecords() = 0;
    // Number of sprite slots, for reference checks (the null object: no
    // limit).
    virtual int32_t SpriteCount() = 0;
    // Skeletons: a new state for a skeletal sprite, freeing one, copying one,
    // the frame count of the animation on the first track (the null object:
    // none are made; -1, so the sprite's frame count stands), whether a state
    // was made from this sprite's skeleton data (the null object: yes).
    virtual CSkeletonInstance* MakeSkeleton(int32_t sprite) = 0;
    virtual void FreeSkeleton(CSkeletonInstance* state) = 0;
    virtual CSkeletonInstance* CopySkeleton(const CSkeletonInstance* state) = 0;
    virtual float SkeletonFrameCount(CInstance* instance) = 0;
    virtual bool SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) = 0;

    // --- what the instance variables read from above -------------------------------------
    // Map index of the event data being delivered (-1: none).
    virtual int32_t EventDataMap() = 0;
    // Multisample counts the device supports as 2|4|8|16.
    virtual int32_t DisplayAAMask() = 0;
    // The rollback game's managed-instance lock: its depth (0: not held) and
    // the reason text of the one who holds it.
    virtual int32_t ManagedLockDepth() = 0;
    virtual const char* ManagedLockReason() = 0;

    // --- the collector's roots, the error texts and the game-wide variables ------------
    // The engine-held instances (the layer and camera script runners) while a
    // room is current: fills up to 3 of them and returns the count.
    virtual int EngineRoots(ZMObjectBase** out) = 0;
    // Name of the current room (null: none), for the error texts of room
    // creation code.
    virtual const char* CurrentRoomName() = 0;
    // The shader whose compile error is being reported (null: none);
    // *fragment tells whether its fragment stage failed.
    virtual const char* CompilingShader(bool* fragment) = 0;
    // Performs the event on every instance (Event_PerformAll), for the
    // game-wide variables' no-more-lives and no-more-health events.
    virtual void PerformEventAll(int32_t type, int32_t number) = 0;
    // The application surface's id (-1: none).
    virtual int32_t ApplicationSurface() = 0;

protected:
    ~IInstanceProvider() = default;
};

// No objects, rooms, sprites or device: nothing is found and nothing happens.
class CNullInstanceProvider : public IInstanceProvider {
public:
    int64_t UpdateCounter() override { return 0; }
    uint32_t VariableSlotCount() override { return 0; }
    void SetObjectIndex(CInstance*, int32_t, bool) override {}
    void Forget(CInstance*) override {}
    void RemoveFromCollisionTree(CInstance*) override {}
    void RemoveFromObject(CInstance*) override {}
    void DestroySkeletons(CInstance*) override {}
    float DrawingDepth() override { return 0.0f; }

    CInstance* Find(int32_t) override { return nullptr; }
    bool RoomExists() override { return false; }
    void ForEachRoomInstance(VariableInstanceVisitor, void*) override {}
    void ForEachObjectInstance(int32_t, VariableInstanceVisitor, void*) override {}
    void ForEachObjectChangePending(VariableInstanceVisitor, void*) override {}
    void ForEachActivationPending(VariableInstanceVisitor, void*) override {}
    bool ObjectIsA(int32_t objectIndex, int32_t ancestor) override { return objectIndex == ancestor; }
    const char* ObjectName(int32_t) override { return nullptr; }
    int32_t CollectWithTargets(int32_t, ZMObjectBase**, int32_t) override { return 0; }
    const InstanceIdView* IdView() override { return nullptr; }
    bool ObjectExists(int32_t) override { return false; }

    bool SpriteInfo(int32_t, InstanceSpriteInfo*) override { return false; }
    bool SpriteMetricsOf(int32_t, SpriteMetrics*) override { return false; }
    const SpriteRecordView* SpriteRecords() override { return nullptr; }
    int32_t SpriteCount() override { return INT32_MAX; }
    CSkeletonInstance* MakeSkeleton(int32_t) override { return nullptr; }
    void FreeSkeleton(CSkeletonInstance*) override {}
    CSkeletonInstance* CopySkeleton(const CSkeletonInstance*) override { return nullptr; }
    float SkeletonFrameCount(CInstance*) override { return -1.0f; }
    bool SkeletonMatches(const CSkeletonInstance*, int32_t) override { return true; }

    int32_t EventDataMap() override { return -1; }
    int32_t DisplayAAMask() override { return 0; }
    int32_t ManagedLockDepth() override { return 0; }
    const char* ManagedLockReason() override { return nullptr; }

    int EngineRoots(ZMObjectBase**) override { return 0; }
    const char* CurrentRoomName() override { return nullptr; }
    const char* CompilingShader(bool*) override { return nullptr; }
    void PerformEventAll(int32_t, int32_t) override {}
    int32_t ApplicationSurface() override { return -1; }
};

// The installed provider (the null object until one is installed).
IInstanceProvider& Instance_Provider();
// Installs a provider (null: the null object) and returns the one before.
IInstanceProvider* Instance_SetProvider(IInstanceProvider* provider);
// True while the null object answers.
bool Instance_ProviderIsNull();
// The installed provider's sprite records (SpriteRecords), or null.
namespace instance_provider_detail {
extern const SpriteRecordView* g_spriteRecords;
extern const InstanceIdView* g_idView;
}  // namespace instance_provider_detail
inline const SpriteRecordView* Instance_SpriteRecords() { return instance_provider_detail::g_spriteRecords; }
// The installed provider's id index (IdView), or null.
inline const InstanceIdView* Instance_IdView() { return instance_provider_detail::g_idView; }
