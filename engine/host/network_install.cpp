// The networking's entry in the frame tick.
#include "engine/host/network_install.h"

#include "engine/core/seam_fill.h"
#include "engine/host/frame_hooks.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/wallpaper/wallpaper_link.h"

void Network_Install() {
    // Entries a test put in place first are kept.
    Seam_SetIfEmpty(Run_FrameHooks().wallpaperVisible, Wallpaper_Visible);
}
