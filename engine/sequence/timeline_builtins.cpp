// The timeline_* builtins.
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/sequence/timeline.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Reference type of the timeline asset kind (8).
constexpr int32_t kRefTypeTimeline = 0x1000008;
// Added to a script's table position when a method value is resolved, so script 5 is stored as
// 100005.
constexpr int32_t kScriptFunctionBase = 100000;

// The result may still name an empty slot, so callers pass it to TimeLine_Get or TimeLine_Exists,
// which handle that case, before using the timeline.
int32_t TimelineArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeTimeline, TimeLine_Count(), nullptr, true);
}

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// The script a moment runs: the script of a method value (its bound self is
// not kept), a script reference, or a script index; -1 for a method of
// anything but a script.
int32_t MomentScript(RValue* args, int position) {
    const RValue* value = &args[position];
    if (RValue_Kind(value) == VALUE_OBJECT) {
        // Checked before the cast, since other structs are objects too.
        if (!ZMObjectBase_IsMethod(value->obj)) return -1;
        const auto* method = static_cast<const CScriptRef*>(value->obj);
        // The method holds no script index, so the table is searched for the record it calls or
        // for the same compiled function. The null test on m_callYYC matters: without it, a method
        // with no compiled function would match the first record that also has none.
        for (int32_t i = 0; i < Script_GetCount(); ++i) {
            const CScript* record = Script_GetByIndex(i);
            if (record == nullptr) continue;
            if (record == method->m_callScript ||
                (method->m_callYYC != nullptr && record->CompiledFunction() == method->m_callYYC)) {
                return kScriptFunctionBase + i;
            }
        }
        return -1;
    }
    // A reference gives its bare index, without the 100000 added for methods; plain numbers also
    // pass through as they are.
    if (RValue_Kind(value) == VALUE_REF) return Ref_Index(value->v64);
    return Arg_GetInt32(args, position);
}

BUILTIN(F_TimelineAdd) {
    // The script receives a typed timeline reference that carries the new slot's index.
    BuiltinVariable_SetRef(result, kRefTypeTimeline, TimeLine_Add());
}

BUILTIN(F_TimelineClear) {
    if (CTimeLine* timeline = TimeLine_Get(TimelineArg(args, 0))) timeline->Clear();
}

BUILTIN(F_TimelineDelete) {
    const int32_t index = TimelineArg(args, 0);
    // An empty slot counts as non-existing too, so deleting the last slot again after a deletion
    // has emptied it ends in this error.
    if (!TimeLine_Exists(index)) {
        SetReal(result, 0);  // before the report, which may leave as a script exception
        ReportError("Trying to delete non-existing timeline.");
        return;
    }
    SetReal(result, TimeLine_Delete(index) ? 1 : 0);
}

BUILTIN(F_TimelineExists) {
    SetReal(result, TimeLine_Exists(TimelineArg(args, 0)) ? 1 : 0);
}

BUILTIN(F_TimelineGetName) {
    RValue_FreeIfNeeded(result);
    RValue_SetString(result, TimeLine_GetName(TimelineArg(args, 0)));
}

BUILTIN(F_TimelineMaxMoment) {
    const CTimeLine* timeline = TimeLine_Get(TimelineArg(args, 0));
    // Steps are kept in ascending order, so the last moment has the highest: 0, 30, 90 gives 90.
    // An empty timeline asks for moment -1 and gets 0, while a missing timeline gives -1.
    SetReal(result, timeline ? timeline->GetMomentTime(timeline->GetCount() - 1) : -1);
}

BUILTIN(F_TimelineMomentAdd) {
    // Only writes the console line; no argument is read and no moment is added.
    DebugConsole->Output("timeline_moment_add :: deprecated function\n");
}

BUILTIN(F_TimelineMomentAddScript) {
    CTimeLine* timeline = TimeLine_Get(TimelineArg(args, 0));
    if (timeline == nullptr) return;
    const int32_t step = Arg_GetInt32(args, 1);
    const int32_t script = MomentScript(args, 2);
    // A method that matches no script, or a negative index, is ignored without an error and the
    // timeline stays unchanged.
    if (script < 0) return;
    // A step that already has a moment keeps its action.
    timeline->AddMoment(step, script);
}

BUILTIN(F_TimelineMomentClear) {
    CTimeLine* timeline = TimeLine_Get(TimelineArg(args, 0));
    if (timeline == nullptr) return;
    timeline->RemoveMoment(Arg_GetInt32(args, 1));
}

BUILTIN(F_TimelineSize) {
    const CTimeLine* timeline = TimeLine_Get(TimelineArg(args, 0));
    // A missing timeline gives -1, which keeps it apart from an empty one with size 0.
    SetReal(result, timeline ? timeline->GetCount() : -1);
}

}  // namespace

void TimeLine_RegisterBuiltins() {
    // The last number of each entry is its argument count and has to cover the positions the
    // function reads: timeline_moment_add_script reads args 0 to 2 and so has 3.
    static const BuiltinEntry kEntries[] = {
        {"timeline_exists", F_TimelineExists, 1},
        {"timeline_get_name", F_TimelineGetName, 1},
        {"timeline_add", F_TimelineAdd, 0},
        {"timeline_delete", F_TimelineDelete, 1},
        {"timeline_moment_clear", F_TimelineMomentClear, 2},
        {"timeline_clear", F_TimelineClear, 1},
        {"timeline_moment_add", F_TimelineMomentAdd, 3},
        {"timeline_moment_add_script", F_TimelineMomentAddScript, 3},
        {"timeline_size", F_TimelineSize, 1},
        {"timeline_max_moment", F_TimelineMaxMoment, 1},
    };
    RegisterBuiltins(kEntries);
}
