// Variable slots of objects: look-up along the prototype chain, the variable
// map, the member setters and the weak list.
#include <cstring>
#include <typeinfo>

#include "engine/memory/block_class_pool.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/node_pool.h"
#include "engine/memory/value_slot_pool.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/instance_blocks.h"
#include "engine/value/object_base.h"
#include "engine/value/placed_shape.h"
#include "engine/value/var_map_records.h"
#include "engine/value/property.h"
#include "engine/value/slot_layout.h"
#include "engine/value/text.h"
#include "engine/value/var_removal.h"
#include "engine/value/variable_names.h"

RValue** VarMap_Find(CVarMap* map, int32_t id) { return map ? map->FindValue(id) : nullptr; }

void VarMap_Insert(CVarMap* map, int32_t id, RValue* slot) {
    if (map) map->Insert(id, slot);
}

namespace {

// Records of deleted variable maps, kept for the next ones; never destroyed,
// as objects may be freed while the program ends. Every instance has one, so
// the pool keeps as many as the instance pool does: a collection hands back a
// busy stage's dead instances at once.
constexpr size_t kKeptVarMapBlocks = 4096;

CSharedBlockPool& VarMapBlocks() {
    static CSharedBlockPool& pool =
        *new CSharedBlockPool(sizeof(CVarMap), kKeptVarMapBlocks, kPooledRecordReuseDelay);
    return pool;
}

}  // namespace

CVarMap* VarMap_New() { return new (VarMapBlocks().Take()) CVarMap(); }

size_t VarMap_KeptRecordCount() { return VarMapBlocks().KeptCount(); }

void VarMap_ReserveRecords(size_t count) { VarMapBlocks().Reserve(count); }

size_t VarMap_RecordReuseDelay() { return VarMapBlocks().ReuseDelay(); }

void VarMap_Delete(CVarMap* map) {
    if (map == nullptr) return;
    int32_t storage = 0;
    if (CVarMap::Element* entries = map->Surrender(&storage))
        BlockClassPool_Give(entries, sizeof(CVarMap::Element) * static_cast<size_t>(storage));
    map->~CVarMap();
    VarMapBlocks().Give(map);
}

