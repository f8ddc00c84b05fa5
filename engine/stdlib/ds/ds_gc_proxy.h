// DS_GCProxy: the collector root through which the values held in one data
// structure stay alive (object kind 7).
#pragma once

#include "engine/value/gc.h"
#include "engine/value/object_base.h"

class DS_GCProxy : public ZMObjectBase {
public:
    DS_GCProxy(int32_t dsKind, void* structure)
        : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET), m_dsKind(dsKind), m_structure(structure) {
        TakeGCSlot();
        m_kind = OBJECT_KIND_CONTAINER;
    }
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override { ZMObjectBase_FreeAndDelete(this, keepMap); }
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override {
        ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
    }

    int32_t m_dsKind;  // -1 once detached
    void* m_structure;
};

// Marks every value the proxy's structure holds.
void DS_MarkStructure(DS_GCProxy* proxy);
