// Particle systems on room layers: each system's element, depth and layer
// moves, re-placing systems whose layer went away, and room changes.
#include <algorithm>
#include <string>
#include <optional>

#include "engine/particles/particle.h"
#include "engine/particles/particle_layers.h"
#include "engine/particles/particles_state.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/value/convert.h"

namespace {

// Ties each particle system to an element on a layer of the current room, the element naming the
// system by index and the system holding the element's id, with -1 for detached. Depth changes are
// stored at once but queued here until ParticleSystem_ApplyDepths moves the elements.
// Particle_RoomEnd removes the elements and remembers layer names by system slot, and
// Particle_RoomStart uses those names to place the surviving systems in the next room, so the two
// must run in that order around a room change. When a wanted layer is not available, placement
// generally falls back to a dynamic layer at some depth.
std::vector<int32_t>& PendingDepths() { return Particles_State().pendingDepths; }
std::vector<std::optional<std::string>>& RememberedNames() { return Particles_State().rememberedNames; }

// The caller owns the element until a layer accepts it, and must give it back with
// ElementPool_Free if the add fails.
CLayerParticleElement* NewElement() {
    return static_cast<CLayerParticleElement*>(Layer_NewParticleElement());
}

// Puts `element` on the first dynamic layer of that depth in the current
// room (made when missing) and binds it to the system; a room-less element is
// given back to the pool and the system stays detached.
void PlaceAt(int32_t system, CParticleSystem* s, CLayerParticleElement* element, float depth) {
    if (!element) return;
    if (Layer_AddElementAtDepth(Room_Current(), Double_TruncToInt32(depth), element, false, true) < 0) {
        ElementPool_Free(element);
        s->elementId = -1;
        return;
    }
    // The binding is made only after the add succeeded, so a system never points at an element
    // that was refused.
    element->systemIndex = system;
    s->elementId = element->id;
}

}  // namespace

// Layer id -1 asks for a place at depth 0; any other id must exist in the target room, or creation
// fails with -1.
int32_t ParticleSystem_Create(int32_t layerId, bool persistent) {
    if (!Layer_SystemOn()) return -1;
    CLayerParticleElement* element = nullptr;
    if (layerId == -1) {
        element = NewElement();
        // Failing here is not fatal: the system is allocated without an element, and
        // Particle_RoomStart places systems that have none.
        if (element && Layer_AddElementAtDepth(Room_Current(), 0, element, false, true) < 0) {
            ElementPool_Free(element);
            element = nullptr;
        }
    } else {
        CRoom* room = Layer_GetTargetRoom();
        CLayer* layer = room ? Layer_Find(room, layerId) : nullptr;
        if (!layer) return -1;
        element = NewElement();
        if (!element) return -1;
        // The layer was found in a room that is not the current one, so the element goes to depth
        // 0 of the current room, while the requested layer id is still passed to
        // ParticleSystem_Alloc.
        if (room != Room_Current()) {
            if (Layer_AddElementAtDepth(Room_Current(), 0, element, false, true) < 0) {
                ElementPool_Free(element);
                element = nullptr;
            }
        } else if (Layer_AddElement(room, layer, element, false) < 0) {
            ElementPool_Free(element);
            return -1;
        }
    }
    return ParticleSystem_Alloc(layerId, persistent, element);
}

// Detaches the system but keeps it. This also cancels a pending destruction at room end.
void ParticleSystem_DestroyElement(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    if (s->elementId != -1 && Room_Current()) Layer_DestroyElement(Room_Current(), s->elementId, true, false);
    s->elementId = -1;
    s->destroyAtRoomEnd = false;
}

// Brings a system back to a depth 0 layer. One that is already on such a layer stays where it is,
// which keeps its element and id; the stored depth is not changed.
void ParticleSystem_Replace(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    CLayer* layer = nullptr;
    const CLayerElement* element = Layer_FindElement(Room_Current(), s->elementId, &layer);
    if (element && layer && layer->depth == 0) return;
    if (element) Layer_DestroyElement(Room_Current(), s->elementId, true, false);
    PlaceAt(system, s, NewElement(), 0);
}

void ParticleSystem_SetDepth(int32_t system, float depth) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    s->depth = depth;
    // A system is queued once however often its depth changes. Setting 50 and then 10 leaves one
    // entry, and it is placed at 10 because the depth is read when applied.
    if (std::find(PendingDepths().begin(), PendingDepths().end(), system) == PendingDepths().end())
        PendingDepths().push_back(system);
}

// Moves by destroying the element and adding a new one at the stored depth, so the element id
// changes.
void ParticleSystem_ApplyDepth(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    if (s->elementId != -1 && Room_Current()) Layer_DestroyElement(Room_Current(), s->elementId, true, false);
    PlaceAt(system, s, NewElement(), s->depth);
}

