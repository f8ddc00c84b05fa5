// The networking's shut-down.
#include "engine/host/network_install.h"

#include "engine/net/http/http_builtins.h"
#include "engine/net/http/http_request.h"
#include "engine/net/socket_table.h"
#include "engine/net/wallpaper/wallpaper_link.h"

void Network_ShutDownAll() {
    Network_Shutdown();
    WallpaperNetwork_Reset();
    Http_Shutdown();
}
