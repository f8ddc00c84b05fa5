// The debug area's provider slot.
#include "engine/core/debug_provider.h"

namespace {
constinit ProviderSlot<IDebugProvider, CNullDebugProvider> g_slot;
}  // namespace

IDebugProvider& Debug_Provider() { return g_slot.Get(); }
IDebugProvider* Debug_SetProvider(IDebugProvider* provider) { return g_slot.Set(provider); }
bool Debug_ProviderIsNull() { return g_slot.IsNull(); }
