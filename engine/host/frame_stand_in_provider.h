// The frame step's stand-in: while one is active, a frame step only runs it
// in place of the frame's own parts (input, update, drawing, collection).
// The host installs the program's own at start-up
// (FrameStandIn_InstallProvider: the rollback driver's frame while a
// rollback session has installed it); until then, and in tests that install
// none, the null object is never active. Tests put in their own frame.
#pragma once

#include "engine/core/provider.h"

class IFrameStandInProvider {
public:
    // True while the stand-in runs the frame steps.
    virtual bool Active() = 0;
    // One frame step's stand-in.
    virtual void Step() = 0;

protected:
    ~IFrameStandInProvider() = default;
};

// No stand-in: the frame step runs its own parts.
class CNullFrameStandInProvider : public IFrameStandInProvider {
public:
    bool Active() override { return false; }
    void Step() override {}
};

// The installed provider (the null object until one is installed).
IFrameStandInProvider& FrameStandIn_Provider();
// Installs a provider (null: the null object) and returns the one before.
IFrameStandInProvider* FrameStandIn_SetProvider(IFrameStandInProvider* provider);
// True while the null object answers.
bool FrameStandIn_ProviderIsNull();
// The program's own (the rollback driver's frame), and its install (the
// start-up).
IFrameStandInProvider& FrameStandIn_EngineProvider();
void FrameStandIn_InstallProvider();
