// The host (engine/host) as the code below it reaches it: the global object
// the compiled code's variables live in, as the data file's main pass reaches
// the start-up; the flush of every subsystem's deferred changes that the room
// life cycle and the room draw run between their events; and the pieces of
// the frame step, and the room change, that the rollback driver runs in its
// own order. The host installs the program's provider at start-up
// (Host_InstallProvider, engine/host/host_provider_install.h); until then,
// and in tests that install none, the null object answers: the main pass
// makes no global object (the start-up makes it after the pass), nothing is
// deferred, and no frame piece or room change runs.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class IHostProvider {
public:
    // With a compiled-code link record, once the variable tables are remade
    // from the record's counts: the global object, its variable block and the
    // collector's thread, unless the global object exists.
    virtual void CreateGlobalObject() = 0;

    // Applies what the event code deferred: the activation changes, object
    // changes and depth changes of instances, particle-system depths, the
    // audio mixer's changes and the main thread's share of streamed audio.
    virtual void FlushDeferred() = 0;

    // --- the frame step, as the rollback driver runs it -----------------------------------
    // Each runs exactly that piece of a frame step: its start (the step's
    // time, the render states, a queued load), input, the event passes (they
    // stop at a room change), drawing, the collector.
    virtual void RunFrameStart() = 0;
    virtual void RunFrameInput() = 0;
    virtual void RunFrameUpdate() = 0;
    virtual void RunFrameDraw() = 0;
    virtual void RunFrameCollect() = 0;
    // Acts on the pending room change; true when the game has ended.
    virtual bool HandleRoomChange() = 0;
    // Ends the current room and starts the room of that index.
    virtual void SwitchRoom(int32_t index) = 0;

protected:
    ~IHostProvider() = default;
};

// No host: nothing is made, flushed or run, and no game ends.
class CNullHostProvider : public IHostProvider {
public:
    void CreateGlobalObject() override {}
    void FlushDeferred() override {}
    void RunFrameStart() override {}
    void RunFrameInput() override {}
    void RunFrameUpdate() override {}
    void RunFrameDraw() override {}
    void RunFrameCollect() override {}
    bool HandleRoomChange() override { return false; }
    void SwitchRoom(int32_t) override {}
};

// The installed provider (the null object until one is installed).
IHostProvider& Host_Provider();
// Installs a provider (null: the null object) and returns the one before.
IHostProvider* Host_SetProvider(IHostProvider* provider);
// True while the null object answers.
bool Host_ProviderIsNull();
