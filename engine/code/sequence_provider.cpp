// The sequence player's provider slot.
#include "engine/code/sequence_provider.h"

namespace {
// One process-wide slot backs the three functions below; constinit rules out dynamic
// initialization, so static constructors elsewhere can already call them.
constinit ProviderSlot<ISequenceProvider, CNullSequenceProvider> g_slot;
}  // namespace

ISequenceProvider& Sequence_Provider() { return g_slot.Get(); }
ISequenceProvider* Sequence_SetProvider(ISequenceProvider* provider) { return g_slot.Set(provider); }
bool Sequence_ProviderIsNull() { return g_slot.IsNull(); }
