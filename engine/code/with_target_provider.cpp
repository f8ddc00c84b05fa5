// The with-targets' provider slot and the id index it hands out.
#include "engine/code/with_target_provider.h"

namespace {
constinit ProviderSlot<IWithTargetProvider, CNullWithTargetProvider> g_slot;
}  // namespace

namespace with_target_provider_detail {
constinit const InstanceIdView* g_idView = nullptr;
}  // namespace with_target_provider_detail

IWithTargetProvider& WithTarget_Provider() { return g_slot.Get(); }
IWithTargetProvider* WithTarget_SetProvider(IWithTargetProvider* provider) {
    IWithTargetProvider* previous = g_slot.Set(provider);
    with_target_provider_detail::g_idView = g_slot.Get().IdView();
    return previous;
}
bool WithTarget_ProviderIsNull() { return g_slot.IsNull(); }
