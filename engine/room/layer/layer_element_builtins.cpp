// The builtins that act on elements of any kind (layer_get_element_type,
// layer_get_element_layer, layer_element_move) and on the instances of a
// layer (layer_add_instance, layer_has_instance, layer_destroy_instances,
// layer_instance_get_instance, instance_activate_layer,
// instance_deactivate_layer).
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// Null has two meanings here: the element is of another kind, or it is an instance element with no
// live instance attached, as in a room that is not running and stores just the instance id.
CInstance* InstanceOf(CLayerElement* e) {
    return e->type == LAYER_ELEMENT_INSTANCE ? static_cast<CLayerInstanceElement*>(e)->instance : nullptr;
}

// Finds the element for the element builtins, writing their debug lines.
CLayerElement* FindForElementBuiltin(CRoom* room, Args args, const char* name) {
    if (room == nullptr) {
        DebugConsole->Output("%s() - room is invalid\n", name);
        return nullptr;
    }
    CLayerElement* e = Layer_FindElement(room, Arg_GetInt32(args, 0));
    if (e == nullptr) DebugConsole->Output("%s() - can't find specified element\n", name);
    return e;
}

BUILTIN(F_LayerGetElementType) {
    // The failure value is written first, so each early return below leaves -1 as the result; the
    // other builtins here follow the same pattern with their own defaults.
    RValue_AssignReal(result, -1);
    if (argc != 1) {
        ReportError("layer_get_element_type() - takes a single parameter");
        return;
    }
    if (CLayerElement* e = FindForElementBuiltin(LB_TargetRoom(), args, "layer_get_element_type"))
        RValue_AssignReal(result, e->type);
}

BUILTIN(F_LayerGetElementLayer) {
    RValue_AssignReal(result, -1);
    if (argc != 1) {
        ReportError("layer_get_element_layer() - takes a single parameter");
        return;
    }
    CLayerElement* e = FindForElementBuiltin(LB_TargetRoom(), args, "layer_get_element_layer");
    if (e == nullptr) return;
    // An element can be known to the room without standing on a layer, so this is tested before
    // the layer's id is read.
    if (e->layer == nullptr) {
        LB_Debug("layer_get_element_layer() - element is not on a valid layer\n");
        return;
    }
    RValue_AssignReal(result, e->layer->id);
}

BUILTIN(F_LayerElementMove) {
    RValue_AssignReal(result, -1);
    if (argc != 2) {
        ReportError("layer_element_move() - takes two parameters");
        return;
    }
    CRoom* room = LB_TargetRoom();
    CLayerElement* e = FindForElementBuiltin(room, args, "layer_element_move");
    if (e == nullptr) return;
    CLayer* target = Layer_Find(room, Arg_GetInt32(args, 1));
    if (target == nullptr) {
        LB_Debug("layer_element_move() - can't find target layer\n");
        return;
    }
    // Moving an element to the layer it is already on changes nothing, not even its place in the
    // list.
    if (e->layer == target) return;
    // An element has a single pair of list links, so it must leave the old list before it is
    // linked into the new one.
    if (e->layer != nullptr) Layer_UnlinkElement(e->layer, e);
    CInstance* instance = InstanceOf(e);
    if (instance != nullptr) {
        // The instance keeps its own record of the layer, which layer_has_instance reads instead
        // of walking the list, so it has to change together with the element.
        instance->m_layerId = target->id;
        instance->m_instanceFlags |= kInstanceOnLayer;
        // The place given here is provisional: the element must be on the new layer before
        // Layer_RepositionInstanceElement can settle its position there.
        Layer_LinkElementAfter(target, e, nullptr);
        e->layer = target;
        Layer_RepositionInstanceElement(room, instance);
        return;
    }
    // After the leading run of active instance elements.
    CLayerElement* after = nullptr;
    // The run ends at the first element that is not an active instance, including an instance
    // element with no live instance. For active A, active B, deactivated C and a sprite, the moved
    // element goes after B; if the first element already ends the run, the position stays null.
    for (CLayerElement* x = target->elementsHead; x != nullptr; x = x->next) {
        const CInstance* i = InstanceOf(x);
        if (i == nullptr || (i->m_instanceFlags & kInstanceDeactivated) != 0) break;
        after = x;
    }
    Layer_LinkElementAfter(target, e, after);
    e->layer = target;
}

// --- instances of a layer ------------------------------------------------------------------

