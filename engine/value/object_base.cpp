// Object base: construction, allocation from the per-kind free pools,
// recycling, destruction and the object base's services.
#include "engine/value/object_base.h"
#include "engine/value/var_map_records.h"

#include <cstring>
#include <typeinfo>

#include "engine/core/process.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/value_slot_pool.h"
#include "engine/value/builtin_variable_provider.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/js_object.h"
#include "engine/value/method_provider.h"
#include "engine/value/property.h"
#include "engine/value/variable_names.h"

namespace {

static_assert(sizeof(ValueState::Pools::head) / sizeof(ZMObjectBase*) == OBJECT_KIND_COUNT,
              "one free pool per object kind");

// Per-kind free pools (main thread), linked through m_pNext.
ValueState::Pools& Pools() { return Value_State().pools; }

// Plain ZMObjectBase objects only may be pooled: a subclass's Free deletes it.
bool IsPoolable(ZMObjectBase* obj) {
    return ObjectKind_IsPooled(obj->m_kind) && typeid(*obj) == typeid(ZMObjectBase);
}

void InitDirectSlots(RValue* slots, uint32_t from, uint32_t to, uint32_t defaultKind) {
    for (uint32_t i = from; i < to; ++i) {
        slots[i].v64 = 0;
        slots[i].flags = 0;
        slots[i].kind = defaultKind == VALUE_UNDEFINED ? VALUE_UNDEFINED : defaultKind;
    }
}

}  // namespace



ZMObjectBase::ZMObjectBase(uint32_t slotCount, uint32_t defaultKind)
    : m_nvars(slotCount),
      m_capacity(slotCount),
      m_GCcreationframe(GC_GetCycleCounter()),
      m_rvalueInitType(defaultKind) {}

ZMObjectBase::~ZMObjectBase() {
    // An object deleted while the collector still
    // knows it leaves the slot table, the generation sets and the grey list,
    // and its weak references lose their target. On the collector thread all
    // of these are already done by the sweep, so nothing here touches the
    // collector's state there. The grey list is told first: it finds the
    // object's entry by its slot.
    if (m_flags & OBJECT_FLAG_GREY) GC_ForgetGrey(this);
    if (m_slot >= 0) GC_FreeSlot(this);
    if (m_flags & OBJECT_FLAG_REMEMBERED) GC_RemoveFromGenerations(this);
    if (m_flags & OBJECT_FLAG_TABLE_SCAN) GC_EndTableScans(this);
    if (m_pWeakRefs) {
        for (uint32_t i = 0; i < m_numWeakRefs; ++i)
            if (m_pWeakRefs[i]) m_pWeakRefs[i]->m_pWeakRef = nullptr;
        MemoryManager::Free(m_pWeakRefs);
        m_pWeakRefs = nullptr;
        m_numWeakRefs = 0;
    }
    if (m_yyvarsMap) {
        CVarMap* map = m_yyvarsMap;
        m_yyvarsMap = nullptr;
        map->ForEach([this](CVarMap::Element& e) {
            RValue_FreeIfNeeded(e.v);
            RValue_InitUndefined(e.v);
            ReleaseVarSlot(e.v, nullptr);
        });
        VarMap_Delete(map);
    }
    FreeMemberBlock();
    FreeSlotBlock();
    if (m_yyvars) {
        for (uint32_t i = 0; i < m_capacity; ++i) RValue_FreeIfNeeded(&m_yyvars[i]);
        MemoryManager::Free(m_yyvars);
        m_yyvars = nullptr;
    }
    m_prototype = nullptr;
}

void ZMObjectBase::TakeGCSlot() {
    GC_Track(this);
}

