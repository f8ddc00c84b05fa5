// Comma-separated files: the row and field rules, and load_csv reading files
// into ds_grids through the function table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/io/csv_load.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/convert.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_area_fixture.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvParse, RowsAndFieldsFollowTheQuoteRules) {
    struct Case {
        const char* name;
        std::string text;
        int32_t columns;
        Rows rows;
    };
    // `columns` comes from the first row alone, while `rows` keeps each row at its own length:
    // "a\nb,c,d" has 1 column, yet its second row holds three fields. The texts with a zero byte
    // are built with an explicit length, as a plain literal would end at that byte.
    const Case cases[] = {
        {"quoted comma and doubled quotes, CR LF",
         "id,name\r\n1,\"a,b\"\r\n2,\"say \"\"hi\"\"\"\r\n",
         2,
         {{"id", "name"}, {"1", "a,b"}, {"2", "say \"hi\""}}},
        {"blank lines make no rows", "\n\na\r\n\r\n\rb\n\n", 1, {{"a"}, {"b"}}},
        {"CR alone ends a row", "a,b\rc", 2, {{"a", "b"}, {"c"}}},
        {"the first row sets the columns", "a\nb,c,d", 1, {{"a"}, {"b", "c", "d"}}},
        {"a comma at the end leaves an empty field", "a,\n,", 2, {{"a", ""}, {"", ""}}},
        {"blanks stay", " a , b ", 2, {{" a ", " b "}}},
        {"a quote opens a field only at its start", "a\"b,\"c\"", 2, {{"a\"b", "c"}}},
        {"a quote closes only before a comma or the end", "\"x\"y\",z", 2, {{"x\"y", "z"}}},
        {"doubled quote before a comma stays a quote", "\"a\"\"\",b", 2, {{"a\"", "b"}}},
        {"an unclosed quote runs to the row's end", "\"a,b\nc", 1, {{"a,b"}, {"c"}}},
        {"an empty quoted field", "\"\",x", 2, {{"", "x"}}},
        {"a zero byte ends the text", std::string("a,b\nc\0d\ne", 9), 2, {{"a", "b"}, {"c"}}},
        {"empty text", "", 0, {}},
        {"a zero first byte", std::string("\0a", 2), 0, {}},
    };
    for (const Case& c : cases) {
        // The length goes in separately, so the parser itself has to stop at a zero byte.
        const CsvTable table = Csv_Parse(c.text.data(), c.text.size());
        EXPECT_EQ(table.columns, c.columns) << c.name;
        EXPECT_EQ(table.rows, c.rows) << c.name;
    }
}

class LoadCsvTest : public FileAreaTest {
protected:
    void SetUp() override {
        FileAreaTest::SetUp();
        // Starts from an empty function table, so that load_csv is found only through the
        // registration on the next line.
        Function_FreeTable();
        Csv_RegisterBuiltins();
    }
    void TearDown() override {
        // Clears the grids between tests. The tests that expect no grid look up index 0 and rely
        // on no earlier grid being left there.
        Stdlib_ResetState();
        Function_FreeTable();
        FileAreaTest::TearDown();
    }
    // Calls the builtin by its name, as a script would, and returns the grid's index, or -1 when
    // nothing was loaded.
    static int32_t Load(CValue name) {
        return static_cast<int32_t>(RValue_ToReal(CallBuiltinByName("load_csv", {std::move(name)}).raw()));
    }
    // Cell (x, y) as text: strings as they are, numbers as "#<value>".
    static std::string Cell(int32_t grid, int32_t x, int32_t y) {
        CValue v;
        Fast_DsGridGet(v.raw(), grid, x, y);
        if (RValue_Kind(v.raw()) == VALUE_STRING) return RValue_GetStringOrEmpty(v.raw());
        // The "#" keeps a number apart from a string with the same digits: a cell holding the text
        // "1" reads "1", and an untouched cell reads "#0.000000", with the six decimals of
        // std::to_string.
        return "#" + std::to_string(RValue_ToReal(v.raw()));
    }
    static std::pair<int32_t, int32_t> Size(int32_t grid) {
        const CDS_Grid* g = DS_Grids().Get(grid);
        // A grid that does not exist gives (-1, -1), so a wrong index shows up as a failed
        // comparison and not as a crash.
        return g != nullptr ? std::make_pair(g->m_width, g->m_height) : std::make_pair(-1, -1);
    }
};

