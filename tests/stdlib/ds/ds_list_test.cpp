// Lists: positions, growth, marks, copies and the negative-position reports.
#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

using DsListTest = DsTest;

// A store past the end fills the gap with whatever the slots hold. Position 3 in an empty list
// gives size 4, and slots 0 to 2 read as reals because they were never used. Clearing leaves
// undefined behind in used slots, so the same store afterwards exposes undefined instead. The
// second half therefore depends on the first having used those slots.
TEST_F(DsListTest, SetExposesNeverUsedAndClearedSlots) {
    const CValue list = Call("ds_list_create");
    Call("ds_list_set", {list, 3.0, Text("x")});
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 4);
    for (double i : {0.0, 1.0, 2.0}) EXPECT_EQ(Call("ds_list_find_value", {list, i}).kind(), VALUE_REAL);
    Call("ds_list_clear", {list});
    Call("ds_list_set", {list, 3.0, Text("x")});
    for (double i : {0.0, 1.0, 2.0}) EXPECT_TRUE(Call("ds_list_find_value", {list, i}).isUndefined());
}

TEST_F(DsListTest, SetPostReturnsTheSlotBeforeTheStore) {
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, 1.0, 2.0});
    // Position 10 lies past the two elements, so the list grows to 11 and the value returned is
    // that of the fresh slot, a real 0. The set_pre call below returns the value just stored
    // instead.
    const CValue before = Call("ds_list_set_post", {list, 10.0, Text("z")});
    EXPECT_EQ(before.kind(), VALUE_REAL);
    EXPECT_EQ(before.real(), 0);
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 11);
    EXPECT_EQ(std::string(Call("ds_list_set_pre", {list, 0.0, Text("y")}).text()), "y");
}

TEST_F(DsListTest, PositionsOutsideTheListAreRefusedAsEachBuiltinSays) {
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, 1.0, 2.0});
    Call("ds_list_insert", {list, 2.0, 3.0});  // at size: appends
    Call("ds_list_insert", {list, 4.0, 9.0});  // beyond: nothing
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 3);
    EXPECT_EQ(Call("ds_list_find_value", {list, 2.0}).real(), 3);
    // Position 3 equals the size here. Insert accepts such a position and appends, but replace
    // needs an element that is already there.
    EXPECT_EQ(ReportOf([&] { Call("ds_list_replace", {list, 3.0, 0.0}); }),
              "ds_list_replace :: Trying to access an out-of-bounds index [| 3]");
    EXPECT_EQ(ReportOf([&] { Call("ds_list_set_post", {list, -1.0, 0.0}); }), "DS_LIST index is negative (-1)\n");
    ClearErrors();
    // For the same negative position, plain set writes its message, with the list's index in it,
    // to the release text, where set_post above raised an error report. Neither changes the size.
    Call("ds_list_set", {list, -1.0, 0.0});
    EXPECT_NE(ReleaseText().find("LIST 0 index is negative (-1)\n"), std::string::npos);
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 3);
    EXPECT_TRUE(Call("ds_list_find_value", {list, 3.0}).isUndefined());
    // Marking past the end answers -1 and leaves the list as it was.
    EXPECT_EQ(Call("ds_list_mark_as_map", {list, 5.0}).real(), -1);
    // Deleting the first of 1, 2, 3 moves the others down, so position 0 now reads 2.
    Call("ds_list_delete", {list, 0.0});
    EXPECT_EQ(Call("ds_list_find_value", {list, 0.0}).real(), 2);
}

TEST_F(DsListTest, PositionsTooLargeToHoldAreReportedAndChangeNothing) {
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, 1.0});
    // The first position is the largest 32-bit signed integer, so the size it calls for, one more,
    // would overflow. The second still fits the type but asks for far too many slots. In both
    // cases the size must stay 1, so a failed growth may not leave a half-made change.
    for (double position : {2147483647.0, 2000000000.0}) {
        EXPECT_NE(ReportOf([&] { Call("ds_list_set", {list, position, 5.0}); }).find("out of memory"), std::string::npos);
        EXPECT_EQ(Call("ds_list_size", {list}).real(), 1);
    }
}

