// Compiled code's access to built-in variables by name: reads through the
// getter, writes through the setter, array indexes passed on, the index found
// again after the table changes, and unknown or read-only names reported.
#include <gtest/gtest.h>

#include "engine/code/builtin_variables.h"
#include "engine/code/script_api.h"
#include "engine/core/error.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

double g_cells[4];
int32_t g_lastIndex = 0;

bool CellGet(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    g_lastIndex = arrayIndex;
    RValue_InitReal(result, g_cells[arrayIndex == ARRAY_INDEX_NONE ? 0 : arrayIndex & 3]);
    return true;
}
bool CellSet(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    g_lastIndex = arrayIndex;
    g_cells[arrayIndex == ARRAY_INDEX_NONE ? 0 : arrayIndex & 3] = value->real;
    return true;
}

const BuiltinName b_cell("test_cell");
const BuiltinName b_fixed("test_fixed");
const BuiltinName b_missing("test_missing");

class ScriptBuiltinAccessTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        JS_InitObjectModel();
        BuiltinVariable_Clear();
        BuiltinVariable_Add("test_fixed", CellGet, nullptr);
        BuiltinVariable_Add("test_cell", CellGet, CellSet);
        for (double& cell : g_cells) cell = 0;
    }
    void TearDown() override {
        BuiltinVariable_Clear();
        Value_ResetState();
        ValueTest::TearDown();
    }
};

TEST_F(ScriptBuiltinAccessTest, ReadsAndWritesGoThroughGetterAndSetterWithTheirIndex) {
    Builtin(nullptr, b_cell) = 5;
    EXPECT_EQ(g_lastIndex, ARRAY_INDEX_NONE);
    Builtin(nullptr, b_cell, 2) = 7;
    EXPECT_EQ(g_lastIndex, 2);
    Builtin(nullptr, b_cell, 2) += 3;
    Builtin(nullptr, b_cell) -= 1;
    EXPECT_EQ(g_cells[0], 4);
    EXPECT_EQ(g_cells[2], 10);
    EXPECT_EQ(Builtin(nullptr, b_cell, 2).get().real(), 10);
    EXPECT_EQ(Builtin(nullptr, b_fixed).get().real(), 4);
}

TEST_F(ScriptBuiltinAccessTest, IndexIsFoundAgainAfterTheTableChanges) {
    EXPECT_EQ(b_cell.index(), 1);
    BuiltinVariable_Clear();
    BuiltinVariable_Add("test_cell", CellGet, CellSet);
    EXPECT_EQ(b_cell.index(), 0);
    Builtin(nullptr, b_cell) = 9;
    EXPECT_EQ(g_cells[0], 9);
}

TEST_F(ScriptBuiltinAccessTest, UnknownAndReadOnlyNamesAreReportedAndChangeNothing) {
    {
        ErrorCaptureScope capture;
        EXPECT_TRUE(Builtin(nullptr, b_missing).get().isUndefined());
        EXPECT_TRUE(capture.Raised());
    }
    {
        ErrorCaptureScope capture;
        Builtin(nullptr, b_missing) = 1;
        EXPECT_TRUE(capture.Raised());
    }
    {
        ErrorCaptureScope capture;
        Builtin(nullptr, b_fixed) = 3;
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_EQ(g_cells[0], 0);
}

}  // namespace
