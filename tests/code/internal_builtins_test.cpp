// Internal builtins: typeof, object literals, new, instanceof, throw and the
// special values.
#include "engine/code/internal_builtins.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/value/gc.h"
#include "engine/value/js_call.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"

namespace {

class InternalBuiltinsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        RValue_InitUndefined(&result);
    }
    void TearDown() override {
        RValue_FreeIfNeeded(&result);
        JS_ClearException();
        Value_ResetState();
        ValueTest::TearDown();
        Variable_FreeTables();
    }
    static RValue Object(ZMObjectBase* obj) {
        RValue v;
        v.obj = obj, v.flags = 0, v.kind = VALUE_OBJECT;
        return v;
    }
    std::string TypeOf(RValue v) {
        F_JS_Typeof(&result, nullptr, nullptr, 1, &v);
        return RValue_GetStringOrEmpty(&result);
    }
    RValue result;
};

void Noop(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {}

TEST_F(InternalBuiltinsTest, Typeof) {
    RValue v;
    RValue_InitReal(&v, 1);
    EXPECT_EQ(TypeOf(v), "number");
    RValue_InitInt64(&v, 1);
    EXPECT_EQ(TypeOf(v), "number");
    RValue_InitUnset(&v);
    EXPECT_EQ(TypeOf(v), "undefined");
    v.kind = VALUE_NULL;
    EXPECT_EQ(TypeOf(v), "object");
    RValue_InitBool(&v, 1);
    EXPECT_EQ(TypeOf(v), "boolean");
    RValue_InitPtr(&v, nullptr);
    EXPECT_EQ(TypeOf(v), "[[unknown]]");
    v.kind = VALUE_ARRAY;
    EXPECT_EQ(TypeOf(v), "[[unknown]]");
    EXPECT_EQ(TypeOf(Object(JS_CreateNativeFunction(Noop, 0, false))), "function");
    RValue s;
    JS_NewObject(&s);
    EXPECT_EQ(TypeOf(s), "object");
}

TEST_F(InternalBuiltinsTest, NewObjectLiteral) {
    RValue args[4];
    RValue_InitUndefined(&args[0]);
    RValue_SetString(&args[0], "a");
    RValue_InitReal(&args[1], 1);
    RValue_InitUndefined(&args[2]);
    RValue_SetString(&args[2], "b");
    RValue_InitReal(&args[3], 2);
    F_JS_NewObject(&result, nullptr, nullptr, 4, args);
    ASSERT_EQ(result.kind, VALUE_OBJECT);
    for (const char* name : {"a", "b"}) {
        RValue member;
        JS_GetOwnProperty(result.obj, &member, name);
        EXPECT_EQ(member.flags, 7u) << name;
        EXPECT_EQ(member.real, name[0] == 'a' ? 1 : 2);
    }
    // An odd count gives the last name an undefined value.
    F_JS_NewObject(&result, nullptr, nullptr, 3, args);
    RValue last;
    JS_GetOwnProperty(result.obj, &last, "b");
    EXPECT_EQ(last.kind, VALUE_UNDEFINED);
    RValue_FreeIfNeeded(&args[0]);
    RValue_FreeIfNeeded(&args[2]);
}

ZMObjectBase* g_constructedSelf = nullptr;
void Constructor(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, RValue* args) {
    g_constructedSelf = self;
    if (argc > 0) self->AddReal("v", args[0].real, 7);
}

TEST_F(InternalBuiltinsTest, NewTSKObjectCallsTheConstructor) {
    ZMObjectBase* fn = JS_CreateNativeFunction(Constructor, 1, true);
    RValue args[2] = {Object(fn), {}};
    RValue_InitReal(&args[1], 9);
    F_JS_NewTSKObject(&result, nullptr, nullptr, 2, args);
    ASSERT_EQ(result.kind, VALUE_OBJECT);
    EXPECT_EQ(g_constructedSelf, result.obj);
    RValue v;
    JS_GetProperty(result.obj, &v, "v");
    EXPECT_EQ(v.real, 9);
    EXPECT_EQ(static_cast<CScriptRef*>(fn)->m_lastConstructed, result.obj);
}

TEST_F(InternalBuiltinsTest, NewErrors) {
    ZMObjectBase* notConstructor = JS_CreateNativeFunction(Constructor, 0, false);
    RValue arg = Object(notConstructor);
    EXPECT_EQ(ReportOf([&] { F_JS_NewTSKObject(&result, nullptr, nullptr, 1, &arg); }),
              "target function for 'new' must be a constructor");
    RValue number;
    RValue_InitReal(&number, 3);
    EXPECT_EQ(ReportOf([&] { F_JS_NewTSKObject(&result, nullptr, nullptr, 1, &number); }),
              "Trying to construct something that isn't a function");
    EXPECT_EQ(ReportOf([&] { F_JS_New(&result, nullptr, nullptr, 1, &number); }),
              "Trying to construct something which isn't an object");
    EXPECT_EQ(ReportOf([&] { F_JS_New(&result, nullptr, nullptr, 1, &arg); }),
              "Trying to construct something that does not have a constructor");
    RValue unset;
    RValue_InitUnset(&unset);
    ReportOf([&] { F_JS_New(&result, nullptr, nullptr, 1, &unset); });
    EXPECT_TRUE(JS_ExceptionPending());
}

TEST_F(InternalBuiltinsTest, NewWithConstructRoutine) {
    RValue arg = Object(JS_CreateNativeFunction(Noop, 0, true));
    F_JS_New(&result, nullptr, nullptr, 1, &arg);
    ASSERT_EQ(result.kind, VALUE_OBJECT);
    EXPECT_STREQ(result.obj->m_class, "Object");
}

TEST_F(InternalBuiltinsTest, Instanceof) {
    ZMObjectBase* fn = JS_CreateNativeFunction(Noop, 0, true);
    RValue proto;
    JS_NewObject(&proto);
    RValue* slot0 = fn->GetOwnVarRef(0);
    *slot0 = proto;
    RValue args[2];
    RValue_InitReal(&args[0], 1);
    args[1] = Object(fn);
    F_JS_Instanceof(&result, nullptr, nullptr, 2, args);
    EXPECT_EQ(result.kind, VALUE_BOOL);
    EXPECT_EQ(result.real, 0.0);
    EXPECT_FALSE(ErrorOccurred());
    RValue obj;
    JS_NewObject(&obj);
    obj.obj->m_prototype = proto.obj;
    args[0] = obj;
    F_JS_Instanceof(&result, nullptr, nullptr, 2, args);
    EXPECT_EQ(result.real, 1.0);
    RValue_InitUnset(&args[0]);
    ReportOf([&] { F_JS_Instanceof(&result, nullptr, nullptr, 2, args); });
    EXPECT_TRUE(JS_ExceptionPending());
    JS_ClearException();
    args[0] = obj;
    RValue_InitReal(&args[1], 2);
    EXPECT_EQ(ReportOf([&] { F_JS_Instanceof(&result, nullptr, nullptr, 2, args); }),
              "Trying to look for instances of something which isn't an object");
}

TEST_F(InternalBuiltinsTest, ThrowAndFinishCatch) {
    RValue v;
    RValue_InitReal(&v, 5);
    F_JS_Throw(&result, nullptr, nullptr, 1, &v);
    ASSERT_TRUE(JS_ExceptionPending());
    EXPECT_EQ(JS_PendingException()->real, 5);
    F_JS_FinishFinally(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.real, 5);
    F_JS_FinishCatch(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_FALSE(JS_ExceptionPending());
}

TEST_F(InternalBuiltinsTest, SpecialValues) {
    RValue self;
    JS_NewObject(&self);
    F_JS_This(&result, self.obj, nullptr, 0, nullptr);
    EXPECT_EQ(result.obj, self.obj);
    F_JS_Other(&result, nullptr, self.obj, 0, nullptr);
    EXPECT_EQ(result.obj, self.obj);
    F_JS_Null(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.kind, VALUE_NULL);
    F_JS_NullObject(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.kind, VALUE_OBJECT);
    EXPECT_EQ(result.obj, nullptr);
}

}  // namespace
