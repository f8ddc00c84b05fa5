// The collector root through which a camera's script values stay alive:
// object kind 7, marks the begin, end and update scripts.
#pragma once

#include "engine/room/camera.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

class Camera_GCProxy : public ZMObjectBase {
public:
    explicit Camera_GCProxy(CCamera* camera) : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET), m_camera(camera) {
        TakeGCSlot();
        m_kind = OBJECT_KIND_CONTAINER;
    }
    bool Mark(uint32_t* bitmap, int32_t bitCount) override {
        if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
        if (m_camera) {
            GC_MarkValue(&m_camera->beginScript, this);
            GC_MarkValue(&m_camera->endScript, this);
            GC_MarkValue(&m_camera->updateScript, this);
        }
        return true;
    }
    void Free(bool keepMap) override { ZMObjectBase_FreeAndDelete(this, keepMap); }
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override {
        ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
    }

    CCamera* m_camera;
};
