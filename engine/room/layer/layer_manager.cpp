// The room's layer list and maps: creating, finding and destroying layers,
// adding and removing elements by the element order rule, and the link
// between an instance and its layer.
#include <strings.h>

#include "engine/core/console.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room_state.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/room.h"
#include "engine/value/convert.h"
#include "engine/value/instance.h"

RoomLayerState::RoomLayerState() = default;
RoomLayerState::~RoomLayerState() = default;

// Creates the state on first use, so it suits code that is about to add something. Lookups test
// room->layers directly instead, so that asking about a room without layers does not allocate.
RoomLayerState& Room_LayerState(CRoom* room) {
    if (!room->layers) room->layers = new RoomLayerState();
    return *room->layers;
}

void Room_DeleteLayerState(CRoom* room) {
    if (!room || !room->layers) return;
    // The layers must go first, while the state that lists them still exists.
    CRoom_FreeLayers(room);
    delete room->layers;
    room->layers = nullptr;
}

CInstance* LayerLink_FindInstance(int32_t id) {
    if (id < 0) return nullptr;
    return Instance_Find(id);
}

CRoom* LayerLink_CurrentRoom() {
    return Room_Current();
}

// A single counter for all rooms, raised by each link and unlink. Code that remembers its value
// can tell that some element list has changed since.
uint64_t Layer_ElementChanges() { return Room_State().elementChanges; }
void Layer_NoteElementChange() { ++Room_State().elementChanges; }

// --- list helpers -------------------------------------------------------------------------

void Layer_LinkElementAfter(CLayer* layer, CLayerElement* element, CLayerElement* after) {
    Layer_NoteElementChange();
    element->prev = after;
    // Read before after->next is overwritten below. Linking X after A in the list A, B sets X.next
    // to B, B.prev to X and then A.next to X. A missing neighbour means that head or tail takes
    // the element instead.
    element->next = after ? after->next : layer->elementsHead;
    if (element->next) element->next->prev = element;
    else layer->elementsTail = element;
    if (after) after->next = element;
    else layer->elementsHead = element;
    ++layer->elementCount;
    if (element->type == LAYER_ELEMENT_INSTANCE) ++layer->instanceElementCount;
}

void Layer_LinkElementAtTail(CLayer* layer, CLayerElement* element) {
    // In an empty layer the tail is null, which the call takes as "at the head", so the element
    // becomes both head and tail.
    Layer_LinkElementAfter(layer, element, layer->elementsTail);
}

void Layer_UnlinkElement(CLayer* layer, CLayerElement* element) {
    Layer_NoteElementChange();
    if (element->prev) element->prev->next = element->next;
    else layer->elementsHead = element->next;
    if (element->next) element->next->prev = element->prev;
    else layer->elementsTail = element->prev;
    // Clearing the links lets the element be linked again at once. The id maps and element->layer
    // are left alone: a move within the layer needs no map work, but a removal must clean the maps
    // itself. Code walking the list must fetch next before this call.
    element->next = element->prev = nullptr;
    --layer->elementCount;
    if (element->type == LAYER_ELEMENT_INSTANCE) --layer->instanceElementCount;
}

void Room_LinkLayerAfter(RoomLayerState& state, CLayer* layer, CLayer* after) {
    // Links where it is told and does not look at depths; Room_InsertLayer picks the place that
    // keeps the list sorted.
    layer->prev = after;
    layer->next = after ? after->next : state.head;
    if (layer->next) layer->next->prev = layer;
    else state.tail = layer;
    if (after) after->next = layer;
    else state.head = layer;
    ++state.count;
}

// Takes the layer out of the list only. Its layerMap entry must be removed separately, or
// Layer_Find would still return it.
void Room_UnlinkLayer(RoomLayerState& state, CLayer* layer) {
    if (layer->prev) layer->prev->next = layer->next;
    else state.head = layer->next;
    if (layer->next) layer->next->prev = layer->prev;
    else state.tail = layer->prev;
    layer->next = layer->prev = nullptr;
    --state.count;
}

