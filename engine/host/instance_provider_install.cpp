// The instances as the code below the objects reaches them.
#include "engine/host/instance_provider_install.h"

#include <algorithm>

#include "engine/assets/assets_state.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/sprite.h"
#include "engine/code/link_record.h"
#include "engine/datafile/link_step.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/with_iteration.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/sequence/sequence.h"
#include "engine/value/instance_id_view.h"
#include "platform/gpu/gpu_device.h"

namespace {

CEngineInstanceProvider g_provider;

// The first instance id (below it: object indices and special targets).
constexpr int32_t kFirstInstanceId = 100000;

}  // namespace

int64_t CEngineInstanceProvider::UpdateCounter() { return FramePass_Counter(); }

// The data file's instance-variable count, or the compiled code's when larger.
uint32_t CEngineInstanceProvider::VariableSlotCount() {
    const int64_t counted = std::max<int64_t>(Code_GetInstanceSlotCount(), LinkStep_VariInstanceCount());
    return static_cast<uint32_t>(std::max<int64_t>(counted, 0));
}

void CEngineInstanceProvider::SetObjectIndex(CInstance* instance, int32_t objectIndex, bool addToObjectLists) {
    Instance_SetObjectIndex(instance, objectIndex, addToObjectLists);
}

void CEngineInstanceProvider::Forget(CInstance* instance) { Instance_Forget(instance); }

void CEngineInstanceProvider::RemoveFromCollisionTree(CInstance* instance) { CollisionTree_RemoveInstance(instance); }

void CEngineInstanceProvider::RemoveFromObject(CInstance* instance) {
    CObject* holder = instance->m_pPreviousObject ? instance->m_pPreviousObject : instance->m_pObject;
    instance->m_pPreviousObject = nullptr;
    instance->m_pObject = nullptr;
    if (holder) holder->RemoveInstance(instance);
}

void CEngineInstanceProvider::DestroySkeletons(CInstance* instance) {
    IInstanceProvider& instances = Instance_Provider();
    if (instance->m_pSkeletonSecond) instances.FreeSkeleton(instance->m_pSkeletonSecond);
    if (instance->m_pSkeletonAnimation) instances.FreeSkeleton(instance->m_pSkeletonAnimation);
    instance->m_pSkeletonSecond = nullptr;
    instance->m_pSkeletonAnimation = nullptr;
}

float CEngineInstanceProvider::DrawingDepth() { return GR_GetDepth(); }

CInstance* CEngineInstanceProvider::Find(int32_t id) { return Instance_Find(id); }

bool CEngineInstanceProvider::RoomExists() { return Room_Current() != nullptr; }

void CEngineInstanceProvider::ForEachRoomInstance(VariableInstanceVisitor visit, void* context) {
    CRoom* room = Room_Current();
    if (!room) return;
    for (CInstance* instance = room->activeInstances.head; instance;) {
        CInstance* next = instance->m_pRoomNext;
        if (!visit(instance, context)) return;
        instance = next;
    }
}

void CEngineInstanceProvider::ForEachObjectInstance(int32_t objectIndex, VariableInstanceVisitor visit, void* context) {
    CObject* object = Object_GetByIndex(objectIndex);
    if (!object) return;
    for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node;) {
        CObjectInstanceNode* next = node->next;
        if (node->instance && !visit(node->instance, context)) return;
        node = next;
    }
}

void CEngineInstanceProvider::ForEachObjectChangePending(VariableInstanceVisitor visit, void* context) {
    for (int32_t i = 0; i < Instance_ObjectChangeCount(); ++i) {
        if (!visit(Instance_ObjectChangeAt(i), context)) return;
    }
}

// Reactivated this frame and still in the room's deactivated list.
void CEngineInstanceProvider::ForEachActivationPending(VariableInstanceVisitor visit, void* context) {
    for (int32_t i = 0; i < Room_ActivationChangeCount(); ++i) {
        CInstance* instance = Room_ActivationChangeAt(i);
        if (instance && (instance->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST) && !visit(instance, context)) return;
    }
}

bool CEngineInstanceProvider::ObjectIsA(int32_t objectIndex, int32_t ancestor) {
    return objectIndex == ancestor || Object_IsAncestor(objectIndex, ancestor);
}

const char* CEngineInstanceProvider::ObjectName(int32_t objectIndex) {
    const CObject* object = Object_GetByIndex(objectIndex);
    return object ? object->m_name : nullptr;
}

