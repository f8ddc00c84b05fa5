// The collector's context stack and write barrier as values use them, and the
// registry of collector-owned objects.
#pragma once

class ZMObjectBase;

void GC_PushContext(ZMObjectBase* holder);
void GC_PopContext();
ZMObjectBase* GC_GetContext();
void GC_WriteBarrier(ZMObjectBase* holder, ZMObjectBase* obj);

// The global object (holder of global variables); null until created.
ZMObjectBase* GC_GetGlobalObject();

// Takes ownership of a new collector-managed object.
void GC_Track(ZMObjectBase* obj);
// Number of collector-owned objects alive.
long GC_TrackedCount();
// Frees every collector-owned object (shut-down).
void GC_FreeAll();

// Pushes a collector context for the lifetime of the object.
class GCContextScope {
public:
    explicit GCContextScope(ZMObjectBase* holder) { GC_PushContext(holder); }
    ~GCContextScope() { GC_PopContext(); }
    GCContextScope(const GCContextScope&) = delete;
    GCContextScope& operator=(const GCContextScope&) = delete;
};
