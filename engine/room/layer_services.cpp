// Defaults of the layer code's neighbour services: the instance-id map, the
// destroy worker, the rooms and the internal object.
#include "engine/core/seam_fill.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer_services.h"
#include "engine/room/room.h"

namespace {

void DestroyWithEvents(CInstance* instance) { Instance_DestroyOne(instance); }

// Position (0, 0), id 0, the internal object after the object table.
CInstance* MakeScriptInstance() {
    const int32_t internal = Object_InternalIndex();
    return new CInstance(0.0f, 0.0f, 0, internal >= 0 ? internal : 0, false);
}

LayerServices Defaults() {
    LayerServices s;
    s.findInstance = Instance_Find;
    s.forEachInstance = InstanceHash_ForEach;
    s.destroyInstance = DestroyWithEvents;
    s.currentRoom = Room_Current;
    s.roomTableRecord = Room_Get;
    s.makeScriptInstance = MakeScriptInstance;
    return s;
}

}  // namespace

LayerServices& Layer_Services() {
    static LayerServices services = Defaults();
    return services;
}

void LayerServices_Reset() { Layer_Services() = Defaults(); }

void LayerServices_Install() {
    LayerServices& s = Layer_Services();
    const LayerServices defaults = Defaults();
    Seam_SetIfEmpty(s.findInstance, defaults.findInstance);
    Seam_SetIfEmpty(s.forEachInstance, defaults.forEachInstance);
    Seam_SetIfEmpty(s.destroyInstance, defaults.destroyInstance);
    Seam_SetIfEmpty(s.currentRoom, defaults.currentRoom);
    Seam_SetIfEmpty(s.roomTableRecord, defaults.roomTableRecord);
    Seam_SetIfEmpty(s.makeScriptInstance, defaults.makeScriptInstance);
}