namespace {

// An instance element that has no live instance bound yet counts as not active, just like a
// deactivated one.
bool IsActiveInstanceElement(const CLayerElement* element) {
    if (element->type != LAYER_ELEMENT_INSTANCE) return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->instance;
    return instance && (instance->m_instanceFlags & kInstanceDeactivated) == 0;
}

int32_t TruncatedDepth(float depth) { return Double_TruncToInt32(depth); }

// Changes the instance only; the element and the maps are the caller's business. Once the flag is
// clear, Layer_AddInstance accepts the instance again.
void DetachInstance(CInstance* instance) {
    instance->m_instanceFlags &= ~kInstanceOnLayer;
    instance->m_layerId = -1;
}

}  // namespace

// --- layers ---------------------------------------------------------------------------

void Room_InsertLayer(CRoom* room, CLayer* layer) {
    if (!room || !layer) return;
    RoomLayerState& state = Room_LayerState(room);
    CLayer* after = state.tail;
    // Keeps depths ascending, with a new layer behind those of equal depth. In -100, 0, 0, 50 a
    // layer of depth 0 goes before 50, one of 100 finds nothing deeper and goes after the tail,
    // and one of -200 gets a null after and becomes the head.
    for (CLayer* l = state.head; l; l = l->next) {
        if (l->depth > layer->depth) {
            after = l->prev;
            break;
        }
    }
    Room_LinkLayerAfter(state, layer, after);
    state.layerMap.Insert(layer->id, layer);
}

CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name) {
    if (!Layer_PoolsReady()) Layer_InitPools();
    CLayer* layer = LayerPool_Alloc();
    layer->id = Layer_TakeNewLayerId();
    layer->depth = depth;
    layer->name = Layer_CopyText(name);
    Room_InsertLayer(room, layer);
    return layer;
}

// Dynamic layers have no name and exist to hold what was added by depth. Removing an instance from
// one drops the layer once it is empty.
CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth) {
    CLayer* layer = Layer_Create(room, depth, nullptr);
    layer->dynamic = true;
    return layer;
}

CLayer* Layer_Find(CRoom* room, int32_t layerId) {
    if (!room || !room->layers) return nullptr;
    CLayer** found = room->layers->layerMap.FindValue(layerId);
    return found ? *found : nullptr;
}

// Ignores case and passes over unnamed layers. When names repeat, the layer with the lowest depth
// wins, because the list is sorted.
CLayer* Layer_FindByName(CRoom* room, const char* name) {
    if (!room || !room->layers || !name) return nullptr;
    for (CLayer* l = room->layers->head; l; l = l->next)
        if (l->name && strcasecmp(l->name, name) == 0) return l;
    return nullptr;
}

CLayer* Layer_FindAtDepth(CRoom* room, int32_t depth, bool dynamicOnly) {
    if (!room || !room->layers) return nullptr;
    for (CLayer* l = room->layers->head; l; l = l->next) {
        // The list is sorted by depth, so no match can follow a larger depth.
        if (l->depth > depth) break;
        if (l->depth == depth && (!dynamicOnly || l->dynamic)) return l;
    }
    return nullptr;
}

CLayerElement* Layer_FindElement(CRoom* room, int32_t elementId, CLayer** outLayer) {
    if (outLayer) *outLayer = nullptr;
    if (!room || !room->layers) return nullptr;
    RoomLayerState& state = *room->layers;
    CLayerElement* element = nullptr;
    // Repeated lookups of one element skip the map. Elements return to a pool, so any code that
    // frees one must first clear lastElement if it points there, as both removal functions below
    // do.
    if (state.lastElement && state.lastElement->id == elementId) {
        element = state.lastElement;
    } else {
        CLayerElement** found = state.elementMap.FindValue(elementId);
        if (!found) return nullptr;
        element = *found;
        state.lastElement = element;
    }
    if (outLayer) *outLayer = element->layer;
    return element;
}

