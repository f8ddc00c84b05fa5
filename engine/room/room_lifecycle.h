// Room changes and the room life cycle: the requests (Room_Goto and the
// room_goto builtins), the room end and the room start that the host runs
// on a switch, the carried persistent instances, the game end with its
// Game End and Clean Up events, and the per-frame layer animation.
// Main thread only.
#pragma once

#include <cstdint>

class CInstance;
class CRoom;

// Requests a change to `room`; a room that does not exist is reported and
// ends the game (-400). Refused while the game is ending.
void Room_Goto(int32_t room);
void Room_GotoNext();
void Room_GotoPrevious();
// Game_Restart: the pending change becomes "restart the game".
void Game_Restart();

// Entering and leaving a room (the frame step's room start and end).
void Room_Start(int32_t index, bool gameStarting);
void Room_End(bool gameEnding);
// Run_EndGame's share: every live room deleted, no current room.
void Room_DeleteLiveRooms();

// Persistent instances carried from the ended room into the next one.
int32_t Room_CarriedCount();
CInstance* Room_CarriedInstance(int32_t i);
bool Room_IsCarried(const CInstance* instance);
void Room_ClearCarried();

// Per-frame layer scrolling and element animation of the current room
// (with the layer system only).
void Room_UpdateLayerAnimation(CRoom* room);

// room_goto and its family.
void RoomLifecycle_RegisterBuiltins();
