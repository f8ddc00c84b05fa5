// Defaults of the layer code's neighbour services: the destroy worker.
#include "engine/core/seam_fill.h"
#include "engine/object/instance.h"
#include "engine/room/layer_services.h"

namespace {

// Keeps the layer code's one service table, built with the defaults on first use, which can be put
// back whole or filled only where it is empty.
void DestroyWithEvents(CInstance* instance) { Instance_DestroyOne(instance); }

LayerServices Defaults() {
    LayerServices s;
    s.destroyInstance = DestroyWithEvents;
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
    // An entry that is already set stays, so a replacement made earlier survives this call.
    Seam_SetIfEmpty(s.destroyInstance, Defaults().destroyInstance);
}
