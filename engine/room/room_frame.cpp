// The current room's share of the frame step.
#include "engine/room/room_frame.h"

#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"

void Room_ApplyPendingActivation() {
    // The recorded changes only gate the walk: Room_ApplyActivation goes by each instance's flags,
    // not by this record.
    if (!Room_HasActivationChanges()) return;
    Room_ApplyActivation(Room_Current());
    Room_ClearActivationChanges();
}

// With false, a deferred destruction waits until its rollback frame is below the settled frame: at
// settled frame 10, one from 9 goes and one from 10 stays.
void Room_FreeDestroyedInstances() { Room_RemoveDestroyedInstances(Room_Current(), false); }

void Room_ScrollCurrentBackgrounds() {
    if (CRoom* room = Room_Current()) room->ScrollBackgrounds();
}

void Room_AnimateCurrentLayers() { Room_UpdateLayerAnimation(Room_Current()); }

bool Room_CurrentHasPhysicsWorld() {
    const CRoom* room = Room_Current();
    return room != nullptr && room->physicsWorld != nullptr;
}

void Room_SizeRunRoomTable() { Room_SizeRunRooms(Room_Count()); }

bool Room_HasCarried() { return Room_CarriedCount() > 0; }