namespace {

// The variable map of an object's first variable. An object with a layout
// will most likely have as many variables as its layout has learned, so its
// map gets the block its growth to that many reaches, and grows within it
// (through the same capacities and placements, so the same order) instead of
// through a new block at each doubling. The block is one a deleted map left
// when there is one: only the entries of the first capacity need clearing.
CVarMap* NewVarMap(ZMObjectBase* obj) {
    // A struct keeping the map of its members' last placement takes it
    // emptied, as the map it had would have been emptied and kept.
    if (CVarMap* kept = obj->TakeKeptMapEmptied()) return kept;
    CVarMap* map = VarMap_New();
    const int32_t expected = obj->m_slotLayout ? static_cast<int32_t>(obj->m_slotLayout->Count()) : 0;
    const int32_t storage = CVarMap::CapacityAfter(expected);
    auto* entries = static_cast<CVarMap::Element*>(
        BlockClassPool_Take(sizeof(CVarMap::Element) * static_cast<size_t>(storage)));
    if (entries == nullptr) return map;  // the first insert tries again
    std::memset(static_cast<void*>(entries), 0, sizeof(CVarMap::Element) * CVarMap::kDefaultCapacity);
    map->Adopt(entries, CVarMap::kDefaultCapacity, storage);
    return map;
}

// An object that joined its layout before the layout learned anything (the
// placed instances of a room are all made before the first of their Create
// events runs) has no block; it takes one with its first variable when
// another object taught the layout something by then, of what the layout
// holds, so that its variables live in a block as those of objects made
// later do. With no variable yet, no slot of it is in use.
void TakeLateBlock(ZMObjectBase* obj, const ZMSlotLayout& layout) {
    if (obj->m_slotBlock || (obj->m_yyvarsMap && obj->m_yyvarsMap->Count() > 0)) return;
    const uint32_t count = layout.Count();
    if (count == 0) return;
    auto* block = static_cast<RValue*>(BlockClassPool_Take(sizeof(RValue) * count));
    if (!block) return;
    for (uint32_t i = 0; i < count; ++i) RValue_InitUnset(&block[i]);
    obj->m_slotBlock = block;
    obj->m_slotBlockCount = count;
}

constexpr size_t kMemberBlockBytes = sizeof(RValue) * ZMObjectBase::kMemberBlockSlots;

// The next slot of a plain struct's member block for its new variable, the
// block taken with the struct's first variable (`first`: the map listed no
// variable before this one); null when the object has none to give (not a
// plain struct, or the block handed out).
RValue* TakeMemberSlot(ZMObjectBase* obj, bool first) {
    if (obj->m_memberSlots == nullptr) {
        // Only a struct with no variable yet takes a block, so that while no
        // variable took a slot from elsewhere the block's slots are all the
        // map lists (FreeVars releases them without a walk of the map).
        if (!first || obj->m_kind != OBJECT_KIND_STRUCT || obj->m_yyvars != nullptr || obj->m_slotBlock != nullptr ||
            typeid(*obj) != typeid(ZMObjectBase))
            return nullptr;
        obj->m_memberSlots = static_cast<RValue*>(BlockClassPool_Take(kMemberBlockBytes));
        if (obj->m_memberSlots == nullptr) return nullptr;
        obj->m_memberSlotsUsed = 0;
    }
    if (obj->m_memberSlotsUsed >= ZMObjectBase::kMemberBlockSlots) return nullptr;
    return &obj->m_memberSlots[obj->m_memberSlotsUsed++];
}

// A value-slot pool slot for a new variable (null when out of memory); a
// struct with a member block no longer has all its variables in it.
RValue* TakePoolSlot(ZMObjectBase* obj) {
    auto* slot = static_cast<RValue*>(RValueSlot_Alloc());
    if (slot != nullptr && obj->m_memberSlots != nullptr) obj->m_memberSlotsUsed = ZMObjectBase::kMemberBlockOverflow;
    return slot;
}

// A new variable of an object with a layout is learned by the layout; it
// takes its block slot when the object's block covers it. A plain struct's
// takes its member block's next slot. Any other takes a pool slot.
RValue* NewOwnSlot(ZMObjectBase* obj, int32_t id) {
    if (!obj->m_yyvarsMap) obj->m_yyvarsMap = NewVarMap(obj);
    RValue* slot = nullptr;
    if (ZMSlotLayout* layout = obj->m_slotLayout) {
        const bool learnedBefore = layout->Count() > 0;
        const int32_t index = layout->Learn(id);
        if (learnedBefore) TakeLateBlock(obj, *layout);
        if (index >= 0 && static_cast<uint32_t>(index) < obj->m_slotBlockCount) slot = &obj->m_slotBlock[index];
    } else {
        slot = TakeMemberSlot(obj, obj->m_yyvarsMap->Count() == 0);
    }
    if (!slot) slot = TakePoolSlot(obj);
    if (!slot) return nullptr;
    slot->v64 = 0;
    slot->flags = 0;
    slot->kind = obj->m_rvalueInitType;
    obj->m_yyvarsMap->Insert(id, slot);
    obj->m_placedShape = 0;  // (the map is no longer as placed)
    GC_TableChanged(obj, GCTable::Variables, GCTableChange::Inserted);
    return slot;
}

}  // namespace

RValue* ZMObjectBase::FindOwnVar(int32_t id) {
    // A set block slot is in the map; an unset one may or may not be.
    if (m_slotBlock) {
        const int32_t index = m_slotLayout->IndexOf(id);
        if (static_cast<uint32_t>(index) < m_slotBlockCount) {
            RValue* slot = &m_slotBlock[index];
            if (RValue_Kind(slot) != VALUE_UNSET) return slot;
        }
    }
    RValue** found = VarMap_Find(m_yyvarsMap, id);
    return found ? *found : nullptr;
}

