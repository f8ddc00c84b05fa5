// The data structures' provider slot.
#include "engine/object/ds_provider.h"

namespace {
// Constant-initialised, so the slot is ready before any dynamic initialiser in another file can
// call the three functions sharing it.
constinit ProviderSlot<IDataStructureProvider, CNullDataStructureProvider> g_slot;
}  // namespace

IDataStructureProvider& DS_Provider() { return g_slot.Get(); }
IDataStructureProvider* DS_SetProvider(IDataStructureProvider* provider) { return g_slot.Set(provider); }
bool DS_ProviderIsNull() { return g_slot.IsNull(); }
