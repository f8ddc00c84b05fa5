// Grids: bounds-checked cells, cell operations, regions and disks, searches,
// statistics, grid-to-grid copies, resizing, sorting and size limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

class DsGridTest : public DsTest {
protected:
    // A grid whose cells are given column by column (x outer).
    CValue Grid(int w, int h, std::vector<CValue> cells = {}) {
        const CValue grid = Call("ds_grid_create", {static_cast<double>(w), static_cast<double>(h)});
        for (size_t i = 0; i < cells.size(); ++i) {
            Call("ds_grid_set", {grid, static_cast<double>(i / h), static_cast<double>(i % h), cells[i]});
        }
        return grid;
    }
    CValue Get(const CValue& grid, int x, int y) {
        return Call("ds_grid_get", {grid, static_cast<double>(x), static_cast<double>(y)});
    }
    // Rows of `keys` beside the labels "a", "b", ... sorted on the keys: the
    // labels in their new order.
    std::string SortedLabels(const std::vector<CValue>& keys, bool ascending) {
        std::vector<CValue> cells = keys;
        for (size_t i = 0; i < keys.size(); ++i) cells.push_back(Text(std::string(1, char('a' + i)).c_str()));
        const int rows = static_cast<int>(keys.size());
        const CValue grid = Grid(2, rows, cells);
        Call("ds_grid_sort", {grid, 0.0, ascending});
        std::string order;
        for (int y = 0; y < rows; ++y) order += Get(grid, 1, y).text();
        return order;
    }
};

TEST_F(DsGridTest, CellsOutsideTheGridPrintAndChangeNothing) {
    const CValue empty = Grid(0, 5);
    EXPECT_EQ(Call("ds_grid_height", {empty}).real(), 5);
    EXPECT_TRUE(Get(empty, 0, 0).isUndefined());
    EXPECT_NE(ReleaseText().find("Grid 0, index out of bounds reading [0,0] - size is [0,5]\n"), std::string::npos);
    const CValue grid = Grid(2, 2);
    for (const char* write : {"ds_grid_set", "ds_grid_add", "ds_grid_multiply", "ds_grid_set_pre", "ds_grid_set_post"}) {
        Call(write, {grid, 2.0, 0.0, 5.0});
        Call(write, {grid, -1.0, 1.0, 5.0});
    }
    EXPECT_NE(ReleaseText().find("Grid 1, index out of bounds writing [2,0] - size is [2,2]\n"), std::string::npos);
    EXPECT_NE(ReleaseText().find("Grid 1, index out of bounds writing [-1,1] - size is [2,2]\n"), std::string::npos);
    EXPECT_EQ(Call("ds_grid_get_sum", {grid, 0.0, 0.0, 1.0, 1.0}).real(), 0);
}

TEST_F(DsGridTest, DirectAccessorsCheckGridAndBounds) {
    const CValue grid = Grid(2, 2);
    CValue value = 4.0;
    Fast_DsGridSet(IndexOf(grid), 1, 1, value.raw());
    Fast_DsGridSet(IndexOf(grid), 2, 1, value.raw());
    CValue got;
    Fast_DsGridGet(got.raw(), IndexOf(grid), 1, 1);
    EXPECT_EQ(got.real(), 4);
    Fast_DsGridGet(got.raw(), IndexOf(grid), 5, 0);
    EXPECT_TRUE(got.isUndefined());
    EXPECT_NE(ReleaseText().find("Grid 0, index out of bounds writing [2,1] - size is [2,2]\n"), std::string::npos);
    EXPECT_EQ(ReportOf([&] { Fast_DsGridSet(7, 0, 0, value.raw()); }), "Data structure with index does not exist.");
}

