// The message pumps' provider slot.
#include "engine/core/pump_provider.h"

namespace {
// One slot holds the installed pumps or the null object; the three functions below only forward to
// it.
constinit ProviderSlot<IPumpProvider, CNullPumpProvider> g_slot;
}  // namespace

IPumpProvider& Pump_Provider() { return g_slot.Get(); }
IPumpProvider* Pump_SetProvider(IPumpProvider* provider) { return g_slot.Set(provider); }
bool Pump_ProviderIsNull() { return g_slot.IsNull(); }
