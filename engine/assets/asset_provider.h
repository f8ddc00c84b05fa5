// The asset tables of the areas above the assets (sounds, rooms, timelines,
// sequences, animation curves, particle systems) as Asset_FindByName and
// Asset_GetName reach them, and the HTTP layer the sprites download through.
// The host installs the program's provider at start-up
// (Asset_InstallProvider, engine/host/asset_provider_install.h); until then
// the null object answers: no such assets, and no downloads.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

struct SpriteUrlRequest;

class IAssetProvider {
public:
    // Index of the asset of that kind (AssetKind: ASSET_SOUND, ASSET_ROOM,
    // ASSET_TIMELINE, ASSET_SEQUENCE, ASSET_ANIMCURVE, ASSET_PARTICLESYSTEM)
    // and exact name; -1 when there is none, or for any other kind.
    virtual int32_t Find(int32_t kind, const char* name) = 0;
    // Name of an index of that kind; null when it does not exist.
    virtual const char* Name(int32_t kind, int32_t index) = 0;

    // --- sprite downloads (the HTTP layer) ----------------------------------------------
    // True when URL loads can be started at all.
    virtual bool CanDownload() = 0;
    // Starts a download of `url`. sprite_add and sprite_replace give
    // extRequestId -1 and want Sprite_UrlLoaded called on the main thread
    // when it completes; sprite_add_ext gives its load request's id and wants
    // Sprite_AddExtUrlLoaded. True when the download was started.
    virtual bool DownloadSprite(const char* url, const SpriteUrlRequest& request, int32_t extRequestId) = 0;

protected:
    ~IAssetProvider() = default;
};

class CNullAssetProvider : public IAssetProvider {
public:
    int32_t Find(int32_t, const char*) override { return -1; }
    const char* Name(int32_t, int32_t) override { return nullptr; }
    bool CanDownload() override { return false; }
    bool DownloadSprite(const char*, const SpriteUrlRequest&, int32_t) override { return false; }
};

// The installed provider (the null object until one is installed).
IAssetProvider& Asset_Provider();
// Installs a provider (null: the null object) and returns the one before.
IAssetProvider* Asset_SetProvider(IAssetProvider* provider);
// True while the null object answers.
bool Asset_ProviderIsNull();
