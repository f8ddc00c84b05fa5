// The program's host provider (engine/datafile/host_provider.h): the
// start-up's global object, the deferred-change flush, the frame step's
// pieces, the game window, the graphics device's start, the wallpaper host's
// visibility and the frame's device calls. Host_InstallProvider installs it
// at start-up; a test that needs
// the real host with a window or frame of its own derives from
// CEngineHostProvider.
#pragma once

#include "engine/datafile/host_provider.h"

class CEngineHostProvider : public IHostProvider {
public:
    void CreateGlobalObject() override;
    void FlushDeferred() override;
    void RunFrameStart() override;
    void RunFrameInput() override;
    void RunFrameUpdate() override;
    void RunFrameDraw() override;
    void RunFrameCollect() override;
    bool HandleRoomChange() override;
    void SwitchRoom(int32_t index) override;
    // The window of window_state.h, none when headless.
    bool CreateGameWindow(int32_t width, int32_t height, uint32_t flags) override;
    bool InitGraphics(int32_t width, int32_t height, uint32_t flags) override;
    // No splash screen is built: none is available.
    bool SplashAvailable() override { return false; }
    void SplashDraw(int32_t) override {}
    bool WallpaperVisible() override;
    bool ApplyPendingWindowSize() override;
    void FinishResize() override;
    void StartFrame() override;
    void Present(bool vsyncTiming, int32_t vsyncInterval) override;
};

// The global object and the root container, made while the main pass loads
// (everything made then belongs to the oldest generation), with a variable
// block for every user variable the game names and the collector's thread.
// Nothing when the global object exists.
void Host_CreateGlobalObject();

IHostProvider& Host_EngineProvider();
void Host_InstallProvider();
