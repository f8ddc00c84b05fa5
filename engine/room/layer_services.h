// What the layer code asks of its neighbours: the instance-id map, the
// destroy worker, the current room and the room table, particle systems,
// sequence instances and the internal object of layer scripts. Each entry
// has a default that reaches the owning subsystem; tests may replace entries
// and put the defaults back with LayerServices_Reset().
#pragma once

#include <cstdint>

class CRoom;
class CInstance;

struct LayerServices {
    // Instance of an id in the global instance map, or null.
    CInstance* (*findInstance)(int32_t id) = nullptr;
    // Visits every instance of the global instance map until the visitor
    // returns false.
    void (*forEachInstance)(bool (*visit)(CInstance* instance, void* context), void* context) = nullptr;
    // Destroys an instance with its Destroy event (null: nothing).
    void (*destroyInstance)(CInstance* instance) = nullptr;
    // The live room being played (null: none).
    CRoom* (*currentRoom)() = nullptr;
    // The room table's record of an index (null: none).
    CRoom* (*roomTableRecord)(int32_t roomIndex) = nullptr;
    // The instance that runs layer scripts: position (0, 0), id 0, of the
    // internal object after the object table (null: a bare CInstance).
    CInstance* (*makeScriptInstance)() = nullptr;
};

LayerServices& Layer_Services();
// Back to the defaults.
void LayerServices_Reset();
// Fills the entries still empty with the defaults (Room_Install, at start-up).
void LayerServices_Install();
