// Holder of the pending room-change code (consumed by the frame step).
#include "engine/core/room_change.h"

#include "engine/core/core_state.h"

void Run_SetNewRoom(int32_t code) { Core_State().newRoom = code; }
int32_t Run_GetNewRoom() { return Core_State().newRoom; }
