// The texture pages' provider slot.
#include "engine/graphics/texture_provider.h"

namespace texture_provider_detail {
// Keeps the one slot through which the texture pages are reached; setting null brings back the
// null object, and the previous provider is returned.
constinit ProviderSlot<ITextureProvider, CNullTextureProvider> g_slot;
}  // namespace texture_provider_detail

using texture_provider_detail::g_slot;
ITextureProvider* Texture_SetProvider(ITextureProvider* provider) { return g_slot.Set(provider); }
bool Texture_ProviderIsNull() { return g_slot.IsNull(); }
