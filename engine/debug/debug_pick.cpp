// Picking an instance with the mouse while the debugger holds the game:
// a left-button press picks the first live instance of the current room
// whose collision shape holds the pointer's room position.
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/view_mapping.h"

void Debug_PickInstanceUnderMouse() {
    DebugLinkState& s = Debug_State().link;
    // The window messages' state: the frame's input is not latched while
    // the game stands.
    const IOMessageState& mouse = IO_State().message;
    const bool down = mouse.buttonHeld[0] != 0;
    if (down == s.leftButtonDown) return;
    s.leftButtonDown = down;
    if (!down) return;
    s.pickedId = -1;
    CRoom* room = Room_Current();
    if (room == nullptr) return;
    int32_t x = 0, y = 0;
    View_WindowToRoomTopmost(mouse.mouseX, mouse.mouseY, &x, &y);
    for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
        if ((i->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) != 0) continue;
        if (Instance_CollisionPoint(i, static_cast<float>(x), static_cast<float>(y), true)) {
            s.pickedId = i->m_id;
            return;
        }
    }
}
