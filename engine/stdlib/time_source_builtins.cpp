// The time_source_* builtins, call_later and call_cancel, and the beat
// conversions.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/value.h"

namespace {

// Lets scripts create, control and query a tree of time sources through their numbers. A handler
// turns the number into a pointer, checks the source's type, and then casts it, reads its fields
// or hands it to the tree routines. Wrong argument counts go to ReportError, while unknown numbers
// and refused operations are printed on the debug console. Handlers that can fail first set the
// result to undefined or -1, so an early return leaves that value for the script.
constexpr const char* kBuiltIn = "Error: Cannot destroy a built-in time source\n";

CTimeSource* FindOrSay(int32_t id) {
    CTimeSource* s = TimeSource_Find(id);
    if (s == nullptr) DebugConsole->Output("Error: Index %d does not correspond to an existing time source\n", id);
    return s;
}

// A missing argument is looked up as -1, the number the creating builtins return when they fail.
CTimeSource* SourceArg(int argc, RValue* args) { return FindOrSay(argc > 0 ? Arg_GetInt32(args, 0) : -1); }

// Null passes through, so a failed lookup can be handed straight in. Null for a source that does
// exist is what the handlers below report as built-in.
CConfigurableTimeSource* Configurable(CTimeSource* s) {
    const bool configurable = s && (s->m_type == TIME_SOURCE_CONFIGURABLE || s->m_type == TIME_SOURCE_SELF_DESTRUCTING);
    return configurable ? static_cast<CConfigurableTimeSource*>(s) : nullptr;
}

// Reads period, units, callback [, args [, repetitions [, expiry]]] from `first`.
TimeSourceConfig ReadConfig(int argc, RValue* args, int first) {
    // Callers have to check first that period, units and callback are there: with first = 1 that
    // means argc of at least 4. callback and args are pointers into the argument array, so the
    // config must not outlive the call.
    TimeSourceConfig c;
    c.period = Arg_GetReal(args, first);
    c.units = Arg_GetInt32(args, first + 1);
    c.callback = &args[first + 2];
    c.args = argc > first + 3 ? &args[first + 3] : nullptr;
    c.repetitions = argc > first + 4 ? Arg_GetInt64(args, first + 4) : 1;
    c.expiry = argc > first + 5 ? Arg_GetInt32(args, first + 5) : 1;
    return c;
}

// Removes the source from its parent, or marks it (and with `tree` its
// subtree) when a callback of what would go is running.
void DestroyOrMark(CTimeSource* s, bool tree) {
    // Without tree just the source's own callback counts; with it, a running callback in the
    // subtree does too. A callback that destroys its own source finds m_running set, so the source
    // is marked instead of being removed in the middle of that callback.
    const bool running = tree ? s->FindRunning() != nullptr : Configurable(s) && Configurable(s)->m_running;
    if (running) {
        s->MarkForDestruction(tree);
        return;
    }
    s->Parent()->RemoveChild(s);
}

template <class Get>
void Getter(RValue* result, int argc, RValue* args, Get get) {
    RValue_InitUndefined(result);
    CConfigurableTimeSource* c = Configurable(SourceArg(argc, args));
    if (c == nullptr) return;
    const double v = get(c);
    // -1 from get means no value, so a stored count of -1 reaches the script as undefined.
    if (v != -1) RValue_InitReal(result, v);
}

double InUnits(const CConfigurableTimeSource* c, int64_t value) {
    // For seconds the stored values are microseconds: 1500000 gives 1.5. In other units the count
    // is returned as it is.
    return c->m_units == TIME_SOURCE_SECONDS ? static_cast<double>(value) / 1000000.0 : static_cast<double>(value);
}

}  // namespace

BUILTIN(F_TimeSourceCreate) {
    RValue_InitReal(result, -1);
    if (argc < 4 || argc > 7) {
        ReportError("time_source_create: 4-7 arguments are required");
        return;
    }
    CTimeSource* parent = FindOrSay(Arg_GetInt32(args, 0));
    if (parent == nullptr) return;
    CConfigurableTimeSource* s = TimeSource_CreateChild(parent, ReadConfig(argc, args, 1));
    if (s == nullptr) {
        DebugConsole->Output("Error: Failed to create the time source\n");
        return;
    }
    // The result is already a real from the first line, so just its number is replaced.
    result->real = s->m_id;
}

