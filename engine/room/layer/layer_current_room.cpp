// Layer operations on the current room that the instance variables use: the
// `layer` variable's reads and moves.
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/layer/layer_types.h"

bool Layer_IsStaticInCurrentRoom(int32_t layerId) {
    CLayer* layer = Layer_Find(LayerLink_CurrentRoom(), layerId);
    return layer && !layer->dynamic;
}

void Layer_RemoveInstanceFromCurrentRoom(CInstance* instance) {
    Layer_RemoveInstance(LayerLink_CurrentRoom(), instance);
}

bool Layer_AddInstanceInCurrentRoom(CInstance* instance, int32_t layerId) {
    CRoom* room = LayerLink_CurrentRoom();
    CLayer* layer = Layer_Find(room, layerId);
    if (!layer) return false;
    Layer_AddInstanceToLayer(room, layer, instance);
    return true;
}
