// The rooms' provider slot.
#include "engine/object/room_provider.h"

namespace {
// Holds the installed provider beside a cached copy of its room record pointer, read once at
// installation so that Room_BeingPlayedView needs no virtual call; Room_SetProvider must update
// both together.
constinit ProviderSlot<IRoomProvider, CNullRoomProvider> g_slot;
}  // namespace

namespace room_provider_detail {
constinit const CurrentRoomRecord* g_roomBeingPlayed = nullptr;
}  // namespace room_provider_detail

IRoomProvider& Room_Provider() { return g_slot.Get(); }
IRoomProvider* Room_SetProvider(IRoomProvider* provider) {
    IRoomProvider* previous = g_slot.Set(provider);
    room_provider_detail::g_roomBeingPlayed = g_slot.Get().RoomBeingPlayed();
    return previous;
}
bool Room_ProviderIsNull() { return g_slot.IsNull(); }
