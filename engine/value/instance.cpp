// CInstance: construction, collector behaviour and teardown of the instance
// record, the shared instance prototype and the instance iteration list.
#include "engine/value/instance.h"

#include "engine/memory/node_pool.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/graphics_facts_provider.h"
#include "engine/value/instance_blocks.h"
#include "engine/value/instance_record_provider.h"
#include "engine/value/js_object.h"
#include "engine/value/physics_provider.h"
#include "engine/value/slot_layout.h"

namespace {

const char kInstanceClass[] = "CInstance";
const char kInstancePrototypeClass[] = "[[Instance]]";

// The instance iteration list of with-blocks.
ValueState::WithList& TempList() { return Value_State().withList; }

constexpr int kTempLink = 2;

bool InTempList(const CInstance* instance) { return instance->m_links[kTempLink].owner == &TempList(); }

void TempListRemove(CInstance* instance) {
    ValueState::WithList& list = TempList();
    CInstanceLink& link = instance->m_links[kTempLink];
    const bool hasPrev = link.prev != instance, hasNext = link.next != instance;
    if (hasPrev && hasNext) {
        link.prev->m_links[kTempLink].next = link.next;
        link.next->m_links[kTempLink].prev = link.prev;
    } else if (hasNext) {  // the head
        list.head = link.next;
        link.next->m_links[kTempLink].prev = link.next;
    } else if (hasPrev) {  // the tail
        list.tail = link.prev;
        link.prev->m_links[kTempLink].next = link.prev;
    } else {
        list.head = list.tail = nullptr;
    }
    link.next = link.prev = instance;
    link.owner = nullptr;
    --list.count;
}

// In the collision tree, or on one of the lists its links 0 and 1 join
// (the tree's collision checks and update queue); false leaves nothing for
// the tree's removal to do.
bool InCollisionTree(const CInstance* instance) {
    return (instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) || instance->m_links[0].owner != nullptr ||
           instance->m_links[1].owner != nullptr;
}

void TeardownCommon(CInstance* instance) {
    if (InTempList(instance)) TempListRemove(instance);
    if (!(instance->m_instanceFlags & INSTANCE_FLAG_FORGOTTEN)) InstanceRecord_Provider().Forget(instance);
    if (instance->m_pPhysicsObject) Physics_Provider().FreeBody(instance);
    instance->m_pPhysicsObject = nullptr;
}

}  // namespace

namespace {

// Blocks of freed instances, kept for the next ones; never destroyed, as
// instances may be freed while the program ends. The collector gives back a
// generation's dead at once: a stage making trails and effects every frame
// hands back about two thousand in one collection and makes as many before
// the next, so the pool keeps that many and some to spare (about 2.3 MB).
constexpr size_t kKeptInstanceBlocks = 4096;

CSharedBlockPool& InstanceBlocks() {
    static CSharedBlockPool& pool =
        *new CSharedBlockPool(sizeof(CInstance), kKeptInstanceBlocks, kPooledRecordReuseDelay);
    return pool;
}

}  // namespace

void* CInstance::operator new(size_t size) {
    return size == sizeof(CInstance) ? InstanceBlocks().Take() : ::operator new(size);
}

void CInstance::operator delete(void* block, size_t size) {
    if (size == sizeof(CInstance)) {
        InstanceBlocks().Give(block);
    } else {
        ::operator delete(block);
    }
}

size_t Instance_KeptBlockCount() { return InstanceBlocks().KeptCount(); }

void Instance_ReserveBlocks(size_t count) { InstanceBlocks().Reserve(count); }

size_t Instance_BlockReuseDelay() { return InstanceBlocks().ReuseDelay(); }

ZMObjectBase* Instance_GetPrototype() {
    ValueState::Root& p = Value_State().objectModel.instancePrototype;
    if (p.object && p.epoch == GC_RootEpoch()) return p.object;
    ZMObjectBase* proto = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    JS_InitObject(proto);
    proto->m_class = kInstancePrototypeClass;
    GC_AddRoot(proto);
    p.object = proto;
    p.epoch = GC_RootEpoch();
    return proto;
}

CInstance::CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObjectLists)
    : ZMObjectBase(InstanceRecord_Provider().VariableSlotCount(), OBJECT_DEFAULT_KIND_UNSET) {
    m_class = kInstanceClass;
    m_updateStamp = InstanceRecord_Provider().UpdateCounter();
    for (int32_t& alarm : m_alarm) alarm = -1;
    for (CInstanceLink& link : m_links) link = CInstanceLink{this, this, nullptr};
    SetObjectIndex(objectIndex, addToObjectLists);
    // The variables instances of this object made so far get block slots.
    AttachSlotLayout(SlotLayout_ForObject(m_objectIndex));
    // The table's defaults override what binding the object did not set.
    m_id = id;
    m_x = x;
    m_y = y;
    m_xstart = m_xprevious = x;
    m_ystart = m_yprevious = y;
    m_imageIndex = 0;
    m_imageSpeed = m_imageXScale = m_imageYScale = m_imageAlpha = 1.0f;
    m_imageAngle = 0;
    m_imageBlend = 0xFFFFFF;
    m_direction = m_speed = m_friction = m_gravity = m_hspeed = m_vspeed = 0;
    m_gravityDirection = 270.0f;
    m_bboxLeft = m_bboxTop = m_bboxRight = m_bboxBottom = 0;
    for (int32_t& alarm : m_alarm) alarm = -1;
    m_pPathAndTimeline = nullptr;
    m_pCreationCode = m_pPreCreateCode = nullptr;
    m_layerId = -1;
    TakeGCSlot();
    m_kind = OBJECT_KIND_INSTANCE;
    m_prototype = Instance_GetPrototype();
    GC_WriteBarrier(this, m_prototype);
    // A new instance that binding put in no table starts unlinked: once dead
    // it is torn down where the sweep frees it, within the sweep's budgeted
    // steps. Its first table insertion takes the mark (GC_NoteLinked).
    GC_MarkUnlinked(this);
}

