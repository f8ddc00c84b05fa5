// The physics area's provider slot.
#include "engine/value/physics_provider.h"

namespace {
// Three free functions forward to one slot, constant-initialised so that other files' static
// initialisers can already call them.
constinit ProviderSlot<IPhysicsProvider, CNullPhysicsProvider> g_slot;
}  // namespace

IPhysicsProvider& Physics_Provider() { return g_slot.Get(); }
IPhysicsProvider* Physics_SetProvider(IPhysicsProvider* provider) { return g_slot.Set(provider); }
bool Physics_ProviderIsNull() { return g_slot.IsNull(); }
