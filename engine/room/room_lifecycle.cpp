// Room changes and the room life cycle: requests, the room end with the
// carried persistent instances, the room start with the creation order of
// a newly entered room, freeing a live room, and the game end's share.
#include "engine/room/room_lifecycle.h"

#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/game_variables.h"
#include "engine/core/console.h"
#include "engine/core/debugger_message.h"
#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/core/room_change.h"
#include "engine/datafile/host_provider.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/graphics_provider.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_internal.h"
#include "engine/room/view_mapping.h"
#include "engine/room/room_state.h"
#include "engine/value/gc.h"
#include "engine/value/physics_provider.h"
#include "engine/value/slot_layout.h"
#include "engine/value/value.h"

namespace {

// Instances a room may make at once beyond what its pools already keep (a
// chain of explosions and their debris makes fifty or so in one step): their
// records are kept ready from the room's start, so the burst takes them from
// the pools instead of the heap.
constexpr size_t kReservedInstanceRecords = 256;
// Arrays likewise: the copy a script's write into an array another variable
// shares makes, and the arrays new instances make in their Create events.
constexpr size_t kReservedArrayRecords = 256;
// Object layouts made ahead for objects whose first instance a frame makes
// (the debris kinds of a first explosion): 5 KB each, kept across rooms.
constexpr uint32_t kReservedSlotLayouts = 16;

using CarriedInstance = RoomState::Lifecycle::CarriedInstance;
using LifecycleState = RoomState::Lifecycle;

LifecycleState& State() { return Room_State().lifecycle; }

// The host's flush of deferred work and the removal of destroyed instances.
void FlushAndRemove(bool afterRollbackStep) {
    Host_Provider().FlushDeferred();
    Room_RemoveDestroyedInstances(Room_Current(), afterRollbackStep);
}

constexpr uint32_t kNotCarriable = INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DEACTIVATED |
                                   INSTANCE_FLAG_DESTRUCTION_DEFERRED;

void DropPhysicsBody(CInstance* instance) {
    if (instance->m_pPhysicsObject != nullptr) Physics_Provider().FreeBody(instance);
}

// Room end step 5: the persistent live instances, in list order, with the
// names of their layers (none for a dynamic layer).
void CollectCarried(CRoom* room) {
    LifecycleState& s = State();
    s.carried.clear();
    for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) DropPhysicsBody(i);
    for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
        if ((i->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) == 0 || (i->m_instanceFlags & kNotCarriable) != 0)
            continue;
        CarriedInstance c{i, std::string(), false};
        if (Layer_SystemOn()) {
            CLayer* layer = Layer_Find(room, i->m_layerId);
            if (layer != nullptr && !layer->dynamic && layer->name != nullptr) {
                c.layerName = layer->name;
                c.hasLayerName = true;
            }
        }
        s.carried.push_back(std::move(c));
    }
}

// Room end step 8 for a persistent room: the instances that stay behind leave
// the object lists, their layer elements and the id table until the next visit.
void ParkInstances(CRoom* room) {
    for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
        if ((i->m_instanceFlags & (kNotCarriable | INSTANCE_FLAG_PERSISTENT)) != 0) continue;
        if (i->m_pObject != nullptr) i->m_pObject->RemoveInstance(i);
        const int32_t layerId = i->m_layerId;
        Layer_RemoveInstance(room, i);
        i->m_layerId = layerId;
        InstanceHash_Remove(i);
    }
}

// Room start step 3 for a room kept from an earlier visit.
void ResumeInstances(CRoom* room) {
    for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
        InstanceHash_Add(i);
        if (i->m_pObject != nullptr) i->m_pObject->AddInstance(i);
        Instance_RebuildPhysics(i, room);
    }
    for (CInstance* i = room->inactiveInstances.head; i != nullptr; i = i->m_pRoomNext) Instance_RebuildPhysics(i, room);
    CollisionTree_Rebuild(false);
    for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext) Instance_QueueCollisionUpdate(i);
}

CInstance* FindActiveById(CRoom* room, int32_t id) {
    for (CInstance* i = room->activeInstances.head; i != nullptr; i = i->m_pRoomNext)
        if (i->m_id == id) return i;
    return nullptr;
}