// The grid argument: a reference to a live grid, a plain index, and every
// reference that names no grid, through a reading and a writing builtin.
TEST_F(DsGridTest, GridArgumentsNameLiveGridsOnly) {
    const CValue first = Grid(1, 1, {5.0});
    const CValue gone = Grid(1, 1);
    const CValue list = Call("ds_list_create");
    Call("ds_grid_destroy", {gone});
    CValue beyond;
    beyond.raw()->v64 = Ref_Make(DS_TAG_GRID, 9);
    beyond.raw()->flags = 0;
    beyond.raw()->kind = VALUE_REF;
    struct Case {
        const char* what;
        CValue grid;
        const char* error;
    };
    const Case cases[] = {
        {"live reference", first, ""},
        {"plain index", CValue(0.0), ""},
        {"destroyed grid", gone, "argument 1 invalid reference to (ds_grid)"},
        {"index past the table", beyond, "argument 1 invalid reference to (ds_grid)"},
        {"a list", list, "argument 1 incorrect type (ds_list) expecting a ds_grid"},
        {"a number naming no grid", CValue(7.0), "Data structure with index does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* builtin : {"ds_grid_get", "ds_grid_set"}) {
            SCOPED_TRACE(builtin);
            CValue got;
            const std::string report = ReportOf([&] {
                got = std::string(builtin) == "ds_grid_get" ? Get(c.grid, 0, 0)
                                                            : Call(builtin, {c.grid, 0.0, 0.0, 5.0});
            });
            if (*c.error == '\0') {
                EXPECT_EQ(report, "");
                if (std::string(builtin) == "ds_grid_get") { EXPECT_EQ(got.real(), 5); }
            } else {
                EXPECT_NE(report.find(c.error), std::string::npos) << report;
                EXPECT_TRUE(got.isUndefined());
            }
        }
    }
}

// A grid named by its reference with real coordinates is read and written
// straight; a plain index takes the full argument readers. Both must agree
// on every coordinate: fractions truncate toward zero, the edges, NaN, huge
// numbers and coordinates of other kinds.
TEST_F(DsGridTest, ReferenceAndIndexAgreeOnEveryCoordinate) {
    const CValue grid = Grid(2, 3);
    const CValue index(static_cast<double>(IndexOf(grid)));
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    CValue int32One;
    RValue_InitInt32(int32One.raw(), 1);
    const CValue coordinates[][2] = {
        {0.0, 0.0},    {1.0, 2.0},         {1.99, 2.5},  {-0.5, -0.99}, {-1.0, 0.0}, {0.0, -1.0},
        {2.0, 0.0},    {0.0, 3.0},         {nan, 0.0},   {0.0, nan},    {inf, 0.0},  {-inf, 1.0},
        {1e300, 0.0},  {0.0, -3e9},        {true, 1.0},  {int32One, 2.0}, {Text("1"), 1.0},
        {CValue(), 0.0}, {2147483648.5, 0.0}, {0.0, 4294967297.0}, {-2147483649.0, 1.0}, {4294967296.5, 1.0},
    };
    const auto cells = [&] {
        std::string all;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 3; ++y) all += std::to_string(Get(grid, x, y).real()) + " ";
        return all;
    };
    int row = 0;
    for (const auto& at : coordinates) {
        SCOPED_TRACE(row++);
        struct Outcome {
            std::string report, printed, cells, got;
        } outcomes[2];
        for (int way = 0; way < 2; ++way) {
            Call("ds_grid_clear", {grid, 0.0});
            const CValue& named = way == 0 ? grid : index;
            Outcome& o = outcomes[way];
            // The lines a call prints, read inside the report's scope.
            const auto printing = [&](auto&& call) {
                const size_t from = ReleaseText().size();
                call();
                o.printed += ReleaseText().substr(std::min(from, ReleaseText().size()));
            };
            o.report = ReportOf([&] { printing([&] { Call("ds_grid_set", {named, at[0], at[1], 7.0}); }); });
            o.cells = cells();
            // Reads through the other way of naming the grid.
            const CValue& other = way == 0 ? index : grid;
            CValue got;
            o.report += "|" + ReportOf([&] { printing([&] { got = Call("ds_grid_get", {other, at[0], at[1]}); }); });
            o.got = got.isUndefined() ? "undefined" : std::to_string(got.real());
        }
        EXPECT_EQ(outcomes[0].report, outcomes[1].report);
        EXPECT_EQ(outcomes[0].printed, outcomes[1].printed);
        EXPECT_EQ(outcomes[0].cells, outcomes[1].cells);
        EXPECT_EQ(outcomes[0].got, outcomes[1].got);
    }
    // Spot checks of what both ways give.
    Call("ds_grid_clear", {grid, 0.0});
    Call("ds_grid_set", {grid, 1.99, 2.5, 9.0});
    EXPECT_EQ(Get(grid, 1, 2).real(), 9);
    Call("ds_grid_set", {grid, -0.5, -0.99, 8.0});
    EXPECT_EQ(Get(grid, 0, 0).real(), 8);
    EXPECT_TRUE(Call("ds_grid_get", {grid, 2.0, 0.0}).isUndefined());
}

