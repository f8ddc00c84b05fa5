// The sprites' downloads' provider slot.
#include "engine/assets/sprite_download_provider.h"

namespace {
// Holds the single provider slot that the three functions below read, replace and test; constinit
// guarantees it is initialised before any dynamic initialiser runs.
constinit ProviderSlot<ISpriteDownloadProvider, CNullSpriteDownloadProvider> g_slot;
}  // namespace

ISpriteDownloadProvider& SpriteDownload_Provider() { return g_slot.Get(); }
ISpriteDownloadProvider* SpriteDownload_SetProvider(ISpriteDownloadProvider* provider) { return g_slot.Set(provider); }
bool SpriteDownload_ProviderIsNull() { return g_slot.IsNull(); }