void CRoom_DestroyLayer(CRoom* room, int32_t layerId) {
    CLayer* layer = Layer_Find(room, layerId);
    if (!layer || layer->beingDestroyed) return;
    // Set before the first element goes, because destroying an instance can lead back here. A
    // nested call, such as the one that drops an empty dynamic layer, then returns at the test
    // above.
    layer->beingDestroyed = true;
    while (layer->elementsHead) CRoom_RemoveElement(room, layer, layer->elementsHead, true);
    // A Destroy event may have destroyed the room's layers meanwhile.
    if (Layer_Find(room, layerId) != layer) return;
    // Only now, with the layer confirmed as still the room's own, is it unlinked, unmapped and
    // given back to the pool.
    RoomLayerState& state = Room_LayerState(room);
    Room_UnlinkLayer(state, layer);
    state.layerMap.Remove(layerId);
    room->RemoveEffectLayer(layerId);
    LayerPool_Free(layer);
}

// --- elements ---------------------------------------------------------------------------

void CRoom_AddElementToLayer(CRoom* room, CLayer* layer, CLayerElement* element, bool atEnd) {
    if (!room || !layer || !element) return;
    // Active instances stand at the front of a layer, other elements behind them, and inactive
    // instances are put at the tail. With active instances I1, I2 and a tile T, a new sprite S
    // gives I1, I2, S, T, while a new active instance goes before I1.
    if (atEnd) {
        Layer_LinkElementAtTail(layer, element);
    } else if (element->type == LAYER_ELEMENT_INSTANCE) {
        Layer_LinkElementAfter(layer, element, nullptr);
    } else {
        CLayerElement* after = nullptr;
        for (CLayerElement* e = layer->elementsHead; e && IsActiveInstanceElement(e); e = e->next) after = e;
        Layer_LinkElementAfter(layer, element, after);
    }
    element->layer = layer;
    RoomLayerState& state = Room_LayerState(room);
    // The maps are keyed by the element's id and, for instances, its instanceId, so both must be
    // set before this call.
    state.elementMap.Insert(element->id, element);
    if (element->type == LAYER_ELEMENT_INSTANCE) {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        state.instanceMap.Insert(instanceElement->instanceId, instanceElement);
    }
}

int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool build) {
    if (!room || !layer || !element) return -1;
    // The id is drawn here, so whatever the caller put in element->id is replaced. Invalid
    // arguments return -1 without using up an id.
    element->id = Layer_Globals().nextElementId++;
    CRoom_AddElementToLayer(room, layer, element, false);
    if (build) Layer_BuildElementRuntime(room, layer, element);
    return element->id;
}

int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool build, bool create) {
    if (!room || !element) return -1;
    CLayer* target = nullptr;
    for (CLayer* l = Room_LayerState(room).head; l; l = l->next) {
        if (l->depth > depth) break;
        // With create set, only a dynamic layer is accepted: if depth 100 has just a layer from
        // the room data, a new dynamic layer of depth 100 is made beside it. Without create, any
        // layer of that depth will do, and -1 reports that there is none.
        if (l->depth == depth && (!create || l->dynamic)) {
            target = l;
            break;
        }
    }
    if (!target) {
        if (!create) return -1;
        target = Layer_CreateDynamic(room, depth);
    }
    return Layer_AddElement(room, target, element, build);
}

void CRoom_RemoveElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance) {
    if (!room || !layer || !element) return;
    RoomLayerState& state = Room_LayerState(room);
    state.elementMap.Remove(element->id);
    if (state.lastElement == element) state.lastElement = nullptr;
    // Remembered now because the runtime release below clears the binding.
    CInstance* bound = element->type == LAYER_ELEMENT_INSTANCE
                           ? static_cast<CLayerInstanceElement*>(element)->instance
                           : nullptr;
    Layer_FreeElementRuntime(room, element);  // unbinds a bound instance

    // Unlinked before any Destroy event runs, so the event sees a consistent
    // layer whatever it does to it. Only the instance this element stands for
    // is destroyed: an unbound element of a room that is not being played
    // (the room table's record) shares its ids with live instances elsewhere.
    CInstance* toDestroy = nullptr;
    if (element->type == LAYER_ELEMENT_INSTANCE) {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        CLayerInstanceElement** mapped = state.instanceMap.FindValue(instanceElement->instanceId);
        // The entry is removed only if it is this element's own, so another element mapped under
        // the same instance id keeps its entry.
        if (mapped && *mapped == instanceElement) state.instanceMap.Remove(instanceElement->instanceId);
        // An instance that meanwhile names a different layer keeps its flag and layer id.
        if (bound && bound->m_layerId == layer->id) DetachInstance(bound);
        if (destroyInstance) {
            if (bound) toDestroy = bound;
            else if (room == LayerLink_CurrentRoom()) toDestroy = LayerLink_FindInstance(instanceElement->instanceId);
        }
    }
    // Owned data and links are read from the element, so both steps must come before it goes back
    // to the pool.
    Layer_FreeElementOwnedData(element);
    Layer_UnlinkElement(layer, element);
    ElementPool_Free(element);

    // Last on purpose: the Destroy event may free the layer or the room's whole layer state, so
    // nothing here may touch them afterwards.
    if (toDestroy) Instance_DestroyOne(toDestroy);
}