// Clearing replaces every cell whatever it held: texts anywhere among the
// numbers are let go of, and a text cleared in is held by every cell.
TEST_F(DsGridTest, ClearReplacesCountedAndPlainCellsAlike) {
    const CValue text = Text("kept");
    RefString* record = text.raw()->str;
    for (int at : {0, 3, 5}) {
        SCOPED_TRACE(at);
        std::vector<CValue> cells(6, CValue(1.0));
        cells[static_cast<size_t>(at)] = text;
        cells[static_cast<size_t>((at + 2) % 6)] = CValue();
        const CValue grid = Grid(2, 3, cells);
        ASSERT_EQ(record->m_refCount, 1 + 1 + 1);  // the test's, the vector's, the cell's
        cells.clear();
        Call("ds_grid_clear", {grid, 4.0});
        EXPECT_EQ(record->m_refCount, 1);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Get(grid, i / 3, i % 3).real(), 4) << i;
        Call("ds_grid_clear", {grid, text});
        EXPECT_EQ(record->m_refCount, 1 + 6);
        Call("ds_grid_clear", {grid, CValue()});
        EXPECT_EQ(record->m_refCount, 1);
        EXPECT_TRUE(Get(grid, 1, 2).isUndefined());
        Call("ds_grid_destroy", {grid});
    }
}

// Cells hold their own reference to a text: a read gives one more, a
// number written over the text lets go of it.
TEST_F(DsGridTest, CellsCountTheirReferencesToTexts) {
    const CValue grid = Grid(1, 2);
    const CValue text = Text("held");
    RefString* record = text.raw()->str;
    ASSERT_EQ(record->m_refCount, 1);
    Call("ds_grid_set", {grid, 0.0, 0.0, text});
    EXPECT_EQ(record->m_refCount, 2);
    {
        const CValue read = Get(grid, 0, 0);
        EXPECT_EQ(read.raw()->str, record);
        EXPECT_EQ(record->m_refCount, 3);
        // A read into a value that holds a text releases what it held.
        CValue target = Text("other");
        RefString* other = target.raw()->str;
        other->AddRef();
        DS_CopyOut(target.raw(), DS_Grids().Get(IndexOf(grid))->Cell(0, 0));
        EXPECT_EQ(other->m_refCount, 1);
        RefString::Release(other);
        EXPECT_EQ(record->m_refCount, 4);
    }
    EXPECT_EQ(record->m_refCount, 2);
    Call("ds_grid_set", {grid, 0.0, 0.0, 3.0});
    EXPECT_EQ(record->m_refCount, 1);
    EXPECT_EQ(Get(grid, 0, 0).real(), 3);
    // Numbers over numbers, and a text over a number, in the other cell.
    Call("ds_grid_set", {grid, 0.0, 1.0, 4.0});
    Call("ds_grid_set", {grid, 0.0, 1.0, text});
    EXPECT_EQ(record->m_refCount, 2);
    Call("ds_grid_clear", {grid, 0.0});
    EXPECT_EQ(record->m_refCount, 1);
}

