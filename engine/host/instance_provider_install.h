// The program's instance provider (engine/value/instance_provider.h): the
// instance code, the object table, the current room's lists, the sprite table
// and the skeletal states, the sequence and skeleton events, the graphics
// device and the rollback game, each asked directly.
// Instance_InstallProvider installs it at start-up; a test that needs the real instances with one answer of
// its own derives from CEngineInstanceProvider.
#pragma once

#include "engine/value/instance_provider.h"

class CEngineInstanceProvider : public IInstanceProvider {
public:
    int64_t UpdateCounter() override;
    uint32_t VariableSlotCount() override;
    void SetObjectIndex(CInstance* instance, int32_t objectIndex, bool addToObjectLists) override;
    void Forget(CInstance* instance) override;
    void RemoveFromCollisionTree(CInstance* instance) override;
    void RemoveFromObject(CInstance* instance) override;
    void DestroySkeletons(CInstance* instance) override;
    float DrawingDepth() override;

    CInstance* Find(int32_t id) override;
    bool RoomExists() override;
    void ForEachRoomInstance(VariableInstanceVisitor visit, void* context) override;
    void ForEachObjectInstance(int32_t objectIndex, VariableInstanceVisitor visit, void* context) override;
    void ForEachObjectChangePending(VariableInstanceVisitor visit, void* context) override;
    void ForEachActivationPending(VariableInstanceVisitor visit, void* context) override;
    bool ObjectIsA(int32_t objectIndex, int32_t ancestor) override;
    const char* ObjectName(int32_t objectIndex) override;
    int32_t CollectWithTargets(int32_t target, ZMObjectBase** out, int32_t capacity) override;
    const InstanceIdView* IdView() override;
    bool ObjectExists(int32_t objectIndex) override;

    bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) override;
    bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) override;
    const SpriteRecordView* SpriteRecords() override;
    int32_t SpriteCount() override;
    CSkeletonInstance* MakeSkeleton(int32_t sprite) override;
    void FreeSkeleton(CSkeletonInstance* state) override;
    CSkeletonInstance* CopySkeleton(const CSkeletonInstance* state) override;
    float SkeletonFrameCount(CInstance* instance) override;
    bool SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) override;

    int32_t EventDataMap() override;
    int32_t DisplayAAMask() override;
    int32_t ManagedLockDepth() override;
    const char* ManagedLockReason() override;

    int EngineRoots(ZMObjectBase** out) override;
    const char* CurrentRoomName() override;
    const char* CompilingShader(bool* fragment) override;
    void PerformEventAll(int32_t type, int32_t number) override;
    int32_t ApplicationSurface() override;
};

IInstanceProvider& Instance_EngineProvider();
void Instance_InstallProvider();
