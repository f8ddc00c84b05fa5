// The current room's share of the frame step: activation changes, destroyed
// instances, background scrolling, layer animation, and the room table facts
// the game start reads.
#pragma once

#include <cstdint>

// Applies the instance activation changes made since the last call.
void Room_ApplyPendingActivation();
// Frees the current room's destroyed instances.
void Room_FreeDestroyedInstances();
void Room_ScrollCurrentBackgrounds();
void Room_AnimateCurrentLayers();
bool Room_CurrentHasPhysicsWorld();
// The run-time room table holds one entry per loaded room.
void Room_SizeRunRoomTable();
// Persistent instances are carried over from a previous room.
bool Room_HasCarried();
