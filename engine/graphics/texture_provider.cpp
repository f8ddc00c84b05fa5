// The texture pages' provider slot.
#include "engine/graphics/texture_provider.h"

namespace {
constinit ProviderSlot<ITextureProvider, CNullTextureProvider> g_slot;
}  // namespace

ITextureProvider& Texture_Provider() { return g_slot.Get(); }
ITextureProvider* Texture_SetProvider(ITextureProvider* provider) { return g_slot.Set(provider); }
bool Texture_ProviderIsNull() { return g_slot.IsNull(); }
