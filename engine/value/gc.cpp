// Collector context stack, write barrier and the registry of collector-owned
// objects. Reachability tracing is not here yet: objects live until GC_FreeAll.
#include "engine/value/gc.h"

#include <vector>

#include "engine/value/object_base.h"

namespace {
struct GCState {
    std::vector<ZMObjectBase*> contexts;
    std::vector<ZMObjectBase*> objects;
};
GCState& State() {
    static GCState state;
    return state;
}
}  // namespace

void GC_PushContext(ZMObjectBase* holder) { State().contexts.push_back(holder); }
void GC_PopContext() {
    if (!State().contexts.empty()) State().contexts.pop_back();
}
ZMObjectBase* GC_GetContext() { return State().contexts.empty() ? nullptr : State().contexts.back(); }
void GC_WriteBarrier(ZMObjectBase*, ZMObjectBase*) {}
ZMObjectBase* GC_GetGlobalObject() { return nullptr; }

void GC_Track(ZMObjectBase* obj) { State().objects.push_back(obj); }
long GC_TrackedCount() { return static_cast<long>(State().objects.size()); }
void GC_FreeAll() {
    std::vector<ZMObjectBase*> objects;
    objects.swap(State().objects);
    for (ZMObjectBase* obj : objects) delete obj;
}
