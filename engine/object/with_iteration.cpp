// WithIterator: the phases of a walk over an instance argument's targets.
#include "engine/object/with_iteration.h"

#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/room_provider.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"

namespace {

constexpr int32_t kTargetSelf = -1;
constexpr int32_t kTargetOther = -2;
constexpr int32_t kTargetAll = -3;
constexpr int32_t kTargetGlobal = -5;
constexpr int32_t kFirstInstanceId = 100000;
constexpr uint32_t kOnInactiveList = 0x80000;  // the instance lies in the room's deactivated list

}  // namespace

WithIterator::WithIterator(int32_t target, ZMObjectBase* self, ZMObjectBase* other, bool includeDeactivated)
    : m_target(target), m_includeDeactivated(includeDeactivated) {
    switch (target) {
        case kTargetSelf:
            m_phase = kSingle;
            m_single = self;
            return;
        case kTargetOther:
            m_phase = kSingle;
            m_single = other;
            return;
        case kTargetGlobal:
            m_phase = kSingle;
            m_single = GC_GetGlobalObject();
            return;
        case kTargetAll: {
            IRoomProvider& rooms = Room_Provider();
            m_phase = kAll;
            m_allCursor = rooms.Exists() ? rooms.FirstActive() : nullptr;
            return;
        }
        default:
            break;
    }
    if (target >= kFirstInstanceId) {
        m_phase = kSingle;
        m_single = Instance_Find(target);
        return;
    }
    m_object = Object_GetByIndex(target);
    if (m_object == nullptr) {
        m_phase = kDone;
        return;
    }
    m_node = m_object->m_instancesRecursive.first;
    m_phase = m_node != nullptr ? kObjectList : kChangedObjects;
}

bool WithIterator::Matches(const CInstance* instance) const {
    return instance != nullptr && Object_IsSelfOrDescendant(instance->m_pObject, m_target);
}

ZMObjectBase* WithIterator::Current() {
    for (;;) {
        switch (m_phase) {
            case kSingle:
                return m_single;
            case kAll:
                return m_allCursor;
            case kObjectList:
                return m_node != nullptr ? m_node->instance : nullptr;
            case kChangedObjects: {
                const int32_t count = Instance_ObjectChangeCount();
                for (; m_position < count; ++m_position) {
                    CInstance* instance = Instance_ObjectChangeAt(m_position);
                    if (Matches(instance)) return instance;
                }
                m_position = 0;
                m_phase = kActivated;
                continue;
            }
            case kActivated: {
                IRoomProvider& rooms = Room_Provider();
                const int32_t count = rooms.ActivationChangeCount();
                for (; m_position < count; ++m_position) {
                    CInstance* instance = rooms.ActivationChangeAt(m_position);
                    if (instance != nullptr && (instance->m_instanceFlags & kOnInactiveList) != 0 &&
                        Matches(instance))
                        return instance;
                }
                m_position = 0;
                if (!m_includeDeactivated) {
                    m_phase = kDone;
                    return nullptr;
                }
                m_phase = kDeactivated;
                m_inactiveCursor = Room_Provider().FirstInactive();
                continue;
            }
            case kDeactivated:
                while (m_inactiveCursor != nullptr && !Matches(m_inactiveCursor))
                    m_inactiveCursor = Room_Provider().NextInactive(m_inactiveCursor);
                return m_inactiveCursor;
            default:
                return nullptr;
        }
    }
}

void WithIterator::Next() {
    switch (m_phase) {
        case kSingle:
            m_single = nullptr;
            break;
        case kAll:
            if (m_allCursor != nullptr)
                m_allCursor = Room_Provider().NextActive(m_allCursor);
            break;
        case kObjectList:
            if (m_node != nullptr) m_node = m_node->next;
            if (m_node == nullptr || m_node->instance == nullptr) {
                m_phase = kChangedObjects;
                m_position = 0;
            } else if (m_node->next != nullptr) {
                // The record after this one loads while this one is visited.
                Instance_Prefetch(m_node->next->instance);
            }
            break;
        case kChangedObjects:
        case kActivated:
            // Current() moves on to the next phase once the array is exhausted.
            ++m_position;
            break;
        case kDeactivated:
            if (m_inactiveCursor != nullptr)
                m_inactiveCursor = Room_Provider().NextInactive(m_inactiveCursor);
            break;
        default:
            break;
    }
}

