// The gc_* builtins.
#include "engine/code/gc_builtins.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/value/gc_fixture.h"

namespace {

class GCBuiltinsTest : public GCTestBase {};

// Setting -5 must store 0, so a negative time is clamped rather than kept or refused; 250 then
// comes back unchanged.
TEST_F(GCBuiltinsTest, TargetFrameTimeNeverNegative) {
    RValue arg, result;
    RValue_InitReal(&arg, -5);
    F_GC_TargetFrameTime(&result, nullptr, nullptr, 1, &arg);
    // Clears what the setter may have left, so the kind and value checked below can only come from
    // the getter.
    RValue_InitUnset(&result);
    F_GC_GetTargetFrameTime(&result, nullptr, nullptr, 1, &arg);
    EXPECT_EQ(result.kind, static_cast<uint32_t>(VALUE_INT64));
    EXPECT_EQ(result.v64, 0);
    RValue_InitReal(&arg, 250);
    F_GC_TargetFrameTime(&result, nullptr, nullptr, 1, &arg);
    F_GC_GetTargetFrameTime(&result, nullptr, nullptr, 1, &arg);
    EXPECT_EQ(result.v64, 250);
}

// Switching the collector off doesn't cancel an explicit request: with the flag at 0, a requested
// collection still runs at the next update.
TEST_F(GCBuiltinsTest, EnableAndCollect) {
    GC_CreateRoots(0);
    RValue arg, result;
    RValue_InitBool(&arg, 0);
    F_GC_Enable(&result, nullptr, nullptr, 1, &arg);
    F_GC_IsEnabled(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.kind, static_cast<uint32_t>(VALUE_REAL));
    EXPECT_EQ(result.real, 0.0);
    // Only schedules the work. The struct made after this call is still collected, because the
    // heap is first examined in GC_Update.
    F_GC_Collect(&result, nullptr, nullptr, 0, nullptr);
    ZMObjectBase* dead = NewStruct();
    // Read the slot while the object is alive; after the update `dead` may dangle and is only
    // compared, never dereferenced.
    const int32_t slot = dead->m_slot;
    GC_Update(-1);
    EXPECT_NE(GC_SlotObject(slot), dead);
    // Generations run from 0 to 4, so the request reaches all but the oldest, where the roots
    // live.
    EXPECT_EQ(GC_GetStats().generationCollected, 3);
    RValue_InitBool(&arg, 1);
    F_GC_Enable(&result, nullptr, nullptr, 1, &arg);
    F_GC_IsEnabled(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.real, 1.0);
}

TEST_F(GCBuiltinsTest, StatsStruct) {
    JS_InitObjectModel();
    GC_CreateRoots(0);
    RValue result;
    F_GC_GetStats(&result, nullptr, nullptr, 0, nullptr);
    ASSERT_EQ(result.kind, static_cast<uint32_t>(VALUE_OBJECT));
    ZMObjectBase* stats = result.obj;
    EXPECT_STREQ(stats->m_class, "Object");
    // No cycle has completed yet, so the figures of the last cycle read zero.
    EXPECT_EQ(ZMObjectBase_FindVarByName(stats, "objects_touched")->real, 0.0);
    EXPECT_EQ(ZMObjectBase_FindVarByName(stats, "objects_collected")->real, 0.0);
    EXPECT_EQ(ZMObjectBase_FindVarByName(stats, "traversal_time")->real, 0.0);
    EXPECT_EQ(ZMObjectBase_FindVarByName(stats, "num_generations")->real, 5.0);
    RValue* counts = ZMObjectBase_FindVarByName(stats, "num_objects_in_generation");
    ASSERT_EQ(counts->kind, static_cast<uint32_t>(VALUE_ARRAY));
    ASSERT_EQ(counts->arr->m_length, 5);
    // One reference, the struct's own member: the builtin must not leave an extra one behind, or
    // the array would outlive its struct.
    EXPECT_EQ(counts->arr->m_refCount, 1);
    // Global object and root container are in generation 4 (plus whatever
    // the object model keeps as roots).
    EXPECT_GE(counts->arr->m_elements[4].real, 2.0);
    // After a completed cycle the first three report that cycle.
    NewStruct();
    // Nothing roots the first stats struct, so it may go along with the new one; hence "at least
    // 1" below, and `stats` and `counts` are not read again.
    GC_Update(0);
    F_GC_GetStats(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_GE(ZMObjectBase_FindVarByName(result.obj, "objects_collected")->real, 1.0);
    EXPECT_EQ(ZMObjectBase_FindVarByName(result.obj, "gc_frame")->real, 1.0);
    Value_ResetState();
}

}  // namespace