void PlaceOnLayer(CRoom* room, CInstance* instance, CLayer* layer) {
    if (layer != nullptr) {
        instance->m_depth = static_cast<float>(layer->depth);
        Layer_AddInstanceToLayer(room, layer, instance);
    } else {
        Layer_AddInstance(room, instance);
    }
}

// The instance element of the new room that stands for this id, destroyed
// with its dynamic layer when that is left empty.
void DestroyPlacedElementFor(CRoom* room, int32_t id) {
    if (!Layer_SystemOn() || room->layers == nullptr) return;
    CLayerInstanceElement** element = Room_LayerState(room).instanceMap.FindValue(id);
    if (element == nullptr || *element == nullptr) return;
    Layer_DestroyElement(room, (*element)->id, true, false);
}

// Room start step 5.
void PlaceCarried(CRoom* room) {
    LifecycleState& s = State();
    for (const CarriedInstance& c : s.carried) {
        CInstance* carried = c.instance;
        CLayer* layer = nullptr;
        if (c.hasLayerName && Layer_SystemOn()) {
            layer = Layer_FindByName(room, c.layerName.c_str());
            if (layer == nullptr)
                layer = Layer_Create(room, static_cast<int32_t>(carried->m_depth), c.layerName.c_str());
        }
        if (CInstance* existing = FindActiveById(room, carried->m_id)) {
            const float depth = carried->m_depth;
            if (Layer_SystemOn()) Layer_RemoveInstance(room, existing);
            Instance_CopyFrom(existing, carried, false);
            existing->m_id = carried->m_id;
            if (Layer_SystemOn()) existing->m_depth = depth;
            Instance_RebuildPhysics(existing, room);
            existing->m_instanceFlags |= INSTANCE_FLAG_CARRIED;
            PlaceOnLayer(room, existing, layer);
            // The carried record is no longer used by any room.
            Instance_Unlink(carried);
            GC_RemoveRoot(carried);
            continue;
        }
        if (carried->m_pObject != nullptr) carried->m_pObject->AddInstance(carried);
        carried->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
        DestroyPlacedElementFor(room, carried->m_id);
        Instance_RebuildPhysics(carried, room);
        InstanceList_Prepend(room->activeInstances, carried);
        InstanceHash_Add(carried);
        carried->m_instanceFlags |= INSTANCE_FLAG_CARRIED;
        PlaceOnLayer(room, carried, layer);
        Room_InheritQueriedMark(carried);
        CollisionTree_AddInstance(carried);
        Instance_QueueCollisionUpdate(carried);
    }
}

// Room start step 7: the creation events and codes of the placed instances.
void RunCreationOrder(CRoom* room) {
    const std::vector<int32_t> ids = std::move(room->instancesToCreate);
    room->instancesToCreate.clear();
    for (int32_t id : ids) {
        CInstance* instance = Instance_Find(id);
        if (instance == nullptr) continue;
        if (instance->m_instanceFlags & INSTANCE_FLAG_CARRIED) {
            instance->m_instanceFlags &= ~INSTANCE_FLAG_CARRIED;
            continue;
        }
        if (instance->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTRUCTION_DEFERRED)) continue;
        RValue result;
        RValue_InitUnset(&result);
        Event_Perform(instance, instance, EVENT_PRE_CREATE, 0);
        Code_ExecuteReport(instance, instance, instance->m_pPreCreateCode, &result);
        Event_Perform(instance, instance, EVENT_CREATE, 0);
        Code_ExecuteReport(instance, instance, instance->m_pCreationCode, &result);
        RValue_FreeIfNeeded(&result);
        instance->m_instanceFlags |= INSTANCE_FLAG_CREATED;
    }
}

// Room start step 10: the room's creation code, run by a new plain object.
void RunRoomCreationCode(CRoom* room) {
    if (room->creationCode == nullptr) return;
    RValue holder;
    RValue_InitUnset(&holder);
    Struct_CreateValue(&holder);
    ZMObjectBase* self = holder.obj;
    GC_AddRoot(self);
    const EventContext saved = Event_GetContext();
    Event_SetContext(EventContext{-1, -2, -1});
    RValue result;
    RValue_InitUnset(&result);
    Code_ExecuteReport(self, self, room->creationCode, &result);
    RValue_FreeIfNeeded(&result);
    Event_SetContext(saved);
    GC_RemoveRoot(self);
    RValue_FreeIfNeeded(&holder);
}

