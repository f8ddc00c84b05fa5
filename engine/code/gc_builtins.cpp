// The gc_* builtins: steer and inspect the collector.
#include "engine/code/gc_builtins.h"

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/value/gc_internal.h"
#include "engine/value/js_object.h"

// Exposes the collector to scripts through thin calls into the GC functions, with arguments read
// by the Arg_ helpers and answers written to result. Only F_GC_GetStats builds something larger, a
// struct object holding one snapshot of the statistics and an array of counts per generation.
// GC_RegisterBuiltins binds the routines to their script names.
BUILTIN(F_GC_Collect) { GC_RequestCollection(); }

BUILTIN(F_GC_Enable) { GC_SetEnabled(Arg_GetBool(args, 0)); }

BUILTIN(F_GC_IsEnabled) {
    RValue_InitReal(result, GC_IsEnabled() ? 1.0 : 0.0);
}

BUILTIN(F_GC_TargetFrameTime) {
    GC_SetTargetFrameTime(Arg_GetInt64(args, 0));
}

BUILTIN(F_GC_GetTargetFrameTime) {
    RValue_InitInt64(result, GC_GetTargetFrameTime());
}

BUILTIN(F_GC_GetStats) {
    const GCStats stats = GC_GetStats();
    ZMObjectBase* obj = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    JS_InitObject(obj);
    // Without valid statistics, the touched, collected and traversal members read 0; the other
    // members are filled in either way.
    const bool valid = stats.valid;
    obj->AddReal("objects_touched", valid ? stats.touched : 0, 0);
    obj->AddReal("objects_collected", valid ? stats.freed : 0, 0);
    obj->AddReal("traversal_time", valid ? static_cast<double>(stats.durationUs) : 0.0, 0);
    obj->AddReal("collection_time", static_cast<double>(stats.threadCollectionUs), 0);
    obj->AddReal("gc_frame", static_cast<double>(stats.gcFrame), 0);
    obj->AddReal("generation_collected", stats.generationCollected, 0);
    obj->AddReal("num_generations", GC_NUM_GENERATIONS, 0);
    int32_t counts[GC_NUM_GENERATIONS];
    // Counted now, separately from the snapshot above, into one entry per generation.
    GC_CountGenerations(counts);
    RValue array;
    array.arr = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    Array_Resize(array.arr, GC_NUM_GENERATIONS);
    for (int g = 0; g < GC_NUM_GENERATIONS; ++g) RValue_InitReal(&array.arr->m_elements[g], counts[g]);
    obj->AddRValue("num_objects_in_generation", &array, 0);
    // Drops the local hold on the array once it has been added to the object.
    RValue_Free(&array);
    result->obj = obj;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

void GC_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"gc_collect", F_GC_Collect, 0},
        {"gc_enable", F_GC_Enable, 1},
        {"gc_is_enabled", F_GC_IsEnabled, 0},
        {"gc_target_frame_time", F_GC_TargetFrameTime, 1},
        {"gc_get_target_frame_time", F_GC_GetTargetFrameTime, 1},
        {"gc_get_stats", F_GC_GetStats, 0},
    };
    RegisterBuiltins(kEntries);
}
