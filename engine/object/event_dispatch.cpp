// PerformEvent and its variants, timeline moments and event_inherited.
#include "engine/object/event_dispatch.h"

#include <exception>

#include "engine/code/error_context.h"
#include "engine/code/exception.h"
#include "engine/code/game_variables.h"
#include "engine/code/script.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/error.h"
#include "engine/core/room_change.h"
#include "engine/object/object.h"
#include "engine/object/room_provider.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

constexpr const char* kNotInstance = "Attempt to dispatch event on non-instance object";
constexpr const char* kTooDeep =
    "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting";
constexpr uint32_t kNotLiveFlags = 0x100003u;  // destroyed, deactivated, deferred destruction

int32_t g_depth = 0;

// Puts the saved context back when it leaves scope (also when a script
// exception passes through).
class ContextScope {
public:
    explicit ContextScope(const EventContext& context) : m_saved(Event_GetContext()) { Event_SetContext(context); }
    ~ContextScope() { Event_SetContext(m_saved); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    EventContext m_saved;
};

// Counts one running handler for its lifetime.
class DepthScope {
public:
    DepthScope() { ++g_depth; }
    ~DepthScope() { --g_depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

bool RoomExists() { return Room_Provider().Exists(); }
bool RoomPersistent() { return Room_Provider().Persistent(); }

// Events that still reach persistent instances while a room change is pending.
bool RunsDuringRoomChange(int32_t type) {
    return type == EVENT_CREATE || type == EVENT_DESTROY || type == EVENT_ALARM || type == EVENT_OTHER ||
           type == EVENT_PRE_CREATE;
}

}  // namespace


EventContext Event_GetContext() {
    const ErrorEventContext& context = Error_Context();
    return EventContext{context.eventObject, context.eventType, context.eventNumber};
}

void Event_SetContext(const EventContext& context) {
    ErrorEventContext& error = Error_Context();
    error.eventObject = context.object;
    error.eventType = context.type;
    error.eventNumber = context.number;
    GameVariableState& game = GameVariables_State();
    game.eventObject = context.object;
    game.eventType = context.type;
    game.eventNumber = context.number;
}

int32_t Event_DispatchDepth() { return g_depth; }

void Event_ResetDispatch() {
    g_depth = 0;
    Event_SetContext(EventContext{-1, 0, 0});
}

bool Instance_IsLive(const CInstance* instance) { return (instance->m_instanceFlags & kNotLiveFlags) == 0; }

void PerformEvent_Unchecked(ZMObjectBase* self, ZMObjectBase* other, int32_t objectIndex, int32_t type,
                            int32_t subtype) {
    const CObject* object = Object_GetByIndex(objectIndex);
    if (object == nullptr) return;
    CEvent* event = object->FindEvent(type, subtype);
    if (event == nullptr) return;
    DepthScope depth;
    if (g_depth > EVENT_DISPATCH_DEPTH_LIMIT) {
        ReportError("%s", kTooDeep);
        return;
    }
    ContextScope context(EventContext{event->m_owner, type, subtype});
    event->Execute(self, other);
}

void PerformEvent(ZMObjectBase* self, ZMObjectBase* other, int32_t objectIndex, int32_t type, int32_t subtype) {
    if (self == nullptr || self->m_kind != OBJECT_KIND_INSTANCE) {
        ReportError("%s", kNotInstance);
        return;
    }
    if (!RoomExists()) return;
    if (type == EVENT_CLEANUP) {
        if (Error_State().raised) return;
    } else if (Run_GetNewRoom() != ROOM_CHANGE_NONE) {
        const bool persistent = (static_cast<CInstance*>(self)->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) != 0;
        if (!(persistent || RoomPersistent()) || !RunsDuringRoomChange(type)) return;
    }
    PerformEvent_Unchecked(self, other, objectIndex, type, subtype);
}

void Event_Perform(ZMObjectBase* self, ZMObjectBase* other, int32_t type, int32_t subtype) {
    if (self == nullptr) return;
    const int32_t objectIndex =
        self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self)->m_objectIndex : -1;
    try {
        PerformEvent(self, other, objectIndex, type, subtype);
    } catch (...) {
        Exception_HandleUnhandledPtr(std::current_exception());
    }
}

void Event_PerformAll(int32_t type, int32_t subtype) {
    if (Run_GetNewRoom() != ROOM_CHANGE_NONE || !RoomExists()) return;
    IRoomProvider& rooms = Room_Provider();
    for (CInstance* instance = rooms.FirstActive(); instance != nullptr;) {
        CInstance* next = rooms.NextActive(instance);
        if (Instance_IsLive(instance)) PerformEvent(instance, instance, instance->m_objectIndex, type, subtype);
        instance = next;
    }
}

void Timeline_PerformMoment(ZMObjectBase* self, ZMObjectBase* other, int32_t timeline, int32_t moment) {
    if (Run_GetNewRoom() != ROOM_CHANGE_NONE) return;
    CEvent* code = nullptr;
    int32_t script = -1;
    int32_t time = 0;
    const int32_t kind = Sequence_Provider().TimelineMoment(timeline, moment, &code, &script, &time);
    if (kind == 1 && code == nullptr) return;
    if (kind != 1 && kind != 2) return;
    ContextScope context(EventContext{timeline, EVENT_TYPE_TIMELINE, time});
    if (kind == 1) {
        code->Execute(self, other);
    } else {
        RValue result;
        RValue_InitUnset(&result);
        Script_Perform(script, self, other, 0, &result, nullptr);
        RValue_FreeIfNeeded(&result);
    }
}

void F_EventInherited(ZMObjectBase* self, ZMObjectBase* other) {
    const EventContext context = Event_GetContext();
    const CObject* object = Object_GetByIndex(context.object);
    if (object == nullptr) {
        ReportError("%s", kNotInstance);
        return;
    }
    PerformEvent(self, other, object->m_parentIndex, context.type, context.number);
}
