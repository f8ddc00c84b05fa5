// The room area's state record and its reset.
#include "engine/room/room_state.h"

#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room_lifecycle.h"

RoomState g_roomState;

void Room_ResetState() {
    RoomState& s = g_roomState;
    // Rooms go before the instances and objects they hold; the cameras the
    // rooms' views made and the view-area cache go with them, then the
    // carried instances are released.
    Room_FreeAll();
    s.tables.lastTileId = 0;
    Camera_ResetAll();
    Room_ClearCarried();
    // The layers' pools and values; the layer system follows the header.
    Layer_ResetGlobals();
    s.forcedDepth = RoomState::ForcedDepth{};
    // The view mappings, the room draw's record and the GUI size.
    s.viewMapping = ViewMappingState{};
    s.draw = RoomDrawState{};
    s.gui = GuiSizeState{};
}
