// Run-time parts of layer elements (bound instances, tile blocks, particle
// systems, sequence instances), putting a starting room's instances on
// layers, following depth changes and moving layers to new depths.
#include <algorithm>
#include <cmath>

#include "engine/code/sequence_provider.h"
#include "engine/core/console.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/value/convert.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"
#include "engine/value/physics_provider.h"

namespace {

// Both parts are needed: an instance may carry a layer id without the flag, which means that it
// asks for that layer but has not been put there yet, as PlaceOnLayer shows.
bool OnLayer(const CInstance* instance) {
    return (instance->m_instanceFlags & kInstanceOnLayer) != 0 && instance->m_layerId != -1;
}

// Binds the element to the instance with its id. If there is no such instance yet, runtimeBuilt
// stays false and a later build can try again. An instance that already sits on a layer is moved
// over: its older element is removed, so that no two elements draw on the same instance.
void BuildInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element) {
    CInstance* instance = LayerLink_FindInstance(element->instanceId);
    if (!instance) return;
    if (OnLayer(instance)) {
        for (CLayer* l = Room_LayerState(room).head; l; l = l->next) {
            if (l->id != instance->m_layerId) continue;
            for (CLayerElement* e = l->elementsHead; e; e = e->next) {
                if (e == element || e->type != LAYER_ELEMENT_INSTANCE) continue;
                auto* old = static_cast<CLayerInstanceElement*>(e);
                if (old->instance != instance) continue;
                RoomLayerState& state = Room_LayerState(room);
                // The map entries go while the old element still holds its ids, as pooling it
                // resets them. The instance map may already name another element for this
                // instance, so its entry is removed only when it points to the old one.
                state.elementMap.Remove(old->id);
                CLayerInstanceElement** mapped = state.instanceMap.FindValue(old->instanceId);
                if (mapped && *mapped == old) state.instanceMap.Remove(old->instanceId);
                // lastElement is a remembered pointer and would otherwise refer to a pooled
                // record.
                if (state.lastElement == old) state.lastElement = nullptr;
                Layer_UnlinkElement(l, old);
                ElementPool_Free(old);
                // The walk has to stop here, because pooling the old element has cleared its next
                // link.
                break;
            }
            break;
        }
        // The instance map names this element again.
        Room_LayerState(room).instanceMap.Insert(element->instanceId, element);
    }
    element->instance = instance;
    instance->m_instanceFlags |= kInstanceOnLayer;
    instance->m_layerId = layer->id;
    element->runtimeBuilt = true;
}

// Unpacks the tile records into a chain of fixed-size blocks. The element must not have blocks
// yet: new ones are added at the tail, but filling starts at the head.
void BuildTileBlocks(CLayerOldTilemapElement* element) {
    const int32_t count = element->tiles ? element->tiles->count : 0;
    element->tileCount = count;
    // Rounds up, so a partly filled last block is counted. If a block held 4 tiles, 10 tiles would
    // need (10+3)/4=3 blocks, and tile 5 would land in slot 1 of the second. A count of 0 makes no
    // block, and the fill loop below does not run.
    const int32_t blockCount = (count + kTileBlockSize - 1) / kTileBlockSize;
    for (int32_t b = 0; b < blockCount; ++b) {
        TileBlock* block = TileBlockPool_Alloc();
        block->prev = element->blocksTail;
        block->next = nullptr;
        if (element->blocksTail) element->blocksTail->next = block;
        else element->blocksHead = block;
        element->blocksTail = block;
    }
    TileBlock* block = element->blocksHead;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0 && i % kTileBlockSize == 0) block = block->next;
        const LegacyTileRecord& r = element->tiles->records[i];
        RoomTile& t = block->tiles[i % kTileBlockSize];
        t.x = static_cast<float>(r.x);
        t.y = static_cast<float>(r.y);
        t.depth = static_cast<float>(r.depth);
        t.background = r.background;
        t.sourceLeft = r.sourceX;
        t.sourceTop = r.sourceY;
        t.width = r.width;
        t.height = r.height;
        t.id = r.id;
        t.xScale = r.xScale;
        t.yScale = r.yScale;
        // The colour carries the blend in its low 24 bits and the alpha in its top byte:
        // 0x40FFFFFF gives blend 0xFFFFFF and alpha 64/255, about 0.25.
        t.blend = static_cast<int32_t>(r.colour & 0xFFFFFF);
        t.alpha = static_cast<float>(r.colour >> 24) / 255.0f;
        t.visible = true;
        ++block->used;
    }
}