// The live instances of a with-statement's target, in the order met.
int32_t CEngineInstanceProvider::CollectWithTargets(int32_t target, ZMObjectBase** out, int32_t capacity) {
    // An instance id names at most one instance: no walk.
    if (target >= kFirstInstanceId) {
        CInstance* found = nullptr;
        if (!InstanceIdView_FindLive(*InstanceHash_IdView(), target, &found)) {
            found = Instance_Find(target);
            if (found != nullptr && (found->m_kind != OBJECT_KIND_INSTANCE || !Instance_IsLive(found))) found = nullptr;
        }
        if (found == nullptr) return 0;
        if (capacity > 0 && out != nullptr) out[0] = found;
        return 1;
    }
    return WithIterator::CollectLiveTargets(target, out, capacity);
}

const InstanceIdView* CEngineInstanceProvider::IdView() { return InstanceHash_IdView(); }

bool CEngineInstanceProvider::ObjectExists(int32_t objectIndex) { return Object_Exists(objectIndex); }

bool CEngineInstanceProvider::SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) {
    return Sprite_InstanceInfo(sprite, out);
}

bool CEngineInstanceProvider::SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) {
    const CSprite* data = Sprite_Data(sprite);
    if (data == nullptr) return false;
    *out = SpriteMetrics{data->width, data->height, data->xOrigin, data->yOrigin};
    return true;
}

// The sprite table's records and the fields SpriteMetricsOf copies.
const SpriteRecordView* CEngineInstanceProvider::SpriteRecords() {
    static const SpriteRecordView view{
        &Assets_State().sprites.sprites, {&CSprite::width, &CSprite::height, &CSprite::xOrigin, &CSprite::yOrigin}};
    return &view;
}

int32_t CEngineInstanceProvider::SpriteCount() { return Sprite_SlotCount(); }

CSkeletonInstance* CEngineInstanceProvider::MakeSkeleton(int32_t sprite) { return Skeleton_MakeInstance(sprite); }

void CEngineInstanceProvider::FreeSkeleton(CSkeletonInstance* state) { Skeleton_FreeInstance(state); }

CSkeletonInstance* CEngineInstanceProvider::CopySkeleton(const CSkeletonInstance* state) {
    return Skeleton_CopyInstance(state);
}

float CEngineInstanceProvider::SkeletonFrameCount(CInstance* instance) { return Skeleton_InstanceFrameCount(instance); }

bool CEngineInstanceProvider::SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) {
    return Skeleton_InstanceMatches(state, sprite);
}

// event_data: the map of the sequence event being delivered, else that of
// a skeletal animation event.
int32_t CEngineInstanceProvider::EventDataMap() {
    const int32_t map = Sequence_EventDataMap();
    return map >= 0 ? map : Skeleton_EventDataMap();
}

// display_aa: the sample counts (2, 4, 8, 16) the device can render the
// back-buffer format with; 0 without a device.
int32_t CEngineInstanceProvider::DisplayAAMask() {
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return 0;
    int32_t mask = 0;
    for (uint32_t count = 2; count <= 16; count *= 2) {
        uint32_t levels = 0;
        if (device->CheckMultisampleQualityLevels(GpuFormat::R8G8B8A8_Unorm, count, &levels) == GPU_OK && levels > 0) {
            mask |= static_cast<int32_t>(count);
        }
    }
    return mask;
}

int32_t CEngineInstanceProvider::ManagedLockDepth() { return Net_State().rollback.managedLock; }

const char* CEngineInstanceProvider::ManagedLockReason() { return Net_State().rollback.managedLockReason; }

int CEngineInstanceProvider::EngineRoots(ZMObjectBase** out) {
    if (Room_Current() == nullptr) return 0;
    int n = 0;
    if (CInstance* layer = Layer_GetScriptInstance()) out[n++] = layer;
    if (CInstance* camera = CameraManager_ScriptInstance()) out[n++] = camera;
    return n;
}

const char* CEngineInstanceProvider::CurrentRoomName() {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->name : nullptr;
}

const char* CEngineInstanceProvider::CompilingShader(bool* fragment) { return Shader_ReportingName(fragment); }

void CEngineInstanceProvider::PerformEventAll(int32_t type, int32_t number) { Event_PerformAll(type, number); }

int32_t CEngineInstanceProvider::ApplicationSurface() { return Surface_ApplicationId(); }

IInstanceProvider& Instance_EngineProvider() { return g_provider; }

void Instance_InstallProvider() {
    Instance_SetProvider(&g_provider);
}