void Layer_DestroyElement(CRoom* room, int32_t elementId, bool dropEmptyDynamic, bool destroyInstance) {
    CLayer* layer = nullptr;
    CLayerElement* element = Layer_FindElement(room, elementId, &layer);
    if (!element || !layer) return;
    // Saved before the removal, because the layer may be gone after it. The test below looks the
    // id up and compares pointers before it reads any field of the layer.
    const int32_t layerId = layer->id;
    CRoom_RemoveElement(room, layer, element, destroyInstance);
    if (dropEmptyDynamic && Layer_Find(room, layerId) == layer && layer->dynamic && layer->elementCount == 0)
        CRoom_DestroyLayer(room, layerId);
}

// --- instances --------------------------------------------------------------------------

void Layer_AddInstance(CRoom* room, CInstance* instance) {
    if (!room || !instance || !Layer_SystemOn()) return;
    if (instance->m_instanceFlags & kInstanceOnLayer) return;
    CLayer* target = nullptr;
    // A layer id the instance already carries wins over its depth. Only when that id is -1 or
    // unknown is a dynamic layer at the instance's depth used or created; layers from the room
    // data are not joined by depth alone.
    if (instance->m_layerId != -1) target = Layer_Find(room, instance->m_layerId);
    if (!target) {
        const int32_t depth = TruncatedDepth(instance->m_depth);
        for (CLayer* l = Room_LayerState(room).head; l; l = l->next) {
            if (l->depth > depth) break;
            if (l->depth == depth && l->dynamic) {
                target = l;
                break;
            }
        }
        if (!target) target = Layer_CreateDynamic(room, depth);
    }
    Layer_AddInstanceToLayer(room, target, instance);
}

void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!room || !layer || !instance) return;
    if (instance->m_instanceFlags & kInstanceOnLayer) return;
    RoomLayerState& state = Room_LayerState(room);
    // Three cases: an element already bound to an instance is reported and left alone, an unbound
    // one, such as a loaded element, is reused, and with none a new element is made.
    CLayerInstanceElement** found = state.instanceMap.FindValue(instance->m_id);
    CLayerInstanceElement* element = found ? *found : nullptr;
    if (element && element->instance) {
        DebugConsole->Output("Attempting to add instance %d multiple times to a layer\n", instance->m_id);
        return;
    }
    const bool isNew = element == nullptr;
    if (isNew) {
        if (!Layer_PoolsReady()) Layer_InitPools();
        element = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
        element->id = Layer_Globals().nextElementId++;
        element->instanceId = instance->m_id;
    }
    // A reused element stays where it stands, so the instance belongs to
    // that element's layer.
    CLayer* home = (!isNew && element->layer) ? element->layer : layer;
    element->instance = instance;
    instance->m_instanceFlags |= kInstanceOnLayer;
    instance->m_layerId = home->id;
    // The layer's depth replaces the instance's own: an instance of depth 10.7 placed on a layer
    // of depth 10 has depth 10 from here on.
    instance->m_depth = static_cast<float>(home->depth);
    element->runtimeBuilt = true;

    const bool onInactiveList = (instance->m_instanceFlags & kInstanceOnInactiveList) != 0;
    if (isNew) {
        CRoom_AddElementToLayer(room, layer, element, onInactiveList);
    } else if (onInactiveList && element->layer) {
        // Only the place in the list changes; ids and maps stay valid. An active instance on a
        // reused element is not moved.
        Layer_UnlinkElement(element->layer, element);
        Layer_LinkElementAtTail(element->layer, element);
    }
}

