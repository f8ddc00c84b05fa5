// The saved instance record of a saved game: what one instance writes into
// the game's buffer and how a blank instance is rebuilt from it.
#pragma once

class CInstance;
class IBuffer;

// Writes the record at the buffer's position (a dirty box is recomputed first).
void Instance_SaveToBuffer(CInstance* instance, IBuffer* buffer);
// Fills a blank instance (id 0 at 0, 0, bound to the internal object, in no
// object list) from the record at the buffer's position. False when the
// record is cut short or damaged; the instance then holds what was read.
// Entering the id table, a layer or the collision tree is the caller's work.
bool Instance_LoadFromBuffer(CInstance* instance, IBuffer* buffer, bool isCurrentRoom);
