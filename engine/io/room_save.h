// The saved room record of a saved game: a live room's caption, settings,
// legacy backgrounds, views and tiles, its layers and its instances.
#pragma once

class CRoom;
class IBuffer;

// Writes the room record at the buffer's position. The record holds no
// physics state: a room with a physics world is written without it.
void Room_SaveToBuffer(CRoom* room, IBuffer* buffer);
// Whether the room has a physics world (loaded with one, or made by script),
// which a saved game leaves out.
bool Room_HasPhysics(const CRoom* room);
// Reads a room record into a newly constructed room. With isCurrentRoom the
// instances are entered in the id table and placed on their layers. False
// when the record is cut short or damaged (counts are checked against the
// bytes that remain); the room keeps what was read.
bool Room_LoadFromBuffer(CRoom* room, IBuffer* buffer, bool isCurrentRoom);
