// The asset tables above the assets, as Asset_FindByName and Asset_GetName
// reach them, and the sprites' downloads through the HTTP layer.
#include "engine/host/asset_provider_install.h"

#include "engine/assets/asset_lookup.h"
#include "engine/assets/asset_provider.h"
#include "engine/audio/audio_sound.h"
#include "engine/net/http/http_builtins.h"
#include "engine/particles/particle_assets.h"
#include "engine/room/room.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/timeline.h"

namespace {

// Forwards asset questions by kind to the table that owns the kind, and sprite downloads to the
// HTTP layer. One static instance serves both routes to it: Asset_EngineProvider returns it by
// reference, while Asset_InstallProvider registers its address as the current provider. The object
// holds no state of its own, so each answer comes from the tables at the moment of the call.
class CEngineAssetProvider final : public IAssetProvider {
public:
    int32_t Find(int32_t kind, const char* name) override {
        switch (kind) {
        case ASSET_SOUND: return Audio_FindSoundByName(name);
        case ASSET_ROOM: return Room_FindByName(name);
        case ASSET_TIMELINE: return TimeLine_FindByName(name);
        case ASSET_SEQUENCE: return Sequence_FindByName(name);
        case ASSET_ANIMCURVE: return AnimCurve_FindByName(name);
        case ASSET_PARTICLESYSTEM: return ParticleAsset_Find(name);
        default: return -1;
        }
    }
    // Rooms and timelines are checked for existence before their name is read, so an unused index
    // gives null. The other kinds pass the index on unchecked, leaving a bad one to the table's
    // own function. An unknown kind also gives null, as it gives -1 in Find.
    const char* Name(int32_t kind, int32_t index) override {
        switch (kind) {
        case ASSET_SOUND: return Audio_GetSoundNameByIndex(index);
        case ASSET_ROOM: return Room_Exists(index) ? Room_GetName(index) : nullptr;
        case ASSET_TIMELINE: return TimeLine_Exists(index) ? TimeLine_GetName(index) : nullptr;
        case ASSET_SEQUENCE: return Sequence_GetName(index);
        case ASSET_ANIMCURVE: return AnimCurve_GetName(index);
        case ASSET_PARTICLESYSTEM: return ParticleAsset_Name(index);
        default: return nullptr;
        }
    }
    bool CanDownload() override { return true; }
    bool DownloadSprite(const char* url, const SpriteUrlRequest& request, int32_t extRequestId) override {
        return Http_DownloadSprite(url, request, extRequestId);
    }
};

CEngineAssetProvider g_provider;

}  // namespace

IAssetProvider& Asset_EngineProvider() { return g_provider; }

void Asset_InstallProvider() {
    Asset_SetProvider(&g_provider);
}
