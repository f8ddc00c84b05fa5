// The host's provider slot.
#include "engine/datafile/host_provider.h"

namespace {
// Holds the one provider slot that the functions below read, replace and test; constinit rules out
// dynamic initialisation, so start-up order cannot matter.
constinit ProviderSlot<IHostProvider, CNullHostProvider> g_slot;
}  // namespace

IHostProvider& Host_Provider() { return g_slot.Get(); }
IHostProvider* Host_SetProvider(IHostProvider* provider) { return g_slot.Set(provider); }
bool Host_ProviderIsNull() { return g_slot.IsNull(); }
