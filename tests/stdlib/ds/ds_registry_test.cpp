// The structure tables: index reuse, ds_exists, the epsilon, nested
// destruction through marks (cycles included) and the shut-down release.
#include <gtest/gtest.h>

#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/gc.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

using DsRegistryTest = DsTest;

TEST_F(DsRegistryTest, TheLowestFreeIndexIsReusedFirst) {
    // The loop takes indices 0, 1 and 2. Destroying list 1 leaves a hole that the next create has
    // to fill, and only when no hole is left does the table move on to 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IndexOf(Call("ds_list_create")), i);
    Call("ds_list_destroy", {1.0});
    EXPECT_EQ(IndexOf(Call("ds_list_create")), 1);
    EXPECT_EQ(IndexOf(Call("ds_list_create")), 3);
    // Tables are separate: the first map is still index 0.
    EXPECT_EQ(IndexOf(Call("ds_map_create")), 0);
}

TEST_F(DsRegistryTest, ExistsChecksTagIndexAndKind) {
    const CValue list = Call("ds_list_create");
    Call("ds_map_create");
    // With the first list at 0, indices 0 to 5 are live, so 5.0 is the last index that exists and
    // 6.0 the first that does not.
    for (int i = 0; i < 5; ++i) Call("ds_list_create");  // lists 1..5
    // A structure is given either as a reference, which carries its type, or as a plain number,
    // which is judged by index and kind alone. Kind 2 selects lists and 1 maps, while 7 matches no
    // table and so is false even for a live index.
    struct Case {
        CValue structure;
        double kind;
        bool expected;
    } cases[] = {
        {list, 2, true},
        {list, 1, false},  // a list reference is no map, though map 0 exists
        {CValue(5.0), 2, true},
        {CValue(6.0), 2, false},
        {CValue(-1.0), 2, false},
        {CValue(0.0), 7, false},
        {list, 7, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call("ds_exists", {c.structure, c.kind}).truth(), c.expected)
            << IndexOf(c.structure) << " kind " << c.kind;
    }
    // The same plain index 5.0 passed in the table above, so only the destroy can turn the answer
    // to false.
    Call("ds_list_destroy", {5.0});
    EXPECT_FALSE(Call("ds_exists", {5.0, 2.0}).truth());
}

TEST_F(DsRegistryTest, PrecisionTakesTheAbsoluteValue) {
    // The sign is dropped, leaving an epsilon of 0.5. The search for 3.4 then finds the stored 3.0
    // at position 0, because they differ by only 0.4.
    Call("ds_set_precision", {-0.5});
    EXPECT_DOUBLE_EQ(DS_Epsilon(), 0.5);
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, 3.0});
    EXPECT_EQ(Call("ds_list_find_index", {list, 3.4}).real(), 0);
}

TEST_F(DsRegistryTest, MarkedCyclesAreDestroyedOnceEach) {
    // A map holding itself, and two maps holding each other.
    const CValue self = Call("ds_map_create");
    Call("ds_map_add_map", {self, Text("me"), self});
    const CValue a = Call("ds_map_create"), b = Call("ds_map_create");
    Call("ds_map_add_map", {a, Text("b"), b});
    Call("ds_map_add_map", {b, Text("a"), a});
    // A list marking a map marking the list.
    const CValue list = Call("ds_list_create");
    const CValue inner = Call("ds_map_create");
    // The list stores the map's bare index as a number, which says nothing about its type. The
    // mark on position 0 is what makes destruction follow it to the map.
    Call("ds_list_add", {list, CValue(static_cast<double>(IndexOf(inner)))});
    Call("ds_list_mark_as_map", {list, 0.0});
    Call("ds_map_add_list", {inner, Text("up"), list});

    // One destroy is issued per cycle, so b and inner can go only through the marks. The empty
    // error text at the end also requires that following a mark back to a structure already being
    // destroyed reports nothing.
    Call("ds_map_destroy", {self});
    Call("ds_map_destroy", {a});
    Call("ds_list_destroy", {list});
    for (const CValue* gone : {&self, &a, &b, &inner}) EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(*gone)));
    EXPECT_FALSE(DS_Exists(DS_KIND_LIST, IndexOf(list)));
    EXPECT_EQ(LastError(), "");
}

