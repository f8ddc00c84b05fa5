// The current room's provider slot.
#include "engine/value/current_room_provider.h"

namespace {
// One slot shared by the three functions below; constinit rules out dynamic initialisation, so
// static constructors elsewhere can already use it.
constinit ProviderSlot<ICurrentRoomProvider, CNullCurrentRoomProvider> g_slot;
}  // namespace

ICurrentRoomProvider& CurrentRoom_Provider() { return g_slot.Get(); }
// The interface's destructor is protected, so a caller cannot delete the returned provider through
// this pointer, only reinstall it.
ICurrentRoomProvider* CurrentRoom_SetProvider(ICurrentRoomProvider* provider) { return g_slot.Set(provider); }
bool CurrentRoom_ProviderIsNull() { return g_slot.IsNull(); }