TEST_F(DsListTest, FindIndexUsesTheEpsilon) {
    Call("ds_set_precision", {0.01});
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, Text("a"), 1.005});
    // 1.005 differs from 1.0 by 0.005, within the precision of 0.01, so it matches at position 1,
    // after the text at 0 is passed over. For 2.0 the difference is 0.995 and nothing matches.
    EXPECT_EQ(Call("ds_list_find_index", {list, 1.0}).real(), 1);
    EXPECT_EQ(Call("ds_list_find_index", {list, 2.0}).real(), -1);
}

TEST_F(DsListTest, BothMarksMakeTheElementAMap) {
    const CValue list = Call("ds_list_create");
    const CValue map = Call("ds_map_create");
    Call("ds_list_add", {list, static_cast<double>(IndexOf(map))});
    EXPECT_EQ(Call("ds_list_mark_as_map", {list, 0.0}).kind(), VALUE_REAL);
    // The second mark does not take back the first: both queries below answer true, and clearing
    // the list still destroys the map.
    Call("ds_list_mark_as_list", {list, 0.0});
    EXPECT_TRUE(Call("ds_list_is_map", {list, 0.0}).truth());
    EXPECT_TRUE(Call("ds_list_is_list", {list, 0.0}).truth());
    Call("ds_list_clear", {list});
    EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(map)));
}

TEST_F(DsListTest, AppendingGrowsBySixteenThenByAnEighth) {
    const CValue list = Call("ds_list_create");
    CDS_List* record = DS_Lists().Get(IndexOf(list));
    std::vector<int32_t> capacities;
    // The 145th element is the first that does not fit in 144 slots. An eighth of 144 is 18, which
    // gives 162; at 128 an eighth is 16, so the step there is the same as the fixed one.
    for (int i = 0; i < 145; ++i) {
        Call("ds_list_add", {list, static_cast<double>(i)});
        // Only changes of capacity are recorded, so the vector ends up as the sequence of growth
        // steps.
        if (capacities.empty() || capacities.back() != record->Capacity()) capacities.push_back(record->Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{16, 32, 48, 64, 80, 96, 112, 128, 144, 162}));
}

TEST_F(DsListTest, SortShuffleAndCopy) {
    const CValue list = Call("ds_list_create");
    Call("ds_list_add", {list, 3.0, 1.0, 2.0});
    Call("ds_list_sort", {list, false});
    EXPECT_EQ(Call("ds_list_find_value", {list, 0.0}).real(), 3);
    Call("ds_list_sort", {list, true});
    EXPECT_EQ(Call("ds_list_find_value", {list, 0.0}).real(), 1);
    Call("ds_list_shuffle", {list});
    // The order after a shuffle is unknown, so the sum, 3 + 1 + 2 = 6, is used to check that no
    // element was lost or doubled.
    double sum = 0;
    for (double i : {0.0, 1.0, 2.0}) sum += Call("ds_list_find_value", {list, i}).real();
    EXPECT_EQ(sum, 6);

    const CValue child = Call("ds_map_create");
    Call("ds_list_add", {list, static_cast<double>(IndexOf(child))});
    Call("ds_list_mark_as_map", {list, 3.0});
    const CValue copy = Call("ds_list_create");
    Call("ds_list_copy", {copy, list});
    EXPECT_EQ(Call("ds_list_size", {copy}).real(), 4);
    // The copy holds the map's index as a plain number without the mark, so it does not own the
    // map. That is why destroying the copy leaves the map alive and destroying the original takes
    // it along.
    EXPECT_FALSE(Call("ds_list_is_map", {copy, 3.0}).truth());
    Call("ds_list_destroy", {copy});
    EXPECT_TRUE(DS_Exists(DS_KIND_MAP, IndexOf(child)));
    Call("ds_list_destroy", {list});
    EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(child)));
}

