// The sprites' URL loads through the HTTP layer.
#include "engine/net/http/sprite_download_install.h"

#include "engine/assets/sprite_download_provider.h"
#include "engine/net/http/http_builtins.h"

namespace {

// Passes the sprite code's URL loads on to Http_DownloadSprite, through a single provider object
// that SpriteDownload_InstallProvider registers.
class CSpriteDownloadProvider final : public ISpriteDownloadProvider {
public:
    bool CanDownload() override { return true; }
    bool DownloadSprite(const char* url, const SpriteUrlRequest& request, int32_t extRequestId) override {
        return Http_DownloadSprite(url, request, extRequestId);
    }
};

// Has static lifetime, so the pointer handed to SpriteDownload_SetProvider stays valid while the
// game runs.
CSpriteDownloadProvider g_provider;

}  // namespace

ISpriteDownloadProvider& SpriteDownload_EngineProvider() { return g_provider; }

void SpriteDownload_InstallProvider() { SpriteDownload_SetProvider(&g_provider); }