// A stored value's marks stay in the structure: the copy a script gets is
// plain, for numbers and texts alike.
TEST_F(DsGridTest, CopiesOutClearTheMarks) {
    const CValue text = Text("marked");
    RValue stored[2];
    RValue_InitReal(&stored[0], 2.0);
    stored[1] = *text.raw();
    for (RValue& v : stored) v.kind |= DS_MARK_LIST;
    for (const RValue& v : stored) {
        CValue out;
        DS_CopyOut(out.raw(), &v);
        EXPECT_EQ(out.raw()->kind, v.kind & KIND_MASK);
        EXPECT_EQ(out.raw()->v64, v.v64);
    }
    EXPECT_EQ(text.raw()->str->m_refCount, 1);
}

TEST_F(DsGridTest, AddAndMultiplyFollowTheKindsOfBothSides) {
    struct Case {
        const char* builtin;
        CValue cell, value;
        CValue expected;
    } cases[] = {
        {"ds_grid_add", Text("a"), Text("b"), Text("ab")},
        {"ds_grid_add", Text("a"), 2.0, 2.0},
        {"ds_grid_add", 3.0, 2.0, 5.0},
        {"ds_grid_multiply", Text("a"), 2.0, Text("a")},
        {"ds_grid_multiply", 3.0, 2.0, 6.0},
    };
    for (const Case& c : cases) {
        const CValue grid = Grid(1, 1, {c.cell});
        Call(c.builtin, {grid, 0.0, 0.0, c.value});
        const CValue got = Get(grid, 0, 0);
        ASSERT_EQ(got.kind(), c.expected.kind()) << c.builtin;
        if (got.isString()) {
            EXPECT_EQ(std::string(got.text()), c.expected.text());
        } else {
            EXPECT_EQ(got.real(), c.expected.real()) << c.builtin;
        }
    }
}

TEST_F(DsGridTest, StatisticsOverRegionsAndDisks) {
    const CValue grid = Grid(3, 1, {1.0, 2.0, Text("x")});
    EXPECT_EQ(Call("ds_grid_get_mean", {grid, 0.0, 0.0, 2.0, 0.0}).real(), 1.5);
    EXPECT_EQ(Call("ds_grid_get_disk_sum", {grid, 1.0, 0.0, 1.0}).real(), 3);
    EXPECT_EQ(Call("ds_grid_get_disk_mean", {grid, 1.0, 0.0, 5.0}).real(), 1.5);
    EXPECT_NE(ReportOf([&] { Call("ds_grid_get_sum", {grid, 0.0, 0.0, 2.0, 0.0}); }), "");
    // Corners in any order; a region outside the grid is empty.
    EXPECT_EQ(Call("ds_grid_get_mean", {grid, 1.0, 0.0, 0.0, 0.0}).real(), 1.5);
    EXPECT_TRUE(Call("ds_grid_get_max", {grid, 5.0, 5.0, 9.0, 9.0}).isUndefined());
}

TEST_F(DsGridTest, MaxKeepsTheFirstInWalkOrderAndSearchesWalkXOuter) {
    const CValue grid = Grid(3, 1, {3.0, 7.0, 7.0});
    Call("ds_grid_set", {grid, 2.0, 0.0, 7.0});
    EXPECT_EQ(Call("ds_grid_get_max", {grid, 0.0, 0.0, 2.0, 0.0}).real(), 7);
    EXPECT_EQ(Call("ds_grid_value_x", {grid, 0.0, 0.0, 2.0, 0.0, 7.0}).real(), 1);
    EXPECT_EQ(Call("ds_grid_get_min", {grid, 0.0, 0.0, 2.0, 0.0}).real(), 3);
    const CValue big = Grid(6, 6);
    Call("ds_grid_set", {big, 2.0, 5.0, 9.0});
    Call("ds_grid_set", {big, 3.0, 1.0, 9.0});
    EXPECT_EQ(Call("ds_grid_value_x", {big, 0.0, 0.0, 5.0, 5.0, 9.0}).real(), 2);
    EXPECT_EQ(Call("ds_grid_value_y", {big, 0.0, 0.0, 5.0, 5.0, 9.0}).real(), 5);
    EXPECT_EQ(Call("ds_grid_value_exists", {big, 0.0, 0.0, 1.0, 1.0, 9.0}).real(), 0);
    EXPECT_EQ(Call("ds_grid_value_disk_x", {big, 3.0, 1.0, 0.5, 9.0}).real(), 3);
}

