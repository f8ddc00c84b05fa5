// The rollback game's managed-instance lock, read from the network state.
#include "engine/net/rollback/managed_lock_install.h"

#include "engine/code/managed_lock_provider.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_game.h"

namespace {

// Answers questions about the managed-instance lock by reading depth and reason from the rollback
// state on each call, so no copy can go stale.
class CManagedLockProvider final : public IManagedLockProvider {
public:
    int32_t ManagedLockDepth() override { return Net_State().rollback.managedLock; }
    const char* ManagedLockReason() override { return Net_State().rollback.managedLockReason; }
};

// Has static lifetime, so the pointer given to ManagedLock_SetProvider stays valid while the
// program runs.
CManagedLockProvider g_provider;

}  // namespace

IManagedLockProvider& ManagedLock_EngineProvider() { return g_provider; }

void ManagedLock_InstallProvider() { ManagedLock_SetProvider(&g_provider); }