BUILTIN(F_TimeSourceDestroy) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    const bool tree = argc > 1 && Arg_GetBool(args, 1);
    // These checks are for removing one source alone; with the tree flag the children go along and
    // are no obstacle.
    if (!tree) {
        if (Configurable(s) == nullptr) {
            DebugConsole->Output("%s", kBuiltIn);
            return;
        }
        if (!s->m_children.empty()) {
            DebugConsole->Output(
                "Error: Cannot destroy the time source (index %d) until its children have been destroyed\n", s->m_id);
            return;
        }
    }
    DestroyOrMark(s, tree);
}

BUILTIN(F_TimeSourceStart) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    // Any type but the root is cast to CStatefulTimeSource below, so the root has to be turned
    // away first.
    if (s->m_type == TIME_SOURCE_ROOT) {
        DebugConsole->Output("Error: Cannot change the state of a stateless built-in time source\n");
        return;
    }
    static_cast<CStatefulTimeSource*>(s)->Start();
}

BUILTIN(F_TimeSourcePause) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    if (s->m_type == TIME_SOURCE_ROOT) {
        DebugConsole->Output("Error: Cannot change the state of a stateless built-in time source\n");
        return;
    }
    TimeSource_Pause(s);
}

BUILTIN(F_TimeSourceResume) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    if (s->m_type == TIME_SOURCE_ROOT) {
        DebugConsole->Output("Error: Cannot change the state of a stateless built-in time source\n");
        return;
    }
    TimeSource_Resume(s);
}

BUILTIN(F_TimeSourceStop) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    if (Configurable(s) == nullptr) {
        DebugConsole->Output("Error: Cannot stop a built-in time source\n");
        return;
    }
    TimeSource_Stop(s);
}

BUILTIN(F_TimeSourceReset) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    if (Configurable(s) == nullptr) {
        DebugConsole->Output("Error: Cannot reset a built-in time source\n");
        return;
    }
    TimeSource_ResetState(Configurable(s));
}

BUILTIN(F_TimeSourceReconfigure) {
    RValue_InitUndefined(result);
    if (argc < 4 || argc > 7) {
        ReportError("time_source_reconfigure: 4-7 arguments are required");
        return;
    }
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    if (Configurable(s) == nullptr) {
        DebugConsole->Output("Error: Cannot reset a built-in time source\n");
        return;
    }
    // Argument 0 is the source here and the parent in time_source_create, so the settings start at
    // 1 in both.
    TimeSource_Configure(Configurable(s), ReadConfig(argc, args, 1));
}

BUILTIN(F_TimeSourceGetPeriod) {
    Getter(result, argc, args, [](CConfigurableTimeSource* c) { return InUnits(c, c->m_period); });
}
BUILTIN(F_TimeSourceGetRepsCompleted) {
    Getter(result, argc, args, [](CConfigurableTimeSource* c) { return static_cast<double>(c->m_completed); });
}
BUILTIN(F_TimeSourceGetRepsRemaining) {
    Getter(result, argc, args, [](CConfigurableTimeSource* c) { return static_cast<double>(c->m_remaining); });
}
BUILTIN(F_TimeSourceGetTimeRemaining) {
    Getter(result, argc, args, [](CConfigurableTimeSource* c) {
        // An elapsed value past the period counts as nothing left: period 100 and elapsed 130 give
        // 0, not -30. This also keeps the value clear of the -1 that Getter drops.
        return InUnits(c, std::max<int64_t>(c->m_period - c->m_elapsed, 0));
    });
}
BUILTIN(F_TimeSourceGetUnits) {
    Getter(result, argc, args, [](CConfigurableTimeSource* c) { return static_cast<double>(c->m_units); });
}

BUILTIN(F_TimeSourceGetState) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr || s->m_type == TIME_SOURCE_ROOT) return;
    RValue_InitReal(result, static_cast<CStatefulTimeSource*>(s)->m_state);
}

BUILTIN(F_TimeSourceGetParent) {
    RValue_InitUndefined(result);
    CConfigurableTimeSource* c = Configurable(SourceArg(argc, args));
    if (c != nullptr) RValue_InitReal(result, c->m_parent->m_id);
}

