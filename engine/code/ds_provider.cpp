// The data structures' provider slot.
#include "engine/code/ds_provider.h"

#include "engine/core/error.h"

namespace {
constinit ProviderSlot<IDataStructureProvider, CNullDataStructureProvider> g_slot;
}  // namespace

IDataStructureProvider& DS_Provider() { return g_slot.Get(); }
IDataStructureProvider* DS_SetProvider(IDataStructureProvider* provider) { return g_slot.Set(provider); }
bool DS_ProviderIsNull() { return g_slot.IsNull(); }

// No list exists, and the missing one is reported as a real lookup reports it.
bool CNullDataStructureProvider::ListExistsOrReport(int32_t) {
    ReportError("Data structure with index does not exist.");
    return false;
}
