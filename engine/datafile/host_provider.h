// The host (engine/host) as the code below it reaches it: the global object
// the compiled code's variables live in, as the data file's main pass reaches
// the start-up; the flush of every subsystem's deferred changes that the room
// life cycle and the room draw run between their events; the pieces of the
// frame step, and the room change, that the rollback driver runs in its own
// order; and the window, graphics device and frame presentation the host's
// own start-up and frame tick call (its test seam: a test replaces the whole
// provider, with a class derived from the null object or from the program's
// CEngineHostProvider). The host installs the program's provider at start-up
// (Host_InstallProvider, engine/host/host_provider_install.h); until then,
// and in tests that install none, the null object answers: the main pass
// makes no global object (the start-up makes it after the pass), nothing is
// deferred, no frame piece or room change runs, no window or device is made,
// there is no splash screen, the wallpaper host shows the game and the
// frame's device calls do nothing.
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

    // --- the window and the frame: the host's start-up and frame tick -------------------
    // The game window with the header's default size and flags (the program:
    // the window of window_state.h, none when headless).
    virtual bool CreateGameWindow(int32_t width, int32_t height, uint32_t flags) = 0;
    // Device and swap chain for the window (the program: Graphics_Init);
    // false stops the start-up.
    virtual bool InitGraphics(int32_t width, int32_t height, uint32_t flags) = 0;
    // The splash screen (a splash.png among the game's files): whether there
    // is one, and one of its steps drawn (-1 frees it).
    virtual bool SplashAvailable() = 0;
    virtual void SplashDraw(int32_t step) = 0;
    // The frame tick's calls, in the order it makes them: the wallpaper host
    // shows the game; the window takes the size waiting for it (false: not
    // answered here, Window_SetSize applies the requested size itself); the
    // resize ends; the device starts the frame and presents it.
    virtual bool WallpaperVisible() = 0;
    virtual bool ApplyPendingWindowSize() = 0;
    virtual void FinishResize() = 0;
    virtual void StartFrame() = 0;
    virtual void Present(bool vsyncTiming, int32_t vsyncInterval) = 0;

protected:
    ~IHostProvider() = default;
};

// No host: nothing is made, flushed, run, drawn or presented, and no game ends.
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
    bool CreateGameWindow(int32_t, int32_t, uint32_t) override { return true; }
    bool InitGraphics(int32_t, int32_t, uint32_t) override { return true; }
    bool SplashAvailable() override { return false; }
    void SplashDraw(int32_t) override {}
    bool WallpaperVisible() override { return true; }
    bool ApplyPendingWindowSize() override { return false; }
    void FinishResize() override {}
    void StartFrame() override {}
    void Present(bool, int32_t) override {}
};

// The installed provider (the null object until one is installed).
IHostProvider& Host_Provider();
// Installs a provider (null: the null object) and returns the one before.
IHostProvider* Host_SetProvider(IHostProvider* provider);
// True while the null object answers.
bool Host_ProviderIsNull();
