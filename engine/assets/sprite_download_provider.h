// The HTTP layer (engine/net) as the sprites' URL loads reach it. The network
// area installs its provider at start-up (SpriteDownload_InstallProvider,
// engine/net/http/sprite_download_install.h); until then, and in tests that
// install none, the null object answers: no downloads.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

struct SpriteUrlRequest;

class ISpriteDownloadProvider {
public:
    // True when URL loads can be started at all.
    virtual bool CanDownload() = 0;
    // Starts a download of `url`. sprite_add and sprite_replace give
    // extRequestId -1 and want Sprite_UrlLoaded called on the main thread
    // when it completes; sprite_add_ext gives its load request's id and wants
    // Sprite_AddExtUrlLoaded. True when the download was started.
    virtual bool DownloadSprite(const char* url, const SpriteUrlRequest& request, int32_t extRequestId) = 0;

protected:
    ~ISpriteDownloadProvider() = default;
};

// No HTTP layer: nothing is downloaded.
class CNullSpriteDownloadProvider : public ISpriteDownloadProvider {
public:
    bool CanDownload() override { return false; }
    bool DownloadSprite(const char*, const SpriteUrlRequest&, int32_t) override { return false; }
};

// The installed provider (the null object until one is installed).
ISpriteDownloadProvider& SpriteDownload_Provider();
// Installs a provider (null: the null object) and returns the one before.
ISpriteDownloadProvider* SpriteDownload_SetProvider(ISpriteDownloadProvider* provider);
// True while the null object answers.
bool SpriteDownload_ProviderIsNull();