// The room learns the element's id only after the sequence instance exists. On failure nothing has
// been registered and the caller leaves runtimeBuilt false, so a later build tries again.
bool BuildSequenceElement(CRoom* room, CLayerSequenceElement* element) {
    const int32_t index = Sequence_Provider().CreateInstance(element);
    if (index < 0) {
        DebugConsole->Output("Couldn't create new sequence instance for layer element\n");
        return false;
    }
    room->AddSequenceElementId(element->id);
    element->sequenceInstance = index;
    return true;
}

}  // namespace

// The runtimeBuilt check makes repeated calls harmless. Kinds without run-time parts are marked as
// built too, which matters to CRoom_FreeLayers: one marked element makes it take the full removal
// path.
void Layer_BuildElementRuntime(CRoom* room, CLayer* layer, CLayerElement* element) {
    if (!room || !layer || !element || element->runtimeBuilt) return;
    switch (element->type) {
        case LAYER_ELEMENT_INSTANCE:
            BuildInstanceElement(room, layer, static_cast<CLayerInstanceElement*>(element));
            return;  // runtimeBuilt set only when bound
        case LAYER_ELEMENT_OLD_TILEMAP:
            BuildTileBlocks(static_cast<CLayerOldTilemapElement*>(element));
            break;
        case LAYER_ELEMENT_PARTICLE: {
            auto* e = static_cast<CLayerParticleElement*>(element);
            // A system is created only for an element that names an asset and has no system yet;
            // one that already has its system keeps it.
            if (e->assetIndex != -1 && e->systemIndex == -1) Physics_Provider().CreateElementSystem(e);
            break;
        }
        case LAYER_ELEMENT_SEQUENCE:
            if (!BuildSequenceElement(room, static_cast<CLayerSequenceElement*>(element))) return;
            break;
        case LAYER_ELEMENT_BACKGROUND:
        case LAYER_ELEMENT_SPRITE:
        case LAYER_ELEMENT_TILEMAP:
        case LAYER_ELEMENT_TILE: break;
        default: return;
    }
    element->runtimeBuilt = true;
}

// Undoes the build but leaves the element in its layer's list and its owned data in place, so it
// can be built again later. An element that was not built is left alone.
void Layer_FreeElementRuntime(CRoom* room, CLayerElement* element) {
    if (!element || !element->runtimeBuilt) return;
    switch (element->type) {
        case LAYER_ELEMENT_INSTANCE: {
            auto* e = static_cast<CLayerInstanceElement*>(element);
            // Looked up by id instead of through the stored pointer, so an instance that is
            // already gone is skipped without being touched.
            CInstance* instance = LayerLink_FindInstance(e->instanceId);
            if (instance) {
                instance->m_instanceFlags &= ~kInstanceOnLayer;
                instance->m_layerId = -1;
            }
            e->instance = nullptr;
            break;
        }
        case LAYER_ELEMENT_OLD_TILEMAP: {
            auto* e = static_cast<CLayerOldTilemapElement*>(element);
            for (TileBlock* block = e->blocksHead; block;) {
                // Read before the block is freed, because returning it to the pool clears its
                // links.
                TileBlock* next = block->next;
                TileBlockPool_Free(block);
                block = next;
            }
            e->blocksHead = e->blocksTail = nullptr;
            break;
        }
        case LAYER_ELEMENT_SEQUENCE: {
            auto* e = static_cast<CLayerSequenceElement*>(element);
            if (room) room->RemoveSequenceElementId(e->id);
            if (e->sequenceInstance >= 0) Sequence_Provider().FreeInstance(e->sequenceInstance);
            e->sequenceInstance = -1;
            break;
        }
        default: break;
    }
    element->runtimeBuilt = false;
}

