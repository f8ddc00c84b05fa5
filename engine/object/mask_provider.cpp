// The collision masks' provider slot.
#include "engine/object/mask_provider.h"

namespace {
// Holds the one installed mask provider and a cached pointer to its sprite records for the inline
// reader.
constinit ProviderSlot<IMaskProvider, CNullMaskProvider> g_slot;
}  // namespace

namespace mask_provider_detail {
constinit const MaskSpriteRecords* g_spriteRecords = nullptr;
}  // namespace mask_provider_detail

IMaskProvider& Mask_Provider() { return g_slot.Get(); }
IMaskProvider* Mask_SetProvider(IMaskProvider* provider) {
    IMaskProvider* previous = g_slot.Set(provider);
    // Read back through the slot, so installing null also replaces the old provider's cached
    // records.
    mask_provider_detail::g_spriteRecords = g_slot.Get().SpriteRecords();
    return previous;
}
bool Mask_ProviderIsNull() { return g_slot.IsNull(); }
