// The collector root through which a layer's script and FX values stay
// alive: object kind 7, marks the layer's begin script, end script and FX.
#pragma once

#include "engine/room/layer/layer_types.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

// The collector reaches a layer's script and FX values through this root.
class Layer_GCProxy : public ZMObjectBase {
public:
    explicit Layer_GCProxy(CLayer* layer) : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET), m_layer(layer) {
        TakeGCSlot();
        m_kind = OBJECT_KIND_CONTAINER;
    }
    bool Mark(uint32_t* bitmap, int32_t bitCount) override {
        if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
        if (m_layer) {
            GC_MarkValue(&m_layer->beginScript, this);
            GC_MarkValue(&m_layer->endScript, this);
            GC_MarkValue(&m_layer->effect, this);
        }
        return true;
    }
    void Free(bool keepMap) override { ZMObjectBase_FreeAndDelete(this, keepMap); }
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override {
        ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
    }

    CLayer* m_layer;
};