ZMObjectBase* ZMObjectBase_Alloc(uint32_t slotCount, uint32_t defaultKind, int32_t objectKind, bool withDirectSlots) {
    ZMObjectBase* obj = nullptr;
    ValueState::Pools& pools = Pools();
    if (objectKind >= 0 && objectKind < OBJECT_KIND_COUNT && pools.head[objectKind]) {
        obj = pools.head[objectKind];
        pools.head[objectKind] = obj->m_pNext;
        if (slotCount > obj->m_capacity) {
            if (obj->m_yyvars && withDirectSlots) {
                obj->m_yyvars = static_cast<RValue*>(
                    MemoryManager::Realloc(obj->m_yyvars, sizeof(RValue) * slotCount, VANTOR_HERE));
                InitDirectSlots(obj->m_yyvars, obj->m_capacity, slotCount, defaultKind);
            }
            obj->m_capacity = slotCount;
        }
        obj->m_nvars = slotCount;
        obj->m_rvalueInitType = defaultKind;
        obj->m_kind = objectKind;
        obj->m_pNext = nullptr;
        obj->m_pPrev = nullptr;
        obj->m_prototype = nullptr;
        if (obj->m_yyvars && defaultKind != VALUE_UNDEFINED)
            for (uint32_t i = 0; i < obj->m_capacity; ++i) obj->m_yyvars[i].kind = defaultKind;
    } else {
        obj = new ZMObjectBase(slotCount, defaultKind);
        obj->m_kind = objectKind;
    }
    if (withDirectSlots && !obj->m_yyvars && slotCount > 0) {
        obj->m_yyvars = static_cast<RValue*>(MemoryManager::Alloc(sizeof(RValue) * slotCount, VANTOR_HERE, true));
        obj->m_capacity = slotCount;
        InitDirectSlots(obj->m_yyvars, 0, slotCount, defaultKind);
    }
    obj->m_flags = OBJECT_FLAG_EXTENSIBLE;
    // A plain object (the pools hold no other, and one made here is one),
    // which no weak reference points at yet: once dead, it may be freed in a
    // later step of the sweep.
    if (obj->m_slot < 0) GC_TrackInline(GC_State(), obj, true);
    return obj;
}

void ZMObjectBase::Recycle(ZMObjectBase* obj, bool keepMap, bool foundDead) {
    if (!obj) return;
    // Safe form: an object recycled outside a sweep may still be remembered or
    // queued; the sweep has already taken care of both.
    if (obj->m_flags & OBJECT_FLAG_REMEMBERED) GC_RemoveFromGenerations(obj);
    if (obj->m_flags & OBJECT_FLAG_GREY) GC_ForgetGrey(obj);
    if (obj->m_flags & OBJECT_FLAG_TABLE_SCAN) GC_EndTableScans(obj);
    if (obj->m_kind == OBJECT_KIND_METHOD) {
        GC_FreeSlot(obj);
        obj->PreFree();
        delete obj;
        return;
    }
    if (obj->m_slot >= 0) {
        GC_FreeSlot(obj);
        obj->m_GCgen = 0;
    }
    if (obj->m_kind == OBJECT_KIND_STRUCT && !obj->m_yyvars && !foundDead) Method_Provider().Dispose(obj);
    obj->m_class = nullptr;
    obj->m_prototype = nullptr;
    obj->m_flags = OBJECT_FLAG_EXTENSIBLE;
    if (!IsPoolable(obj)) {
        // A subclass deletes itself in Free; a plain object is deleted here
        // (an instance never is one).
        const bool plain = obj->m_kind != OBJECT_KIND_INSTANCE && typeid(*obj) == typeid(ZMObjectBase);
        obj->Free(keepMap);
        if (plain) delete obj;
        return;
    }
    obj->Free(keepMap);
    ValueState::Pools& pools = Pools();
    obj->m_pPrev = nullptr;
    obj->m_pNext = pools.head[obj->m_kind];
    pools.head[obj->m_kind] = obj;
}

void ZMObjectBase_FreeOnGCThread(ZMObjectBase* obj, bool keepMap, GCFreeBatch* batch) {
    if (!IsPoolable(obj)) {
        // A subclass deletes itself in ThreadFree (GCArrayThing by its own
        // rule); a plain object is deleted here.
        const bool plain = typeid(*obj) == typeid(ZMObjectBase);
        obj->ThreadFree(keepMap, batch);
        if (plain) delete obj;
        return;
    }
    obj->ThreadFree(keepMap, batch);
    const int32_t kind = obj->m_kind;
    obj->m_pPrev = nullptr;
    obj->m_pNext = batch->freedHead[kind];
    if (!batch->freedHead[kind]) batch->freedTail[kind] = obj;
    batch->freedHead[kind] = obj;
}

