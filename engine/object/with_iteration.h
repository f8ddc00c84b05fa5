// WithIterator: the walk over the targets an instance argument names (self,
// other, all, an object with its descendants, an instance id, the global
// object), used by the engine's builtins. The caller checks each target for
// itself (destroyed, deactivated) as the builtin requires.
//
//   for (WithIterator it(target, self, other, false); ZMObjectBase* t = it.Current(); it.Next()) ...
//
// An object target yields: the instances of the object and its descendants in
// list order, then the instances moved to such an object this frame, then
// those reactivated this frame, then (when asked for) the deactivated ones.
#pragma once

#include <cstdint>

class CInstance;
class CObject;
struct CObjectInstanceNode;
class ZMObjectBase;

class WithIterator {
public:
    enum Phase : int32_t { kSingle, kAll, kObjectList, kChangedObjects, kActivated, kDeactivated, kDone };

    WithIterator(int32_t target, ZMObjectBase* self, ZMObjectBase* other, bool includeDeactivated);
    // The current target, or null when the walk is over.
    ZMObjectBase* Current();
    void Next();
    // Walks the rest of the targets and keeps the live instances among them
    // in the order met: writes up to `capacity` of them into `out` and
    // returns how many there are.
    int32_t CollectLive(ZMObjectBase** out, int32_t capacity);
    // What CollectLive gives for a walk over `target` (not an instance id)
    // with no self or other and without the deactivated instances; an
    // object's own list is read without setting up a walk.
    static int32_t CollectLiveTargets(int32_t target, ZMObjectBase** out, int32_t capacity);
    // Whether a walk over the object index `objectIndex` meets a live
    // instance; the object's own list is read without setting up a walk, up
    // to the first live one.
    static bool AnyLiveTargetOfObject(int32_t objectIndex);

private:
    // The walk of an object target past its own list.
    WithIterator(CObject* object, int32_t target) : m_object(object), m_target(target), m_phase(kChangedObjects) {}
    bool Matches(const CInstance* instance) const;
    // CollectLive's walk from the current phase on, `count` targets kept so far.
    int32_t CollectRest(ZMObjectBase** out, int32_t capacity, int32_t count);

    CObjectInstanceNode* m_node = nullptr;
    CInstance* m_allCursor = nullptr;
    CInstance* m_inactiveCursor = nullptr;
    CObject* m_object = nullptr;
    ZMObjectBase* m_single = nullptr;
    int32_t m_target = 0;
    int32_t m_phase = kDone;
    int32_t m_position = 0;
    bool m_includeDeactivated = false;
};