TEST_F(DsGridTest, MixedMaxWarnsInCheckedMode) {
    const CValue grid = Grid(2, 1, {Text("a"), 1.0});
    Call("ds_grid_get_max", {grid, 0.0, 0.0, 1.0, 0.0});
    EXPECT_NE(ReleaseText().find("Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n"),
              std::string::npos);
}

TEST_F(DsGridTest, DiskCoversCellsWithinTheRadius) {
    const CValue grid = Grid(4, 4);
    Call("ds_grid_set_disk", {grid, 1.5, 1.5, 1.0, 1.0});
    std::vector<std::pair<int, int>> set;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (Get(grid, x, y).real() == 1) set.emplace_back(x, y);
    EXPECT_EQ(set, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    Call("ds_grid_add_region", {grid, 0.0, 0.0, 9.0, 0.0, 2.0});
    EXPECT_EQ(Get(grid, 3, 0).real(), 2);
}

TEST_F(DsGridTest, GridRegionCopies) {
    // Onto itself, shifted right by one: the region moves intact.
    const CValue row = Grid(4, 1, {1.0, 2.0, 3.0, 0.0});
    Call("ds_grid_set_grid_region", {row, row, 0.0, 0.0, 2.0, 0.0, 1.0, 0.0});
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Get(row, x, 0).real(), x == 0 ? 1 : x) << x;
    // Rows 0-1, columns 0-9 to (9, 0): only column 0 lands.
    const CValue source = Grid(10, 10), target = Grid(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 2; ++y) Call("ds_grid_set", {source, double(x), double(y), double(10 + x + 100 * y)});
    Call("ds_grid_set_grid_region", {target, source, 0.0, 0.0, 9.0, 1.0, 9.0, 0.0});
    EXPECT_EQ(Get(target, 9, 0).real(), 10);
    EXPECT_EQ(Get(target, 9, 1).real(), 110);
    EXPECT_EQ(Call("ds_grid_get_sum", {target, 0.0, 0.0, 9.0, 9.0}).real(), 120);
    // A negative position moves the source start instead.
    const CValue shifted = Grid(10, 10);
    Call("ds_grid_set_grid_region", {shifted, source, 0.0, 0.0, 9.0, 0.0, -8.0, 0.0});
    EXPECT_EQ(Get(shifted, 0, 0).real(), 18);
    EXPECT_EQ(Get(shifted, 1, 0).real(), 19);
}