namespace {

// An instance that Instance_IsLive answers for, its test read inline.
bool IsLiveInstance(const CInstance* instance) {
    return instance->m_kind == OBJECT_KIND_INSTANCE && (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) == 0;
}

// The live instances of an object's list from `node` on, in list order, kept
// after the `count` already kept; a node without an instance ends the list.
int32_t CollectListLive(CObjectInstanceNode* node, ZMObjectBase** out, int32_t capacity, int32_t count) {
    for (; node != nullptr && node->instance != nullptr; node = node->next) {
        CInstance* instance = node->instance;
        if (node->next != nullptr) Instance_Prefetch(node->next->instance);
        if (!IsLiveInstance(instance)) continue;
        if (count < capacity && out != nullptr) out[count] = instance;
        ++count;
    }
    return count;
}

// No instance changed object or activation this frame (the usual case):
// nothing follows an object's own list.
bool NoChangesThisFrame() {
    return Instance_ObjectChangeCount() == 0 && Room_Provider().ActivationChangeCount() == 0;
}

}  // namespace

int32_t WithIterator::CollectLive(ZMObjectBase** out, int32_t capacity) {
    int32_t count = 0;
    // The object's own list in one loop, in the order Current and Next give:
    // a node without an instance ends the list, and the walk goes on with
    // the instances that changed object this frame.
    if (m_phase == kObjectList) {
        if (m_node == nullptr || m_node->instance == nullptr) return 0;
        count = CollectListLive(m_node, out, capacity, 0);
        m_node = nullptr;
        m_phase = kChangedObjects;
        m_position = 0;
    }
    if (m_phase == kChangedObjects && m_position == 0 && !m_includeDeactivated && NoChangesThisFrame()) {
        m_phase = kDone;
        return count;
    }
    return CollectRest(out, capacity, count);
}

int32_t WithIterator::CollectRest(ZMObjectBase** out, int32_t capacity, int32_t count) {
    for (ZMObjectBase* found = Current(); found != nullptr; Next(), found = Current()) {
        if (found->m_kind != OBJECT_KIND_INSTANCE || !Instance_IsLive(static_cast<CInstance*>(found))) continue;
        if (count < capacity && out != nullptr) out[count] = found;
        ++count;
    }
    return count;
}

int32_t WithIterator::CollectLiveTargets(int32_t target, ZMObjectBase** out, int32_t capacity) {
    if (target < 0 || target >= kFirstInstanceId) {
        WithIterator it(target, nullptr, nullptr, false);
        return it.CollectLive(out, capacity);
    }
    CObject* object = Object_GetByIndex(target);
    if (object == nullptr) return 0;
    // As the walk: a first node without an instance ends it at once; an
    // empty list goes straight on to the changes.
    CObjectInstanceNode* first = object->m_instancesRecursive.first;
    if (first != nullptr && first->instance == nullptr) return 0;
    const int32_t count = CollectListLive(first, out, capacity, 0);
    if (NoChangesThisFrame()) return count;
    WithIterator rest(object, target);
    return rest.CollectRest(out, capacity, count);
}

bool WithIterator::AnyLiveTargetOfObject(int32_t objectIndex) {
    CObject* object = Object_GetByIndex(objectIndex);
    if (object == nullptr) return false;
    // As the walk: a first node without an instance ends it at once.
    CObjectInstanceNode* node = object->m_instancesRecursive.first;
    if (node != nullptr && node->instance == nullptr) return false;
    for (; node != nullptr && node->instance != nullptr; node = node->next)
        if (IsLiveInstance(node->instance)) return true;
    if (NoChangesThisFrame()) return false;
    WithIterator rest(object, objectIndex);
    return rest.CollectRest(nullptr, 0, 0) > 0;
}
