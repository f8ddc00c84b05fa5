// CDS_Stack, CDS_Queue and CDS_Priority: the stack, queue and priority queue
// of script values.
#pragma once

#include <cstdint>

#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/value.h"

class CDS_Stack {
public:
    CDS_Stack() = default;
    ~CDS_Stack() { Clear(); }
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;
    void Push(const RValue* value);
    void Pop(RValue* result);
    void Clear();
    void CopyFrom(const CDS_Stack* source);

    int32_t m_size = 0;
    DsSlots m_slots;
    DS_GCProxy* m_proxy = nullptr;
};

class CDS_Queue {
public:
    CDS_Queue() = default;
    ~CDS_Queue() { Clear(); }
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;
    void Enqueue(const RValue* value);
    void Dequeue(RValue* result);
    // Head and end 0, every slot released and the storage freed.
    void Clear();
    void CopyFrom(const CDS_Queue* source);
    int32_t Size() const { return m_end - m_head; }

    int32_t m_end = 0;
    int32_t m_head = 0;
    DsSlots m_slots;
    DS_GCProxy* m_proxy = nullptr;
};

class CDS_Priority {
public:
    CDS_Priority() = default;
    ~CDS_Priority() { Clear(); }
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;
    void Add(const RValue* value, const RValue* priority);
    // The entry of the smallest (or largest) priority, first of equals; -1 when empty.
    int32_t Select(bool largest) const;
    int32_t FindValue(const RValue* value) const;
    // Moves the entry's value into `result` (when given) and the last entry into its place.
    void Remove(int32_t entry, RValue* result);
    void Clear();
    void CopyFrom(const CDS_Priority* source);

    int32_t m_size = 0;
    DsSlots m_values;
    DsSlots m_priorities;
    DS_GCProxy* m_proxy = nullptr;
};

void DsContainers_RegisterBuiltins();
