// Hooks the layer code into the instance variables (the layer variable and
// the depth setter's pending list).
#include "engine/code/instance_variables.h"
#include "engine/room/layer.h"
#include "engine/room/layer_internal.h"
#include "engine/room/layer_types.h"

namespace {

// Gives the instance-variable code its way into the current room's layers, through four function
// pointers that Layer_Install sets: it can ask whether a layer is static, take an instance off or
// put it on a layer, and queue a depth change. An unknown layer id counts as not static.
bool LayerIsStatic(int32_t layerId) {
    CLayer* layer = Layer_Find(LayerLink_CurrentRoom(), layerId);
    return layer && !layer->dynamic;
}

void RemoveFromLayer(CInstance* instance) { Layer_RemoveInstance(LayerLink_CurrentRoom(), instance); }

bool AddToLayer(CInstance* instance, int32_t layerId) {
    CRoom* room = LayerLink_CurrentRoom();
    CLayer* layer = Layer_Find(room, layerId);
    // False tells the caller that no such layer exists and the instance was not added.
    if (!layer) return false;
    Layer_AddInstanceToLayer(room, layer, instance);
    return true;
}

}  // namespace

void Layer_Install() {
    InstanceVariableServices& s = InstanceVariable_Services();
    s.layerIsStatic = LayerIsStatic;
    s.removeFromLayer = RemoveFromLayer;
    s.addToLayer = AddToLayer;
    s.queueDepthChange = Layer_QueueDepthChange;
}
