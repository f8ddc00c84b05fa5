// The network area's answer to the rollback game's managed-instance lock
// (engine/code/managed_lock_provider.h). ManagedLock_InstallProvider installs
// it at start-up.
#pragma once

class IManagedLockProvider;

IManagedLockProvider& ManagedLock_EngineProvider();
void ManagedLock_InstallProvider();