TEST_F(DsGridTest, ResizeKeepsTheOverlap) {
    std::vector<CValue> cells;
    for (int i = 0; i < 9; ++i) cells.emplace_back(double(i + 1));
    const CValue grid = Grid(3, 3, cells);
    Call("ds_grid_resize", {grid, 2.0, 4.0});
    EXPECT_EQ(Call("ds_grid_width", {grid}).real(), 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_EQ(Get(grid, x, y).real(), x * 3 + y + 1);
    EXPECT_EQ(Get(grid, 1, 3).real(), 0);
    // A resize to the size the grid has keeps its cells where they are.
    const RValue* storage = DS_Grids().Get(IndexOf(grid))->m_cells;
    Call("ds_grid_resize", {grid, 2.0, 4.0});
    EXPECT_EQ(DS_Grids().Get(IndexOf(grid))->m_cells, storage);
    EXPECT_EQ(Get(grid, 1, 2).real(), 6);
}

TEST_F(DsGridTest, SortRearrangesWholeRows) {
    const CValue grid = Grid(2, 3, {1.0, 3.0, 2.0, Text("a"), Text("b"), Text("c")});
    Call("ds_grid_sort", {grid, 0.0, false});
    const char* expected[] = {"b", "c", "a"};
    for (int y = 0; y < 3; ++y) EXPECT_EQ(std::string(Get(grid, 1, y).text()), expected[y]);
    EXPECT_EQ(Get(grid, 0, 0).real(), 3);
    Call("ds_grid_shuffle", {grid});
    EXPECT_EQ(Call("ds_grid_get_mean", {grid, 0.0, 0.0, 1.0, 2.0}).real(), 2);
}

TEST_F(DsGridTest, SortKeepsTheOrderOfRowsWithEqualKeys) {
    struct Case {
        bool ascending;
        const char* expected;
    } cases[] = {{true, "acebdf"}, {false, "bdface"}};
    for (const Case& c : cases) {
        // Keys 1, 2, 1, 2, 1, 2 over rows a to f.
        const CValue grid = Grid(2, 6, {1.0, 2.0, 1.0, 2.0, 1.0, 2.0, Text("a"), Text("b"), Text("c"), Text("d"),
                                        Text("e"), Text("f")});
        Call("ds_grid_sort", {grid, 0.0, c.ascending});
        std::string order;
        for (int y = 0; y < 6; ++y) order += Get(grid, 1, y).text();
        EXPECT_EQ(order, c.expected) << (c.ascending ? "ascending" : "descending");
    }
}

// A column of numbers sorts on the numbers themselves; a column with other
// kinds in it takes the general comparison. Both count keys within the
// epsilon as equal and keep such rows in their order.
TEST_F(DsGridTest, SortKeysOfEveryKindOrderRowsTheSameWay) {
    CValue yes;
    RValue_InitBool(yes.raw(), 1);
    struct Case {
        const char* name;
        std::vector<CValue> keys;
        const char* ascending;
        const char* descending;
    };
    const Case cases[] = {
        {"numbers with a repeat", {3.0, 1.0, 2.0, 1.0}, "bdca", "acbd"},
        {"numbers within the epsilon", {1.0, 1.0 + 1e-9, 0.5}, "cab", "abc"},
        {"negative and large numbers", {-1e9, 5.0, -0.25, 1e12}, "acbd", "dbca"},
        {"a bool among numbers", {2.0, yes, 0.5}, "cba", "abc"},
    };
    for (const Case& c : cases) {
        for (const bool ascending : {true, false}) {
            EXPECT_EQ(SortedLabels(c.keys, ascending), ascending ? c.ascending : c.descending)
                << c.name << (ascending ? " ascending" : " descending");
        }
    }
}

// A long column of a few repeated numbers: the same stable order as the
// general comparison gives for the same numbers held as 64-bit integers, and
// as a plain stable sort; also with more distinct keys than a short column has.
TEST_F(DsGridTest, SortOfManyRowsWithFewKeysIsTheStableOrder) {
    for (const int distinct : {3, 7, 16, 17, 40}) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << distinct << " keys " << (ascending ? "ascending" : "descending"));
            constexpr int kRows = 60;
            std::vector<CValue> reals, integers, labels;
            std::vector<std::pair<int64_t, int>> oracle;
            for (int y = 0; y < kRows; ++y) {
                const int64_t key = (y * 37) % distinct - distinct / 2;
                reals.emplace_back(static_cast<double>(key));
                CValue whole;
                RValue_InitInt64(whole.raw(), key);
                integers.push_back(whole);
                labels.emplace_back(static_cast<double>(y));
                oracle.emplace_back(key, y);
            }
            std::stable_sort(oracle.begin(), oracle.end(), [&](const auto& a, const auto& b) {
                return ascending ? a.first < b.first : a.first > b.first;
            });
            std::vector<int> expected;
            for (const auto& entry : oracle) expected.push_back(entry.second);
            for (const std::vector<CValue>* keys : {&reals, &integers}) {
                std::vector<CValue> cells = *keys;
                cells.insert(cells.end(), labels.begin(), labels.end());
                const CValue grid = Grid(2, kRows, cells);
                Call("ds_grid_sort", {grid, 0.0, ascending});
                std::vector<int> order;
                for (int y = 0; y < kRows; ++y) order.push_back(static_cast<int>(Get(grid, 1, y).real()));
                EXPECT_EQ(order, expected) << (keys == &reals ? "reals" : "integers");
            }
        }
    }
}

