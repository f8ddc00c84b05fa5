// The rooms' provider slot.
#include "engine/object/room_provider.h"

namespace {
constinit ProviderSlot<IRoomProvider, CNullRoomProvider> g_slot;
}  // namespace

IRoomProvider& Room_Provider() { return g_slot.Get(); }
IRoomProvider* Room_SetProvider(IRoomProvider* provider) { return g_slot.Set(provider); }
bool Room_ProviderIsNull() { return g_slot.IsNull(); }
