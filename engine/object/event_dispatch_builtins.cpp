// The event_* and alarm_* builtins.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/ds_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/object.h"
#include "engine/object/object_builtins.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

CInstance* AsInstance(ZMObjectBase* self) {
    // The kind tag is tested before the cast, since self can also be null or an object that is not
    // an instance. Both cases give null, which the alarm builtins must handle.
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

BUILTIN(F_EventPerform) {
    const int32_t type = Arg_GetInt32(args, 0);
    const int32_t subtype = Arg_GetInt32(args, 1);
    Event_Perform(self, other, type, subtype);
}

BUILTIN(F_EventPerformObject) {
    const int32_t object = Arg_GetRef(args, 0, kRefTypeObject, Object_Count(), nullptr, true);
    const int32_t type = Arg_GetInt32(args, 1);
    const int32_t subtype = Arg_GetInt32(args, 2);
    // Goes to PerformEvent directly because Event_Perform would use self's own object; here the
    // handler comes from the named object while self and other stay as they are.
    PerformEvent(self, other, object, type, subtype);
}

BUILTIN(F_EventUser) {
    // The argument is an offset from the first user event: event_user(2) performs
    // EVENT_OTHER_USER0 + 2.
    Event_Perform(self, other, EVENT_OTHER, EVENT_OTHER_USER0 + Arg_GetInt32(args, 0));
}

BUILTIN(F_EventInheritedBuiltin) {
    F_EventInherited(self, other);
}

BUILTIN(F_EventPerformAsync) {
    const int32_t subtype = Arg_GetInt32(args, 0);
    const int32_t map = Arg_GetInt32(args, 1);
    // The script passes the subtype first and the map second, while PostMapEvent takes the map
    // first.
    DS_Provider().PostMapEvent(map, subtype);
}

BUILTIN(F_AlarmGet) {
    const int32_t alarm = Arg_GetInt32(args, 0);
    const CInstance* instance = AsInstance(self);
    const bool valid = instance != nullptr && alarm >= 0 && alarm < INSTANCE_ALARM_COUNT;
    // Gives -1, the same as a stopped alarm, when self is not an instance or the index is outside
    // 0 to INSTANCE_ALARM_COUNT - 1.
    RValue_InitReal(result, valid ? instance->m_alarm[alarm] : -1);
}

BUILTIN(F_AlarmSet) {
    const int32_t alarm = Arg_GetInt32(args, 0);
    const int32_t value = Arg_GetInt32(args, 1);
    CInstance* instance = AsInstance(self);
    // The value counts HandleAlarm passes: 1 performs the event in the next pass that visits the
    // instance, while 0 drops to -1 there without an event.
    if (instance != nullptr && alarm >= 0 && alarm < INSTANCE_ALARM_COUNT) instance->m_alarm[alarm] = value;
}

}  // namespace

void Event_RegisterBuiltins() {
    // The number in each row equals the count of arguments the function reads, so the two must
    // change together.
    static const BuiltinEntry kEntries[] = {
        {"event_perform", F_EventPerform, 2},
        {"event_perform_object", F_EventPerformObject, 3},
        {"event_user", F_EventUser, 1},
        {"event_inherited", F_EventInheritedBuiltin, 0},
        {"event_perform_async", F_EventPerformAsync, 2},
    };
    RegisterBuiltins(kEntries);
}

void Alarm_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"alarm_get", F_AlarmGet, 1},
        {"alarm_set", F_AlarmSet, 2},
    };
    RegisterBuiltins(kEntries);
}

// The "Misc.." category's groups for events and alarms.
void Misc_RegisterEventBuiltins() { Event_RegisterBuiltins(); }
void Misc_RegisterAlarmBuiltins() { Alarm_RegisterBuiltins(); }
