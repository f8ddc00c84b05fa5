// The object area's state record and its reset.
#include "engine/object/object_state.h"

#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/object/mp_grid.h"
#include "engine/object/path.h"
#include "engine/object/rtree.h"

ObjectState g_objectState;

void Object_ResetState() {
    ObjectState& s = g_objectState;
    // The instances go before the objects whose lists hold them: those of the
    // id table are deleted, the rest (left to the collector) let go of their
    // object; then the objects and their lists, the id table and the tree.
    Instance_DeleteAll();
    Instance_DetachAllFromObjects();
    Object_FreeAll();
    ObjectLists_Free();
    CollisionTree_Reset();
    Instance_ResetModule();
    RoomInstances_Reset();
    InstanceLists_SetCurrentRoom(CurrentRoomRecord{});

    s.collisionTree.tree.reset();
    s.collisionTree.holdsAll = false;
    s.collisionTree.exclusion = ObjectState::CollisionTree::kDefaultExclusion;
    std::vector<CInstance*>().swap(s.collisionTree.found);
    s.collisionPass.buffer.Free();
    s.collisionPass.passNumber = 0;
    std::vector<CInstance*>().swap(s.collisionPass.keep);

    Event_ResetDispatch();
    s.framePasses.counter = 0;
    s.framePasses.anyTimeline = false;
    FramePass_ResetAsync();
    s.activeSnapshot = ObjectState::ActivationSnapshot{};
    s.deactivatedSnapshot = ObjectState::ActivationSnapshot{};
    s.instanceNumberChecks = 0;
    s.layerSystemForced = -1;

    std::vector<ObjectState::PathSlot>().swap(s.paths);
    std::vector<std::unique_ptr<CGrid>>().swap(s.grids);
    std::vector<int32_t>().swap(s.gridQueue);
    s.potentialSettings = MPPotentialSettings{};
    s.loadError.clear();
}
