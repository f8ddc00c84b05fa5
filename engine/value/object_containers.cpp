// The collector's container objects: GCArrayThing (owner of one array
// record, its wrapper taken from a pool of freed ones) and
// GCObjectContainer (keeps the objects of its set alive).
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/node_pool.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/instance_blocks.h"
#include "engine/value/object_base.h"

namespace {

// Wrappers of freed arrays, kept for the next ones (the collector frees them,
// on its thread or the main one); never destroyed, as arrays may be freed
// while the program ends.
constexpr size_t kKeptArrayBlocks = 4096;

CSharedBlockPool& ArrayBlocks() {
    static CSharedBlockPool& pool =
        *new CSharedBlockPool(sizeof(GCArrayThing), kKeptArrayBlocks, kPooledRecordReuseDelay);
    return pool;
}

}  // namespace

void* GCArrayThing::operator new(size_t size) {
    return size == sizeof(GCArrayThing) ? ArrayBlocks().Take() : ::operator new(size);
}

void GCArrayThing::operator delete(void* block, size_t size) {
    if (size == sizeof(GCArrayThing)) {
        ArrayBlocks().Give(block);
    } else {
        ::operator delete(block);
    }
}

size_t Array_KeptRecordCount() { return ArrayBlocks().KeptCount(); }

void Array_ReserveRecords(size_t count) { ArrayBlocks().Reserve(count); }

GCArrayThing::GCArrayThing() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
    m_array = static_cast<RefArray*>(MemoryManager::Alloc(sizeof(RefArray), VANTOR_HERE, true));
    m_array->m_wrapper = this;
    TakeGCSlot();
    m_kind = OBJECT_KIND_ARRAY;
    GC_SetFreeableLater(this, true);
    GC_NoteArraySlot(this);
}

GCArrayThing::~GCArrayThing() {
    RefArray* array = m_array;
    m_array = nullptr;
    if (!array) return;
    GCState& s = GC_State();
    if (s.deferArrayFrees) {
        // A main-thread sweep: every element is released (arrays it points at
        // are at worst queued in the same deferred list, so still allocated)
        // and the record is freed after the whole sweep.
        for (int32_t i = 0; i < array->m_length; ++i) {
            RValue_FreeIfNeeded(&array->m_elements[i]);
            RValue_InitUndefined(&array->m_elements[i]);
        }
        s.deferredArrays.push_back(array);
        return;
    }
    // Outside a sweep (GC_FreeAll, direct deletes) only strings are released:
    // arrays and objects the elements point at are collector-owned and may
    // already be gone when a whole heap is freed.
    for (int32_t i = 0; i < array->m_length; ++i) {
        RValue& element = array->m_elements[i];
        if ((element.kind & 31) == VALUE_STRING) RefString::Release(element.str);
        RValue_InitUndefined(&element);
    }
    GC_FreeArrayRecord(array);
}

void GCArrayThing::Free(bool keepMap) { ZMObjectBase_FreeAndDelete(this, keepMap); }

void GCArrayThing::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    FreeVars(keepMap, batch);
    RefArray* array = m_array;
    if (array) {
        for (int32_t i = 0; i < array->m_length; ++i) {
            RValue* element = &array->m_elements[i];
            const uint32_t kind = element->kind & 31;
            if (batch && (kind == VALUE_STRING || kind == VALUE_ARRAY)) {
                batch->QueueValue(element, false);
            } else {
                RValue_FreeIfNeeded(element);
                RValue_InitUndefined(element);
            }
        }
        array->m_length = 0;
    }
    if (batch) {
        if (array) batch->QueueArray(array);
        m_array = nullptr;
        delete this;
        return;
    }
    delete this;
}

GCObjectContainer::GCObjectContainer(uint32_t slotCount) : ZMObjectBase(slotCount, OBJECT_DEFAULT_KIND_UNSET) {
    m_objects = new CObjectSet(8);
    TakeGCSlot();
    m_kind = OBJECT_KIND_CONTAINER;
}

GCObjectContainer::~GCObjectContainer() {
    GC_TableChanged(this, GCTable::Members, GCTableChange::Dropped);
    delete m_objects;
    m_objects = nullptr;
}

void GCObjectContainer::Free(bool keepMap) { ZMObjectBase_FreeAndDelete(this, keepMap); }

void GCObjectContainer::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

void GCObjectContainer::Add(ZMObjectBase* obj) {
    if (!obj) return;
    m_objects->Insert(obj, obj);
    GC_TableChanged(this, GCTable::Members, GCTableChange::Inserted);
    GC_WriteBarrier(this, obj);
}

bool GCObjectContainer::Remove(ZMObjectBase* obj) {
    if (!obj || !m_objects->Remove(obj)) return false;
    GC_TableChanged(this, GCTable::Members, GCTableChange::Removed);
    return true;
}

bool GCObjectContainer::Contains(const ZMObjectBase* obj) const { return obj && m_objects->Find(obj) != nullptr; }

int32_t GCObjectContainer::Count() const { return m_objects->Count(); }
