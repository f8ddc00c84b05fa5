// The audio area's provider slot.
#include "engine/code/audio_provider.h"

namespace {
// Forwards every look-up, installation and null check to one slot, which is constant-initialized
// and so ready before dynamic initializers run.
constinit ProviderSlot<IAudioProvider, CNullAudioProvider> g_slot;
}  // namespace

IAudioProvider& Audio_Provider() { return g_slot.Get(); }
IAudioProvider* Audio_SetProvider(IAudioProvider* provider) { return g_slot.Set(provider); }
bool Audio_ProviderIsNull() { return g_slot.IsNull(); }
