// PerformEvent and its variants, timeline moments and event_inherited.
#include "engine/object/event_dispatch.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <exception>

#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/error_context.h"
#include "engine/code/exception.h"
#include "engine/code/game_variables.h"
#include "engine/code/script.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/core_state.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/core/room_change.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/instance_lists.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

constexpr const char* kNotInstance = "Attempt to dispatch event on non-instance object";
constexpr const char* kTooDeep =
    "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting";

// This file's part of the object area's state record.
int32_t& Depth() { return Object_State().dispatchDepth; }
ObjectState::DispatchPrefetch& Prefetch() { return Object_State().dispatchPrefetch; }
// The pending room change (Run_GetNewRoom), read in place.
const int32_t& NewRoom() { return g_coreState.newRoom; }

// Counts one running handler for its lifetime.
class DepthScope {
public:
    DepthScope() { ++Depth(); }
    ~DepthScope() { --Depth(); }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

// The two places that keep the running event (Error_Context and
// GameVariables_State), and the error record and the process settings every
// compiled event reads (Error_State and Process_Settings), reached through
// the records' inline accessors: addresses fixed at link time, no call.
ErrorEventContext& RunningEvent() { return Code_State().errorContext; }
GameVariableState& RunningGameState() { return Code_State().gameVariables; }
ErrorState& Errors() { return Core_State().errors.state; }
ProcessSettings& Settings() { return Core_State().process.settings; }

// The running event as both records keep it: type and number side by side
// (stored as one 8-byte word), then the object.
static_assert(offsetof(ErrorEventContext, eventNumber) == offsetof(ErrorEventContext, eventType) + 4 &&
              offsetof(ErrorEventContext, eventObject) == offsetof(ErrorEventContext, eventType) + 8);
static_assert(offsetof(GameVariableState, eventNumber) == offsetof(GameVariableState, eventType) + 4 &&
              offsetof(GameVariableState, eventObject) == offsetof(GameVariableState, eventType) + 8);
static_assert(std::endian::native == std::endian::little, "type is the low half of the word");
struct EventWords {
    uint64_t typeAndNumber;
    int32_t object;
};

EventWords MakeWords(int32_t type, int32_t number, int32_t object) {
    return EventWords{static_cast<uint32_t>(type) | (static_cast<uint64_t>(static_cast<uint32_t>(number)) << 32),
                      object};
}

EventWords CurrentWords() {
    EventWords words;
    std::memcpy(&words.typeAndNumber, &RunningEvent().eventType, sizeof words.typeAndNumber);
    words.object = RunningEvent().eventObject;
    return words;
}

void SetWords(const EventWords& words) {
    std::memcpy(&RunningEvent().eventType, &words.typeAndNumber, sizeof words.typeAndNumber);
    RunningEvent().eventObject = words.object;
    std::memcpy(&RunningGameState().eventType, &words.typeAndNumber, sizeof words.typeAndNumber);
    RunningGameState().eventObject = words.object;
}

EventContext CurrentContext() {
    return EventContext{RunningEvent().eventObject, RunningEvent().eventType, RunningEvent().eventNumber};
}

void SetContext(const EventContext& context) { SetWords(MakeWords(context.type, context.number, context.object)); }

// Puts the saved context back when it leaves scope (also when a script
// exception passes through).
class ContextScope {
public:
    explicit ContextScope(const EventContext& context) : m_saved(CurrentWords()) { SetContext(context); }
    ~ContextScope() { SetWords(m_saved); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    EventWords m_saved;
};

// Runs an event's code. A compiled object event is called straight, with
// what Code_Execute does around it (the switch, the error flag, the
// profiler marker); anything else goes through CEvent::Execute.
inline void RunEvent(CEvent* event, ZMObjectBase* self, ZMObjectBase* other) {
    const CEvent::DirectFunction direct = event->Direct();
    if (direct == nullptr) {
        if (event->m_code != nullptr) event->Execute(self, other);
        return;
    }
    if (!Settings().codeExecutionEnabled) return;
    Errors().raised = false;
    ProfilerScope marker(kProfileKindCode, event->m_code->m_codeIndex);
    direct(self, other);
}

// Asks for the lines of the built-in fields events read most (the image
// fields and position, the speeds), which lie past the header line the
// dispatch itself reads: their loads overlap with the slot block's.
[[gnu::always_inline]] inline void PrefetchBuiltinFields(const CInstance* instance) {
    __builtin_prefetch(&instance->m_imageXScale);
    __builtin_prefetch(&instance->m_vspeed);
}

// Passes walk the room's instances mostly in list order, so the instance
// after this one usually gets the same event next: its slot block and the
// record of the one after it start loading now. Walking on, each instance
// then finds its record loaded (it was the one after, an event ago) and its
// slot block on its way. Reads nothing but the two links and the next
// instance's slot-block address, all in lines asked for an event ago.
// Gives the instance after this one (null at the list's end). Inlined where
// it runs: as a call of its own that gave nothing back, the compiler found
// it free of effects (prefetches do not count) and dropped it.
[[gnu::always_inline]] inline const CInstance* PrefetchListSuccessors(const CInstance* instance) {
    const CInstance* next = instance->m_pRoomNext;
    if (next == nullptr) return nullptr;
    ZMObjectBase_PrefetchSlotBlock(next);
    const CInstance* after = next->m_pRoomNext;
    if (after == nullptr) return next;
    Instance_Prefetch(after);
    __builtin_prefetch(&after->m_vspeed);
    __builtin_prefetch(&after->m_pRoomNext);
    return next;
}

// The room record is read in place when the provider hands it out.
bool RoomExists() {
    if (const CurrentRoomRecord* room = Room_BeingPlayedView(); room != nullptr) return room->room != nullptr;
    return Room_Provider().Exists();
}
bool RoomPersistent() { return Room_Provider().Persistent(); }

// Events that still reach persistent instances while a room change is pending.
bool RunsDuringRoomChange(int32_t type) {
    return type == EVENT_CREATE || type == EVENT_DESTROY || type == EVENT_ALARM || type == EVENT_OTHER ||
           type == EVENT_PRE_CREATE;
}

}  // namespace


EventContext Event_GetContext() { return CurrentContext(); }

void Event_SetContext(const EventContext& context) { SetContext(context); }

int32_t Event_DispatchDepth() { return Depth(); }

void Event_ResetDispatch() {
    Depth() = 0;
    Prefetch() = ObjectState::DispatchPrefetch{};
    Event_SetContext(EventContext{-1, 0, 0});
}

bool Instance_IsLive(const CInstance* instance) { return (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) == 0; }

namespace {

// Finds the handler and runs it inside the depth count and the event context.
[[gnu::always_inline]] inline void RunHandler(ZMObjectBase* self, ZMObjectBase* other, int32_t objectIndex,
                                              int32_t type, int32_t subtype) {
    const CObject* object = Object_GetByIndex(objectIndex);
    if (object == nullptr) return;
    CEvent* event = object->FindEvent(type, subtype);
    if (event == nullptr) return;
    DepthScope depth;
    if (Depth() > EVENT_DISPATCH_DEPTH_LIMIT) {
        ReportError("%s", kTooDeep);
        return;
    }
    ContextScope context(EventContext{event->m_owner, type, subtype});
    RunEvent(event, self, other);
}

// PerformEvent after its instance test: the room and pending-change guards,
// then the handler.
[[gnu::always_inline]] inline void PerformOnInstance(CInstance* self, ZMObjectBase* other, int32_t objectIndex,
                                                     int32_t type, int32_t subtype) {
    if (!RoomExists()) return;
    if (type == EVENT_CLEANUP) {
        if (Errors().raised) return;
    } else if (NewRoom() != ROOM_CHANGE_NONE) {
        const bool persistent = (self->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) != 0;
        if (!(persistent || RoomPersistent()) || !RunsDuringRoomChange(type)) return;
    }
    RunHandler(self, other, objectIndex, type, subtype);
}

// What a dispatch may do without the general path: nothing at all when the
// object's cache answers that it has no handler for the frame event, or call
// the handler straight (with nothing around it but the depth count, the
// context and the error flag) when it is a compiled object event, the depth
// has room for it, code runs and the profiler is off; both only while the
// room being played is in view and exists, no room change is pending and
// the event is not Clean Up. Anything else, or an object the cache does not
// answer for, takes the general path. Reads only, what the general path
// would read first.
struct PlainDispatch {
    CEvent::DirectFunction direct = nullptr;  // the handler to call straight
    const CEvent* event = nullptr;            // its record
    bool none = false;                        // no handler: nothing to do
};
[[gnu::always_inline]] inline PlainDispatch PlainHandler(int32_t objectIndex, int32_t type, int32_t subtype) {
    PlainDispatch plain;
    const CurrentRoomRecord* room = Room_BeingPlayedView();
    if (room == nullptr || room->room == nullptr) return plain;
    if (NewRoom() != ROOM_CHANGE_NONE || type == EVENT_CLEANUP) return plain;
    const ObjectIndexView& objects = g_objectIndexView;
    if (static_cast<uint32_t>(objectIndex) >= objects.count) return plain;
    const CObject* object = objects.objects[static_cast<uint32_t>(objectIndex)];
    if (object == nullptr) return plain;
    // The object's cache of frame-event handlers, as FindEvent reads it.
    const int32_t slot = Object_EventCacheSlot(type, subtype);
    if (slot < 0 || object->m_eventCacheVersion != g_objectEventsVersion ||
        (object->m_eventCacheFilled & (1u << slot)) == 0)
        return plain;
    const CEvent* event = object->m_eventCache[slot];
    if (event == nullptr) {
        plain.none = true;
        return plain;
    }
    const CEvent::DirectFunction direct = event->Direct();
    if (direct == nullptr || Depth() >= EVENT_DISPATCH_DEPTH_LIMIT || !Settings().codeExecutionEnabled ||
        Profiler_Active())
        return plain;
    plain.direct = direct;
    plain.event = event;
    return plain;
}

// Runs a handler PlainHandler gave, as RunHandler and RunEvent run it.
[[gnu::always_inline]] inline void RunPlain(CEvent::DirectFunction direct, const CEvent* event, ZMObjectBase* self,
                                           ZMObjectBase* other, int32_t type, int32_t subtype) {
    DepthScope depth;
    ContextScope context(EventContext{event->m_owner, type, subtype});
    Errors().raised = false;
    direct(self, other);
}

}  // namespace

void PerformEvent_Unchecked(ZMObjectBase* self, ZMObjectBase* other, int32_t objectIndex, int32_t type,
                            int32_t subtype) {
    RunHandler(self, other, objectIndex, type, subtype);
}

void PerformEvent(ZMObjectBase* self, ZMObjectBase* other, int32_t objectIndex, int32_t type, int32_t subtype) {
    if (self == nullptr || self->m_kind != OBJECT_KIND_INSTANCE) {
        ReportError("%s", kNotInstance);
        return;
    }
    const PlainDispatch plain = PlainHandler(objectIndex, type, subtype);
    if (plain.none) return;
    if (plain.direct != nullptr) {
        RunPlain(plain.direct, plain.event, self, other, type, subtype);
        return;
    }
    PerformOnInstance(static_cast<CInstance*>(self), other, objectIndex, type, subtype);
}

namespace {

// Event_Perform past its prefetch, on the general path: the instance test,
// the guards and the look-up, the handler's exceptions handled here.
[[gnu::noinline]] void PerformCaught(ZMObjectBase* self, ZMObjectBase* other, int32_t type, int32_t subtype) {
    try {
        if (self->m_kind != OBJECT_KIND_INSTANCE) {
            ReportError("%s", kNotInstance);
            return;
        }
        PerformOnInstance(static_cast<CInstance*>(self), other, static_cast<CInstance*>(self)->m_objectIndex, type,
                          subtype);
    } catch (...) {
        Exception_HandleUnhandledPtr(std::current_exception());
    }
}

}  // namespace

void Event_Perform(ZMObjectBase* self, ZMObjectBase* other, int32_t type, int32_t subtype) {
    if (self == nullptr) return;
    if (self->m_kind != OBJECT_KIND_INSTANCE) {
        PerformCaught(self, other, type, subtype);
        return;
    }
    CInstance* instance = static_cast<CInstance*>(self);
    // The event reads the instance's variables and built-in fields: their
    // lines load meanwhile, and so do those of the instances after it in the
    // room's list. An event right after one on the same instance finds them
    // loaded.
    // An instance reached in the room list's order had its lines asked for
    // as the one after, an event ago.
    if (self != Prefetch().object) {
        Prefetch().object = self;
        if (self != Prefetch().lookedAhead) {
            ZMObjectBase_PrefetchSlotBlock(self);
            PrefetchBuiltinFields(instance);
        }
        Prefetch().lookedAhead = PrefetchListSuccessors(instance);
    }
    const PlainDispatch plain = PlainHandler(instance->m_objectIndex, type, subtype);
    if (plain.none) return;
    if (plain.direct == nullptr) {
        PerformCaught(self, other, type, subtype);
        return;
    }
    try {
        RunPlain(plain.direct, plain.event, self, other, type, subtype);
    } catch (...) {
        Exception_HandleUnhandledPtr(std::current_exception());
    }
}

bool Event_PerformIfHandled(ZMObjectBase* self, ZMObjectBase* other, int32_t type, int32_t subtype) {
    if (self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE &&
        PlainHandler(static_cast<CInstance*>(self)->m_objectIndex, type, subtype).none)
        return false;
    Event_Perform(self, other, type, subtype);
    return true;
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
