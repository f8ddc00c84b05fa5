// Event dispatch: the one routine every event an instance receives goes
// through (PerformEvent), its variants, timeline moments, the event context
// that event_object / event_type / event_number read, and the event and alarm
// builtins.
//
// The current room and its lists come through Room_Provider()
// (engine/object/room_provider.h).
//
// Main thread only; the context and the dispatch depth are plain globals.
#pragma once

#include <cstdint>

class CInstance;
class ZMObjectBase;

// Current event context (event_object, event_type, event_number).
struct EventContext {
    int32_t object;
    int32_t type;
    int32_t number;
};
EventContext Event_GetContext();
void Event_SetContext(const EventContext& context);
// Handlers PerformEvent is running at once; limit 32.
int32_t Event_DispatchDepth();
constexpr int32_t EVENT_DISPATCH_DEPTH_LIMIT = 32;

// True when the instance is live for passes: none of destroyed, deactivated
// and deferred destruction is set.
bool Instance_IsLive(const CInstance* instance);

void PerformEvent(ZMObjectBase* self, ZMObjectBase* other, int32_t objectIndex, int32_t type, int32_t subtype);
// PerformEvent without the instance, room and pending-change guards.
void PerformEvent_Unchecked(ZMObjectBase* self, ZMObjectBase* other, int32_t objectIndex, int32_t type,
                            int32_t subtype);
// Self's own object; a script exception leaving the handler goes to the
// unhandled-exception handling.
void Event_Perform(ZMObjectBase* self, ZMObjectBase* other, int32_t type, int32_t subtype);
// Event_Perform; false when the object's cache of handlers answers that it has
// none for the event (nothing ran), true when a handler may have run.
bool Event_PerformIfHandled(ZMObjectBase* self, ZMObjectBase* other, int32_t type, int32_t subtype);
// Every live instance of the room's active list, in list order.
void Event_PerformAll(int32_t type, int32_t subtype);
void Timeline_PerformMoment(ZMObjectBase* self, ZMObjectBase* other, int32_t timeline, int32_t moment);
// event_inherited as compiled code calls it.
void F_EventInherited(ZMObjectBase* self, ZMObjectBase* other);

// Back to the start state: context (-1, 0, 0) and depth 0 (tests, restart).
void Event_ResetDispatch();

// Builtin registration (event_* into "Misc.." events, alarm_* into alarms).
void Event_RegisterBuiltins();
void Alarm_RegisterBuiltins();