void ZMObjectBase::AttachSlotLayout(ZMSlotLayout* layout) {
    // Variables the object already has keep their slots: their block slots
    // stay unset, so the map still answers for them.
    if (!layout || m_slotLayout) return;
    layout->Retain();
    m_slotLayout = layout;
    const uint32_t count = layout->TakeBlockSize();
    if (count == 0) return;
    m_slotBlock = static_cast<RValue*>(BlockClassPool_Take(sizeof(RValue) * count));
    if (!m_slotBlock) return;
    for (uint32_t i = 0; i < count; ++i) RValue_InitUnset(&m_slotBlock[i]);
    m_slotBlockCount = count;
}

void ZMObjectBase::ReleaseVarSlot(RValue* slot, RValueSlotBatch* batch) {
    if (OwnsVarSlot(slot)) {
        RValue_InitUnset(slot);
        return;
    }
    RValueSlot_Release(slot, batch);
}

bool ZMObjectBase_RemoveVar(ZMObjectBase* obj, int32_t id) {
    CVarMap* map = obj->m_yyvarsMap;
    RValue** found = VarMap_Find(map, id);
    if (!found) return false;
    // The entry leaves the map before its slot is released, so the map never
    // points at a slot that is back in the pool.
    RValue* slot = *found;
    map->Remove(id);
    obj->m_placedShape = 0;
    GC_TableChanged(obj, GCTable::Variables, GCTableChange::Removed);
    if (slot) {
        RValue_FreeIfNeeded(slot);
        RValue_InitUndefined(slot);
        obj->ReleaseVarSlot(slot, nullptr);
    }
    return true;
}

RValue* ZMObjectBase::BlockVarForWrite(uint32_t index, int32_t id) {
    if (!m_yyvarsMap) m_yyvarsMap = NewVarMap(this);
    RValue* slot = &m_slotBlock[index];
    if (RValue_Kind(slot) != VALUE_UNSET) return slot;
    // An unset block slot may be listed already (made unset); the variable
    // may even have a pool slot of its own from before the layout held it.
    bool inserted = false;
    RValue** listed = m_yyvarsMap->FindOrInsert(id, slot, &inserted);
    if (listed == nullptr) return nullptr;
    if (!inserted) return *listed;
    m_placedShape = 0;
    slot->v64 = 0;
    slot->flags = 0;
    slot->kind = m_rvalueInitType;
    GC_TableChanged(this, GCTable::Variables, GCTableChange::Inserted);
    return slot;
}

RValue* ZMObjectBase::GetOwnVarRef(int32_t id) {
    // A variable the block covers is found or made with one look in the
    // layout and one in the map.
    if (m_slotBlock) {
        const int32_t index = m_slotLayout->IndexOf(id);
        if (static_cast<uint32_t>(index) < m_slotBlockCount) return BlockVarForWrite(static_cast<uint32_t>(index), id);
    }
    if (RValue** found = VarMap_Find(m_yyvarsMap, id)) return *found;
    return NewOwnSlot(this, id);
}

RValue* ZMObjectBase::AddOwnVar(int32_t id) {
    if (m_slotBlock) {
        const int32_t index = m_slotLayout->IndexOf(id);
        if (static_cast<uint32_t>(index) < m_slotBlockCount) return BlockVarForWrite(static_cast<uint32_t>(index), id);
    }
    return NewOwnSlot(this, id);
}

RValue* ZMObjectBase::FindOrAddOwnVar(int32_t id, bool* made, uint32_t* entry) {
    *made = false;
    if (m_slotLayout != nullptr) {
        if (RValue* slot = FindOwnVar(id)) return slot;
        RValue* slot = AddOwnVar(id);
        *made = slot != nullptr;
        return slot;
    }
    // No layout, so no slot block: the map is all FindOwnVar reads. The new
    // entry is listed by the look that found none, where NewOwnSlot's insert
    // would have put it, and given its slot at once.
    if (!m_yyvarsMap) m_yyvarsMap = NewVarMap(this);
    const bool first = m_yyvarsMap->Count() == 0;
    bool inserted = false;
    RValue** listed = m_yyvarsMap->FindOrInsert(id, nullptr, &inserted);
    if (listed == nullptr) return nullptr;
    // (The value is an entry's first field.)
    if (entry != nullptr)
        *entry = static_cast<uint32_t>(reinterpret_cast<CVarMap::Element*>(listed) - m_yyvarsMap->Entries());
    if (!inserted) return *listed;
    m_placedShape = 0;
    RValue* slot = TakeMemberSlot(this, first);
    if (!slot) slot = TakePoolSlot(this);
    if (!slot) {
        m_yyvarsMap->Remove(id);
        return nullptr;
    }
    *listed = slot;
    slot->v64 = 0;
    slot->flags = 0;
    slot->kind = m_rvalueInitType;
    GC_TableChanged(this, GCTable::Variables, GCTableChange::Inserted);
    *made = true;
    return slot;
}

