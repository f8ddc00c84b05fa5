// The rollback game's managed-instance lock as the stores into instances
// see it: its depth (0: not held) and the reason text of the one who holds
// it. The network area installs its provider at start-up
// (ManagedLock_InstallProvider, engine/net/rollback/managed_lock_install.h);
// until then, and in tests that install none, the null object answers: the
// lock is never held.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class IManagedLockProvider {
public:
    virtual int32_t ManagedLockDepth() = 0;
    virtual const char* ManagedLockReason() = 0;

protected:
    ~IManagedLockProvider() = default;
};

// No rollback game: the lock is free.
class CNullManagedLockProvider : public IManagedLockProvider {
public:
    int32_t ManagedLockDepth() override { return 0; }
    const char* ManagedLockReason() override { return nullptr; }
};

// The installed provider (the null object until one is installed).
IManagedLockProvider& ManagedLock_Provider();
// Installs a provider (null: the null object) and returns the one before.
IManagedLockProvider* ManagedLock_SetProvider(IManagedLockProvider* provider);
// True while the null object answers.
bool ManagedLock_ProviderIsNull();