ZMObjectBase* ZMObjectBase_PoolHead(int32_t kind) {
    return kind >= 0 && kind < OBJECT_KIND_COUNT ? Pools().head[kind] : nullptr;
}

void ZMObjectBase_PoolSplice(int32_t kind, ZMObjectBase* head, ZMObjectBase* tail) {
    if (!head || kind < 0 || kind >= OBJECT_KIND_COUNT) return;
    ValueState::Pools& pools = Pools();
    tail->m_pNext = pools.head[kind];
    pools.head[kind] = head;
}

int ZMObjectBase_TrimPools(int count) {
    int deleted = 0;
    ValueState::Pools& pools = Pools();
    for (int kind = 0; kind < OBJECT_KIND_COUNT && deleted < count; ++kind) {
        while (pools.head[kind] && deleted < count) {
            ZMObjectBase* obj = pools.head[kind];
            pools.head[kind] = obj->m_pNext;
            delete obj;
            ++deleted;
        }
    }
    return deleted;
}

void ZMObjectBase_FreePools() {
    ValueState::Pools& pools = Pools();
    for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
        while (ZMObjectBase* obj = pools.head[kind]) {
            pools.head[kind] = obj->m_pNext;
            delete obj;
        }
    }
}

namespace {
// The id of "@@Dispose@@", looked up again only when the name map has changed
// since (restart, tests): the dispose pass asks every dead object for its
// slot, and a look-up by name for each was most of the pass.
int32_t DisposeId() {
    static uint64_t foundIn = ~uint64_t{0};
    static int32_t id = -1;
    const uint64_t generation = Variable_NameGeneration();
    if (generation != foundIn) {
        id = Variable_FindId("@@Dispose@@");
        foundIn = generation;
    }
    return id;
}
}  // namespace

RValue* ZMObjectBase::GetDisposeSlot() {
    if (!Process_State().running) return nullptr;
    const int32_t disposeId = DisposeId();
    if (disposeId < 0) return nullptr;
    RValue* slot = nullptr;
    if (m_yyvars && static_cast<uint32_t>(disposeId) < m_capacity) {
        slot = &m_yyvars[disposeId];
    } else {
        slot = FindOwnVar(disposeId);
    }
    if (slot && (slot->kind & KIND_MASK) == VALUE_OBJECT && slot->obj) return slot;
    return nullptr;
}

void ZMObjectBase::InitNativeClass(ZMObjectBase* obj, ZMObjectBase** prototypeHolder, const char* className,
                                   const char* prototypeClassName, const NativeProperty* table, int count) {
    if (!obj) return;
    const bool model = JS_ObjectModelOn();
    obj->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    JS_SetDefaultHooks(obj);
    obj->m_class = className;
    if (!prototypeHolder) return;
    if (!*prototypeHolder) {
        ZMObjectBase* proto = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        proto->m_flags |= OBJECT_FLAG_EXTENSIBLE;
        ZMObjectBase* root = model ? JS_GetObjectPrototype() : nullptr;
        proto->m_prototype = root;
        GC_WriteBarrier(proto, root);
        proto->m_class = prototypeClassName;
        proto->m_kind = OBJECT_KIND_NATIVE_PROTOTYPE;
        proto->m_getOwnProperty = model ? JS_DefaultGetOwnProperty : nullptr;
        for (int i = 0; i < count && table && model; ++i) {
            ZMObjectBase* property = Property_Create(nullptr, table[i].getter, table[i].setter);
            if (!property) continue;
            int32_t id = BuiltinVariable_Provider().Find(table[i].name);
            if (id < 0) id = Variable_GetId(proto, table[i].name);
            RValue* slot = proto->GetOrCreateVar(id);
            RValue_FreeIfNeeded(slot);
            slot->obj = property;
            slot->flags = 0;
            slot->kind = VALUE_OBJECT;
            GC_WriteBarrier(proto, property);
        }
        GC_AddRoot(proto);
        *prototypeHolder = proto;
    }
    obj->m_prototype = *prototypeHolder;
    GC_WriteBarrier(obj, *prototypeHolder);
}