void ParticleSystem_ApplyDepths() {
    std::vector<int32_t> pending;
    // Takes the queue over first, so a depth set while this loop runs goes into the fresh queue
    // and cannot disturb the iteration.
    pending.swap(PendingDepths());
    for (int32_t system : pending) ParticleSystem_ApplyDepth(system);
    // A system whose element went with its layer goes back to depth 0
    // rather than keeping the id of an element that no longer exists.
    CRoom* room = Room_Current();
    if (!room) return;
    for (int32_t i = 0; i < ParticleSystem_SlotCount(); ++i) {
        CParticleSystem* s = ParticleSystem_Get(i);
        // Detached systems are skipped; only those holding an id that the room no longer knows are
        // placed again.
        if (!s || s->elementId == -1 || Layer_FindElement(room, s->elementId) != nullptr) continue;
        s->depth = 0;
        PlaceAt(i, s, NewElement(), 0);
    }
}

int32_t ParticleSystem_PendingDepthCount() { return static_cast<int32_t>(PendingDepths().size()); }

// Moves the system to a layer and takes over that layer's depth. If no new element can be had, the
// system is left detached.
void ParticleSystem_SetLayer(int32_t system, int32_t layerId) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s || !Layer_SystemOn()) return;
    if (s->elementId != -1 && Room_Current()) Layer_DestroyElement(Room_Current(), s->elementId, true, false);
    s->elementId = -1;
    CLayerParticleElement* element = NewElement();
    if (!element) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = room ? Layer_Find(room, layerId) : nullptr;
    // The layer must belong to the current room, not just the target room, because elements are
    // kept only there.
    if (layer && room == Room_Current() && Layer_AddElement(room, layer, element, false) >= 0) {
        element->systemIndex = system;
        s->elementId = element->id;
        s->depth = static_cast<float>(layer->depth);
        return;
    }
    // No such layer in the current room: the system stays drawn, at its depth.
    PlaceAt(system, s, element, s->depth);
}

// Gives -1 for a missing system, a detached one, or one whose element is not in the current room.
int32_t ParticleSystem_GetLayer(int32_t system) {
    const CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return -1;
    CLayer* layer = nullptr;
    if (!Layer_FindElement(Room_Current(), s->elementId, &layer) || !layer) return -1;
    return layer->id;
}

// Must run while the room being left is still current, since the layers are looked up there.
void Particle_RoomEnd() {
    const int32_t slots = ParticleSystem_SlotCount();
    RememberedNames().assign(static_cast<size_t>(slots), std::nullopt);
    CRoom* room = Room_Current();
    for (int32_t i = 0; i < slots; ++i) {
        CParticleSystem* s = ParticleSystem_Get(i);
        if (!s) continue;
        CLayer* layer = nullptr;
        if (s->elementId != -1) {
            // The layer has to be found before the element is destroyed, because the element's id
            // is the only way to it.
            if (room && Layer_FindElement(room, s->elementId, &layer) == nullptr) layer = nullptr;
            if (room) Layer_DestroyElement(room, s->elementId, false, false);
            s->elementId = -1;
        }
        // Checked after the element is gone; a destroyed system needs no remembered name.
        if (s->destroyAtRoomEnd) {
            ParticleSystem_Destroy(i);
            continue;
        }
        // Only named layers that were not made dynamically are remembered; other systems return by
        // depth. The name is copied so that it does not depend on the old layer.
        if (layer && !layer->dynamic && layer->name) RememberedNames()[static_cast<size_t>(i)] = std::string(layer->name);
    }
    // Dropping the queue loses nothing: s->depth already holds the newest value, and
    // Particle_RoomStart reads it when placing by depth.
    PendingDepths().clear();
}

void Particle_RoomStart() {
    const int32_t slots = ParticleSystem_SlotCount();
    // Systems created since the room end have slots beyond the remembered list; without the resize
    // the lookup below would run past its end.
    if (RememberedNames().size() < static_cast<size_t>(slots)) RememberedNames().resize(static_cast<size_t>(slots));
    CRoom* room = Room_Current();
    for (int32_t i = 0; i < slots; ++i) {
        CParticleSystem* s = ParticleSystem_Get(i);
        // Systems that already have an element, such as those created for this room, keep it.
        if (!s || s->elementId != -1) continue;
        CLayerParticleElement* element = NewElement();
        if (!element) continue;
        const std::optional<std::string>& name = RememberedNames()[static_cast<size_t>(i)];
        if (name && room) {
            CLayer* layer = Layer_FindByName(room, name->c_str());
            // If the new room has no layer of that name, one is made at the system's depth.
            if (!layer) layer = Layer_Create(room, Double_TruncToInt32(s->depth), name->c_str());
            if (layer && Layer_AddElement(room, layer, element, false) >= 0) {
                element->systemIndex = i;
                s->elementId = element->id;
                continue;
            }
        }
        // Reached without a remembered name, or when the named layer did not take the element,
        // which is then still unplaced and can be used here.
        PlaceAt(i, s, element, s->depth);
    }
    // Names serve one room change only, so an old name cannot steer a later room start.
    RememberedNames().clear();
}