void SetRoomSpeedHook(CRoom* room) { Run_FrameSettings().roomSpeed = room != nullptr ? &room->speed : nullptr; }

}  // namespace

// --- requests -------------------------------------------------------------------------------

void Room_Goto(int32_t room) {
    const int32_t code = Run_GetNewRoom();
    if (code == ROOM_CHANGE_FATAL_ERROR || code == ROOM_CHANGE_END_GAME) {
        DebugConsole->Output("Unable to change room when exiting the game\n");
        return;
    }
    GameVariables_State().transitionKind = 0;
    Run_SetNewRoom(room);
    if (!Room_Exists(room)) {
        // The end is requested before the report, which may leave by an exception.
        Run_SetNewRoom(ROOM_CHANGE_FATAL_ERROR);
        ReportError("Unexisting room number: %d", room);
    }
}

void Room_GotoNext() {
    const int32_t current = Room_CurrentIndex();
    if (current != Room_Last()) {
        Room_Goto(Room_Next(current));
        return;
    }
    Run_SetNewRoom(ROOM_CHANGE_FATAL_ERROR);
    ReportError("Moving to next room after the last room.");
}

void Room_GotoPrevious() {
    const int32_t current = Room_CurrentIndex();
    if (current != Room_First()) {
        Room_Goto(Room_Previous(current));
        return;
    }
    Run_SetNewRoom(ROOM_CHANGE_FATAL_ERROR);
    ReportError("Moving to previous room before the first room.");
}

void Game_Restart() {
    Run_SetNewRoom(ROOM_CHANGE_RESTART_GAME);
    if (Layer_SystemOn()) Core_DebuggerMessage(DEBUGGER_MESSAGE_FLOW, "Game restarted");
}

// --- room end -------------------------------------------------------------------------------

void Room_End(bool gameEnding) {
    CRoom* room = Room_Current();
    if (room == nullptr) return;
    const int32_t index = Room_CurrentIndex();
    if (Layer_SystemOn()) {
        for (const CView& v : room->views)
            if (v.cameraId >= 0) Camera_SetKeepAtRoomEnd(v.cameraId, room->persistent != 0);
        CameraManager_EndRoom();
    }
    FlushAndRemove(true);
    const int32_t savedCode = Run_GetNewRoom();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    Graphics_Provider().EffectsRoomEnd();
    Event_PerformAll(EVENT_OTHER, EVENT_OTHER_ROOM_END);
    FlushAndRemove(true);
    if (gameEnding) {
        Event_PerformAll(EVENT_OTHER, EVENT_OTHER_GAME_END);
        Room_CleanUpPersistentInstances(room);
        FlushAndRemove(true);
    }
    Run_SetNewRoom(savedCode);
    Physics_Provider().RoomEnd();
    Room_ApplyActivation(room);
    CollectCarried(room);
    if (room->persistent) {
        for (const CarriedInstance& c : State().carried) Room_DetachPersistentInstance(room, c.instance);
    }
    FlushAndRemove(true);
    if (room->persistent) {
        ParkInstances(room);
        CRoom_FreeLayerRuntime(room);
        CollisionTree_Reset();
    } else {
        CRoom_FreeLayerRuntime(room);
        Room_DeleteRunRoom(index);
    }
    Room_SetCurrent(nullptr, index);
    SetRoomSpeedHook(nullptr);
    Room_ClearActivationChanges();
}

// --- room start -------------------------------------------------------------------------------

