// CDS_List: the script list, a growable array of values addressed by
// position, whose elements may be marked as naming a map or a list.
#pragma once

#include <cstdint>

#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/value.h"

class CDS_List {
public:
    CDS_List() = default;
    ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    // Appends a copy (retained, marks as given).
    void Add(const RValue* value) {
        // Slots past the size never hold references, so a plain value is
        // stored without a reference taken or dropped and without a
        // collector context.
        if (m_size < m_slots.capacity && !RValue_NeedsRelease(value->kind)) {
            // Field by field: a value just written as its fields is read back
            // the same way, without a wide load waiting on narrow stores.
            RValue* slot = &m_slots.data[m_size++];
            slot->v64 = value->v64;
            slot->flags = value->flags;
            slot->kind = value->kind;
            return;
        }
        AddSlow(value);
    }
    // Nothing when the position is outside [0, size].
    void Insert(int32_t position, const RValue* value);
    // The store of ds_list_set: grows the list to position + 1 when needed;
    // `out` (when given) receives the slot's old content.
    void SetGrow(int32_t position, const RValue* value, RValue* out);
    // Reports an out-of-bounds position and changes nothing.
    void Replace(int32_t position, const RValue* value);
    void Delete(int32_t position);
    int32_t FindIndex(const RValue* value) const;
    // The element at a position, or null outside [0, size).
    RValue* GetValue(int32_t position) const {
        return position >= 0 && position < m_size ? &m_slots.data[position] : nullptr;
    }
    int32_t Size() const { return m_size; }
    int32_t Capacity() const { return m_slots.capacity; }
    // Empties the list; marked elements destroy the structures they name.
    void Clear();
    // Makes this list a copy of the source (null: cleared).
    void CopyFrom(const CDS_List* source);
    void Sort(bool ascending);
    void Shuffle();
    // Takes `count` elements read from a text form (storage exactly that big).
    bool ResetTo(int32_t count);
    RValue* Slots() const { return m_slots.data; }
    // After Clear on destruction: true when the list was made as a new one
    // (capacity 0, not busy) keeping its slot storage, to be handed out by
    // the next create; false when it keeps something a new list has not
    // (elements, a collector proxy) or storage too large to keep.
    bool MakeSpare();

    DS_GCProxy* m_proxy = nullptr;
    bool m_busy = false;

private:
    void AddSlow(const RValue* value);
    bool GrowTo(int64_t capacity);
    int32_t m_size = 0;
    DsSlots m_slots;
};

// Helpers by index.
int32_t DsList_Create();
// The list of an index, or null after reporting that it does not exist.
CDS_List* DS_GetList(int32_t index);
void DsList_DestroyByIndex(int32_t index);

void DsList_RegisterBuiltins();
