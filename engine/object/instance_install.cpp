// Instance_Install: points the seams of the instance record, the builtin
// variables, variable access by target, event dispatch and the general
// chunk's highest id at the instance code.
#include <algorithm>

#include "engine/code/builtin_variables.h"
#include "engine/code/link_record.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm_interp.h"
#include "engine/core/seam_fill.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/link_step.h"
#include "engine/object/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"  // upward: instances live in the current room's lists and stay inside its size
#include "engine/room/room_instances.h"  // upward: instances enter and leave the current room's lists

namespace {

void RemoveFromObject(CInstance* instance) {
    CObject* holder = instance->m_pPreviousObject ? instance->m_pPreviousObject : instance->m_pObject;
    instance->m_pPreviousObject = nullptr;
    instance->m_pObject = nullptr;
    if (holder) holder->RemoveInstance(instance);
}

void DestroySkeletons(CInstance* instance) {
    InstanceAssetServices& s = Instance_AssetServices();
    if (s.freeSkeleton) {
        if (instance->m_pSkeletonSecond) s.freeSkeleton(instance->m_pSkeletonSecond);
        if (instance->m_pSkeletonAnimation) s.freeSkeleton(instance->m_pSkeletonAnimation);
    }
    instance->m_pSkeletonSecond = nullptr;
    instance->m_pSkeletonAnimation = nullptr;
}

// --- variable access by target ----------------------------------------------------------

bool RoomExists() { return Room_Current() != nullptr; }

void ForEachRoomInstance(VariableInstanceVisitor visit, void* context) {
    CRoom* room = Room_Current();
    if (!room) return;
    for (CInstance* instance = room->activeInstances.head; instance;) {
        CInstance* next = instance->m_pRoomNext;
        if (!visit(instance, context)) return;
        instance = next;
    }
}

void ForEachObjectInstance(int32_t objectIndex, VariableInstanceVisitor visit, void* context) {
    CObject* object = Object_GetByIndex(objectIndex);
    if (!object) return;
    for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node;) {
        CObjectInstanceNode* next = node->next;
        if (node->instance && !visit(node->instance, context)) return;
        node = next;
    }
}

void ForEachObjectChangePending(VariableInstanceVisitor visit, void* context) {
    for (int32_t i = 0; i < Instance_ObjectChangeCount(); ++i) {
        if (!visit(Instance_ObjectChangeAt(i), context)) return;
    }
}

// Reactivated this frame and still in the room's deactivated list.
void ForEachActivationPending(VariableInstanceVisitor visit, void* context) {
    for (int32_t i = 0; i < Room_ActivationChangeCount(); ++i) {
        CInstance* instance = Room_ActivationChangeAt(i);
        if (instance && (instance->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST) && !visit(instance, context)) return;
    }
}

bool ObjectIsA(int32_t objectIndex, int32_t ancestor) {
    if (objectIndex == ancestor) return true;
    return Object_IsAncestor(objectIndex, ancestor);
}

const char* ObjectNameOrNull(int32_t objectIndex) {
    const CObject* object = Object_GetByIndex(objectIndex);
    return object ? object->m_name : nullptr;
}

ZMObjectBase* FindInstanceObject(int32_t id) { return Instance_Find(id); }

const char* InstanceObjectName(ZMObjectBase* instance) {
    if (!instance || instance->m_kind != OBJECT_KIND_INSTANCE) return nullptr;
    return ObjectNameOrNull(static_cast<CInstance*>(instance)->m_objectIndex);
}



// Variable slots of a new instance: the data file's instance-variable count
// (or the compiled code's, when larger).
uint32_t InstanceSlotCount() {
    const int64_t counted = std::max<int64_t>(Code_GetInstanceSlotCount(), LinkStep_VariInstanceCount());
    return static_cast<uint32_t>(std::max<int64_t>(counted, 0));
}

// Ids of new instances continue after the highest one the game file used.
void TakeLastIdFromHeader() { Instance_SetLastId(GeneralInfo_State().highestInstanceId); }

}  // namespace

void Instance_Install() {
    DataFile_HookLists().headerLoaded.Add(TakeLastIdFromHeader);
    InstanceServices& record = Instance_Services();
    record.updateCounter = FramePass_Counter;
    Seam_SetIfEmpty(record.variableSlotCount, InstanceSlotCount);
    record.setObjectIndex = Instance_SetObjectIndex;
    record.forget = Instance_Forget;
    record.removeFromCollisionTree = CollisionTree_RemoveInstance;
    record.removeFromObject = RemoveFromObject;
    record.destroySkeletons = DestroySkeletons;

    VariableTargetServices& targets = Variable_TargetServices();
    targets.findInstance = Instance_Find;
    targets.roomExists = RoomExists;
    targets.forEachRoomInstance = ForEachRoomInstance;
    targets.forEachObjectInstance = ForEachObjectInstance;
    targets.forEachObjectChangePending = ForEachObjectChangePending;
    targets.forEachActivationPending = ForEachActivationPending;
    Seam_SetIfEmpty(targets.objectIsA, ObjectIsA);
    Seam_SetIfEmpty(targets.objectName, ObjectNameOrNull);
    Seam_SetIfEmpty(targets.interpreterSelf, VM_CurrentSelf);

    VariableAccessServices& access = Variable_AccessServices();
    access.findInstance = FindInstanceObject;
    Seam_SetIfEmpty(access.objectName, InstanceObjectName);
}

// After Object_ShutDown has deleted the instances of the id table: the
// table and the collision tree are emptied.
void Instance_ShutDown() {
    CollisionTree_Reset();
    Instance_ResetModule();
}