namespace {

struct PlaceContext {
    CRoom* room;
    std::vector<CInstance*> instances;
};

// Only gathers the instances. Placing them can create layers and change instance flags, so that
// waits until the walk over the hash is over.
bool CollectUnplaced(CInstance* instance, void* context) {
    if (!(instance->m_instanceFlags & kInstanceOnLayer)) static_cast<PlaceContext*>(context)->instances.push_back(instance);
    return true;
}

// Chooses the layer in three steps: the one the instance names by id, if the room has it; then a
// dynamic layer at exactly its depth; then a new dynamic layer. Layers that are not dynamic are
// not picked by depth alone.
void PlaceOnLayer(CRoom* room, CInstance* instance) {
    if (instance->m_instanceFlags & kInstanceOnLayer) return;
    CLayer* target = instance->m_layerId != -1 ? Layer_Find(room, instance->m_layerId) : nullptr;
    if (!target) {
        const int32_t depth = Double_TruncToInt32(instance->m_depth);
        for (CLayer* l = Room_LayerState(room).head; l; l = l->next) {
            // The list runs from the lowest depth to the highest, so no later layer can match.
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

}  // namespace

// Elements are built first, which flags the instances that have an element of their own. Only
// those still without the flag are then placed by layer id or depth; the other way round,
// instances with a waiting element would be given a second one.
void CRoom_BuildLayerRuntime(CRoom* room) {
    if (!room || !Layer_SystemOn()) return;
    RoomLayerState& state = Room_LayerState(room);
    for (CLayer* l = state.head; l; l = l->next)
        for (CLayerElement* e = l->elementsHead; e;) {
            CLayerElement* next = e->next;  // building an instance element may pool an older one
            Layer_BuildElementRuntime(room, l, e);
            e = next;
        }

    PlaceContext context{room, {}};
    InstanceHash_ForEach(CollectUnplaced, &context);
    for (CInstance* instance : context.instances) PlaceOnLayer(room, instance);

    // Elements of deactivated instances go to the tail, walking from the tail,
    // so the one that stood first ends last.
    std::vector<CLayerElement*> order;
    for (CLayer* l = state.head; l; l = l->next) {
        // The list is copied first because relinking changes it during the walk. With elements A,
        // B, C, where A and C are deactivated, C is moved first (A, B, C) and then A, which leaves
        // B, C, A.
        order.clear();
        for (CLayerElement* e = l->elementsHead; e; e = e->next) order.push_back(e);
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            CLayerElement* e = *it;
            if (e->type != LAYER_ELEMENT_INSTANCE) continue;
            CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
            if (!instance || !(instance->m_instanceFlags & kInstanceDeactivated)) continue;
            Layer_UnlinkElement(l, e);
            Layer_LinkElementAtTail(l, e);
        }
    }
}

// The elements stay linked while their run-time parts go, so e->next is still good after each
// call. The layers themselves remain until CRoom_FreeLayers.
void CRoom_FreeLayerRuntime(CRoom* room) {
    if (!room) return;
    if (room->layers)
        for (CLayer* l = room->layers->head; l; l = l->next)
            for (CLayerElement* e = l->elementsHead; e; e = e->next) Layer_FreeElementRuntime(room, e);
    Layer_DropScriptInstance();
}

namespace {

// Stops at the first built element, since one is enough for the room to need the full removal
// path.
bool AnyElementBuilt(const RoomLayerState& state) {
    for (const CLayer* layer = state.head; layer; layer = layer->next)
        for (const CLayerElement* e = layer->elementsHead; e; e = e->next)
            if (e->runtimeBuilt) return true;
    return false;
}

// What CRoom_RemoveElement does to an element whose run-time parts were never
// built, without keeping the room's maps (the caller empties them next).
void DropUnbuiltElement(CLayer* layer, CLayerElement* element) {
    if (element->type == LAYER_ELEMENT_INSTANCE) {
        CInstance* bound = static_cast<CLayerInstanceElement*>(element)->instance;
        // The instance is released only if it still names this layer. One that has since moved to
        // another layer keeps its flag and id.
        if (bound && bound->m_layerId == layer->id) {
            bound->m_instanceFlags &= ~kInstanceOnLayer;
            bound->m_layerId = -1;
        }
    }
    // The order matters: pooling the record wipes both its data pointers and its list links, so
    // the data has to be freed and the element unlinked before that.
    Layer_FreeElementOwnedData(element);
    Layer_UnlinkElement(layer, element);
    ElementPool_Free(element);
}

}  // namespace

// Empties the room's layer list from the head. Both loops end only because each pass takes the
// current head out of its list, so the removal functions must unlink what they are given.
void CRoom_FreeLayers(CRoom* room) {
    if (!room || !room->layers) return;
    Layer_NoteElementChange();
    RoomLayerState& state = *room->layers;
    // A room whose elements were never built (a room table record) runs no
    // code while its elements go: they go without the map upkeep.
    const bool built = AnyElementBuilt(state);
    while (CLayer* layer = state.head) {
        while (CLayerElement* element = layer->elementsHead) {
            if (built) CRoom_RemoveElement(room, layer, element, false);
            else DropUnbuiltElement(layer, element);
        }
        Room_UnlinkLayer(state, layer);
        LayerPool_Free(layer);
    }
    state.layerMap.Clear();
    state.elementMap.Clear();
    state.instanceMap.Clear();
    state.lastElement = nullptr;
}

// --- depth changes ------------------------------------------------------------------------

void Layer_InstanceDepthChanged(CRoom* room, CInstance* instance) {
    // Does nothing for an instance that is not on a layer; it gets its place by depth when it is
    // put on one.
    if (!room || !instance || !OnLayer(instance)) return;
    CLayer* layer = Layer_Find(room, instance->m_layerId);
    if (!layer) return;
    const int32_t depth = Double_TruncToInt32(instance->m_depth);
    if (layer->depth == depth) return;
    // A dynamic layer that holds just this instance moves along with it if the step is under 20.
    // On a layer at depth 100, a change to 110 moves the layer itself, while a change to 130 takes
    // the instance off it and adds it to the room afresh.
    if (std::fabs(instance->m_depth - static_cast<float>(layer->depth)) < 20.0f && layer->dynamic &&
        layer->elementCount == 1) {
        CLayerElement* only = layer->elementsHead;
        if (only->type == LAYER_ELEMENT_INSTANCE && static_cast<CLayerInstanceElement*>(only)->instance == instance)
            Layer_SetDepth(room, layer, depth, true);
        return;
    }
    Layer_RemoveInstanceFromLayer(room, layer, instance);
    // Cleared so that the instance no longer names the old layer when Layer_AddInstance receives
    // it.
    instance->m_layerId = -1;
    Layer_AddInstance(room, instance);
}

namespace {

bool OnDeactivatedList(const CLayerElement* e) {
    if (e->type != LAYER_ELEMENT_INSTANCE) return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(e)->instance;
    return instance && (instance->m_instanceFlags & kInstanceOnInactiveList) != 0;
}

// This is not the opposite of OnDeactivatedList: elements of other kinds, and instance elements
// without a bound instance, fail both tests. MergeInto counts those as part of the middle run.
bool LeadingActive(const CLayerElement* e) {
    if (e->type != LAYER_ELEMENT_INSTANCE) return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(e)->instance;
    return instance && (instance->m_instanceFlags & kInstanceOnInactiveList) == 0;
}

// Links the run first..last (already detached) after `after` (null: head).
void LinkRunAfter(CLayer* layer, CLayerElement* first, CLayerElement* last, CLayerElement* after) {
    // Handles both ends of the list and an empty layer, where the run becomes head and tail at
    // once. The old outer links of the run are overwritten, but the layer's element counts are
    // left to the caller.
    CLayerElement* next = after ? after->next : layer->elementsHead;
    first->prev = after;
    last->next = next;
    if (after) after->next = first;
    else layer->elementsHead = first;
    if (next) next->prev = last;
    else layer->elementsTail = last;
}

// Moves all elements of one layer into another and then pools the emptied layer, so the moving
// pointer is of no use afterwards. The elements are relinked in up to three runs, which keeps
// their order within each run and puts the moved tail ahead of the target's own deactivated
// instances.
void MergeInto(CRoom* room, CLayer* moving, CLayer* target) {
    Layer_NoteElementChange();
    for (CLayerElement* e = moving->elementsHead; e; e = e->next) {
        e->layer = target;
        if (e->type == LAYER_ELEMENT_INSTANCE) {
            CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
            if (instance) instance->m_layerId = target->id;
        }
    }
    // Runs of the moving layer: leading active instances, middle, tail from
    // the first instance on the deactivated list.
    CLayerElement* leadFirst = nullptr;
    CLayerElement* leadLast = nullptr;
    // With a1, a2 and a3 active, d1 deactivated and s1 and s2 sprites, the list a1, a2, s1, a3,
    // d1, s2 splits into a1, a2, then s1, a3, then d1, s2. Anything behind the first deactivated
    // instance belongs to the tail run, whatever its kind.
    CLayerElement* e = moving->elementsHead;
    while (e && LeadingActive(e)) {
        if (!leadFirst) leadFirst = e;
        leadLast = e;
        e = e->next;
    }
    CLayerElement* midFirst = nullptr;
    CLayerElement* midLast = nullptr;
    while (e && !OnDeactivatedList(e)) {
        if (!midFirst) midFirst = e;
        midLast = e;
        e = e->next;
    }
    CLayerElement* tailFirst = e;
    CLayerElement* tailLast = e ? moving->elementsTail : nullptr;
    const int32_t moved = moving->elementCount, movedInstances = moving->instanceElementCount;
    moving->elementsHead = moving->elementsTail = nullptr;
    moving->elementCount = moving->instanceElementCount = 0;

    // Places in the target's list.
    CLayerElement* firstDeactivated = nullptr;
    CLayerElement* lastActiveBefore = nullptr;
    for (CLayerElement* t = target->elementsHead; t; t = t->next) {
        if (OnDeactivatedList(t)) {
            firstDeactivated = t;
            break;
        }
        if (LeadingActive(t)) lastActiveBefore = t;
    }
    // Taken before the leading run is linked in front. Its prev then names the end of that run, or
    // null if there was none, which is just where the middle run goes when the target has no
    // active instance.
    CLayerElement* oldHead = target->elementsHead;

    if (leadFirst) LinkRunAfter(target, leadFirst, leadLast, nullptr);
    if (midFirst) {
        if (lastActiveBefore) LinkRunAfter(target, midFirst, midLast, lastActiveBefore);
        else if (oldHead) LinkRunAfter(target, midFirst, midLast, oldHead->prev);
        else LinkRunAfter(target, midFirst, midLast, target->elementsTail);
    }
    if (tailFirst) {
        // The prev link is read after the middle run has been linked, so the tail run lands behind
        // it. If the target holds b1, d2 and the moving layer a1, s1, d1, the result is a1, b1,
        // s1, d1, d2.
        if (firstDeactivated) LinkRunAfter(target, tailFirst, tailLast, firstDeactivated->prev);
        else LinkRunAfter(target, tailFirst, tailLast, target->elementsTail);
    }
    target->elementCount += moved;
    target->instanceElementCount += movedInstances;

    RoomLayerState& state = Room_LayerState(room);
    Room_UnlinkLayer(state, moving);
    // The id is still needed for the layer map and the effect list, and LayerPool_Free sets it to
    // -1, so pooling comes last.
    state.layerMap.Remove(moving->id);
    room->RemoveEffectLayer(moving->id);
    LayerPool_Free(moving);
}

}  // namespace

// Changes the depth and keeps the room's list sorted from low to high. With merge set, a dynamic
// layer that meets another dynamic layer at the new depth is merged into it and pooled, so the
// caller must not use the layer pointer after such a call.
void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool merge) {
    if (!room || !layer || layer->depth == depth) return;
    RoomLayerState& state = Room_LayerState(room);
    const bool mergeAllowed = merge && layer->dynamic;
    const int32_t oldDepth = layer->depth;
    layer->depth = depth;
    CLayer* mergeTarget = nullptr;
    if (depth < oldDepth) {
        CLayer* place = nullptr;  // insert after this one; null: head
        bool found = false;
        // Going down, the layer passes those at the new depth and stops behind the first lower
        // one, so it ends up ahead of its equals. In a list of depths 10, 20, 30, setting the last
        // to 20 puts it between 10 and the old 20.
        for (CLayer* l = layer->prev; l; l = l->prev) {
            if (mergeAllowed && l->dynamic && l->depth == depth) {
                mergeTarget = l;
                break;
            }
            if (l->depth < depth) {
                place = l;
                found = true;
                break;
            }
        }
        // Skips the relinking when the layer already stands in the right place. If no lower layer
        // was found, the right place is the head, which it already holds when prev is null.
        if (!mergeTarget && (found ? layer->prev != place : layer->prev != nullptr)) {
            Room_UnlinkLayer(state, layer);
            Room_LinkLayerAfter(state, layer, place);
        }
    } else {
        CLayer* before = nullptr;  // insert before this one; null: tail
        // Going up, the layer also passes its equals and thus ends up behind them. In a list of
        // depths 10, 20, 30, setting the first to 20 puts it between the old 20 and 30.
        for (CLayer* l = layer->next; l; l = l->next) {
            if (mergeAllowed && l->dynamic && l->depth == depth) {
                mergeTarget = l;
                break;
            }
            if (l->depth > depth) {
                before = l;
                break;
            }
        }
        if (!mergeTarget && layer->next != before) {
            Room_UnlinkLayer(state, layer);
            // Both before->prev and state.tail are read after the unlinking, so neither can be the
            // layer that is being moved.
            Room_LinkLayerAfter(state, layer, before ? before->prev : state.tail);
        }
    }
    if (mergeTarget) MergeInto(room, layer, mergeTarget);
}

// --- InstancePointerSet -------------------------------------------------------------------

size_t InstancePointerSet::HomeOf(CInstance* instance) const {
    // Fibonacci hashing of the address (its low bits are alignment).
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(instance) >> 4);
    // The mask works as a remainder only because the table size is a power of two: Grow starts at
    // 64 and doubles. The table must not be empty here, which callers ensure through the count or
    // by growing first.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
}