BUILTIN(F_TimeSourceGetChildren) {
    RValue_InitUndefined(result);
    CTimeSource* s = SourceArg(argc, args);
    if (s == nullptr) return;
    // Holds the numbers of the direct children in m_children order; a source without children
    // gives an empty array.
    RefArray* array = RValue_SetNewArray(result, static_cast<int32_t>(s->m_children.size()));
    for (size_t i = 0; i < s->m_children.size(); ++i) RValue_InitReal(&array->m_elements[i], s->m_children[i]->m_id);
}

BUILTIN(F_TimeSourceExists) {
    // Uses the lookup without a message, so asking after a number that is gone prints nothing.
    RValue_InitBool(result, argc > 0 && TimeSource_Find(Arg_GetInt32(args, 0)) != nullptr);
}

BUILTIN(F_CallLater) {
    RValue_InitReal(result, -1);
    if (argc < 3) {
        ReportError("call_later: 3 or 4 arguments are required");
        return;
    }
    const bool loop = argc > 3 && Arg_GetBool(args, 3);
    CSelfDestructingTimeSource* s =
        TimeSource_CreateCallLater(Arg_GetReal(args, 0), Arg_GetInt32(args, 1), &args[2], loop);
    if (s == nullptr) {
        DebugConsole->Output("Error: Failed to create the time source\n");
        return;
    }
    result->real = s->m_id;
}

BUILTIN(F_CallCancel) {
    RValue_InitUndefined(result);
    const int32_t id = argc > 0 ? Arg_GetInt32(args, 0) : -1;
    CTimeSource* s = TimeSource_FindCallLater(id);
    if (s == nullptr) {
        DebugConsole->Output("Error: Index %d does not correspond to an existing time source\n", id);
        return;
    }
    if (Configurable(s) == nullptr) {
        DebugConsole->Output("%s", kBuiltIn);
        return;
    }
    // A callback that cancels its own call is running at this point, so its source is marked
    // rather than removed.
    DestroyOrMark(s, false);
}

BUILTIN(F_TimeBpmToSeconds) {
    const double x = argc > 0 ? Arg_GetReal(args, 0) : 0.0;
    // Dividing 60 by the value is its own inverse: 120 beats a minute give 0.5 seconds, and 0.5
    // seconds give 120. That is why time_seconds_to_bpm can be registered with this same function.
    // Zero, negative, NaN and missing input give infinity.
    RValue_InitReal(result, x > 0 ? 60.0 / x : std::numeric_limits<double>::infinity());
}

void Time_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"time_source_create", F_TimeSourceCreate, -1},
        {"time_source_destroy", F_TimeSourceDestroy, -1},
        {"time_source_start", F_TimeSourceStart, 1},
        {"time_source_stop", F_TimeSourceStop, 1},
        {"time_source_pause", F_TimeSourcePause, 1},
        {"time_source_resume", F_TimeSourceResume, 1},
        {"time_source_reset", F_TimeSourceReset, 1},
        {"time_source_reconfigure", F_TimeSourceReconfigure, -1},
        {"time_source_get_period", F_TimeSourceGetPeriod, 1},
        {"time_source_get_reps_completed", F_TimeSourceGetRepsCompleted, 1},
        {"time_source_get_reps_remaining", F_TimeSourceGetRepsRemaining, 1},
        {"time_source_get_time_remaining", F_TimeSourceGetTimeRemaining, 1},
        {"time_source_get_units", F_TimeSourceGetUnits, 1},
        {"time_source_get_state", F_TimeSourceGetState, 1},
        {"time_source_get_parent", F_TimeSourceGetParent, 1},
        {"time_source_get_children", F_TimeSourceGetChildren, 1},
        {"time_source_exists", F_TimeSourceExists, 1},
        {"call_later", F_CallLater, -1},
        {"call_cancel", F_CallCancel, 1},
        {"time_bpm_to_seconds", F_TimeBpmToSeconds, 1},
        {"time_seconds_to_bpm", F_TimeBpmToSeconds, 1},
    };
    RegisterBuiltins(kEntries);
}
