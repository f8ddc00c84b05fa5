// The program's message pumps as the core reaches them: the window's pump that
// Runner_ProcessMessages runs and the pump a precise sleep runs while it
// spins. The host installs its provider at start-up (Runner_Init); until
// then, and in tests that install none, the null object pumps nothing (only
// the quit request is handled).
#pragma once

#include "engine/core/provider.h"

class IPumpProvider {
public:
    // Runs the window's message pump once (called on the main thread only).
    virtual void PumpWindow() = 0;
    // The pump of a precise sleep's spin; must do nothing off the main thread.
    virtual void PumpMessages() = 0;

protected:
    ~IPumpProvider() = default;
};

// No program: nothing is pumped.
class CNullPumpProvider : public IPumpProvider {
public:
    void PumpWindow() override {}
    void PumpMessages() override {}
};

// The installed provider (the null object until one is installed).
IPumpProvider& Pump_Provider();
// Installs a provider (null: the null object) and returns the one before.
IPumpProvider* Pump_SetProvider(IPumpProvider* provider);
// True while the null object answers.
bool Pump_ProviderIsNull();