// Probes slot by slot from the home position. A null slot ends the search, and there always is
// one, because Insert keeps at least half of the table free. The count check also covers a table
// that has not been allocated yet.
bool InstancePointerSet::Contains(CInstance* instance) const {
    if (m_count == 0 || instance == nullptr) return false;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = HomeOf(instance);; i = (i + 1) & mask) {
        if (m_slots[i] == nullptr) return false;
        if (m_slots[i] == instance) return true;
    }
}

void InstancePointerSet::Grow() {
    std::vector<CInstance*> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, nullptr);
    const size_t mask = m_slots.size() - 1;
    // Each entry has to be placed again, since its home depends on the table size. There are no
    // duplicates among them, so the first free slot will do.
    for (CInstance* instance : old) {
        if (instance == nullptr) continue;
        size_t i = HomeOf(instance);
        while (m_slots[i] != nullptr) i = (i + 1) & mask;
        m_slots[i] = instance;
    }
}

bool InstancePointerSet::Insert(CInstance* instance) {
    if (instance == nullptr) return false;
    // Grows before the table would be more than half full: with 64 slots the 32nd entry still fits
    // (64 > 64 is false), while the 33rd (66 > 64) doubles it. An empty table grows on its first
    // insertion.
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = HomeOf(instance);
    for (; m_slots[i] != nullptr; i = (i + 1) & mask)
        if (m_slots[i] == instance) return false;
    m_slots[i] = instance;
    ++m_count;
    return true;
}

