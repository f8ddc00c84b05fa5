// Releasing an object's variables and weak list: FreeVars, PreFree and the
// slot 6 and 7 operations with their subclass forms.
#include "engine/memory/block_class_pool.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/value_slot_pool.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"
#include "engine/value/var_map_records.h"
#include "engine/value/slot_layout.h"

namespace {

void ReleaseToUndefined(RValue* v) {
    RValue_FreeIfNeeded(v);
    RValue_InitUndefined(v);
}

bool QueuedOnThread(const RValue* v) {
    const uint32_t kind = v->kind & 31;
    return kind == VALUE_STRING || kind == VALUE_ARRAY;
}

}  // namespace

void ZMObjectBase::FreeVars(bool keepMap, GCFreeBatch* batch) {
    // 1. Direct slots. With a batch (collector thread) the string and array
    // values were already released by the sweep on the main thread (see
    // GC_PrepareThreadFree), so what is left here touches nothing shared.
    if (m_yyvars) {
        for (uint32_t i = 0; i < m_capacity; ++i) ReleaseToUndefined(&m_yyvars[i]);
        MemoryManager::Free(m_yyvars);
        m_yyvars = nullptr;
    }
    m_nvars = 0;
    m_capacity = 0;
    // 2-4. The map.
    if (CVarMap* map = m_yyvarsMap) {
        GC_TableChanged(this, GCTable::Variables, GCTableChange::Dropped);
        map->ForEach([this, batch](CVarMap::Element& e) {
            RValue* slot = e.v;
            // Block slots go with the block below, so none is queued: the
            // sweep released their strings and arrays on the main thread.
            if (batch && QueuedOnThread(slot) && !InSlotBlock(slot)) {
                batch->QueueValue(slot, true);  // the main thread releases it and returns the slot
                return;
            }
            ReleaseToUndefined(slot);
            ReleaseVarSlot(slot, batch ? &batch->slots : nullptr);
        });
        if (keepMap && map->Capacity() <= 8) {
            map->Clear();
        } else {
            VarMap_Delete(map);
            m_yyvarsMap = nullptr;
        }
    }
    FreeSlotBlock();
    // 5.
    m_prototype = nullptr;
}

void ZMObjectBase::FreeSlotBlock() {
    if (m_slotBlock) {
        // Slots left out of the map are unset; the map's were released above.
        for (uint32_t i = 0; i < m_slotBlockCount; ++i) RValue_FreeIfNeeded(&m_slotBlock[i]);
        BlockClassPool_Give(m_slotBlock, sizeof(RValue) * m_slotBlockCount);
        m_slotBlock = nullptr;
    }
    m_slotBlockCount = 0;
    if (m_slotLayout) {
        m_slotLayout->Release();
        m_slotLayout = nullptr;
    }
}

void ZMObjectBase::PreFree() {
    if (m_pWeakRefs) {
        for (uint32_t i = 0; i < m_numWeakRefs; ++i)
            if (m_pWeakRefs[i]) m_pWeakRefs[i]->m_pWeakRef = nullptr;
        MemoryManager::Free(m_pWeakRefs);
        m_pWeakRefs = nullptr;
    }
    m_numWeakRefs = 0;
}

void ZMObjectBase::Free(bool keepMap) {
    PreFree();
    FreeVars(keepMap, nullptr);
}

void ZMObjectBase::ThreadFree(bool keepMap, GCFreeBatch* batch) { FreeVars(keepMap, batch); }

void ZMObjectBase_FreeAndDelete(ZMObjectBase* obj, bool) {
    // The object goes next: a map kept would only be emptied for its
    // destructor to delete it.
    obj->FreeVars(false, nullptr);
    delete obj;
}

void ZMObjectBase_PreFreeAndDelete(ZMObjectBase* obj, bool) {
    obj->PreFree();
    obj->FreeVars(false, nullptr);
    delete obj;
}

void ZMObjectBase_ThreadFreeAndDelete(ZMObjectBase* obj, bool keepMap, GCFreeBatch* batch) {
    obj->FreeVars(keepMap, batch);
    delete obj;
}
