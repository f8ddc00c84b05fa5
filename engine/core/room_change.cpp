// Holder of the pending room-change code (consumed by the frame step).
#include "engine/core/room_change.h"

namespace {
int32_t g_newRoom = ROOM_CHANGE_NONE;
}  // namespace

void Run_SetNewRoom(int32_t code) { g_newRoom = code; }
int32_t Run_GetNewRoom() { return g_newRoom; }
