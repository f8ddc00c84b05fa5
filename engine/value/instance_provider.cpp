// The instances' provider slot.
#include "engine/value/instance_provider.h"

namespace {
constinit ProviderSlot<IInstanceProvider, CNullInstanceProvider> g_slot;
}  // namespace

IInstanceProvider& Instance_Provider() { return g_slot.Get(); }
IInstanceProvider* Instance_SetProvider(IInstanceProvider* provider) { return g_slot.Set(provider); }
bool Instance_ProviderIsNull() { return g_slot.IsNull(); }
