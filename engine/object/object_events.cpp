// Event records and how handlers enter an object's event map: inheritance
// from the ancestors, collision handlers extended to the descendants of their
// target, and the linking of the hierarchy after a load.
#include <vector>

#include "engine/code/code.h"
#include "engine/code/link_record.h"
#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/object/object.h"
#include "engine/value/value.h"

// --- CEvent ------------------------------------------------------------------------------

CEvent::~CEvent() { delete m_code; }

void CEvent::SetCode(int32_t codeIndex) {
    delete m_code;
    m_code = nullptr;
    m_codeIndex = codeIndex;
    if (codeIndex >= 0 && (Code_HasCodeChunk() || Code_HasCompiledCode())) m_code = new CCode(codeIndex, 0);
    // Code_Execute calls such a function with nothing else to do for it.
    const CodeTableEntry* entry = m_code != nullptr ? m_code->m_entry : nullptr;
    const bool direct = entry != nullptr && entry->event != nullptr && !CodeKind_UsesScriptSignature(entry->kind) &&
                        (m_code->m_kind == CODE_KIND_RUN || m_code->m_kind == CODE_KIND_RUN_ALT);
    m_direct = direct ? entry->event : nullptr;
    m_directFor = m_code;
}

void CEvent::Execute(ZMObjectBase* self, ZMObjectBase* other) {
    if (m_code == nullptr) return;
    RValue result;
    RValue_InitUnset(&result);
    Code_ExecuteReport(self, other, m_code, &result);
    RValue_FreeIfNeeded(&result);
}

// --- inheritance ---------------------------------------------------------------------------

void CObject::InheritEvents() {
    Object_NoteEventsChanged();
    // Bounded by the number of slots: loaded parent indexes are not trusted.
    int32_t steps = Object_Count() + 1;
    for (int32_t parent = m_parentIndex; parent >= 0 && steps-- > 0;) {
        CObject* ancestor = Object_GetByIndex(parent);
        if (ancestor == nullptr || ancestor == this) return;
        ancestor->m_events.ForEach([this](CObjectEventMap::Element& entry) {
            if (m_events.Find(entry.k) == nullptr) m_events.Insert(entry.k, entry.v);
        });
        parent = ancestor->m_parentIndex;
    }
}

void CObject::RemoveInheritedEvents() {
    std::vector<int64_t> inherited;
    m_events.ForEach([&](CObjectEventMap::Element& entry) {
        if (entry.v->m_owner != m_index) inherited.push_back(entry.k);
    });
    for (int64_t key : inherited) m_events.Remove(key);
    Object_NoteEventsChanged();
}

namespace {

// Gives every descendant of `target` that `object` has no handler for the
// handler `event`; a descendant with its own entry keeps its subtree.
void ExtendToChildren(CObject* object, const CObject* target, CEvent* event, int32_t depth) {
    if (depth > Object_Count()) return;  // the children maps hold no cycle; stay bounded anyway
    std::vector<CObject*> children;
    target->m_children.ForEach([&](CObjectChildMap::Element& child) { children.push_back(child.v); });
    for (CObject* child : children) {
        const int64_t key = Event_Key(EVENT_COLLISION, child->m_index);
        if (object->m_events.Find(key) != nullptr) continue;
        object->m_events.Insert(key, event);
        ExtendToChildren(object, child, event, depth + 1);
    }
}

}  // namespace

void CObject::ExpandCollisionEvents() {
    if ((m_flags & OBJECT_COLLISIONS_EXTENDED) != 0) return;
    Object_NoteEventsChanged();
    // Marked first so a (refused at load) cycle could never recurse forever.
    m_flags |= OBJECT_COLLISIONS_EXTENDED;
    if (m_parent != nullptr && (m_parent->m_flags & OBJECT_COLLISIONS_EXTENDED) == 0) m_parent->ExpandCollisionEvents();

    struct Collected {
        CObject* target;
        CEvent* event;
    };
    std::vector<Collected> collected;
    collected.reserve(256);
    m_events.ForEach([&](CObjectEventMap::Element& entry) {
        if (Event_KeyType(entry.k) != EVENT_COLLISION) return;
        CObject* target = Object_GetByIndex(Event_KeySubtype(entry.k));
        if (target != nullptr && target->m_children.Count() > 0) collected.push_back({target, entry.v});
    });
    for (const Collected& entry : collected) ExtendToChildren(this, entry.target, entry.event, 0);

    if (m_parent == nullptr) return;
    std::vector<std::pair<int64_t, CEvent*>> fromParent;
    m_parent->m_events.ForEach([&](CObjectEventMap::Element& entry) {
        if (Event_KeyType(entry.k) != EVENT_COLLISION) return;
        if (!Object_Exists(Event_KeySubtype(entry.k))) return;
        if (m_events.Find(entry.k) == nullptr) fromParent.emplace_back(entry.k, entry.v);
    });
    for (const auto& [key, event] : fromParent) m_events.Insert(key, event);
}

// --- hierarchy -------------------------------------------------------------------------------

void Object_LinkHierarchy() {
    Object_ForEach(
        [](CObject* object, void*) {
            if (object->m_parentIndex < 0 || object->m_parentIndex > 99999) return;
            CObject* parent = Object_GetByIndex(object->m_parentIndex);
            if (parent == nullptr || parent == object) return;
            object->m_parent = parent;
            parent->m_children.Insert(object->m_index, object);
        },
        nullptr);
    const int64_t start = Timing_GetTimeUs();
    Object_ForEach([](CObject* object, void*) { object->InheritEvents(); }, nullptr);
    Object_ForEach([](CObject* object, void*) { object->ExpandCollisionEvents(); }, nullptr);
    ReleaseConsole->Output("Collision Event time(microsecs)=%ld\n", static_cast<long>(Timing_GetTimeUs() - start));
}
