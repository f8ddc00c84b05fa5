// The value area's one reset: the call settings, the object model and its
// prototypes, the pending exception, the with-list, the object pools, the
// frame scratch, the to-text visited set and the name tables go back to their
// start-up values, and the area works again afterwards.
#include <gtest/gtest.h>

#include "engine/memory/memory_manager.h"
#include "engine/value/instance.h"
#include "engine/value/js_call.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/text.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"

namespace {

// Renders a value through a growing buffer; the text.
std::string StateRender(const RValue& v) {
    int capacity = 4;
    char* start = static_cast<char*>(MemoryManager::Alloc(4, VANTOR_HERE, true));
    char* cursor = start;
    RValue_ToStringBuffer(&cursor, &start, &capacity, &v);
    std::string text(start, static_cast<size_t>(cursor - start));
    MemoryManager::Free(start);
    return text;
}

class ValueStateTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Value_ResetState();
    }
    void TearDown() override {
        Value_ResetState();
        ValueTest::TearDown();
    }
    static ZMObjectBase* NewStruct() {
        RValue v;
        JS_NewObject(&v);
        return v.obj;
    }
};

TEST_F(ValueStateTest, ResetStateForgetsEverythingAndTheAreaStartsAgain) {
    ValueState& s = Value_State();

    Variable_InitTables(0, 8, 0);
    Variable_SetNameFormat(kVariableCurrentNameFormat - 1);
    const int32_t firstGlobal = Variable_FindOrAddGlobal("state_global");
    ASSERT_GE(firstGlobal, 0);

    JS_InitObjectModel();
    ASSERT_NE(JS_GetObjectPrototype(), nullptr);
    ASSERT_NE(JS_GetFunctionPrototype(), nullptr);
    ASSERT_NE(Instance_GetPrototype(), nullptr);

    ArrayOwner_Set(9);
    s.copyOnWrite = false;
    s.epsilon = 0.5;
    s.indexError.set = true;

    RValue thrown;
    RValue_InitReal(&thrown, 3);
    JS_SetPendingException(&thrown);
    ASSERT_TRUE(JS_ExceptionPending());

    auto* instance = new CInstance(0, 0, 100001, 0, false);
    instance->AppendToIterationList();
    ASSERT_EQ(InstanceSet_Count(), 1);

    ZMObjectBase::Recycle(NewStruct(), true);
    ASSERT_NE(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), nullptr);

    ASSERT_NE(ScratchAlloc_Alloc(100), nullptr);
    ScratchAlloc_Reset();
    ASSERT_GT(ScratchAlloc_MainSize(), 0u);

    RValue structValue;
    structValue.obj = NewStruct();
    structValue.flags = 0;
    structValue.kind = VALUE_OBJECT;
    StateRender(structValue);
    ASSERT_NE(s.toText.visited, nullptr);

    Value_ResetState();

    EXPECT_EQ(ArrayOwner_Save(), 0);
    EXPECT_TRUE(s.copyOnWrite);
    EXPECT_EQ(s.epsilon, 0.00001);
    EXPECT_FALSE(s.indexError.set);
    EXPECT_EQ(s.pendingWriteContext, nullptr);
    EXPECT_FALSE(JS_ObjectModelOn());
    EXPECT_EQ(s.objectModel.objectPrototype.object, nullptr);
    EXPECT_EQ(s.objectModel.functionPrototype.object, nullptr);
    EXPECT_EQ(s.objectModel.instancePrototype.object, nullptr);
    EXPECT_FALSE(JS_ExceptionPending());
    EXPECT_EQ(RValue_Kind(JS_PendingException()), uint32_t(VALUE_UNSET));
    EXPECT_EQ(InstanceSet_Count(), 0);
    EXPECT_EQ(InstanceSet_Get(0), nullptr);
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), nullptr);
    EXPECT_EQ(ScratchAlloc_MainSize(), 0u);
    EXPECT_EQ(s.scratch.overflow, nullptr);
    EXPECT_EQ(s.toText.visited, nullptr);
    EXPECT_EQ(s.toText.visitedCapacity, 0);
    EXPECT_FALSE(Variable_NameTableExists());
    EXPECT_EQ(Variable_GetNameFormat(), kVariableCurrentNameFormat);
    EXPECT_EQ(Variable_GetGlobalCount(), 0);

    // The area starts again: the object model makes new prototypes, names get
    // the ids they had, the with-list and the scratch take new entries.
    JS_InitObjectModel();
    EXPECT_TRUE(JS_ObjectModelOn());
    EXPECT_NE(JS_GetObjectPrototype(), nullptr);
    EXPECT_NE(s.objectModel.objectPrototype.object, nullptr);
    Variable_InitTables(0, 8, 0);
    EXPECT_EQ(Variable_FindOrAddGlobal("state_global"), firstGlobal) << "ids start over";
    instance->AppendToIterationList();
    EXPECT_EQ(InstanceSet_Count(), 1);
    EXPECT_EQ(InstanceSet_Get(0), instance);
    EXPECT_NE(ScratchAlloc_Alloc(16), nullptr);
    StateRender(structValue);
    EXPECT_NE(s.toText.visited, nullptr);
    EXPECT_EQ(s.toText.callDepth, 0);
}

}  // namespace
