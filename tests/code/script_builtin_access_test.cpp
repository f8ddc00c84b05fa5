// Compiled code's access to built-in variables by name: reads through the
// getter, writes through the setter, array indexes passed on, the index found
// again after the table changes, and unknown or read-only names reported.
#include <gtest/gtest.h>

#include <memory>

#include "engine/code/builtin_variables.h"
#include "engine/code/script_api.h"
#include "engine/core/error.h"
#include "engine/value/instance.h"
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

// A name keeps a copy of its entry's field description. Whenever the table
// marks the entry anew (another field, another kind, a plain store or none,
// the getter again), reads and stores of an instance follow the entry as it
// is now, and a read-only entry still refuses a store.
TEST_F(ScriptBuiltinAccessTest, ReadsAndStoresFollowTheEntrysFieldAsTheTableMarksIt) {
    const auto owned = std::make_unique<CInstance>(2.5f, -4.0f, 100003, 0, false);
    CInstance* inst = owned.get();
    inst->m_instanceFlags |= INSTANCE_FLAG_VISIBLE;
    g_cells[0] = 8;
    struct Mark {
        const char* what;
        BuiltinField field;
        double read;  // what a read of b_cell gives
        bool stored;  // a store of 6 lands in the field (else the setter's cell)
    };
    BuiltinField x{BuiltinFieldKind::kReal, &CInstance::m_x};
    BuiltinField y{BuiltinFieldKind::kReal, &CInstance::m_y};
    BuiltinField storedY = y;
    storedY.plainStore = true;
    BuiltinField id{BuiltinFieldKind::kInteger, nullptr, &CInstance::m_id};
    BuiltinField visible{BuiltinFieldKind::kFlag, nullptr, nullptr, INSTANCE_FLAG_VISIBLE};
    // The instance has no sprite: its measure reads 0.
    BuiltinField width{BuiltinFieldKind::kSpriteMeasure, &CInstance::m_imageXScale};
    const Mark marks[] = {{"the getter", BuiltinField{}, 8, false},  {"x", x, 2.5, false},
                          {"y", y, -4, false},                       {"y, stored plainly", storedY, -4, true},
                          {"an int32 field", id, 100003, false},     {"a flag", visible, 1, false},
                          {"a sprite measure", width, 0, false},     {"the getter again", BuiltinField{}, 8, false},
                          {"a sprite measure again", width, 0, false}, {"y, stored plainly again", storedY, -4, true}};
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.what);
        BuiltinVariable_SetField(b_cell.index(), mark.field);
        BuiltinVariable_SetField(b_fixed.index(), mark.field);
        inst->m_y = -4;
        g_cells[0] = 8;
        EXPECT_EQ(Builtin(inst, b_cell).get().real(), mark.read);
        EXPECT_EQ(Builtin(inst, b_fixed).get().real(), mark.read);
        Builtin(inst, b_cell) = 6.0;
        EXPECT_EQ(inst->m_y, mark.stored ? 6 : -4);
        EXPECT_EQ(g_cells[0], mark.stored ? 8 : 6);
        // A plain number stores as its value would; one past the float
        // range goes to the setter even where a plain store is marked.
        Builtin(inst, b_cell) = 7;
        EXPECT_EQ(inst->m_y, mark.stored ? 7 : -4);
        EXPECT_EQ(g_cells[0], mark.stored ? 8 : 7);
        Builtin(inst, b_cell) = 1e39;
        EXPECT_EQ(inst->m_y, mark.stored ? 7 : -4);
        EXPECT_EQ(g_cells[0], 1e39);
        const double before = Builtin(inst, b_cell).get().real();
        Builtin(inst, b_cell) += 2;
        EXPECT_EQ(mark.stored ? inst->m_y : g_cells[0], before + 2) << "read, then stored";
        ErrorCaptureScope capture;
        Builtin(inst, b_fixed) = 5.0;
        EXPECT_TRUE(capture.Raised()) << "read-only";
        EXPECT_NE(inst->m_y, 5);
    }
}

}  // namespace
