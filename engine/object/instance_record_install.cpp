// The instance record's binding and teardown as the object area answers them.
#include "engine/object/instance_record_install.h"

#include <algorithm>

#include "engine/code/link_record.h"
#include "engine/datafile/link_step.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/skeleton_provider.h"
#include "engine/value/instance_record_provider.h"

namespace {

// Answers the instance record's requests by forwarding them to the object area's functions, so the
// record needs only the provider interface. One stateless object serves every instance, and it
// takes effect once the install function has registered it.
class CInstanceRecordProvider final : public IInstanceRecordProvider {
public:
    int64_t UpdateCounter() override { return FramePass_Counter(); }
    // The data file's instance-variable count, or the compiled code's when larger.
    uint32_t VariableSlotCount() override {
        // Both counts are compared as signed 64-bit values and held at zero or above before the
        // cast, because a count of -1 would otherwise turn into 4294967295 slots.
        const int64_t counted = std::max<int64_t>(Code_GetInstanceSlotCount(), LinkStep_VariInstanceCount());
        return static_cast<uint32_t>(std::max<int64_t>(counted, 0));
    }
    void SetObjectIndex(CInstance* instance, int32_t objectIndex, bool addToObjectLists) override {
        Instance_SetObjectIndex(instance, objectIndex, addToObjectLists);
    }
    void Forget(CInstance* instance) override { Instance_Forget(instance); }
    void RemoveFromCollisionTree(CInstance* instance) override { CollisionTree_RemoveInstance(instance); }
    void RemoveFromObject(CInstance* instance) override { Instance_LeaveObjectLists(instance); }
    // Either skeleton may be absent. Both pointers are cleared after the frees, so a repeated call
    // finds nothing left to free.
    void DestroySkeletons(CInstance* instance) override {
        ISkeletonProvider& skeletons = Skeleton_Provider();
        if (instance->m_pSkeletonSecond) skeletons.FreeSkeleton(instance->m_pSkeletonSecond);
        if (instance->m_pSkeletonAnimation) skeletons.FreeSkeleton(instance->m_pSkeletonAnimation);
        instance->m_pSkeletonSecond = nullptr;
        instance->m_pSkeletonAnimation = nullptr;
    }
};

CInstanceRecordProvider g_provider;

}  // namespace

IInstanceRecordProvider& InstanceRecord_EngineProvider() { return g_provider; }

// Stores the address of a file-level object, so the registered pointer stays valid until static
// objects are destroyed at exit.
void InstanceRecord_InstallProvider() { InstanceRecord_SetProvider(&g_provider); }