// A destroyed list's record and storage serve the next ds_list_create: the
// old index names nothing until then, and the list made there is a new one.
TEST_F(DsListTest, ADestroyedListIsGoneUntilMadeAgainAndTheNextListStartsNew) {
    const CValue old = Call("ds_list_create");
    const int32_t index = IndexOf(old);
    CDS_List* record = DS_Lists().Get(index);
    Call("ds_list_add", {old, Text("a"), 2.0, Text("b")});
    // Storing at 40 makes the size 41, so the map's index added next lands at position 41, the one
    // marked below.
    Call("ds_list_set", {old, 40.0, 1.0});
    const CValue child = Call("ds_map_create");
    Call("ds_list_add", {old, static_cast<double>(IndexOf(child))});
    Call("ds_list_mark_as_map", {old, 41.0});
    // Taken after the last growth, since growing may move the slots.
    const RValue* storage = record->Slots();
    // The report for an index that was never made serves as the yardstick for reads of the
    // destroyed one.
    const std::string neverMade = ReportOf([&] { Call("ds_list_size", {CValue(double(index + 7))}); });
    ASSERT_NE(neverMade, "");

    Call("ds_list_destroy", {old});
    EXPECT_FALSE(Call("ds_exists", {old, 2.0}).truth());
    EXPECT_FALSE(Call("ds_exists", {CValue(double(index)), 2.0}).truth());
    EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(child)));
    // Reads of the old index report as reads of an index never made do.
    EXPECT_EQ(ReportOf([&] { Call("ds_list_size", {CValue(double(index))}); }), neverMade);
    EXPECT_EQ(ReportOf([&] { Call("ds_list_find_value", {CValue(double(index)), 0.0}); }), neverMade);
    EXPECT_NE(ReportOf([&] { Call("ds_list_find_value", {old, 0.0}); }), "");
    // A second destroy is reported and changes nothing.
    EXPECT_NE(ReportOf([&] { Call("ds_list_destroy", {old}); }), "");
    EXPECT_FALSE(Call("ds_exists", {old, 2.0}).truth());

    const CValue list = Call("ds_list_create");
    ASSERT_EQ(IndexOf(list), index);
    ASSERT_EQ(DS_Lists().Get(index), record) << "the destroyed list's record is reused";
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 0);
    // The kept block is larger, but the new list reports no capacity, so it grows by the same
    // steps as one made afresh.
    EXPECT_EQ(record->Capacity(), 0);
    EXPECT_TRUE(Call("ds_list_find_value", {list, 0.0}).isUndefined());
    EXPECT_EQ(Call("ds_list_find_index", {list, Text("a")}).real(), -1);
    // Never-used slots read as a new list's do (0, not the cleared slots'
    // undefined), in the storage the old list had.
    Call("ds_list_set", {list, 3.0, Text("x")});
    EXPECT_EQ(record->Slots(), storage);
    for (double i : {0.0, 1.0, 2.0}) EXPECT_EQ(Call("ds_list_find_value", {list, i}).kind(), VALUE_REAL);
    EXPECT_FALSE(Call("ds_list_is_map", {list, 3.0}).truth());
    EXPECT_EQ(std::string(Call("ds_list_find_value", {list, 3.0}).text()), "x");
    // The store at position 3 needs 4 slots, and the capacity reads 16 more than that. It does not
    // show the size of the old block, which had held 42 elements.
    EXPECT_EQ(record->Capacity(), 20);
}

// A list made, filled and destroyed again and again (a script's list of the
// instances near it each frame) keeps one record and one block of slots.
TEST_F(DsListTest, ListsMadeAndDestroyedInTurnKeepTheirRecordAndStorage) {
    const CValue first = Call("ds_list_create");
    // Twenty elements go past the first 16 slots, so the storage noted below is a block that has
    // already grown once.
    for (int i = 0; i < 20; ++i) Call("ds_list_add", {first, double(i)});
    CDS_List* record = DS_Lists().Get(IndexOf(first));
    const RValue* storage = record->Slots();
    Call("ds_list_destroy", {first});
    for (int round = 0; round < 3; ++round) {
        const CValue list = Call("ds_list_create");
        EXPECT_EQ(DS_Lists().Get(IndexOf(list)), record);
        // Each round stores different numbers, so a value left from an earlier round would show:
        // in round 2 position 19 must read 219.
        for (int i = 0; i < 20; ++i) Call("ds_list_add", {list, double(round * 100 + i)});
        EXPECT_EQ(record->Slots(), storage);
        EXPECT_EQ(Call("ds_list_find_value", {list, 19.0}).real(), round * 100 + 19);
        Call("ds_list_destroy", {list});
    }
    // Two lists live at once: the second is a record of its own.
    const CValue a = Call("ds_list_create");
    const CValue b = Call("ds_list_create");
    EXPECT_NE(DS_Lists().Get(IndexOf(a)), DS_Lists().Get(IndexOf(b)));
    EXPECT_EQ(Call("ds_list_size", {b}).real(), 0);
}

}  // namespace