void Layer_RemoveInstance(CRoom* room, CInstance* instance) {
    if (!instance || !(instance->m_instanceFlags & kInstanceOnLayer)) return;
    CLayer* layer = Layer_Find(room, instance->m_layerId);
    if (!layer) {
        // The layer no longer exists, so there is no element to take out; clearing the mark lets
        // the instance join another layer.
        DetachInstance(instance);
        return;
    }
    Layer_RemoveInstanceFromLayer(room, layer, instance);
}

// Takes the instance off the layer without destroying it. If its element stands on a different
// layer, a message is written and nothing is changed.
void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!room || !layer || !instance || !room->layers) return;
    RoomLayerState& state = *room->layers;
    // Find gives the map entry itself, so RemoveEntry can drop it without a second search. The
    // instance map must not change between the two.
    auto* found = state.instanceMap.Find(instance->m_id);
    if (!found) return;
    CLayerInstanceElement* element = found->v;
    if (!element->layer) return;
    if (element->layer != layer) {
        DebugConsole->Output("Layer system integrity compromised, instance %d not on layer %d\n", instance->m_id,
                              layer->id);
        return;
    }
    state.elementMap.Remove(element->id);
    state.instanceMap.RemoveEntry(found);
    if (state.lastElement == element) state.lastElement = nullptr;
    Layer_UnlinkElement(layer, element);
    ElementPool_Free(element);
    DetachInstance(instance);
    // Comes last because it may free the layer. While CRoom_DestroyLayer is already emptying this
    // layer, the nested call does nothing.
    if (layer->dynamic && layer->elementCount == 0) CRoom_DestroyLayer(room, layer->id);
}

void Layer_RepositionInstanceElement(CRoom* room, CInstance* instance) {
    if (!room || !instance || !Layer_SystemOn() || !room->layers) return;
    if (!(instance->m_instanceFlags & kInstanceOnLayer)) return;
    CLayer* layer = Layer_Find(room, instance->m_layerId);
    if (!layer) return;
    CLayerInstanceElement** found = room->layers->instanceMap.FindValue(instance->m_id);
    if (!found || (*found)->layer != layer) return;
    CLayerInstanceElement* element = *found;
    // Called for an instance already on a layer, to match its place to the deactivated flag:
    // deactivated goes to the tail, active to the head, even when it stood elsewhere among the
    // active ones.
    Layer_UnlinkElement(layer, element);
    if (instance->m_instanceFlags & kInstanceDeactivated) Layer_LinkElementAtTail(layer, element);
    else Layer_LinkElementAfter(layer, element, nullptr);
}

// Answers from the element and not from the instance, so it also works for loaded elements whose
// instance is not bound yet. -1 means not on a layer.
int32_t Layer_GetInstanceLayerId(CRoom* room, int32_t instanceId) {
    if (!room || !room->layers) return -1;
    CLayerInstanceElement** found = room->layers->instanceMap.FindValue(instanceId);
    if (!found || !(*found)->layer) return -1;
    return (*found)->layer->id;
}

// --- target room ------------------------------------------------------------------------

CRoom* Layer_GetTargetRoom() {
    // With no target set, or an index for which Room_Get gives nothing, layer calls fall back to
    // the current room.
    const int32_t index = Layer_Globals().targetRoom;
    if (index != -1) {
        CRoom* record = Room_Get(index);
        if (record) return record;
    }
    return LayerLink_CurrentRoom();
}

int32_t Layer_GetTargetRoomIndex() { return Layer_Globals().targetRoom; }
// Stores the index unchecked; it is resolved afresh each time the target room is asked for.
void Layer_SetTargetRoomIndex(int32_t roomIndex) { Layer_Globals().targetRoom = roomIndex; }
