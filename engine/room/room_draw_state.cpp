// The room draw's record.
#include "engine/room/room_draw_state.h"

#include "engine/room/room_state.h"

RoomDrawState& RoomDraw_State() { return Room_State().draw; }
