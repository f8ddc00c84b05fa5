// The game code's provider slot.
#include "engine/code/game_code_provider.h"

namespace {
constinit ProviderSlot<IGameCodeProvider, CNullGameCodeProvider> g_slot;
}  // namespace

IGameCodeProvider& GameCode_Provider() { return g_slot.Get(); }
IGameCodeProvider* GameCode_SetProvider(IGameCodeProvider* provider) { return g_slot.Set(provider); }
bool GameCode_ProviderIsNull() { return g_slot.IsNull(); }
