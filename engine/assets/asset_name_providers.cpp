// The provider slots of the asset tables above the assets.
#include "engine/assets/asset_name_providers.h"

namespace {
// Keeps one slot for each provider interface; the functions below only forward to the slot of
// their own area, so installing one provider leaves the other three as they were. constinit has
// the slots ready before any code runs at start-up, so a provider set from another file's static
// initialiser is not overwritten by a later construction here.
constinit ProviderSlot<ISoundNamesProvider, CNullSoundNamesProvider> g_sounds;
constinit ProviderSlot<IRoomNamesProvider, CNullRoomNamesProvider> g_rooms;
constinit ProviderSlot<ISequenceNamesProvider, CNullSequenceNamesProvider> g_sequences;
constinit ProviderSlot<IParticleNamesProvider, CNullParticleNamesProvider> g_particles;
}  // namespace

ISoundNamesProvider& SoundNames_Provider() { return g_sounds.Get(); }
// The provider returned can be handed back to this function later to undo a temporary replacement,
// as a test would do.
ISoundNamesProvider* SoundNames_SetProvider(ISoundNamesProvider* provider) { return g_sounds.Set(provider); }
bool SoundNames_ProviderIsNull() { return g_sounds.IsNull(); }
IRoomNamesProvider& RoomNames_Provider() { return g_rooms.Get(); }
IRoomNamesProvider* RoomNames_SetProvider(IRoomNamesProvider* provider) { return g_rooms.Set(provider); }
bool RoomNames_ProviderIsNull() { return g_rooms.IsNull(); }
ISequenceNamesProvider& SequenceNames_Provider() { return g_sequences.Get(); }
ISequenceNamesProvider* SequenceNames_SetProvider(ISequenceNamesProvider* provider) {
    return g_sequences.Set(provider);
}
bool SequenceNames_ProviderIsNull() { return g_sequences.IsNull(); }
IParticleNamesProvider& ParticleNames_Provider() { return g_particles.Get(); }
IParticleNamesProvider* ParticleNames_SetProvider(IParticleNamesProvider* provider) {
    return g_particles.Set(provider);
}
bool ParticleNames_ProviderIsNull() { return g_particles.IsNull(); }
