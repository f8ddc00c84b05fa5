// The skeletal states' provider slot.
#include "engine/object/skeleton_provider.h"

namespace {
// One slot backs all three functions; constinit readies it before any dynamic initializer runs, so
// even those can call them.
constinit ProviderSlot<ISkeletonProvider, CNullSkeletonProvider> g_slot;
}  // namespace

ISkeletonProvider& Skeleton_Provider() { return g_slot.Get(); }
ISkeletonProvider* Skeleton_SetProvider(ISkeletonProvider* provider) { return g_slot.Set(provider); }
bool Skeleton_ProviderIsNull() { return g_slot.IsNull(); }
