// The skeletal states of instances (engine/assets) as the objects reach
// them: a new state for a skeletal sprite, freeing and copying one, the frame
// count of the animation on an instance's first track, whether a state was
// made from a sprite's skeleton data, and the event data map of the
// skeletal animation event being delivered. The asset area installs its
// provider at start-up (Skeleton_InstallProvider,
// engine/assets/skeleton_provider_install.h); until then, and in tests that
// install none, the null object answers: no state is made, the sprite's
// frame count stands (-1), every state matches and no event is delivered.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class CInstance;
struct CSkeletonInstance;

class ISkeletonProvider {
public:
    virtual CSkeletonInstance* MakeSkeleton(int32_t sprite) = 0;
    virtual void FreeSkeleton(CSkeletonInstance* state) = 0;
    virtual CSkeletonInstance* CopySkeleton(const CSkeletonInstance* state) = 0;
    virtual float SkeletonFrameCount(CInstance* instance) = 0;
    virtual bool SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) = 0;
    // Map index of the skeletal animation event's data (-1: none).
    virtual int32_t EventDataMap() = 0;

protected:
    ~ISkeletonProvider() = default;
};

// No skeletons are made.
class CNullSkeletonProvider : public ISkeletonProvider {
public:
    CSkeletonInstance* MakeSkeleton(int32_t) override { return nullptr; }
    void FreeSkeleton(CSkeletonInstance*) override {}
    CSkeletonInstance* CopySkeleton(const CSkeletonInstance*) override { return nullptr; }
    float SkeletonFrameCount(CInstance*) override { return -1.0f; }
    bool SkeletonMatches(const CSkeletonInstance*, int32_t) override { return true; }
    int32_t EventDataMap() override { return -1; }
};

// The installed provider (the null object until one is installed).
ISkeletonProvider& Skeleton_Provider();
// Installs a provider (null: the null object) and returns the one before.
ISkeletonProvider* Skeleton_SetProvider(ISkeletonProvider* provider);
// True while the null object answers.
bool Skeleton_ProviderIsNull();
