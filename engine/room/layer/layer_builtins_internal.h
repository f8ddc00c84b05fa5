// Helpers shared by the layer, element, tilemap, sequence and layer effect
// builtins: the target room, layer and element look-ups, argument-count
// checks and small result makers. Not for use outside engine/room/*builtins*.cpp
// and engine/draw's layer_builtins_fx.cpp and tilemap_draw_builtins.cpp.
#pragma once

#include <cstdint>

#include "engine/room/layer/layer_types.h"

class CRoom;
struct RValue;

// The room the layer builtins act on (null: none).
CRoom* LB_TargetRoom();
bool LB_IsCurrentRoom(CRoom* room);
// A layer named by argument `position`: a string (first match ignoring ASCII case, head first) or
// by an id; null when the room or layer is missing.
CLayer* LB_FindLayer(CRoom* room, RValue* args, int position);
// The element of that id when it has the kind (0: any kind); the lookup goes
// through the room's one-entry cache.
CLayerElement* LB_FindElement(CRoom* room, int32_t id, uint32_t kind);
template <class T>
T* LB_Find(CRoom* room, int32_t id, uint32_t kind) {
    return static_cast<T*>(LB_FindElement(room, id, kind));
}
// First element of the layer's list (from its head) with that id, or null.
CLayerElement* LB_FindOnLayer(CLayer* layer, int32_t id);
// First element of the layer's list whose name equals `name` ignoring ASCII
// case, or null.
CLayerElement* LB_FindNamedOnLayer(CLayer* layer, const char* name);

// Reports "<name>() - wrong number of arguments" and gives false when the
// count differs.
bool LB_ArgCount(int argc, int expected, const char* name);

// Adds a new element to a layer of the room with the next element id and
// builds its run-time part when the room is the current one; the id.
int32_t LB_AddElement(CRoom* room, CLayer* layer, CLayerElement* element);
// Removes an element of any kind by id; a dynamic layer left empty goes too.
void LB_DestroyElement(CRoom* room, int32_t id);

// Debug-console line.
void LB_Debug(const char* text);

// An image index wrapped into [0, count) with floating remainders (unchanged
// when count <= 0 or already inside).
float Layer_WrapImageIndex(float index, int32_t count);