bool ZMObjectBase::AddPlacedMembers(int32_t count, const int32_t* ids, int32_t capacity, const uint8_t* at,
                                    const uint32_t* hashes, const RValue* values) {
    // (The conditions under which TakeMemberSlot hands out the block's
    // slots in order, and NewOwnSlot's map is the one the entries are for.)
    if (count <= 0 || static_cast<uint32_t>(count) > kMemberBlockSlots || m_kind != OBJECT_KIND_STRUCT ||
        m_yyvars != nullptr || m_slotBlock != nullptr || m_slotLayout != nullptr ||
        (m_flags & OBJECT_FLAG_TABLE_SCAN) != 0 || typeid(*this) != typeid(ZMObjectBase))
        return false;
    // (A value that holds no reference is stored as the assignment stores
    // it over a kind that owns nothing.)
    const auto storeValues = [this, count, values]() {
        for (int32_t i = 0; i < count; ++i) {
            RValue* slot = &m_memberSlots[i];
            if (RValue_NeedsRelease(values[i].kind) || RValue_NeedsRelease(m_rvalueInitType)) {
                slot->v64 = 0;
                slot->flags = 0;
                slot->kind = m_rvalueInitType;
                RValue_Assign(slot, &values[i]);
            } else {
                *slot = values[i];
            }
        }
        m_memberSlotsUsed = static_cast<uint32_t>(count);
    };
    if (m_keptMap != nullptr && m_yyvarsMap == nullptr && m_memberSlotsUsed == 0 &&
        PlacedShape_Is(m_placedShape, count, ids, capacity)) {
        // The map the last placement of this shape made, kept with the
        // struct: it lists the members at the entries and block slots this
        // placement gives them, so only the values are stored.
        m_yyvarsMap = m_keptMap;
        m_keptMap = nullptr;
        storeValues();
        return true;
    }
    if (m_yyvarsMap != nullptr && (m_yyvarsMap->Count() != 0 || m_yyvarsMap->Capacity() != capacity)) return false;
    if (m_memberSlots != nullptr && m_memberSlotsUsed != 0) return false;
    if (m_yyvarsMap == nullptr) m_yyvarsMap = NewVarMap(this);
    if (m_yyvarsMap->Entries() == nullptr || m_yyvarsMap->Capacity() != capacity) return false;
    if (m_memberSlots == nullptr) {
        m_memberSlots = static_cast<RValue*>(BlockClassPool_Take(kMemberBlockBytes));
        if (m_memberSlots == nullptr) return false;
    }
    for (int32_t i = 0; i < count; ++i) m_yyvarsMap->PutPlaced(at[i], ids[i], &m_memberSlots[i], hashes[i]);
    storeValues();
    m_placedShape = PlacedShape_Find(count, ids, capacity);
    return true;
}

RValue* ZMObjectBase::GetVarRef(int32_t id) {
    RValue* slot = FindOwnVar(id);
    for (ZMObjectBase* proto = m_prototype; !slot && proto; proto = proto->m_prototype) slot = proto->FindOwnVar(id);
    if (!slot) return NewOwnSlot(this, id);
    if ((slot->kind & KIND_MASK) == VALUE_OBJECT && Property_Is(slot->obj)) {
        auto* scratch = static_cast<RValue*>(ScratchAlloc_Alloc(sizeof(RValue)));
        RValue_InitUnset(scratch);
        Array_GetElement(scratch, slot, this, ARRAY_INDEX_NONE, false, false);
        return scratch;
    }
    return slot;
}