CInstance::~CInstance() {
    IInstanceRecordProvider& instances = InstanceRecord_Provider();
    TeardownCommon(this);
    delete m_pPathAndTimeline;
    m_pPathAndTimeline = nullptr;
    // Each step is asked of the provider only when the record has something
    // for it (an instance torn down before its free has nothing left).
    if (InCollisionTree(this)) instances.RemoveFromCollisionTree(this);
    if (m_pObject || m_pPreviousObject || m_pObjectNodes) instances.RemoveFromObject(this);
    if (m_pSkeletonAnimation || m_pSkeletonSecond) instances.DestroySkeletons(this);
    m_pSequenceInstance = nullptr;
    // The grey list finds a queued instance's entry by its slot.
    if (m_flags & OBJECT_FLAG_GREY) GC_ForgetGrey(this);
    GC_FreeSlot(this);
    if (InCollisionTree(this)) instances.RemoveFromCollisionTree(this);
}

void CInstance::SetObjectIndex(int32_t objectIndex, bool addToObjectLists) {
    m_objectIndex = objectIndex == -1 ? 0 : objectIndex;
    // The object is looked up by the index given: -1 binds no object.
    InstanceRecord_Provider().SetObjectIndex(this, objectIndex, addToObjectLists);
}

bool CInstance::Mark(uint32_t* bitmap, int32_t bitCount) {
    const bool newlyMarked = ZMObjectBase::Mark(bitmap, bitCount);
    if (newlyMarked && m_pSequenceInstance) GC_PushGrey(m_pSequenceInstance, false, this);
    return newlyMarked;
}

void CInstance::Free(bool keepMap) { ZMObjectBase_FreeAndDelete(this, keepMap); }

void CInstance::ThreadFree(bool keepMap, GCFreeBatch* batch) { ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch); }

// The tear-down of a dead instance before the collector frees it. Most of the
// dead were destroyed first and so are in no tree and on no list: each step
// below is asked of the provider only when the instance has something for it.
void CInstance::PreFree() {
    IInstanceRecordProvider& instances = InstanceRecord_Provider();
    TeardownCommon(this);
    if (InCollisionTree(this)) instances.RemoveFromCollisionTree(this);
    if (m_pObject || m_pPreviousObject || m_pObjectNodes) instances.RemoveFromObject(this);
    m_pObject = nullptr;
    if (m_pSkeletonAnimation || m_pSkeletonSecond) instances.DestroySkeletons(this);
    if (InCollisionTree(this)) instances.RemoveFromCollisionTree(this);
    ZMObjectBase::PreFree();
}

int32_t Instance_GetId(const ZMObjectBase* obj) {
    if (!obj || obj->m_kind != OBJECT_KIND_INSTANCE) return -1;
    return static_cast<const CInstance*>(obj)->m_id;
}

float ZMObjectBase_GetDepth(const ZMObjectBase* obj) {
    if (obj && obj->m_kind == OBJECT_KIND_INSTANCE) return static_cast<const CInstance*>(obj)->m_depth;
    return GraphicsFacts_Provider().DrawingDepth();
}

bool CInstance::AppendToIterationList() {
    CInstance* instance = this;
    const bool wasIn = InTempList(instance);
    if (wasIn) TempListRemove(instance);
    CInstanceLink& link = instance->m_links[kTempLink];
    ValueState::WithList& list = TempList();
    link.owner = &list;
    link.next = instance;
    if (list.tail) {
        link.prev = list.tail;
        list.tail->m_links[kTempLink].next = instance;
    } else {
        link.prev = instance;
        list.head = instance;
    }
    list.tail = instance;
    ++list.count;
    return wasIn;
}

void InstanceSet_Clear() {
    while (TempList().head) TempListRemove(TempList().head);
}

int32_t InstanceSet_Count() { return TempList().count; }

CInstance* InstanceSet_Get(int32_t i) {
    CInstance* at = TempList().head;
    for (int32_t k = 0; at && k < i; ++k) {
        CInstance* next = at->m_links[kTempLink].next;
        at = next == at ? nullptr : next;
    }
    return i >= 0 ? at : nullptr;
}
