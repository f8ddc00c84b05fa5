// The networking's entries in the host's tables and the assets' download entry.
#include "engine/host/network_install.h"

#include "engine/assets/sprite_runtime.h"
#include "engine/core/seam_fill.h"
#include "engine/host/frame_hooks.h"
#include "engine/host/startup.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/http/http_request.h"
#include "engine/net/socket_table.h"
#include "engine/net/wallpaper/wallpaper_link.h"

namespace {

// Game end: every socket, the wallpaper link and the HTTP workers.
void ShutDownNetwork() {
    Network_Shutdown();
    WallpaperNetwork_Reset();
    Http_Shutdown();
}

}  // namespace

void Network_Install() {
    // Entries a test put in place first are kept.
    Seam_SetIfEmpty(Run_FrameHooks().wallpaperVisible, Wallpaper_Visible);
    StartupServices& services = Startup_Services();
    Seam_SetIfEmpty(services.wallpaperNetwork, WallpaperNetwork_Init);
    Seam_SetIfEmpty(services.shutDownSubsystems, ShutDownNetwork);
    // Assets sit below the network: their downloads come through this entry.
    Seam_SetIfEmpty(SpriteRuntime_Services().download, Http_DownloadSprite);
}
