// The standard library's one reset: every data structure and time source
// goes, the precision and the timezone return to their defaults, and ids
// start over as at start-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/function_table.h"
#include "engine/stdlib/date_time.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/stdlib/time_source_tree.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

using StdlibStateTest = DsTest;

// Fills the library with two structures of each listed kind and a pending time source, and changes
// the epsilon and the timezone, then checks that one reset undoes it all. Creating things again
// afterwards shows that numbering restarts too.
TEST_F(StdlibStateTest, ResetStateBringsTheLibraryBackToItsStartUp) {
    struct Kind {
        const char* create;
        std::vector<CValue> args;
        int32_t kind;
    };
    const Kind kinds[] = {
        {"ds_map_create", {}, DS_KIND_MAP},     {"ds_list_create", {}, DS_KIND_LIST},
        {"ds_stack_create", {}, DS_KIND_STACK}, {"ds_queue_create", {}, DS_KIND_QUEUE},
        {"ds_grid_create", {2.0, 2.0}, DS_KIND_GRID}, {"ds_priority_create", {}, DS_KIND_PRIORITY},
    };
    // Two per kind take ids 0 and 1, so a counter that survived the reset would hand out 2 next
    // instead of 0.
    for (const Kind& k : kinds) {
        Call(k.create, k.args);
        Call(k.create, k.args);
    }
    const CValue callback(static_cast<double>(Function_IndexOf("ds_map_create")));
    ASSERT_NE(TimeSource_CreateCallLater(1.0, TIME_SOURCE_FRAMES, callback.raw(), false), nullptr);
    ASSERT_EQ(TimeSource_Count(), 1);
    DS_SetEpsilon(0.5);
    Date_SetUtc(true);

    Stdlib_ResetState();

    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.create);
        EXPECT_FALSE(DS_Exists(k.kind, 0));
        EXPECT_FALSE(DS_Exists(k.kind, 1));
        // This creates a structure of the kind just checked, so the existence checks have to come
        // first.
        EXPECT_EQ(IndexOf(Call(k.create, k.args)), 0) << "ids start over";
    }
    EXPECT_EQ(TimeSource_Count(), 0);
    const CTimeSource* next = TimeSource_CreateCallLater(1.0, TIME_SOURCE_FRAMES, callback.raw(), false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_id, 3) << "script time sources number from 3 again";
    EXPECT_DOUBLE_EQ(DS_Epsilon(), 1e-08);
    EXPECT_FALSE(Date_IsUtc());
    // Clears what the checks above created, and runs the reset a second time.
    Stdlib_ResetState();
}

}  // namespace
