// Instances of a room's placed-instance records, and copies of another
// room's live instances (CRoom::CopyFrom).
#include "engine/code/code.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_internal.h"
#include "engine/value/gc.h"

// Builds a live instance from a file record and enters it in the room's active list, the id hash
// and the collision tree. The code slots were made by Code_Add in ReadPlaced.
CInstance* Room_PlacePlacedInstance(CRoom* room, const RoomPlacedInstance& r) {
    auto* instance = new CInstance(static_cast<float>(r.x), static_cast<float>(r.y), r.id, r.objectIndex, true);
    instance->m_pCreationCode = Code_GetByIndex(r.creationCode);
    instance->m_pPreCreateCode = Code_GetByIndex(r.preCreateCode);
    Instance_SetImageXScale(instance, r.xScale);
    Instance_SetImageYScale(instance, r.yScale);
    instance->m_imageSpeed = r.imageSpeed;
    instance->m_imageIndex = static_cast<float>(r.imageIndex);
    // Both heads start at the record's frame, so no frame step appears between them.
    instance->m_sequenceHead = instance->m_imageIndex;
    instance->m_sequenceHeadPrevious = instance->m_imageIndex;
    Instance_SetImageBlend(instance, r.colour & 0xFFFFFF);
    // The top byte becomes alpha: 0x80FFFFFF gives 128 / 255, about 0.5, with a white blend.
    Instance_SetImageAlpha(instance, static_cast<float>(r.colour >> 24) / 255.0f);
    Instance_SetImageAngle(instance, r.angle);
    Instance_CreatePhysicsFixture(instance, room);
    if (Layer_SystemOn()) {
        // The layer is found through the record's id; without one the instance is still created.
        CLayer* layer = Layer_Find(room, Layer_GetInstanceLayerId(room, r.id));
        if (layer != nullptr) Layer_AddInstanceToLayer(room, layer, instance);
    }
    GC_AddRoot(instance);
    InstanceList_Append(room->activeInstances, instance);
    InstanceHash_Add(instance);
    CollisionTree_AddInstance(instance);
    return instance;
}

// Unlike the placed path, this adds the copy to no layer or collision tree itself.
void Room_CopyLiveInstance(CRoom* room, const CInstance* source, bool active) {
    // A blank instance of the internal object takes a full copy.
    auto* instance = new CInstance(source->m_x, source->m_y, source->m_id, Object_InternalIndex(), false);
    Instance_CopyFrom(instance, source, active);
    // Set again after the copy, so the new instance shares the source's id whatever
    // Instance_CopyFrom left there.
    instance->m_id = source->m_id;
    GC_AddRoot(instance);
    if (active) {
        InstanceList_Append(room->activeInstances, instance);
    } else {
        InstanceList_Append(room->inactiveInstances, instance);
        // The flag has to match the list the instance is on.
        instance->m_instanceFlags |= INSTANCE_FLAG_ON_INACTIVE_LIST;
    }
    InstanceHash_Add(instance);
}
