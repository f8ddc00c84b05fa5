// The skeletal states of instances as the asset area answers them.
#include "engine/assets/skeleton_provider_install.h"

#include "engine/assets/skeleton_instance.h"
#include "engine/object/skeleton_provider.h"

namespace {

// Passes each skeletal request made through the ISkeletonProvider interface straight to the
// matching Skeleton_ function, adding no logic or state of its own. One global object serves both
// free functions: Skeleton_InstallProvider registers its address, and Skeleton_EngineProvider
// returns a reference to it.
class CSkeletonProvider final : public ISkeletonProvider {
public:
    CSkeletonInstance* MakeSkeleton(int32_t sprite) override { return Skeleton_MakeInstance(sprite); }
    void FreeSkeleton(CSkeletonInstance* state) override { Skeleton_FreeInstance(state); }
    CSkeletonInstance* CopySkeleton(const CSkeletonInstance* state) override { return Skeleton_CopyInstance(state); }
    float SkeletonFrameCount(CInstance* instance) override { return Skeleton_InstanceFrameCount(instance); }
    bool SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) override {
        return Skeleton_InstanceMatches(state, sprite);
    }
    int32_t EventDataMap() override { return Skeleton_EventDataMap(); }
};

// Static lifetime matters: the installed pointer refers to this object and never owns it.
CSkeletonProvider g_provider;

}  // namespace

ISkeletonProvider& Skeleton_EngineProvider() { return g_provider; }

void Skeleton_InstallProvider() { Skeleton_SetProvider(&g_provider); }