// Removes the entry without leaving a marker. Simply clearing the slot could cut a probe chain,
// and Contains would then stop short of entries stored further on.
bool InstancePointerSet::Erase(CInstance* instance) {
    if (m_count == 0 || instance == nullptr) return false;
    const size_t mask = m_slots.size() - 1;
    size_t i = HomeOf(instance);
    for (; m_slots[i] != instance; i = (i + 1) & mask)
        if (m_slots[i] == nullptr) return false;
    // Every entry after the hole up to the next free slot that may sit in the
    // hole (its home lies cyclically at or before it) moves back into it.
    size_t hole = i;
    for (size_t j = (hole + 1) & mask; m_slots[j] != nullptr; j = (j + 1) & mask) {
        const size_t home = HomeOf(m_slots[j]);
        // Compares, around the wrap, how far the entry is from its home and from the hole. With 64
        // slots, the hole at 63 and an entry at 1 whose home is 62, the distances are 3 and 2, so
        // it moves. With its home at 0 they are 1 and 2, and it stays, because a search from 0
        // would not reach slot 63.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = nullptr;
    --m_count;
    return true;
}

// --- the pending layer-move list ----------------------------------------------------------

void Layer_QueueDepthChange(CInstance* instance) {
    if (!instance) return;
    GC_NoteLinked(instance);
    LayerGlobals& g = Layer_Globals();
    // The set keeps an instance from being queued twice, and the vector keeps the order of
    // queuing. Both must hold the same instances, so each change to one has to be made in the
    // other.
    if (g.pendingDepthSet.Insert(instance)) g.pendingDepthChanges.push_back(instance);
}

// Handles the queued depth changes in the order in which they came in. Without a current room, or
// with the layer system off, the list is still emptied and its entries are dropped.
void Layer_FlushDepthChanges() {
    LayerGlobals& g = Layer_Globals();
    if (g.pendingDepthChanges.empty()) return;
    CRoom* room = LayerLink_CurrentRoom();
    // Depth changes made by the handling itself wait for the next flush. The
    // list is handled in the flush's own vector, whose capacity (and that of
    // the pending list it is swapped with) stays for the next frames; a flush
    // started by the handling of another works in a vector of its own.
    std::vector<CInstance*> nested;
    const bool own = !g.flushWorkInUse;
    std::vector<CInstance*>& work = own ? g.flushWork : nested;
    // Has to be empty before the swap, because its contents become the new pending list.
    work.clear();
    work.swap(g.pendingDepthChanges);
    // Taken out of the set before any handling, so that an instance whose depth changes again
    // meanwhile can be queued for the next flush.
    for (CInstance* instance : work) g.pendingDepthSet.Erase(instance);
    // The flush's own vector stays claimed while the list is handled, also
    // when an exception passes.
    struct WorkClaim {
        bool& inUse;
        const bool own;
        ~WorkClaim() {
            if (own) inUse = false;
        }
    } claim{g.flushWorkInUse, own};
    if (own) g.flushWorkInUse = true;
    for (size_t i = 0; i < work.size(); ++i) {
        CInstance* instance = work[i];
        if (!instance) continue;  // freed while the flush ran
        g.flushing = &work;
        if (room && Layer_SystemOn()) Layer_InstanceDepthChanged(room, instance);
        g.flushing = nullptr;
    }
    work.clear();
}

// Must be called before an instance's memory can be reused; otherwise a new instance at the same
// address would count as already queued. The pointer is only compared here and not followed.
void Layer_ForgetInstance(CInstance* instance) {
    LayerGlobals& g = Layer_Globals();
    if (g.flushing)
        for (CInstance*& queued : *g.flushing)
            if (queued == instance) queued = nullptr;
    // The set answers quickly whether the instance is queued at all, which spares the linear
    // search through the list in the other cases.
    if (!g.pendingDepthSet.Erase(instance)) return;
    std::vector<CInstance*>& list = g.pendingDepthChanges;
    list.erase(std::remove(list.begin(), list.end(), instance), list.end());
}

int32_t Layer_PendingDepthChangeCount() {
    return static_cast<int32_t>(Layer_Globals().pendingDepthChanges.size());
}