// Rows move whole whatever column holds the key, in grids of two columns
// (moved a row at a time) and of three: texts beside the key keep their row
// and their one reference each.
TEST_F(DsGridTest, SortMovesWholeRowsOnAKeyInAnyColumn) {
    constexpr int kRows = 30;
    for (const int width : {2, 3}) {
        for (int keyColumn = 0; keyColumn < width; ++keyColumn) {
            for (const bool ascending : {true, false}) {
                SCOPED_TRACE(testing::Message() << width << " columns, key column " << keyColumn
                                                << (ascending ? " ascending" : " descending"));
                std::vector<CValue> columns[3];
                std::vector<std::pair<double, int>> oracle;
                for (int y = 0; y < kRows; ++y) {
                    const double key = static_cast<double>((y * 7) % 4) * 0.5;
                    oracle.emplace_back(key, y);
                    int other = 0;
                    for (int x = 0; x < width; ++x) {
                        if (x == keyColumn) columns[x].emplace_back(key);
                        else if (other++ == 0) columns[x].push_back(Text(std::to_string(y).c_str()));
                        else columns[x].emplace_back(static_cast<double>(y));
                    }
                }
                std::vector<CValue> cells;
                for (const auto& column : columns) cells.insert(cells.end(), column.begin(), column.end());
                for (auto& column : columns) column.clear();
                const CValue grid = Grid(width, kRows, cells);
                cells.clear();
                Call("ds_grid_sort", {grid, static_cast<double>(keyColumn), ascending});
                std::stable_sort(oracle.begin(), oracle.end(), [&](const auto& a, const auto& b) {
                    return ascending ? a.first < b.first : a.first > b.first;
                });
                const CDS_Grid* stored = DS_Grids().Get(IndexOf(grid));
                for (int y = 0; y < kRows; ++y) {
                    const int from = oracle[static_cast<size_t>(y)].second;
                    int other = 0;
                    for (int x = 0; x < width; ++x) {
                        const RValue* cell = stored->Cell(x, y);
                        if (x == keyColumn) {
                            EXPECT_EQ(cell->real, oracle[static_cast<size_t>(y)].first) << y;
                        } else if (other++ == 0) {
                            ASSERT_EQ(RValue_Kind(cell), VALUE_STRING) << y;
                            EXPECT_EQ(std::string(cell->str->Text()), std::to_string(from)) << y;
                            EXPECT_EQ(cell->str->m_refCount, 1) << y;
                        } else {
                            EXPECT_EQ(cell->real, from) << y;
                        }
                    }
                }
                Call("ds_grid_destroy", {grid});
            }
        }
    }
}

