// The saved-layer record of a saved game: a layer's settings and its
// background, tilemap, sprite and tile elements, each kind written from its
// field table.
#pragma once

class CLayer;
class CRoom;
class IBuffer;

// Reads one saved layer record at the buffer's read position and adds it to
// the room (may be null). False when the record is cut short or damaged.
bool Layer_ReadFromBuffer(CRoom* room, IBuffer* buffer);
// Writes one layer in the saved-layer form that Layer_ReadFromBuffer reads.
void Layer_WriteToBuffer(CLayer* layer, IBuffer* buffer);
