// The instances' provider slot.
#include "engine/value/instance_provider.h"

namespace {
constinit ProviderSlot<IInstanceProvider, CNullInstanceProvider> g_slot;
}  // namespace

namespace instance_provider_detail {
// Copies that Instance_SetProvider refreshes, so the header's inline readers need no virtual call.
constinit const SpriteRecordView* g_spriteRecords = nullptr;
constinit const InstanceIdView* g_idView = nullptr;
}  // namespace instance_provider_detail

IInstanceProvider& Instance_Provider() { return g_slot.Get(); }
IInstanceProvider* Instance_SetProvider(IInstanceProvider* provider) {
    IInstanceProvider* previous = g_slot.Set(provider);
    // Asked of the slot, not of the argument: a null provider leaves the null object, whose null
    // answers clear the previous provider's views.
    instance_provider_detail::g_spriteRecords = g_slot.Get().SpriteRecords();
    instance_provider_detail::g_idView = g_slot.Get().IdView();
    return previous;
}
bool Instance_ProviderIsNull() { return g_slot.IsNull(); }
