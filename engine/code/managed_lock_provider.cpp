// The managed-instance lock's provider slot.
#include "engine/code/managed_lock_provider.h"

namespace {
// One constant-initialised slot backs all three functions, so a lock query works at any time, even
// before a provider is installed.
constinit ProviderSlot<IManagedLockProvider, CNullManagedLockProvider> g_slot;
}  // namespace

IManagedLockProvider& ManagedLock_Provider() { return g_slot.Get(); }
IManagedLockProvider* ManagedLock_SetProvider(IManagedLockProvider* provider) { return g_slot.Set(provider); }
bool ManagedLock_ProviderIsNull() { return g_slot.IsNull(); }
