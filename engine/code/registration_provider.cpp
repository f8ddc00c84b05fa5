// The builtin registration's provider slot.
#include "engine/code/registration_provider.h"

namespace {
// constinit sets the slot up at compile time, so static initialisers in other sources can use it
// whatever their order.
constinit ProviderSlot<IRegistrationProvider, CNullRegistrationProvider> g_slot;
}  // namespace

IRegistrationProvider& Registration_Provider() { return g_slot.Get(); }
IRegistrationProvider* Registration_SetProvider(IRegistrationProvider* provider) { return g_slot.Set(provider); }
bool Registration_ProviderIsNull() { return g_slot.IsNull(); }
