// Elements of compiled code's values: a read and a store of a plain value
// made in place answer as the array helpers do (the owner a read or store
// takes, the copy a shared array needs first, growth, immutable arrays).
#include <gtest/gtest.h>

#include "engine/code/script_value.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

class ScriptValueElementsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        m_copyOnWrite = Value_State().copyOnWrite;
        m_owner = ArrayOwner_Save();
        Value_State().copyOnWrite = true;
        ArrayOwner_Set(1);
    }
    void TearDown() override {
        ArrayOwner_Set(m_owner);
        Value_State().copyOnWrite = m_copyOnWrite;
        ValueTest::TearDown();
    }

    // The element as a read gives it.
    static double At(const CValue& array, int32_t index) { return array[index].real(); }

private:
    bool m_copyOnWrite = true;
    int64_t m_owner = 0;
};

// A store through another holder of a shared array, under another owner,
// writes a copy; under the array's own owner it writes the shared array.
TEST_F(ScriptValueElementsTest, AStoreIntoASharedArrayCopiesItUnderAnotherOwner) {
    for (const int64_t owner : {int64_t{1}, int64_t{2}}) {
        SCOPED_TRACE(owner);
        CValue first;
        first[0] = 1;
        first[1] = 2;
        CValue second = first;
        ArrayOwner_Set(owner);
        second[1] = 99;
        ArrayOwner_Set(1);
        EXPECT_EQ(At(second, 1), 99);
        EXPECT_EQ(At(first, 1), owner == 1 ? 99 : 2);
        EXPECT_EQ(first.raw()->arr == second.raw()->arr, owner == 1);
    }
}

// Stores past the end grow the array with zeros, stores of texts and over
// texts keep their counts, and an immutable array refuses the store.
TEST_F(ScriptValueElementsTest, StoresGrowHoldTextsAndRespectImmutableArrays) {
    CValue a;
    a[0] = 1;
    a[3] = 4;
    EXPECT_EQ(a.length(), 4);
    EXPECT_EQ(At(a, 2), 0);
    const CValue text("kept");
    const int32_t held = text.raw()->str->m_refCount.load();
    a[1] = text;
    EXPECT_EQ(text.raw()->str->m_refCount.load(), held + 1);
    a[1] = 5;
    EXPECT_EQ(text.raw()->str->m_refCount.load(), held);
    EXPECT_EQ(At(a, 1), 5);
    a.raw()->arr->m_flags |= ARRAY_FLAG_IMMUTABLE;
    EXPECT_EQ(ReportOf([&] { a[0] = 7; }), "Unable to write to immutable array");
    EXPECT_EQ(At(a, 0), 1);
    a.raw()->arr->m_flags &= ~ARRAY_FLAG_IMMUTABLE;
}

// A read of an element takes the array's owner when it has none, and gives
// a counted copy of a text; a read outside the array reports and gives
// undefined.
TEST_F(ScriptValueElementsTest, AReadTakesTheOwnerAndCopiesTexts) {
    CValue a;
    a[0] = CValue("t");
    a[1] = 2;
    a.raw()->arr->m_owner = 0;
    ArrayOwner_Set(3);
    const CValue& view = a;
    EXPECT_EQ(view[1].real(), 2);
    EXPECT_EQ(a.raw()->arr->m_owner, 3);
    RefString* const record = a.raw()->arr->m_elements[0].str;
    const int32_t held = record->m_refCount.load();
    {
        const CValue copy = view[0];
        EXPECT_EQ(copy.raw()->str, record);
        EXPECT_EQ(record->m_refCount.load(), held + 1);
    }
    EXPECT_EQ(record->m_refCount.load(), held);
    EXPECT_EQ(ReportOf([&] { EXPECT_TRUE(view[5].isUndefined()); }), "index out of bounds request 5 maximum size is 2");
    ArrayOwner_Set(1);
}

}  // namespace