void Room_Start(int32_t index, bool gameStarting) {
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    CRoom* source = Room_Get(index);
    if (source == nullptr) {
        // Room_Goto refuses rooms that do not exist; what is left is a game
        // without rooms (an empty room order), which runs with no room.
        Room_SetCurrent(nullptr, -1);
        return;
    }
    Room_SizeRunRooms(index + 1);
    Room_SetCurrent(nullptr, index);
    CRoom* live = Room_GetRunRoom(index);
    const bool isNew = live == nullptr;
    if (!isNew) {
        Room_SetCurrent(live, index);
        ResumeInstances(live);
    } else {
        live = new CRoom();
        Room_SetRunRoom(index, live);
        Room_SetCurrent(live, index);
        live->CopyFrom(*source, false, true);
    }
    SetRoomSpeedHook(live);
    if (Layer_SystemOn()) CameraManager_StartRoom();
    CRoom_BuildLayerRuntime(live);
    Physics_Provider().RoomStart();
    Room_FitRenderSize();

    PlaceCarried(live);
    State().carried.clear();

    if (isNew) RunCreationOrder(live);
    // The carried mark is ours and lasts only through the creation step.
    for (CInstance* i = live->activeInstances.head; i != nullptr; i = i->m_pRoomNext)
        i->m_instanceFlags &= ~INSTANCE_FLAG_CARRIED;
    FlushAndRemove(false);
    if (gameStarting) {
        Event_PerformAll(EVENT_OTHER, EVENT_OTHER_GAME_START);
        FlushAndRemove(false);
    }
    if (isNew) RunRoomCreationCode(live);
    Event_PerformAll(EVENT_OTHER, EVENT_OTHER_ROOM_START);
    Graphics_Provider().EffectsRoomStart();
    FlushAndRemove(false);
    Instance_ReserveRecords(kReservedInstanceRecords);
    Array_ReserveRecords(kReservedArrayRecords);
    GC_ReserveCycleLists(kReservedInstanceRecords + kReservedArrayRecords);
    const int32_t objects = Object_Count();
    SlotLayout_Reserve(objects > 0 ? static_cast<uint32_t>(objects) : 0, kReservedSlotLayouts);
}

// --- freeing a live room ------------------------------------------------------------------------

void CRoom::Free() {
    CRoom* previous = Room_Current();
    const int32_t previousIndex = Room_CurrentIndex();
    Room_SetCurrent(this, previousIndex);
    if (Layer_SystemOn()) {
        for (CInstance* i = activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
            if (i->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_PERSISTENT))
                continue;
            i->m_instanceFlags |= INSTANCE_FLAG_DESTROY_EVENTS_RUN;
            Event_Perform(i, i, EVENT_CLEANUP, 0);
        }
        for (CInstance* i = inactiveInstances.head; i != nullptr; i = i->m_pRoomNext) {
            if (i->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_PERSISTENT)) continue;
            i->m_instanceFlags |= INSTANCE_FLAG_DESTROY_EVENTS_RUN;
            Event_Perform(i, i, EVENT_CLEANUP, 0);
        }
    }
    // Carried instances survive the room (with or without the layer system).
    for (const CarriedInstance& c : State().carried) {
        if (c.instance->m_pRoomList == &activeInstances || c.instance->m_pRoomList == &inactiveInstances)
            Room_DetachPersistentInstance(this, c.instance);
    }
    if (ownsRecords) records.reset();
    Clear();
    MemoryManager::Free(creationCodeText);
    creationCodeText = nullptr;
    if (physicsWorld != nullptr) Physics_Provider().FreeWorld(physicsWorld);
    physicsWorld = nullptr;
    Room_SetCurrent(previous == this ? nullptr : previous, previousIndex);
}

void Room_DeleteLiveRooms() {
    Room_DeleteAllRunRooms();
    Room_SetCurrent(nullptr, -1);
    SetRoomSpeedHook(nullptr);
}

// --- carried instances -----------------------------------------------------------------------------

int32_t Room_CarriedCount() { return static_cast<int32_t>(State().carried.size()); }
CInstance* Room_CarriedInstance(int32_t i) {
    const auto& carried = State().carried;
    return i >= 0 && i < static_cast<int32_t>(carried.size()) ? carried[i].instance : nullptr;
}
bool Room_IsCarried(const CInstance* instance) {
    for (const CarriedInstance& c : State().carried)
        if (c.instance == instance) return true;
    return false;
}
bool Room_IsIdCarried(int32_t id) {
    for (const CarriedInstance& c : State().carried)
        if (c.instance->m_id == id) return true;
    return false;
}
void Room_ClearCarried() {
    // Instances still waiting to be carried (the game ended or restarts) are
    // released: no room holds them any more.
    for (const CarriedInstance& c : State().carried) {
        if (c.instance->m_pRoomList != nullptr) continue;
        Instance_Unlink(c.instance);
        GC_RemoveRoot(c.instance);
    }
    State().carried.clear();
}