RValue* ZMObjectBase::GetOrCreateVar(int32_t id) {
    if (m_yyvars) {
        // Safe form: an id past the direct array falls back to the map.
        if (id >= 0 && static_cast<uint32_t>(id) < m_capacity) return &m_yyvars[id];
    }
    return GetOwnVarRef(id);
}

bool ZMObjectBase::HasVar(const char* name) {
    const int32_t id = Variable_FindIdOf(this, name);
    if (id < 0) return false;
    const RValue* slot = FindOwnVar(id);
    return slot && (slot->kind & KIND_MASK) != VALUE_UNSET;
}

RValue* ZMObjectBase_GetVarByName(ZMObjectBase* obj, const char* name) {
    if (!obj || !name) return nullptr;
    return obj->GetOrCreateVar(Variable_GetId(obj, name));
}

RValue* ZMObjectBase_FindVarByName(ZMObjectBase* obj, const char* name) {
    if (!obj || !name) return nullptr;
    const int32_t id = Variable_FindIdOf(obj, name);
    if (id < 0) return nullptr;
    return obj->GetOrCreateVar(id);
}

RValue* ZMObjectBase::SetterSlot(const char* name) {
    if (!(m_flags & OBJECT_FLAG_EXTENSIBLE) || !name) return nullptr;
    RValue* slot = GetOrCreateVar(Variable_GetId(this, name));
    if (slot) RValue_FreeIfNeeded(slot);
    return slot;
}

void ZMObjectBase::AddString(const char* name, const char* text, uint32_t flags) {
    RValue* slot = SetterSlot(name);
    if (!slot) return;
    slot->kind = VALUE_UNDEFINED;
    RValue_SetString(slot, text);
    slot->flags = flags;
}

void ZMObjectBase::AddRValue(const char* name, const RValue* value, uint32_t flags) {
    RValue* slot = SetterSlot(name);
    if (!slot || !value) return;
    GCContextScope context(this);
    RValue_Copy(slot, value);
    slot->flags = flags;
}

void ZMObjectBase::AddInt(const char* name, int value, uint32_t flags) { AddReal(name, value, flags); }

void ZMObjectBase::AddReal(const char* name, double value, uint32_t flags) {
    RValue* slot = SetterSlot(name);
    if (!slot) return;
    slot->real = value;
    slot->flags = flags;
    slot->kind = VALUE_REAL;
}

void ZMObjectBase::AddObject(const char* name, ZMObjectBase* value, uint32_t flags) {
    RValue* slot = SetterSlot(name);
    if (!slot) return;
    slot->obj = value;
    slot->flags = flags;
    slot->kind = VALUE_OBJECT;
    ZMObjectBase_NoteHeld(value);
    GC_WriteBarrier(this, value);
}

void ZMObjectBase::AddPointer(const char* name, void* value, uint32_t flags) {
    RValue* slot = SetterSlot(name);
    if (!slot) return;
    slot->ptr = value;
    slot->flags = flags;
    slot->kind = VALUE_PTR;
}

void ZMObjectBase::AddInt64(const char* name, int64_t value, uint32_t flags) {
    RValue* slot = SetterSlot(name);
    if (!slot) return;
    slot->v64 = value;
    slot->flags = flags;
    slot->kind = VALUE_INT64;
}

void ZMObjectBase::AddBool(const char* name, bool value, uint32_t flags) {
    RValue* slot = SetterSlot(name);
    if (!slot) return;
    slot->real = value ? 1.0 : 0.0;
    slot->flags = flags;
    slot->kind = VALUE_BOOL;
}

void ZMObjectBase::AddWeakRef(CWeakRef* ref) {
    if (!ref) return;
    m_pWeakRefs = static_cast<CWeakRef**>(
        MemoryManager::Realloc(m_pWeakRefs, sizeof(CWeakRef*) * (m_numWeakRefs + 1), VANTOR_HERE));
    m_pWeakRefs[m_numWeakRefs++] = ref;
    // A weak reference may read the target back: once dead, it is freed in
    // the step that ends the marking.
    GC_SetFreeableLater(this, false);
    GC_WriteBarrier(this, ref);
}