// Takes the instance element of an instance off a room that is not the
// current one (its layer is looked up by id); nothing but a debug line when
// it does not stand on the layer of that id.
void DropStoredInstanceElement(CRoom* room, int32_t instanceId) {
    RoomLayerState& state = Room_LayerState(room);
    CLayerInstanceElement** found = state.instanceMap.FindValue(instanceId);
    // An instance without an element in this room needs no removal, so the caller can go on to add
    // one.
    if (found == nullptr) return;
    CLayerInstanceElement* element = *found;
    // The layer is looked up by id and compared with the element's own pointer, which catches a
    // layer that is no longer registered as well as an id that now belongs to a different layer.
    CLayer* layer = element->layer != nullptr ? Layer_Find(room, element->layer->id) : nullptr;
    if (layer == nullptr || layer != element->layer) {
        DebugConsole->Output("Layer system integrity compromised, instance %d not on layer %d\n", instanceId,
                          element->layer != nullptr ? element->layer->id : -1);
        return;
    }
    // Both maps and the one-entry cache let go of the element before it is freed; a later look-up
    // would otherwise return freed memory.
    state.elementMap.Remove(element->id);
    state.instanceMap.Remove(instanceId);
    if (state.lastElement == element) state.lastElement = nullptr;
    Layer_UnlinkElement(layer, element);
    ElementPool_Free(element);
    // A dynamic layer goes when its last element leaves, so callers must not use a layer pointer
    // they held before this call.
    if (layer->dynamic && layer->elementCount == 0) CRoom_DestroyLayer(room, layer->id);
}

BUILTIN(F_LayerAddInstance) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_add_instance")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    const int32_t id = Arg_GetInt32(args, 1);
    if (layer == nullptr) {
        ReportError("layer_add_instance() - could not find specified layer in current room");
        return;
    }
    // In the current room the id must name a live instance, which is moved itself. In another room
    // there is just a stored element, so the id is accepted without checking that such an instance
    // exists.
    if (LB_IsCurrentRoom(room)) {
        CInstance* instance = Instance_Find(id);
        if (instance == nullptr) {
            ReportError("layer_add_instance() - could not find specified instance");
            return;
        }
        const int32_t layerId = layer->id;
        Layer_RemoveInstance(room, instance);
        // Taking the instance off may have destroyed its dynamic layer, but never the target.
        if (CLayer* target = Layer_Find(room, layerId)) Layer_AddInstanceToLayer(room, target, instance);
        return;
    }
    // The id is saved because dropping the old element can destroy a dynamic layer, after which
    // the earlier pointer may not be read.
    const int32_t layerId = layer->id;
    DropStoredInstanceElement(room, id);
    CLayer* target = Layer_Find(room, layerId);
    if (target == nullptr) return;
    auto* element = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
    // Only the id is recorded, and the element is added without building its run-time part, since
    // this room is not running.
    element->instanceId = id;
    Layer_AddElement(room, target, element, false);
}

BUILTIN(F_LayerHasInstance) {
    RValue_AssignBool(result, false);
    if (!LB_ArgCount(argc, 2, "layer_has_instance")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const int32_t value = Arg_GetInt32(args, 1);
    if (layer == nullptr) {
        LB_Debug("layer_has_instance() - could not find specified layer in current room\n");
        return;
    }
    // The number itself selects the question: 100000 and above is taken as an instance id,
    // anything lower as an object index. An instance is answered from its own flag and layer id,
    // so both must agree with the layer.
    if (value >= 100000) {
        const CInstance* instance = Instance_Find(value);
        if (instance == nullptr) {
            LB_Debug("layer_has_instance() - could not find specified instance\n");
            return;
        }
        RValue_AssignBool(result, (instance->m_instanceFlags & kInstanceOnLayer) != 0 && instance->m_layerId == layer->id);
        return;
    }
    for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next) {
        const CInstance* instance = InstanceOf(e);
        if (instance == nullptr) continue;
        // Descendants count as well: if object 7 is a child of object 3, an instance of 7 on the
        // layer makes the answer true for both 7 and 3. Elements without a live instance were
        // skipped above and cannot match.
        if (instance->m_objectIndex == value ||
            Object_IsSelfOrDescendant(Object_GetByIndex(instance->m_objectIndex), value)) {
            RValue_AssignBool(result, true);
            return;
        }
    }
}