TEST_F(LoadCsvTest, FileBecomesAGridOfStrings) {
    Put(m_bundle / "data" / "t.csv", "id,name\r\n1,\"a,b\"\r\n\r\n2,\"say \"\"hi\"\"\"\r\n");
    const int32_t grid = Load("data/t.csv");
    ASSERT_GE(grid, 0);
    // Width comes first, as the column does in Cell: (1, 2) is the second field of the third row.
    // The blank line in the file adds no row, which leaves three.
    EXPECT_EQ(Size(grid), std::make_pair(2, 3));
    EXPECT_EQ(Cell(grid, 0, 0), "id");
    EXPECT_EQ(Cell(grid, 0, 1), "1");  // a string, never a number
    EXPECT_EQ(Cell(grid, 1, 1), "a,b");
    EXPECT_EQ(Cell(grid, 1, 2), "say \"hi\"");
}

TEST_F(LoadCsvTest, RaggedRowsAreCutOrLeftAtZero) {
    Put(m_bundle / "r.csv", "a,b,c\nd\ne,f,g,h\n");
    const int32_t grid = Load("r.csv");
    ASSERT_GE(grid, 0);
    // The first row fixes the width at 3. The row "d" fills one cell and leaves the other two at
    // the number 0, not at an empty string.
    EXPECT_EQ(Size(grid), std::make_pair(3, 3));
    EXPECT_EQ(Cell(grid, 0, 1), "d");
    EXPECT_EQ(Cell(grid, 1, 1), "#0.000000");
    EXPECT_EQ(Cell(grid, 2, 1), "#0.000000");
    EXPECT_EQ(Cell(grid, 2, 2), "g");  // "h" falls outside the grid
}

TEST_F(LoadCsvTest, SaveAreaIsReadBeforeTheBundle) {
    Put(m_bundle / "s.csv", "bundle");
    Put(m_save / "s.csv", "save,area");
    const int32_t grid = Load("s.csv");
    ASSERT_GE(grid, 0);
    // The two files differ in shape as well as in text: the bundle's would give a grid of 1 x 1.
    EXPECT_EQ(Size(grid), std::make_pair(2, 1));
    EXPECT_EQ(Cell(grid, 1, 0), "area");
}

TEST_F(LoadCsvTest, NothingToReadGivesMinusOneAndNoGrid) {
    Put(m_bundle / "empty.csv", "");
    Put(m_bundle / "blank.csv", "\r\n\n\r");
    Put(m_bundle / "zero.csv", std::string("\0a,b", 4));
    // Covers a file that is missing, one with no bytes, one of line ends only, one ended by its
    // first byte, and an empty name. All give -1, and the check below shows that load_csv prints
    // no message for them.
    for (const char* name : {"missing.csv", "empty.csv", "blank.csv", "zero.csv", ""}) {
        EXPECT_EQ(Load(name), -1) << name;
    }
    EXPECT_EQ(DS_Grids().Get(0), nullptr);
    EXPECT_EQ(DebugText().find("load_csv"), std::string::npos);
}

TEST_F(LoadCsvTest, TableTooLargeForAGridIsRefused) {
    // 16385 columns x 8193 rows is just over the grid's cell limit.
    std::string text(16384, ',');
    // The first row's 16384 commas make 16385 fields, and these 8192 lines bring the rows to 8193.
    // Short rows count at full width, so a file of 32 KB asks for over 134 million cells.
    for (int i = 0; i < 8192; ++i) text += "\nx";
    Put(m_bundle / "wide.csv", text);
    // Starts at 0, a valid index, so the -1 checked below must come from the call, which reports
    // the error and still returns.
    int32_t grid = 0;
    EXPECT_EQ(ReportOf([&] { grid = Load("wide.csv"); }),
              "load_csv - wide.csv has too many cells for a grid (16385 x 8193)");
    EXPECT_EQ(grid, -1);
    EXPECT_EQ(DS_Grids().Get(0), nullptr);
}

TEST_F(LoadCsvTest, NonStringArgumentIsARuntimeError) {
    int32_t grid = -1;
    // A number is not turned into the file name "3"; it is reported before any grid is made.
    EXPECT_EQ(ReportOf([&] { grid = Load(CValue(3.0)); }), "load_csv - parameter should be a filename");
    EXPECT_EQ(grid, -1);
    EXPECT_EQ(DS_Grids().Get(0), nullptr);
}

}  // namespace
