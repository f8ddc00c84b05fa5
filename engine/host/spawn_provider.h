// How the host starts another program (OS_Spawn: opening a URL, the
// execute-shell builtins). The host installs the program's own at start-up
// (Spawn_InstallProvider: posix_spawn with the program looked up in PATH,
// reaped from a detached thread); until then, and in tests that install
// none, the null object starts nothing. Tests put in a recorder.
#pragma once

#include "engine/core/provider.h"

class ISpawnProvider {
public:
    // Starts the program of an argument vector (argv[0] the program, the
    // vector ended by null) without waiting for it; true when it started.
    virtual bool Spawn(const char* const* argv) = 0;

protected:
    ~ISpawnProvider() = default;
};

// No processes: nothing starts.
class CNullSpawnProvider : public ISpawnProvider {
public:
    bool Spawn(const char* const*) override { return false; }
};

// The installed provider (the null object until one is installed).
ISpawnProvider& Spawn_Provider();
// Installs a provider (null: the null object) and returns the one before.
ISpawnProvider* Spawn_SetProvider(ISpawnProvider* provider);
// True while the null object answers.
bool Spawn_ProviderIsNull();
// The program's own (os_builtins_url.cpp), and its install (the start-up).
ISpawnProvider& Spawn_EngineProvider();
void Spawn_InstallProvider();
