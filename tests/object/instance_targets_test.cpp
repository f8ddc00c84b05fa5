// Variable access by target reaches instances through the instance code:
// ids, object targets with descendants and this frame's pending changes.
#include <algorithm>

#include "engine/code/variable_access.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "tests/object/instance_fixture.h"

namespace {

using InstanceTargetTest = InstanceTest;

// The test writes one variable slot through object, id and all-instances targets and checks which
// instances received the value. An object target takes in its descendants and an instance whose
// change to one of them is still pending.
constexpr int32_t kVariable = 3;

// A variable that was never set has no slot and counts as not having the value.
bool HasValue(CInstance* instance, double expected) {
    RValue* slot = instance->FindOwnVar(kVariable);
    return slot && RValue_ToReal(slot) == expected;
}

TEST_F(InstanceTargetTest, ObjectTargetsReachDescendantsAndThisFramesChanges) {
    CObject* parent = AddObject();
    CObject* child = AddObject(parent->m_index);
    CObject* other = AddObject();
    FinishObjects();
    CInstance* p = Create(parent);
    CInstance* c = Create(child);
    CInstance* moved = Create(other);
    CInstance* stays = Create(other);
    Instance_Change(moved, child->m_index, false);  // filed under the child only at the flush
    RValue value;
    RValue_InitReal(&value, 5);
    ASSERT_TRUE(Variable_SetByTargetNoError(parent->m_index, kVariable, ARRAY_INDEX_NONE, &value));
    EXPECT_TRUE(HasValue(p, 5));
    EXPECT_TRUE(HasValue(c, 5));
    EXPECT_TRUE(HasValue(moved, 5));
    // Its object is unrelated to the parent, so the write must not even create a slot.
    EXPECT_EQ(stays->FindOwnVar(kVariable), nullptr);

    // An id target reaches that one instance: p keeps its 5 while stays becomes 9.
    RValue_AssignReal(&value, 9);
    ASSERT_TRUE(Variable_SetByTargetNoError(stays->m_id, kVariable, ARRAY_INDEX_NONE, &value));
    EXPECT_TRUE(HasValue(stays, 9));
    EXPECT_TRUE(HasValue(p, 5));

    RValue_AssignReal(&value, 1);
    ASSERT_TRUE(Variable_SetByTargetNoError(VARIABLE_TARGET_ALL, kVariable, ARRAY_INDEX_NONE, &value));
    for (CInstance* i : {p, c, moved, stays}) EXPECT_TRUE(HasValue(i, 1)) << i->m_id;
}

}  // namespace