// The counting sort hands each grid its sorted cells and keeps the grid's
// old block for the next sort: grids of growing and shrinking sizes sorted
// in turn each keep exactly their own rows, and a grid sorted earlier is
// untouched by the sorts after it.
TEST_F(DsGridTest, SortsOfGridsOfEverySizeInTurnKeepEachGridsOwnRows) {
    struct Shape {
        int width, rows;
    };
    const Shape shapes[] = {{2, 50}, {3, 10}, {4, 120}, {2, 1}, {2, 50}, {5, 7}};
    std::vector<CValue> grids;
    std::vector<std::vector<std::string>> expected;
    for (size_t g = 0; g < std::size(shapes); ++g) {
        const Shape& shape = shapes[g];
        SCOPED_TRACE(testing::Message() << "grid " << g);
        // Column 0: a key of four values in a scattered order; the other
        // columns: the grid and row it came from, as text and as a number.
        std::vector<CValue> cells;
        std::vector<std::pair<double, int>> oracle;
        for (int y = 0; y < shape.rows; ++y) {
            const double key = static_cast<double>((y * 5 + static_cast<int>(g)) % 4);
            cells.emplace_back(key);
            oracle.emplace_back(key, y);
        }
        for (int x = 1; x < shape.width; ++x)
            for (int y = 0; y < shape.rows; ++y) {
                if (x == 1) cells.push_back(Text((std::to_string(g) + ":" + std::to_string(y)).c_str()));
                else cells.emplace_back(static_cast<double>(y * 10 + x));
            }
        grids.push_back(Grid(shape.width, shape.rows, cells));
        cells.clear();  // the grid holds the only references
        Call("ds_grid_sort", {grids.back(), 0.0, true});
        std::stable_sort(oracle.begin(), oracle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> rows;
        for (const auto& entry : oracle) {
            std::string row = std::to_string(entry.first);
            for (int x = 1; x < shape.width; ++x)
                row += x == 1 ? " " + std::to_string(g) + ":" + std::to_string(entry.second)
                              : " " + std::to_string(entry.second * 10 + x);
            rows.push_back(row);
        }
        expected.push_back(rows);
        // Every grid so far, the one just sorted and those sorted before it.
        for (size_t h = 0; h < grids.size(); ++h) {
            const CDS_Grid* stored = DS_Grids().Get(IndexOf(grids[h]));
            ASSERT_NE(stored, nullptr);
            for (int y = 0; y < shapes[h].rows; ++y) {
                std::string row = std::to_string(stored->Cell(0, y)->real);
                for (int x = 1; x < shapes[h].width; ++x) {
                    const RValue* cell = stored->Cell(x, y);
                    if (x == 1) {
                        ASSERT_EQ(RValue_Kind(cell), VALUE_STRING) << h << " " << y;
                        EXPECT_EQ(cell->str->m_refCount, 1) << h << " " << y;
                        row += " " + std::string(cell->str->Text());
                    } else {
                        row += " " + std::to_string(static_cast<int>(cell->real));
                    }
                }
                EXPECT_EQ(row, expected[h][static_cast<size_t>(y)]) << "grid " << h << " row " << y;
            }
        }
    }
    for (const CValue& grid : grids) Call("ds_grid_destroy", {grid});
}

// Keys that no plain stable order describes keep the merge order: NaN
// compares as greater both ways, an infinity against itself too.
TEST_F(DsGridTest, SortOfNaNAndInfiniteKeysKeepsTheMergeOrder) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case {
        const char* name;
        std::vector<double> keys;
        const char* ascending;
        const char* descending;
    };
    const Case cases[] = {
        {"NaN first", {nan, 1.0, 0.0}, "acb", "bca"},
        {"two infinities", {inf, 1.0, inf}, "bac", "cab"},
        {"zero and minus zero are one key", {0.0, -0.0, -1.0}, "cab", "abc"},
    };
    for (const Case& c : cases) {
        for (const bool ascending : {true, false}) {
            const std::vector<CValue> keys(c.keys.begin(), c.keys.end());
            EXPECT_EQ(SortedLabels(keys, ascending), ascending ? c.ascending : c.descending)
                << c.name << (ascending ? " ascending" : " descending");
        }
    }
}

TEST_F(DsGridTest, OversizedGridsAreRefused) {
    std::string error = ReportOf([&] { Call("ds_grid_create", {65536.0, 65536.0}); });
    EXPECT_NE(error.find("too large"), std::string::npos);
    const CValue grid = Grid(2, 2);
    error = ReportOf([&] { Call("ds_grid_resize", {grid, 2147483647.0, 2147483647.0}); });
    EXPECT_NE(error.find("too large"), std::string::npos);
    EXPECT_EQ(DS_Grids().Get(IndexOf(grid))->m_cells, nullptr);
}

TEST_F(DsGridTest, CopyAndClear) {
    const CValue a = Grid(2, 1, {Text("p"), 4.0});
    const CValue b = Grid(5, 5);
    Call("ds_grid_copy", {b, a});
    EXPECT_EQ(Call("ds_grid_width", {b}).real(), 2);
    EXPECT_EQ(std::string(Get(b, 0, 0).text()), "p");
    Call("ds_grid_clear", {a, 9.0});
    EXPECT_EQ(Get(a, 0, 0).real(), 9);
    EXPECT_EQ(std::string(Get(b, 0, 0).text()), "p");
    Call("ds_grid_destroy", {a});
    EXPECT_FALSE(DS_Exists(DS_KIND_GRID, IndexOf(a)));
}

}  // namespace
