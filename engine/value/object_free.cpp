// Releasing an object's variables and weak list: FreeVars, PreFree and the
// slot 6 and 7 operations with their subclass forms, and the sweep's own
// free of plain structs.
#include <typeinfo>

#include "engine/memory/block_class_pool.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/value_slot_pool.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"
#include "engine/value/placed_shape.h"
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

// What the map's free leaves of a map whose variables were released: kept
// aside when it lists just its struct's placed members, else emptied and
// kept when asked and small, else deleted.
void KeepOrDropMap(ZMObjectBase* obj, CVarMap* map, bool keepMap, bool keepPlaced) {
    obj->m_memberSlotsUsed = 0;
    if (keepPlaced) {
        obj->m_keptMap = map;
        obj->m_yyvarsMap = nullptr;
    } else if (keepMap && map->Capacity() <= 8) {
        map->Clear();
        obj->m_placedShape = 0;
    } else {
        VarMap_Delete(map);
        obj->m_yyvarsMap = nullptr;
        obj->m_placedShape = 0;
    }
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
    // 2-4. The map. With a batch, a text or array value of a pool slot or a
    // member-block slot is queued for the main thread (a pool slot goes back
    // to the pool there; a member block stays with its struct, which the
    // main thread takes back in the same step). Slot-block slots go with
    // their block, so none is queued: the sweep released their texts and
    // arrays on the main thread.
    if (CVarMap* map = m_yyvarsMap) {
        GC_TableChanged(this, GCTable::Variables, GCTableChange::Dropped);
        if (MemberBlockHoldsAll()) {
            // Every variable is in the member block: released in one pass
            // over it (a slot a removed variable left is unset already).
            for (uint32_t i = 0; i < m_memberSlotsUsed; ++i) {
                RValue* slot = &m_memberSlots[i];
                if (batch && QueuedOnThread(slot)) {
                    batch->QueueValue(slot, false);
                    continue;
                }
                RValue_FreeIfNeeded(slot);
                RValue_InitUnset(slot);
            }
        } else {
            map->ForEach([this, batch](CVarMap::Element& e) {
                RValue* slot = e.v;
                if (batch && QueuedOnThread(slot) && !InSlotBlock(slot)) {
                    // The main thread releases it (and returns a pool slot).
                    batch->QueueValue(slot, !InMemberBlock(slot));
                    return;
                }
                ReleaseToUndefined(slot);
                ReleaseVarSlot(slot, batch ? &batch->slots : nullptr);
            });
        }
        // A map still listing just the members its shape's placement made
        // is kept aside as it is, for the next placement of that shape
        // (its slots were released and unset above).
        KeepOrDropMap(this, map, keepMap, keepMap && batch == nullptr && KeepsPlacedMap());
    }
    // An object kept for reuse keeps its member block, as it keeps a small
    // map (values queued above may still be in it).
    if (!keepMap) FreeMemberBlock();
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

bool ZMObjectBase::MemberBlockHoldsAll() const noexcept {
    return m_memberSlots != nullptr && m_memberSlotsUsed <= kMemberBlockSlots && m_slotBlock == nullptr;
}

bool ZMObjectBase::KeepsPlacedMap() const noexcept {
    // (Every change to the map since the placement took the shape's number
    // away: the map is not read here.)
    return m_placedShape != 0 && m_keptMap == nullptr && MemberBlockHoldsAll() &&
           static_cast<int32_t>(m_memberSlotsUsed) == PlacedShape_Members(m_placedShape) &&
           Value_State().pools.keepPlacedMaps;
}

CVarMap* ZMObjectBase::TakeKeptMapEmptied() {
    CVarMap* map = m_keptMap;
    if (map == nullptr) return nullptr;
    m_keptMap = nullptr;
    m_placedShape = 0;
    map->Clear();
    return map;
}

void ZMObjectBase::FreeMemberBlock() {
    if (m_keptMap != nullptr) {
        VarMap_Delete(m_keptMap);
        m_keptMap = nullptr;
    }
    m_placedShape = 0;
    if (m_memberSlots == nullptr) return;
    // The map's slots were released above; the rest are unset.
    BlockClassPool_Give(m_memberSlots, sizeof(RValue) * kMemberBlockSlots);
    m_memberSlots = nullptr;
    m_memberSlotsUsed = 0;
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

bool ZMObjectBase_FreeWithNothingToRelease(ZMObjectBase* obj, ZMObjectBase** head, ZMObjectBase** tail) {
    if (obj->m_kind != OBJECT_KIND_STRUCT || obj->m_yyvars != nullptr || obj->m_slotBlock != nullptr ||
        obj->m_slotLayout != nullptr || typeid(*obj) != typeid(ZMObjectBase))
        return false;
    // Nothing is queued for the main thread: FreeVars(true, nullptr), as the
    // batch's free does it less its batch, for a struct whose variables all
    // lie in its member block (none a text or an array) or that has none.
    if (CVarMap* map = obj->m_yyvarsMap) {
        if (!obj->MemberBlockHoldsAll()) return false;
        RValue* const slots = obj->m_memberSlots;
        const uint32_t used = obj->m_memberSlotsUsed;
        for (uint32_t i = 0; i < used; ++i)
            if (QueuedOnThread(&slots[i])) return false;
        GC_TableChanged(obj, GCTable::Variables, GCTableChange::Dropped);
        for (uint32_t i = 0; i < used; ++i) {
            RValue_FreeIfNeeded(&slots[i]);
            RValue_InitUnset(&slots[i]);
        }
        KeepOrDropMap(obj, map, true, obj->KeepsPlacedMap());
    }
    obj->m_nvars = 0;
    obj->m_capacity = 0;
    obj->FreeSlotBlock();
    obj->m_prototype = nullptr;
    obj->m_pPrev = nullptr;
    obj->m_pNext = *head;
    if (*head == nullptr) *tail = obj;
    *head = obj;
    return true;
}
