// The instance lookup's provider slot.
#include "engine/code/instance_lookup_provider.h"

namespace {
// Keeps the installed instance-lookup provider in a constant-initialised slot, so start-up code in
// other files can install or query it at any time.
constinit ProviderSlot<IInstanceLookupProvider, CNullInstanceLookupProvider> g_slot;
}  // namespace

IInstanceLookupProvider& InstanceLookup_Provider() { return g_slot.Get(); }
IInstanceLookupProvider* InstanceLookup_SetProvider(IInstanceLookupProvider* provider) { return g_slot.Set(provider); }
bool InstanceLookup_ProviderIsNull() { return g_slot.IsNull(); }
