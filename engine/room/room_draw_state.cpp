// The room draw's record.
#include "engine/room/room_draw_state.h"

#include "engine/room/gui_size.h"

RoomDrawState& RoomDraw_State() {
    static RoomDrawState state;
    return state;
}

void RoomDraw_ResetState() {
    RoomDraw_State() = RoomDrawState();
    GUI_ResetState();
}