TEST_F(DsRegistryTest, ClearingDestroysMarkedStructuresButKeepsTheMap) {
    const CValue map = Call("ds_map_create");
    const CValue child = Call("ds_list_create");
    Call("ds_map_add_list", {map, Text("child"), child});
    // The map marks itself as well as the list. Clearing has to release the list yet not follow
    // the map's own mark into destroying the map being cleared.
    Call("ds_map_add_map", {map, Text("me"), map});
    Call("ds_map_clear", {map});
    EXPECT_TRUE(DS_Exists(DS_KIND_MAP, IndexOf(map)));
    EXPECT_FALSE(DS_Exists(DS_KIND_LIST, IndexOf(child)));
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 0);
}

TEST_F(DsRegistryTest, FreeAllLeavesEveryTableFree) {
    for (const char* create : {"ds_map_create", "ds_list_create", "ds_stack_create", "ds_queue_create",
                               "ds_priority_create"}) {
        Call(create);
    }
    // A grid needs a width and a height, so it cannot be created in the loop above.
    Call("ds_grid_create", {2.0, 2.0});
    DS_FreeAll();
    // This walk relies on the kind constants being consecutive from DS_KIND_MAP to
    // DS_KIND_PRIORITY; a kind outside that range would go unchecked.
    for (int32_t kind = DS_KIND_MAP; kind <= DS_KIND_PRIORITY; ++kind) EXPECT_FALSE(DS_Exists(kind, 0)) << kind;
}

TEST_F(DsRegistryTest, AWrongReferenceOrMissingIndexIsReported) {
    const CValue list = Call("ds_list_create");
    // The list reference has the wrong type for a map function, and the test requires only that
    // something is reported. The plain 7.0 carries no type, so it fails on the index and must give
    // the exact message.
    EXPECT_NE(ReportOf([&] { Call("ds_map_size", {list}); }), "");
    EXPECT_EQ(ReportOf([&] { Call("ds_map_size", {7.0}); }), "Data structure with index does not exist.");
}

}  // namespace

namespace {

// Arrays held only by structures survive a full collection; once the
// structure lets go of them the collector may take them.
TEST_F(DsRegistryTest, CollectorSeesValuesHeldOnlyByStructures) {
    const CValue list = Call("ds_list_create");
    const CValue map = Call("ds_map_create");
    const CValue grid = Call("ds_grid_create", {1.0, 1.0});
    {
        // The inner block ends this local's life before the collection, leaving the three
        // structures as the holders of the array.
        CValue array;
        RValue_SetNewArray(array.raw(), 3);
        Call("ds_list_add", {list, array});
        Call("ds_map_add", {map, Text("a"), array});
        Call("ds_grid_set", {grid, 0.0, 0.0, array});
    }
    GC_CollectAll();
    GC_CollectAll();
    // The length of 3 set at creation shows that the contents survived too, not just a value that
    // still calls itself an array.
    for (const CValue& held : {Call("ds_list_find_value", {list, 0.0}), Call("ds_map_find_value", {map, Text("a")}),
                               Call("ds_grid_get", {grid, 0.0, 0.0})}) {
        ASSERT_TRUE(held.isArray());
        EXPECT_EQ(held.length(), 3);
    }
    // All three structures were given the same array. After the list and the map let go, the grid
    // alone has to keep it alive through the next collection.
    Call("ds_list_clear", {list});
    Call("ds_map_clear", {map});
    GC_CollectAll();
    EXPECT_TRUE(Call("ds_grid_get", {grid, 0.0, 0.0}).isArray());
}

}  // namespace
