// Test helper: the instances as a test that installs only the asset areas
// sees them: the program's sprite table and skeletal states answer, and no
// instance code stands behind the records (they bind no object and tear
// nothing down), as the null object's do.
#pragma once

#include "engine/host/instance_provider_install.h"
#include "engine/value/instance_provider.h"

class InstanceAssetsProvider : public CNullInstanceProvider {
public:
    bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) override { return Engine().SpriteInfo(sprite, out); }
    bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) override { return Engine().SpriteMetricsOf(sprite, out); }
    int32_t SpriteCount() override { return Engine().SpriteCount(); }
    CSkeletonInstance* MakeSkeleton(int32_t sprite) override { return Engine().MakeSkeleton(sprite); }
    void FreeSkeleton(CSkeletonInstance* state) override { Engine().FreeSkeleton(state); }
    CSkeletonInstance* CopySkeleton(const CSkeletonInstance* state) override { return Engine().CopySkeleton(state); }
    float SkeletonFrameCount(CInstance* instance) override { return Engine().SkeletonFrameCount(instance); }
    bool SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) override {
        return Engine().SkeletonMatches(state, sprite);
    }

private:
    static IInstanceProvider& Engine() { return Instance_EngineProvider(); }
};
