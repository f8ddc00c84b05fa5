// Weak-reference builtins: creation, liveness once the target is freed, the
// runs of weak_ref_any_alive and the error texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script_value.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

namespace {

// Checks the weak-reference builtins by calling them by name and comparing their answers and error
// texts. SetUp builds two structs with a weak reference to each, then recycles one, so every test
// starts with a live and a dead reference. ArrayOf packs values for weak_ref_any_alive, and Answer
// turns a result into text so that true, false and undefined stay distinct outcomes. The builtins
// must be registered before the first Call, and m_deadRef made before its target is freed.
class WeakRefBuiltinsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        GC_CreateRoots(0);
        WeakRef_RegisterBuiltins();
        m_live = NewStruct();
        m_dead = NewStruct();
        m_liveRef = Call("weak_ref_create", {m_live});
        m_deadRef = Call("weak_ref_create", {m_dead});
        // Frees the struct while m_deadRef still refers to it, which makes that reference dead.
        // From here on m_dead must not be followed.
        ZMObjectBase::Recycle(m_dead.object(), true);
    }
    void TearDown() override {
        Code_ResetState();
        ValueTest::TearDown();
        Value_ResetState();
    }

    static CValue Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }
    static CValue NewStruct() {
        CValue v;
        JS_NewObject(v.raw());
        return v;
    }
    // The elements are read as one run of raw values starting at the first, so CValue may hold
    // nothing besides its raw value. An empty list passes null, since values[0] does not exist
    // there.
    static CValue ArrayOf(std::vector<CValue> values) {
        CValue array;
        F_NewTSKArray(array.raw(), nullptr, nullptr, static_cast<int>(values.size()),
                      values.empty() ? nullptr : values[0].raw());
        return array;
    }
    // "true", "false" or "undefined" (anything else: its kind name).
    static std::string Answer(const CValue& v) {
        if (v.isUndefined()) return "undefined";
        // Other kinds are named and not read for truth, so a builtin that answers the number 1
        // where a bool is due fails the comparison.
        if (v.kind() != VALUE_BOOL) return RValue_KindName(v.raw());
        return v.truth() ? "true" : "false";
    }

    CValue m_live, m_dead;  // m_dead has been freed (its object value is stale)
    CValue m_liveRef, m_deadRef;
};

TEST_F(WeakRefBuiltinsTest, AliveFollowsTheTarget) {
    ASSERT_TRUE(m_liveRef.isObject());
    EXPECT_EQ(m_liveRef.object()->m_kind, OBJECT_KIND_WEAKREF);
    // The link goes both ways: the reference points to its target, and the target lists the
    // reference. The count is asserted before entry 0 is read.
    EXPECT_EQ(static_cast<CWeakRef*>(m_liveRef.object())->m_pWeakRef, m_live.object());
    ASSERT_EQ(m_live.object()->m_numWeakRefs, 1u);
    EXPECT_EQ(m_live.object()->m_pWeakRefs[0], m_liveRef.object());

    EXPECT_EQ(Answer(Call("weak_ref_alive", {m_liveRef})), "true");
    EXPECT_EQ(Answer(Call("weak_ref_alive", {m_deadRef})), "false");
    // Anything that is not a weak reference gives undefined.
    EXPECT_EQ(Answer(Call("weak_ref_alive", {m_live})), "undefined");
    EXPECT_EQ(Answer(Call("weak_ref_alive", {CValue(1)})), "undefined");
    // A weak reference to a method works like any other.
    CValue method;
    Method_CreateEmptyValue(method.raw());
    EXPECT_EQ(Answer(Call("weak_ref_alive", {Call("weak_ref_create", {method})})), "true");
}

TEST_F(WeakRefBuiltinsTest, AnyAliveOverRuns) {
    struct Case {
        std::vector<CValue> elements;
        // Follows the array in the call. Left empty, the whole array is taken; with an index alone
        // the run goes to the array's end.
        std::vector<CValue> range;  // index, length
        const char* answer;
    };
    // A negative index starts at 0 and shortens the length: -5 with 3 gives 3 - 5 = -2, an empty
    // run, answered undefined. A length past the end is cut, so 0 with 2147483647 checks the
    // single element. An element in the run that is no weak reference makes the answer undefined,
    // even after a live one.
    const Case cases[] = {
        {{m_deadRef, m_liveRef}, {}, "true"},
        {{m_deadRef, m_deadRef}, {}, "false"},
        {{CValue(1), m_liveRef}, {}, "undefined"},  // a number among them
        {{m_liveRef, CValue(1)}, {}, "undefined"},
        {{m_liveRef, CValue(1)}, {CValue(0), CValue(1)}, "true"},  // the number is outside the run
        {{m_deadRef, m_liveRef}, {CValue(1)}, "true"},
        {{m_liveRef, m_deadRef}, {CValue(1)}, "false"},
        {{m_liveRef, m_deadRef}, {CValue(-1), CValue(2)}, "true"},   // from 0, length 2 - 1
        {{m_deadRef, m_liveRef}, {CValue(-1), CValue(2)}, "false"},  // only element 0
        {{m_liveRef, m_deadRef}, {CValue(0), CValue(0)}, "undefined"},
        {{m_liveRef, m_deadRef}, {CValue(2)}, "undefined"},  // starts past the end
        {{m_liveRef, m_deadRef}, {CValue(-5), CValue(3)}, "undefined"},
        {{m_liveRef}, {CValue(0), CValue(2147483647.0)}, "true"},
        {{m_liveRef}, {CValue(-2147483647.0 - 1), CValue(2147483647.0)}, "undefined"},
        {{}, {}, "undefined"},
    };
    for (const Case& c : cases) {
        // The case number comes from the element's address, so c has to stay a reference.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        std::vector<CValue> args = {ArrayOf(c.elements)};
        args.insert(args.end(), c.range.begin(), c.range.end());
        EXPECT_EQ(Answer(Call("weak_ref_any_alive", args)), c.answer);
    }
}

TEST_F(WeakRefBuiltinsTest, BadArgumentsAreReported) {
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* message;
    };
    const Case cases[] = {
        {"weak_ref_create", {}, "incorrect number of arguments to weak_ref_create"},
        {"weak_ref_create", {m_live, m_live}, "incorrect number of arguments to weak_ref_create"},
        {"weak_ref_create", {CValue(3)}, "invalid argument passed to weak_ref_create"},
        {"weak_ref_create", {CValue("s")}, "invalid argument passed to weak_ref_create"},
        {"weak_ref_alive", {}, "incorrect number of arguments to weak_ref_alive"},
        {"weak_ref_alive", {m_liveRef, m_liveRef}, "incorrect number of arguments to weak_ref_alive"},
        {"weak_ref_any_alive", {}, "incorrect number of arguments to weak_ref_any_alive"},
        {"weak_ref_any_alive",
         {ArrayOf({}), CValue(0), CValue(0), CValue(0)},
         "incorrect number of arguments to weak_ref_any_alive"},
        {"weak_ref_any_alive", {m_liveRef}, "first argument to weak_ref_any_alive is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CValue result;
        EXPECT_EQ(ReportOf([&] { result = Call(c.name, c.args); }), c.message);
        EXPECT_TRUE(result.isUndefined());
    }
    // An array value that lost its record.
    CValue broken = ArrayOf({});
    // The kind still says array while the pointer is null, so the value gets past the not-an-array
    // check and has a message of its own.
    broken.raw()->arr = nullptr;
    EXPECT_EQ(ReportOf([&] { Call("weak_ref_any_alive", {broken}); }), "array passed to weak_ref_any_alive is invalid");
}

}  // namespace