BUILTIN(F_LayerDestroyInstances) {
    RValue_AssignReal(result, -1);
    if (argc != 1) {
        ReportError("layer_destroy_instances() - takes one argument");
        return;
    }
    CRoom* room = LB_TargetRoom();
    if (room == nullptr) return;
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) {
        LB_Debug("layer_destroy_instances() - can't find specified layer\n");
        return;
    }
    // The id is read now because removing an instance can run game code that destroys the layer,
    // and the pointer alone could not show that.
    const int32_t layerId = layer->id;
    CLayerElement* e = layer->elementsHead;
    while (e != nullptr) {
        if (e->type != LAYER_ELEMENT_INSTANCE) {
            e = e->next;
            continue;
        }
        CLayerElement* before = e->prev;
        // The previous element is the point to resume from. Its id is saved beforehand, since the
        // element may be freed during the removal and could not be asked for it afterwards.
        const int32_t beforeId = before != nullptr ? before->id : -1;
        CRoom_RemoveElement(room, layer, e, true);
        // A Destroy event may have destroyed the layer, or removed the element before.
        if (Layer_Find(room, layerId) != layer) return;
        // The saved pointer is read only after the look-up by id has returned that same address,
        // and it must still be on this layer. With a sprite S before instances A and B, removing A
        // resumes at S's next element, B. If S has gone or moved, the walk starts again from the
        // head.
        const bool beforeStays = before != nullptr && Layer_FindElement(room, beforeId) == before && before->layer == layer;
        e = beforeStays ? before->next : layer->elementsHead;
    }
}

BUILTIN(F_LayerInstanceGetInstance) {
    // The result stays -4 when the id is unknown or names an element of another kind.
    RValue_AssignReal(result, -4);
    if (!LB_ArgCount(argc, 1, "layer_instance_get_instance")) return;
    const auto* e = LB_Find<CLayerInstanceElement>(LB_TargetRoom(), Arg_GetInt32(args, 0), LAYER_ELEMENT_INSTANCE);
    // The reference is made from the stored id and not from the instance pointer, so it also works
    // for a room whose instances are not live.
    if (e != nullptr) BuiltinVariable_SetRef(result, kRefTypeInstance, e->instanceId);
}

BUILTIN(F_InstanceActivateLayer) {
    RValue_AssignReal(result, 0);
    if (!LB_ArgCount(argc, 1, "instance_activate_layer")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    if (layer == nullptr) return;
    // Walks from the tail and stops at the first active instance. This depends on the layer's
    // order, with active instances ahead of deactivated ones; an inactive instance placed before
    // an active one would be missed. Elements without a live instance are passed over and do not
    // end the walk.
    for (CLayerElement* e = layer->elementsTail; e != nullptr; e = e->prev) {
        CInstance* instance = InstanceOf(e);
        if (instance == nullptr) continue;
        if ((instance->m_instanceFlags & kInstanceDeactivated) == 0) break;
        Instance_Activate(instance);
    }
}

BUILTIN(F_InstanceDeactivateLayer) {
    RValue_AssignReal(result, 0);
    if (!LB_ArgCount(argc, 1, "instance_deactivate_layer")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    if (layer == nullptr) return;
    // The mirror of the activating walk: it starts at the head, where the active instances stand,
    // and the first deactivated one marks the end of them.
    for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next) {
        CInstance* instance = InstanceOf(e);
        if (instance == nullptr) continue;
        if ((instance->m_instanceFlags & kInstanceDeactivated) != 0) break;
        Instance_Deactivate(instance);
    }
}

}  // namespace

void LayerElement_RegisterBuiltins() {
    // The number in each entry is the argument count and matches the check inside the handler, so
    // the two must be changed together.
    static const BuiltinEntry kEntries[] = {
        {"layer_add_instance", F_LayerAddInstance, 2},
        {"layer_has_instance", F_LayerHasInstance, 2},
        {"layer_destroy_instances", F_LayerDestroyInstances, 1},
        {"layer_get_element_layer", F_LayerGetElementLayer, 1},
        {"layer_get_element_type", F_LayerGetElementType, 1},
        {"layer_element_move", F_LayerElementMove, 2},
        {"instance_activate_layer", F_InstanceActivateLayer, 1},
        {"instance_deactivate_layer", F_InstanceDeactivateLayer, 1},
        {"layer_instance_get_instance", F_LayerInstanceGetInstance, 1},
    };
    RegisterBuiltins(kEntries);
}
