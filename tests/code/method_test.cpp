// Method objects: creation, binding, calls and the text form.
#include <gtest/gtest.h>

#include "engine/code/interpreter_provider.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/script_api.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "tests/code/calling_fixture.h"
#include "tests/support/method_prototype_runner.h"

namespace {

// Two probe functions record the self, the context and the argument count they run with in
// file-wide variables, and the tests compare these after calling the probes through the method
// entry points. The fixture clears the variables before a test, so what they hold afterwards comes
// from that test's own calls. The later tests look at the method object itself: its text, its
// prototype, and the arguments that reach an interpreter for a bytecode method.
ZMObjectBase* g_calledSelf = nullptr;
ZMObjectBase* g_contextInCall = nullptr;
int g_argc = -1;

RValue tsk_Script_probe(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_probe", self, other, argc, args);
    g_calledSelf = self;
    g_contextInCall = GC_GetContext();
    g_argc = argc;
    // With an argument the result is that argument plus one, so 41 gives 42; without one it is -1,
    // which keeps frame.arg(0) from being read on an empty list.
    return frame.ret(argc > 0 ? frame.arg(0) + 1 : CValue(-1));
}

// Gives its argument count as the result and leaves g_argc alone, so g_argc tells only of
// tsk_Script_probe.
void F_Native(RValue* result, ZMObjectBase* self, ZMObjectBase*, int argc, RValue*) {
    g_calledSelf = self;
    g_contextInCall = GC_GetContext();
    RValue_InitReal(result, argc);
}

class MethodTest : public CallingTest {
    // Method values take their prototype from the runner.
    MethodPrototypeScope m_methodPrototype;

protected:
    void SetUp() override {
        CallingTest::SetUp();
        // -1 can't come from a real call, so a test can tell "never called" from "called with no
        // arguments".
        g_calledSelf = g_contextInCall = nullptr;
        g_argc = -1;
    }
};

TEST_F(MethodTest, BoundMethodRunsWithItsBoundSelf) {
    ZMObjectBase* bound = NewStruct();
    ZMObjectBase* caller = NewStruct();
    const CValue method = Method_New(tsk_Script_probe, bound);
    CValue arg = 41, result;
    // Code_CallMethod takes an array of pointers to values, while Method_Call below takes a
    // pointer to the first of a row of values.
    RValue* argv[] = {arg.raw()};
    Code_CallMethod(caller, caller, result.raw(), 1, method.raw(), argv);
    // bound and caller are separate structs, so this fails if the caller's self reaches the
    // function instead.
    EXPECT_EQ(bound, g_calledSelf);
    EXPECT_EQ(42.0, result.real());

    // Through Method_Call the compiled function runs under self's context.
    CValue values[1] = {7};
    EXPECT_EQ(0, Method_Call(caller, caller, result.raw(), method.object(), 1, values[0].raw()));
    EXPECT_EQ(bound, g_calledSelf);
    EXPECT_EQ(bound, g_contextInCall);
    EXPECT_EQ(8.0, result.real());
}

TEST_F(MethodTest, UnboundMethodRunsWithTheCallersSelf) {
    ZMObjectBase* caller = NewStruct();
    const CValue method = Method_New(tsk_Script_probe);
    CValue result;
    Code_CallMethod(caller, caller, result.raw(), 0, method.raw(), nullptr);
    EXPECT_EQ(caller, g_calledSelf);
    EXPECT_EQ(-1.0, result.real());
}

TEST_F(MethodTest, CallValueOnlyCallsMethods) {
    ZMObjectBase* self = NewStruct();
    CValue result = 3;
    const CValue number = 5;
    EXPECT_EQ(1, Method_CallValue(self, self, result.raw(), number.raw(), 0, nullptr));
    // A value that is no method gives 1 and leaves the result as it was; 3 was put there to show
    // that.
    EXPECT_EQ(3.0, result.real());
    EXPECT_EQ(-1, g_argc);

    CValue method;
    Method_CreateEmptyValue(method.raw());
    // The empty method has nothing to call until a function is set here; this one takes the native
    // signature, not the compiled script's.
    static_cast<CScriptRef*>(method.object())->m_callCpp = F_Native;
    EXPECT_EQ(0, Method_CallValueSelf(self, result.raw(), method.raw(), 0, nullptr));
    EXPECT_EQ(self, g_calledSelf);
    EXPECT_EQ(self, g_contextInCall);
}

TEST_F(MethodTest, MethodText) {
    CValue text;
    CValue method;
    Method_CreateEmptyValue(method.raw());
    Method_ToString(text.raw(), method.object());
    EXPECT_STREQ("function", text.text());
    static_cast<CScriptRef*>(method.object())->m_tag = "scr_player_step";
    Method_ToString(text.raw(), method.object());
    EXPECT_STREQ("function scr_player_step", text.text());
}

TEST_F(MethodTest, MethodsShareThePrototypeUntilTheCollectorFreesIt) {
    const CValue a = Method_New(tsk_Script_probe);
    const CValue b = Method_New(tsk_Script_probe);
    ZMObjectBase* proto = Method_GetPrototype();
    EXPECT_EQ(proto, a.object()->m_prototype);
    EXPECT_EQ(proto, b.object()->m_prototype);
    EXPECT_STREQ("[[Method]]", proto->m_class);
    EXPECT_EQ(OBJECT_KIND_NATIVE_PROTOTYPE, proto->m_kind);
}

// A bytecode method receives its arguments padded up to its "length".
int g_interpretedArgc = -1;
uint32_t g_lastKind = 0;
// Reads the kind of the last argument at args[argc - 1], so it must be called with at least one
// argument.
struct PaddingInterpreter : CNullInterpreterProvider {
    void RunMethod(ZMObjectBase*, ZMObjectBase*, RValue*, CScriptRef*, int argc, RValue* args) override {
        g_interpretedArgc = argc;
        g_lastKind = RValue_Kind(&args[argc - 1]);
    }
};

TEST_F(MethodTest, BytecodeMethodArgumentsArePaddedToItsLength) {
    PaddingInterpreter interpreter;
    // Declared after the interpreter, so it ends first, while the object it points to still
    // exists.
    const ProviderScope<IInterpreterProvider> installed{Interpreter_SetProvider, &interpreter};
    CValue method;
    Method_CreateEmptyValue(method.raw());
    // Static, because the method keeps a plain pointer to the record and its object may outlive
    // this function.
    static CScript record;
    static_cast<CScriptRef*>(method.object())->m_callScript = &record;
    // One argument is passed against a length of 3, so RunMethod sees argc 3 and args[2] is
    // undefined.
    method.object()->AddReal("length", 3, 0);
    ZMObjectBase* self = NewStruct();
    CValue result;
    CValue args[1] = {1};
    Method_Call(self, self, result.raw(), method.object(), 1, args[0].raw());
    EXPECT_EQ(3, g_interpretedArgc);
    EXPECT_EQ(VALUE_UNDEFINED, g_lastKind);
}

}  // namespace
