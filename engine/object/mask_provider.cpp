// The collision masks' provider slot.
#include "engine/object/mask_provider.h"

namespace {
constinit ProviderSlot<IMaskProvider, CNullMaskProvider> g_slot;
}  // namespace

IMaskProvider& Mask_Provider() { return g_slot.Get(); }
IMaskProvider* Mask_SetProvider(IMaskProvider* provider) { return g_slot.Set(provider); }
bool Mask_ProviderIsNull() { return g_slot.IsNull(); }
