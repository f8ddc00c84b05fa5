// Interpreter calls and with-blocks: builtins, bytecode scripts, nested
// calls, with over self/other/noone/struct/instances, and a script exception
// leaving the interpreter with everything released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/error_display.h"
#include "engine/code/error_text.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_kept_locals.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/code/calling_fixture.h"
#include "tests/code/vm/argument_variables.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"
#include "tests/support/with_targets_provider.h"

namespace {

std::vector<ZMObjectBase*> g_seen;
std::vector<ZMObjectBase*> g_instances;

void F_Add(RValue* result, ZMObjectBase* self, ZMObjectBase*, int argc, RValue* args) {
    g_seen.push_back(self);
    RValue_InitReal(result, argc == 2 ? args[0].real * 10 + args[1].real : -1);
}
void F_Seven(RValue* result, ZMObjectBase* self, ZMObjectBase*, int, RValue*) {
    g_seen.push_back(self);
    RValue_InitReal(result, 7);
}
void F_Record(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int, RValue*) {
    g_seen.push_back(self);
    g_seen.push_back(other);
    RValue_InitUndefined(result);
}
void F_Throw(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    RValue v;
    RValue_InitReal(&v, 99);
    Exception_ThrowValue(v);
}
uint8_t* g_armAt = nullptr;
int g_breakStops = 0;
// A debugger that counts the breaks that go ahead.
struct BreakCounter final : CNullDebugProvider {
    void Stopped(VMExecFrame*) override { ++g_breakStops; }
};
void F_Arm(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    VM_AddBreakpoint(g_armAt, 0, nullptr);
    VM_ArmBreakpoints();
    RValue_InitUndefined(result);
}
int32_t CollectInstances(int32_t, ZMObjectBase** out, int32_t capacity) {
    for (int32_t i = 0; i < capacity && i < int32_t(g_instances.size()); ++i) out[i] = g_instances[size_t(i)];
    return int32_t(g_instances.size());
}
bool ObjectExists(int32_t index) { return index == 3; }

// Checks that the `argc` values at `args` are 1, 2, 3... in argument order and
// that any padding after `passed` is undefined; gives the count, or -1.
double CheckOrdered(int argc, const RValue* args, int passed) {
    for (int i = 0; i < argc; ++i) {
        const bool ok = i < passed ? RValue_Kind(&args[i]) == VALUE_REAL && args[i].real == i + 1
                                   : RValue_Kind(&args[i]) == VALUE_UNDEFINED;
        if (!ok) return -1;
    }
    return argc;
}

// Pushes the reals `count` down to 1, so that argument 0 (on top) is 1.
std::string PushOrdered(int count) {
    std::string source;
    for (int k = count; k >= 1; --k) source += "push.d " + std::to_string(k) + "\nconv.d.v\n";
    return source;
}

class VMCallTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        m_savedSeams.Save();
        VM_InstallCallOps();
        g_seen.clear();
        g_instances.clear();
        indices["add2"] = Register("add2", &F_Add);
        indices["seven"] = Register("seven", &F_Seven);
        indices["rec"] = Register("rec", &F_Record);
        indices["boom"] = Register("boom", &F_Throw);
        self = NewStruct();
        other = NewStruct();
    }
    void TearDown() override {
        for (CScript* s : scripts) {
            s->m_code->m_pVM = nullptr;  // the buffers belong to the test
        }
        m_savedSeams.Restore();
        RValue_FreeIfNeeded(&result);
        CallingTest::TearDown();
    }
    // Assembles `source`, linking call names through `indices`.
    std::unique_ptr<VMBuffer> Build(const std::string& name, const std::string& source) {
        return AssembledProgram_Linked(name, source, indices);
    }
    // Adds a bytecode script callable as `name` (also by itself); `codeIndex`
    // may carry SCRIPT_CONSTRUCTOR_FLAG (a script "new" can run).
    void AddScript(const std::string& name, const std::string& source, uint32_t codeIndex = 0) {
        const int32_t index = Script_Add(name.c_str(), codeIndex);
        indices[name] = 100000 + index;
        buffers.push_back(Build(name, source));
        CScript* script = Script_GetByIndex(index);
        delete script->m_code;
        script->m_code = new CCode(-1, 0);
        script->m_code->m_pVM = buffers.back().get();
        scripts.push_back(script);
    }
    std::string Run(const std::string& source) {
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        buffers.push_back(Build("main", source));
        return ReportOf([&] { VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr); });
    }

    InterpreterSeams m_savedSeams;
    std::map<std::string, int32_t> indices;
    std::vector<std::unique_ptr<VMBuffer>> buffers;
    std::vector<CScript*> scripts;
    ZMObjectBase* self = nullptr;
    WithTargetsProvider m_targets{&CollectInstances, &ObjectExists};
    ProviderScope<IWithTargetProvider> m_installedTargets{WithTarget_SetProvider, &m_targets};
    ZMObjectBase* other = nullptr;
    RValue result{};
};

TEST_F(VMCallTest, BuiltinCallsReplaceArgumentsWithTheResult) {
    EXPECT_EQ(Run("push.d 4\nconv.d.v\npush.d 3\nconv.d.v\ncall add2 2\nret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 34);  // argument 0 on top
    // No arguments: the result is a new slot.
    EXPECT_EQ(Run("call seven 0\ncall seven 0\npopz.v\nret.v\n"), "");
    EXPECT_EQ(result.real, 7);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0], self);
    // Text arguments of calls of one and of several, each released once
    // under the result (a leak or a use after free otherwise), both ways.
    indices["text"] = Register("text", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitConstString(r, "abcd");
    });
    indices["lengths"] = Register("lengths", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
        double sum = 0;
        for (int i = 0; i < argc; ++i)
            sum += RValue_Kind(&args[i]) == VALUE_STRING ? double(std::strlen(args[i].str->Text())) : 100;
        RValue_InitReal(r, sum);
    });
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        const std::string message =
            Run("call text 0\ncall text 0\ncall text 0\ncall lengths 3\ncall text 0\ncall lengths 1\n"
                "add.v.v\ncall text 0\npush.d 1\nconv.d.v\ncall lengths 2\nadd.v.v\nret.v\n");
        VM_SetFastFormDisabled(false);
        EXPECT_EQ(message, "");
        ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_REAL));
        EXPECT_EQ(result.real, 12 + 4 + 104);
    }
}

TEST_F(VMCallTest, NestedScriptCallsReturnTheirResults) {
    AddScript("inner", ".args 3\ncall seven 0\nret.v\n");
    AddScript("outer", "call inner 0\npush.d 1\nconv.d.v\ncall add2 2\nret.v\n");
    EXPECT_EQ(Run("call outer 0\nret.v\n"), "");
    ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 17);
    for (ZMObjectBase* s : g_seen) EXPECT_EQ(s, self);
    // A script that reaches its end without ret gives the real 0 (whatever it
    // left on its stack); one that exits gives undefined.
    AddScript("empty", "push.i 1\npopz.i\ncall seven 0\n");
    EXPECT_EQ(Run("call empty 0\nret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 0);
    AddScript("leaves", "call seven 0\nexit.i\n");
    EXPECT_EQ(Run("call leaves 0\nret.v\n"), "");
    EXPECT_EQ(RValue_Kind(&result), VALUE_UNDEFINED);
}

// callv with a number as the callee runs the script (or builtin) that
// number names; a number that names nothing is reported.
TEST_F(VMCallTest, CallingANumberRunsTheFunctionItNames) {
    const ArgumentVariables arg;
    // argument0 - argument1 + seven()
    AddScript("sum", ".args 2\n" + arg.Push(0) + arg.Push(1) + "sub.v.v\ncall seven 0\nadd.v.v\nret.v\n");
    const std::string call = "push.d 2\nconv.d.v\npush.d 3\nconv.d.v\npush.d 0\nconv.d.v\npush.d " +
                             std::to_string(indices.at("sum")) + "\nconv.d.v\ncallv 2\nret.v\n";
    EXPECT_EQ(Run(call), "");
    ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 3 - 2 + 7);  // argument 0 on top
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], self);
    // A builtin's index.
    EXPECT_EQ(Run("push.d 0\nconv.d.v\npush.d " + std::to_string(indices.at("seven")) + "\nconv.d.v\ncallv 0\nret.v\n"),
              "");
    EXPECT_EQ(result.real, 7);
    const std::string message = Run("push.d 0\nconv.d.v\npush.d 100999\nconv.d.v\ncallv 0\nret.v\n");
    EXPECT_NE(message.find("attempting to call invalid function with script index 100999"), std::string::npos)
        << message;
}

// What the "probe" builtin saw of the frame it was called from.
struct Probe {
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    int32_t depth = -1;      // the frame's open script calls
    bool outermost = false;  // no interpreter run encloses the frame
    std::vector<double> args;  // reals; -1 for undefined, -2 for anything else
    ZMObjectBase* locals = nullptr;
    ZMObjectBase* parent = nullptr;  // the locals' parent link
};
Probe g_probe;
void F_Probe(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int, RValue*) {
    g_probe = Probe{};
    g_probe.self = self;
    g_probe.other = other;
    if (VMExecFrame* frame = VM_CurrentFrame()) {
        g_probe.depth = frame->nestedDepth;
        g_probe.outermost = frame->outer == nullptr;
        for (int32_t i = 0; i < frame->state->argCount; ++i) {
            const RValue& a = frame->state->args[i];
            g_probe.args.push_back(RValue_Kind(&a) == VALUE_REAL        ? a.real
                                   : RValue_Kind(&a) == VALUE_UNDEFINED ? -1
                                                                         : -2);
        }
        g_probe.locals = frame->state->locals;
        g_probe.parent = frame->state->locals != nullptr ? frame->state->locals->m_prototype : nullptr;
    }
    RValue_InitReal(result, 5);
}
RValue g_callee{};
void F_Callee(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_CopyConstruct(result, &g_callee); }

void SetObjectMember(RValue* slot, ZMObjectBase* obj) {
    slot->obj = obj;
    slot->flags = 0;
    slot->kind = VALUE_OBJECT;
}

// callv of a method value of a bytecode script, bound or carrying a scope
// struct, runs the script in the caller's own frame and loop: self is the
// bound self (its "[[BoundArgs]]" in front of the arguments), else the self
// value under the callee when it is a struct, else the caller's self; the
// arguments are padded to the method's "length"; the scope struct is the
// parent link of the locals, which the call recycles unless the code's flag
// bit 1 leaves them to the collector (bit 2: the call makes none and links
// nothing).
TEST_F(VMCallTest, MethodValuesRunInTheCallersLoopWithTheirSelfAndScope) {
    indices["probe"] = Register("probe", &F_Probe);
    indices["callee"] = Register("callee", &F_Callee);
    AddScript("target", ".locals 1\npush.d 3\npop.v.d local.x\ncall probe 0\nret.v\n");
    CCode* code = scripts.back()->m_code;
    ZMObjectBase* bound = NewStruct();
    ZMObjectBase* scope = NewStruct();
    ZMObjectBase* given = NewStruct();
    struct Case {
        const char* what;
        bool bind;
        bool boundArgs;
        double length;  // 0: no length member
        bool withScope;
        uint32_t codeFlags;
        bool selfValueIsStruct;
        ZMObjectBase* expectSelf;  // null: the caller's self
        std::vector<double> expectArgs;
        bool expectParent;
        bool expectLocals;
    };
    const Case cases[] = {
        {"bound", true, false, 0, false, 0, true, bound, {1, 2}, false, true},
        {"bound with arguments and length", true, true, 5, false, 0, false, bound, {10, 11, 1, 2, -1}, false, true},
        {"scope, self value a struct", false, false, 0, true, 0, true, given, {1, 2}, true, true},
        {"scope, self value a number", false, false, 0, true, 0, false, nullptr, {1, 2}, true, true},
        {"bound with scope, locals kept", true, false, 0, true, VM_CODE_FLAG_KEEP_LOCALS_1, false, bound, {1, 2},
         true, true},
        // (The local written then makes a locals object of its own.)
        {"scope, no locals", false, false, 0, true, VM_CODE_FLAG_NO_LOCALS, false, nullptr, {1, 2}, false, true},
    };
    // callv 2 of the method with arguments (1, 2); the caller's self and
    // other seen again after the call.
    const std::string tail = "call callee 0\ncallv 2\ncall rec 0\npopz.v\nret.v\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RValue_FreeIfNeeded(&g_callee);
        Method_CreateFromIndex(&g_callee, indices.at("target"));
        auto* method = static_cast<CScriptRef*>(g_callee.obj);
        if (c.bind) SetObjectMember(&method->m_boundThis, bound);
        if (c.withScope) SetObjectMember(&method->m_scope, scope);
        if (c.length > 0) method->AddReal("length", c.length, VALUE_FLAGS_LITERAL_MEMBER);
        if (c.boundArgs) {
            CValue array;
            RefArray* elements = Array_Create();
            array.raw()->arr = elements;
            array.raw()->kind = VALUE_ARRAY;
            Array_Resize(elements, 2);
            RValue_InitReal(&elements->m_elements[0], 10);
            RValue_InitReal(&elements->m_elements[1], 11);
            method->AddRValue("[[BoundArgs]]", array.raw(), VALUE_FLAGS_LITERAL_MEMBER);
        }
        code->m_flags = c.codeFlags;
        const std::string selfValue = c.selfValueIsStruct ? "call given 0\n" : "push.d 0\nconv.d.v\n";
        indices["given"] = Register("given", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
            SetObjectMember(r, g_instances.at(0));
        });
        g_instances = {given};
        for (bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            VM_SetFastFormDisabled(!compact);
            g_seen.clear();
            EXPECT_EQ(Run(PushOrdered(2) + selfValue + tail), "");
            VM_SetFastFormDisabled(false);
            EXPECT_EQ(result.real, 5);
            EXPECT_EQ(g_probe.self, c.expectSelf != nullptr ? c.expectSelf : self);
            EXPECT_EQ(g_probe.other, other);
            EXPECT_EQ(g_probe.depth, 1) << "a call record of the caller's frame";
            EXPECT_TRUE(g_probe.outermost) << "no nested interpreter run";
            EXPECT_EQ(g_probe.args, c.expectArgs);
            EXPECT_EQ(g_probe.locals != nullptr, c.expectLocals);
            EXPECT_EQ(g_probe.parent, c.expectParent ? scope : nullptr);
            EXPECT_EQ(g_seen, (std::vector<ZMObjectBase*>{self, other})) << "the caller's self and other are back";
            if (c.codeFlags & VM_CODE_FLAG_KEEP_LOCALS_1) {
                // Left to the collector: still whole after the return.
                ASSERT_NE(g_probe.locals, nullptr);
                EXPECT_STREQ(g_probe.locals->m_class, "Locals");
                EXPECT_EQ(g_probe.locals->m_prototype, scope);
                EXPECT_GE(g_probe.locals->m_slot, 0) << "one the collector tracks";
            }
        }
    }
    code->m_flags = 0;
    RValue_FreeIfNeeded(&g_callee);
    RValue_InitUndefined(&g_callee);
}

// A bound method around a builtin is called natively with its bound self
// and its bound arguments in front of the passed ones.
TEST_F(VMCallTest, BoundBuiltinMethodsGetTheirSelfAndBoundArguments) {
    indices["callee"] = Register("callee", &F_Callee);
    Method_CreateFromIndex(&g_callee, indices.at("add2"));
    ASSERT_EQ(RValue_Kind(&g_callee), uint32_t(VALUE_OBJECT));
    auto* method = static_cast<CScriptRef*>(g_callee.obj);
    ZMObjectBase* bound = NewStruct();
    SetObjectMember(&method->m_boundThis, bound);
    CValue array;
    RefArray* elements = Array_Create();
    array.raw()->arr = elements;
    array.raw()->kind = VALUE_ARRAY;
    Array_Resize(elements, 1);
    RValue_InitReal(&elements->m_elements[0], 3);
    method->AddRValue("[[BoundArgs]]", array.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    EXPECT_EQ(Run("push.d 4\nconv.d.v\npush.d 0\nconv.d.v\ncall callee 0\ncallv 1\nret.v\n"), "");
    EXPECT_EQ(result.real, 34);
    EXPECT_EQ(g_seen, std::vector<ZMObjectBase*>{bound});
    RValue_FreeIfNeeded(&g_callee);
    RValue_InitUndefined(&g_callee);
}

// The argument scope one level out (instance code -13) reads through the
// locals' parent link, the scope struct of the method being run: its slot 0,
// that object's slot 1, then the variable.
TEST_F(VMCallTest, ArgumentScopeReadsThroughTheMethodsScope) {
    indices["callee"] = Register("callee", &F_Callee);
    char read[96];
    std::snprintf(read, sizeof read, "word 0x%08X\nword 0x%08X\n",
                  VM_MakeWord(VM_OP_PUSH, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, uint16_t(VM_INSTANCE_ARGSCOPE)),
                  (uint32_t((1 << 8) | 2) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX);
    AddScript("reader", std::string(read) + "ret.v\n");
    ZMObjectBase* scope = NewStruct();
    ZMObjectBase* outer = NewStruct();
    ZMObjectBase* holder = NewStruct();
    SetObjectMember(scope->GetOwnVarRef(0), outer);
    SetObjectMember(outer->GetOwnVarRef(1), holder);
    RValue_InitReal(holder->GetOwnVarRef(2), 42);
    Method_CreateFromIndex(&g_callee, indices.at("reader"));
    SetObjectMember(&static_cast<CScriptRef*>(g_callee.obj)->m_scope, scope);
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        EXPECT_EQ(Run("push.d 0\nconv.d.v\ncall callee 0\ncallv 0\nret.v\n"), "");
        VM_SetFastFormDisabled(false);
        EXPECT_EQ(result.real, 42);
    }
    // A native caller (Method_Call) links the locals of its run the same way.
    RValue direct;
    RValue_InitUndefined(&direct);
    EXPECT_EQ(Method_Call(self, other, &direct, g_callee.obj, 0, nullptr), 0);
    EXPECT_EQ(RValue_Kind(&direct), uint32_t(VALUE_REAL));
    EXPECT_EQ(direct.real, 42);
    RValue_FreeIfNeeded(&g_callee);
    RValue_InitUndefined(&g_callee);
}

// exception_unhandled_handler called from bytecode installs a bytecode
// script as the handler; the unhandled path runs it and ends with its result.
TEST_F(VMCallTest, UnhandledExceptionHandlerInstalledFromBytecodeRuns) {
    JS_RegisterInternalBuiltins();
    int32_t builtin = -1;
    ASSERT_TRUE(Function_FindByName("exception_unhandled_handler", &builtin));
    indices["exception_unhandled_handler"] = builtin;
    AddScript("handler", "push.d 5\nconv.d.v\nret.v\n");
    EXPECT_EQ(Run("push.d " + std::to_string(indices.at("handler")) +
                  "\nconv.d.v\ncall exception_unhandled_handler 1\nret.v\n"),
              "");
    EXPECT_EQ(RValue_Kind(&result), VALUE_UNDEFINED) << "the previous handler";
    EXPECT_EQ(5, Exception_HandleUnhandledCode(*CValue("uncaught").raw()));
    EXPECT_FALSE(ErrorOccurred()) << "the error text is not shown";
    Error_State().capture = false;
    CValue none, previous;
    F_ExceptionUnhandledHandler(previous.raw(), nullptr, nullptr, 1, none.raw());
}

TEST_F(VMCallTest, WithBlocksVisitTheirTargets) {
    ZMObjectBase* a = NewStruct();
    ZMObjectBase* b = NewStruct();
    ZMObjectBase* c = NewStruct();
    g_instances = {a, b, c};
    const std::string body = "pushenv end\nbody:\ncall rec 0\npopz.v\nend:\npopenv body\ncall rec 0\npopz.v\n";
    struct Case {
        const char* target;
        std::vector<ZMObjectBase*> seen;
    };
    const Case cases[] = {
        {"pushi -1\n", {self, self, self, other}},
        {"pushi -2\n", {other, self, self, other}},
        {"pushi -4\n", {self, other}},
        {"pushi 3\n", {c, self, b, self, a, self, self, other}},
        {"pushi 4\n", {self, other}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.target);
        g_seen.clear();
        EXPECT_EQ(Run(std::string(k.target) + body), "");
        EXPECT_EQ(g_seen, k.seen);
    }
    // A struct from the stack.
    g_seen.clear();
    indices["mk"] = Register("mk", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) { Struct_CreateValue(r); });
    EXPECT_EQ(Run("call mk 0\npushi -9\n" + body), "");
    ASSERT_EQ(g_seen.size(), 4u);
    EXPECT_NE(g_seen[0], self);
    EXPECT_EQ(g_seen[1], self);
    EXPECT_EQ(g_seen[2], self);
}

// The leave-early popenv (type byte 0xF0) carries no branch: the program is
// accepted and leaving restores self and other.
TEST_F(VMCallTest, LeavingAWithBlockEarlyRestoresSelfAndOther) {
    g_instances = {NewStruct(), NewStruct(), NewStruct()};
    EXPECT_EQ(Run("pushi 3\npushenv end\nbody:\npopenv.drop\nb out\nend:\npopenv body\nout:\ncall rec 0\npopz.v\n"), "");
    EXPECT_EQ(g_seen, (std::vector<ZMObjectBase*>{self, other}));
}

TEST_F(VMCallTest, WithOverGlobalOrLocalStops) {
    EXPECT_EQ(Run("pushi -5\npushenv end\nend:\npopenv end\n"), "Cannot use global in with statement");
    EXPECT_EQ(Run("pushi -7\npushenv end\nend:\npopenv end\n"), "Cannot use local in with statement");
}

TEST_F(VMCallTest, ExceptionFromABuiltinLeavesNothingBehind) {
    g_instances = {NewStruct(), NewStruct(), NewStruct()};
    AddScript("thrower", "push.d 1\nconv.d.v\npushi 3\npushenv end\nbody:\ncall boom 0\nend:\npopenv body\nret.v\n");
    buffers.push_back(Build("main", "push.d 2\nconv.d.v\ncall thrower 0\nret.v\n"));
    ArrayOwner_Set(5);
    bool caught = false;
    try {
        VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr);
    } catch (const ZMTSKException& e) {
        caught = true;
        EXPECT_EQ(e.Value().real(), 99);
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(VM_CurrentFrame(), nullptr);
    EXPECT_EQ(g_seen, std::vector<ZMObjectBase*>{});  // nothing ran after the throw
}

// Calls between bytecode scripts run in one frame: arguments arrive padded,
// writes to them stay with the callee, and self, other and the array owner
// come back to the caller.
TEST_F(VMCallTest, ScriptCallsKeepTheCallersState) {
    indices["argc"] = Register("argc", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VMExecFrame* frame = VM_CurrentFrame();
        RValue_InitReal(r, frame != nullptr ? frame->state->argCount : -1);
    });
    AddScript("padded", ".args 3\ncall argc 0\nret.v\n");
    EXPECT_EQ(Run("push.d 1\nconv.d.v\ncall padded 1\ncall argc 0\nadd.v.v\nret.v\n"), "");
    EXPECT_EQ(result.real, 3 + 0) << "the callee sees 3 arguments, the caller its own 0 again";
    // A with-block around the call: the callee runs with the with-target as
    // self and the caller gets its own self back.
    ZMObjectBase* target = NewStruct();
    g_instances = {target};
    AddScript("who", "call rec 0\npopz.v\n");
    g_seen.clear();
    EXPECT_EQ(Run("pushi 3\npushenv end\nbody:\ncall who 0\npopz.v\nend:\npopenv body\ncall rec 0\npopz.v\n"), "");
    EXPECT_EQ(g_seen, (std::vector<ZMObjectBase*>{target, self, self, other}));
    // A return from inside the callee's own with-block: the caller's self and
    // other come back and the with-record does not stay on the stack.
    AddScript("early", "pushi 3\npushenv end\nbody:\ncall rec 0\npopz.v\npush.d 1\nconv.d.v\nret.v\nend:\npopenv body\n");
    g_seen.clear();
    EXPECT_EQ(Run("push.d 2\nconv.d.v\ncall early 0\npopz.v\ncall rec 0\npopz.v\nret.v\n"), "");
    EXPECT_EQ(g_seen, (std::vector<ZMObjectBase*>{target, self, self, other}));
    EXPECT_EQ(result.real, 2) << "the caller's own item is on top again";
    // The same returning an argument, both ways.
    const ArgumentVariables arg;
    AddScript("early_arg", ".args 1\npushi 3\npushenv end\nbody:\ncall rec 0\npopz.v\n" + arg.Push(0) +
                               "ret.v\nend:\npopenv body\n");
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        g_seen.clear();
        EXPECT_EQ(Run("push.d 2\nconv.d.v\npush.d 4\nconv.d.v\ncall early_arg 1\ncall rec 0\npopz.v\nadd.v.v\n"
                      "ret.v\n"),
                  "");
        VM_SetFastFormDisabled(false);
        EXPECT_EQ(g_seen, (std::vector<ZMObjectBase*>{target, self, self, other}));
        EXPECT_EQ(result.real, 6);
    }
}

// A run given an argument count without an argument block reads as a run
// without arguments, the same both ways: no read goes through the missing
// block, and the count the code sees is 0.
TEST_F(VMCallTest, ACountWithoutArgumentsReadsAsNoArguments) {
    indices["argc"] = Register("argc", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VMExecFrame* frame = VM_CurrentFrame();
        RValue_InitReal(r, frame != nullptr ? frame->state->argCount : -1);
    });
    const ArgumentVariables arg;
    const std::string reads[] = {
        arg.Push(0) + "ret.v\n",
        arg.Push(1) + "push.d 1\nadd.d.v\nret.v\n",
        arg.Push(0) + "push.d 2\nset.d.v lt\nbf other\npush.d 1\nconv.d.v\nret.v\nother:\npush.d 2\nconv.d.v\n"
                      "ret.v\n",
        "call argc 0\nret.v\n",
    };
    for (const std::string& source : reads) {
        SCOPED_TRACE(source);
        buffers.push_back(Build("main", source));
        std::string messages[2];
        uint32_t kinds[2] = {};
        double reals[2] = {};
        for (int compact = 0; compact < 2; ++compact) {
            VM_SetFastFormDisabled(compact == 0);
            RValue_FreeIfNeeded(&result);
            RValue_InitUndefined(&result);
            messages[compact] =
                ReportOf([&] { VM_Execute(buffers.back().get(), self, other, &result, 2, nullptr); });
            VM_SetFastFormDisabled(false);
            kinds[compact] = RValue_Kind(&result);
            reals[compact] = kinds[compact] == VALUE_REAL ? result.real : -1;
        }
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(kinds[1], kinds[0]);
        EXPECT_EQ(reals[1], reals[0]);
        if (source == reads[3]) {
            EXPECT_EQ(messages[1], "");
            EXPECT_EQ(reals[1], 0) << "the count seen";
        }
    }
}

// Damaged calls are reported, never a crash: a callee cannot take its
// caller's items, and deep recursion runs without native recursion.
TEST_F(VMCallTest, DamagedCallsAreReported) {
    AddScript("greedy", "popz.v\npopz.v\npush.d 1\nconv.d.v\nret.v\n");
    AddScript("empty_ret", "ret.v\n");
    AddScript("bad_ret", "push.d 1\nret.v\n");
    // Operators and branches on reals must not reach under the callee's own items.
    AddScript("greedy_add", "push.d 1\nadd.d.d\nret.v\n");
    AddScript("greedy_set", "push.d 1\nset.d.d lt\nret.b\n");
    AddScript("greedy_branch", "bt out\nout:\npush.d 1\nconv.d.v\nret.v\n");
    struct Case {
        const char* what;
        std::string source;
        const char* expected;
    };
    const Case cases[] = {
        {"callee pops its caller's items", "push.d 5\nconv.d.v\npush.d 6\nconv.d.v\ncall greedy 0\nret.v\n",
         "Stack underflow"},
        {"add takes a caller's real", "push.d 5\ncall greedy_add 0\nret.v\n", "Stack underflow"},
        {"comparison takes a caller's real", "push.d 5\ncall greedy_set 0\nret.v\n", "Stack underflow"},
        {"branch takes a caller's boolean", "push.b true\ncall greedy_branch 0\nret.v\n", "stack underflow"},
        {"ret with nothing on the callee's stack", "push.d 5\nconv.d.v\ncall empty_ret 0\nret.v\n", "Stack underflow"},
        {"call of a missing script", "call missing 0\nret.v\n", "call to non-existent script"},
    };
    indices["missing"] = 100000 + 999;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = Run(c.source);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(VM_CurrentFrame(), nullptr);
    }
    // A returned double arrives as a variable.
    EXPECT_EQ(Run("call bad_ret 0\nret.v\n"), "");
    EXPECT_EQ(result.real, 1);
}

// Script calls and returns give the same results and reports whether the
// interpreter's compact form runs them or the instruction words do.
TEST_F(VMCallTest, ScriptCallsAgreeWithAndWithoutTheCompactForm) {
    AddScript("pair", ".args 2\npush.v -13.a\npush.v -13.b\nsub.v.v\nret.v\n");
    AddScript("text", "push.s \"ab\"\nconv.s.v\nret.v\n");
    AddScript("nothing", "push.d 1\npopz.d\n");
    AddScript("leaves", "exit.i\n");
    AddScript("greedy", "popz.v\npopz.v\npush.d 1\nconv.d.v\nret.v\n");
    indices["missing"] = 100000 + 999;
    indices["argc"] = Register("argc", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VMExecFrame* frame = VM_CurrentFrame();
        RValue_InitReal(r, frame != nullptr ? frame->state->argCount : -1);
    });
    indices["mk"] = Register("mk", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) { Struct_CreateValue(r); });
    AddScript("count3", ".args 3\ncall argc 0\nret.v\n");
    const ArgumentVariables arg;
    AddScript("first", ".args 1\n" + arg.Push(0) + "ret.v\n");
    AddScript("leave_item", ".args 1\npush.d 7\nconv.d.v\n" + arg.Push(0) + "ret.v\n");
    AddScript("second", ".args 2\n" + arg.Push(1) + "ret.v\n");
    AddScript("minus", ".args 2\n" + arg.Push(0) + arg.Push(1) + "sub.v.v\nret.v\n");
    AddScript("overwrite", ".args 1\npush.d 5\nconv.d.v\n" + arg.Store(0) + arg.Push(0) + "ret.v\n");
    // fib(n) with n as argument 0, and a sum keeping n in a local across its calls.
    AddScript("fib", ".args 1\n" + arg.Push(0) + "push.d 2\nset.d.v lt\nbf more\n" + arg.Push(0) + "ret.v\nmore:\n" +
                         arg.Push(0) + "push.d 1\nsub.d.v\ncall fib 1\n" + arg.Push(0) +
                         "push.d 2\nsub.d.v\ncall fib 1\nadd.v.v\nret.v\n");
    AddScript("sumdown", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\npush.d 0\n"
                         "set.d.v le\nbf more\npush.d 0\nconv.d.v\nret.v\nmore:\npush.v local.t\npush.d 1\n"
                         "sub.d.v\ncall sumdown 1\npush.v local.t\nadd.v.v\nret.v\n");
    AddScript("runaway", ".args 1\n" + arg.Push(0) + "call runaway 1\nret.v\n");
    // "swap" relinks script "target" to the other of two buffers over the
    // same words (one entering at the start, one after the first ret),
    // "unlink" takes its bytecode away (the call then gives undefined) and
    // "relink" gives it back: calls made after either see the change.
    AddScript("target", "push.d 1\nconv.d.v\nret.v\npush.d 20\nconv.d.v\nret.v\n");
    static CScript* s_target = nullptr;
    static VMBuffer* s_buffers[2] = {};
    s_target = scripts.back();
    s_buffers[0] = buffers.back().get();
    buffers.push_back(std::make_unique<VMBuffer>(s_buffers[0]->m_pCode, s_buffers[0]->m_size, 0, 0, "target2"));
    buffers.back()->SetEntryOffset(20);  // push.d (12 bytes), conv (4), ret (4)
    s_buffers[1] = buffers.back().get();
    indices["swap"] = Register("swap", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        s_target->m_code->m_pVM = s_target->m_code->m_pVM == s_buffers[0] ? s_buffers[1] : s_buffers[0];
        RValue_InitUndefined(r);
    });
    indices["unlink"] = Register("unlink", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        s_target->m_code->m_pVM = nullptr;
        RValue_InitUndefined(r);
    });
    indices["relink"] = Register("relink", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        s_target->m_code->m_pVM = s_buffers[0];
        RValue_InitUndefined(r);
    });
    // "release" drops the prepared tables of the first buffer of "target";
    // "recode" gives "target" a new code object over that buffer.
    indices["release"] = Register("release", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        s_buffers[0]->ReleasePrepared();
        RValue_InitUndefined(r);
    });
    indices["recode"] = Register("recode", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        s_target->m_code->m_pVM = nullptr;  // the buffers belong to the test
        delete s_target->m_code;
        s_target->m_code = new CCode(-1, 0);
        s_target->m_code->m_pVM = s_buffers[0];
        RValue_InitUndefined(r);
    });
    // "move" moves the entry of the first buffer of "target" after its first
    // ret and back (the same buffer and link: only where it starts changes).
    indices["move"] = Register("move", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        s_buffers[0]->SetEntryOffset(s_buffers[0]->EntryOffset() == 0 ? 20 : 0);
        RValue_InitUndefined(r);
    });
    // One call site reaching both links of "target".
    AddScript("via", "call target 0\nret.v\n");
    // Calls whose argument 0 is an argument plus a constant (the compact
    // form passes it without the stack).
    const auto plus = [&arg](int k) { return arg.Push(0) + "push.d " + std::to_string(k) + "\nadd.d.v\n"; };
    AddScript("shift", ".args 1\npush.d 2\nconv.d.v\n" + plus(10) + "call minus 2\nret.v\n");
    AddScript("shift_real_under", ".args 1\npush.d 2\n" + plus(10) + "call minus 2\nret.v\n");
    AddScript("pad", ".args 1\n" + plus(1) + "call count3 1\nret.v\n");
    AddScript("lost", ".args 1\n" + plus(1) + "call missing 1\nret.v\n");
    AddScript("via_arg", ".args 1\n" + plus(0) + "call target 1\nret.v\n");
    // fib through calls whose argument 0 is computed (fib(n) = fib(n-1) + fib(n-2)).
    AddScript("fib_sum", ".args 1\n" + arg.Push(0) + "push.d 2\nset.d.v lt\nbf more\n" + arg.Push(0) +
                             "ret.v\nmore:\n" + plus(-1) + "call fib_sum 1\n" + plus(-2) +
                             "call fib_sum 1\nadd.v.v\nret.v\n");
    AddScript("runaway_sum", ".args 1\n" + plus(1) + "call runaway_sum 1\nret.v\n");
    AddScript("down_sum", ".args 1\n" + arg.Push(0) + "push.d 0\nset.d.v le\nbf more\n" + arg.Push(0) +
                              "ret.v\nmore:\n" + arg.Push(0) + plus(-1) + "call down_sum 1\nadd.v.v\nret.v\n");
    // Sums returned by a called script (the fused operation-and-return):
    // over an item of the callee's own, of texts, and of a real item.
    AddScript("sum_over_item", ".args 2\npush.d 7\nconv.d.v\n" + arg.Push(0) + arg.Push(1) + "add.v.v\nret.v\n");
    AddScript("join", ".args 2\n" + arg.Push(0) + arg.Push(1) + "add.v.v\nret.v\n");
    AddScript("sum_real_item", "push.d 1\npush.d 2\nconv.d.v\nadd.v.v\nret.v\n");
    // Callees that start by testing argument 0 against a constant, called
    // with computed arguments: the test's way (a base case returning the
    // argument, with bf or bt; one returning something else), a test of
    // another argument, a return of another argument, and recursion down
    // to the depth limit ending in a base case.
    const auto test = [&arg](int k, const char* kind, const char* branch) {
        return arg.Push(k) + "push.d 2\nset.d.v " + kind + "\n" + branch + " more\n";
    };
    AddScript("count_up", ".args 1\n" + test(0, "gt", "bt") + arg.Push(0) + "ret.v\nmore:\n" + plus(-1) +
                              "call count_up 1\npush.d 1\nadd.d.v\nret.v\n");
    AddScript("seven_at_base", ".args 1\n" + test(0, "lt", "bf") + "push.d 7\nconv.d.v\nret.v\nmore:\n" + plus(-1) +
                                   "call seven_at_base 1\nret.v\n");
    AddScript("tests_arg1", ".args 1\n" + test(1, "lt", "bf") + arg.Push(1) + "ret.v\nmore:\npush.d 9\nconv.d.v\nret.v\n");
    AddScript("tests_arg1_site", ".args 1\n" + plus(0) + "call tests_arg1 1\nret.v\n");
    AddScript("returns_arg1", ".args 2\n" + test(0, "lt", "bf") + arg.Push(1) + "ret.v\nmore:\n" + arg.Push(0) +
                                  "ret.v\n");
    AddScript("up_to_two", ".args 1\n" + test(0, "lt", "bt") + arg.Push(0) + "ret.v\nmore:\n" + plus(1) +
                               "call up_to_two 1\nret.v\n");
    AddScript("deep", ".args 1\n" + test(0, "lt", "bf") + arg.Push(0) + "ret.v\nmore:\n" + plus(-1) +
                          "call deep 1\nret.v\n");
    // A script that swaps its own link while it runs, then returns.
    AddScript("self_swap", "call swap 0\npopz.v\npush.d 3\nconv.d.v\nret.v\n");
    // A result computed from argument 0 and returned at once; calls whose
    // argument 0 is a local of the caller (the compact form passes it
    // without the stack).
    indices["txt"] = Register("txt", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitUndefined(r);
        RValue_SetString(r, "ab");
    });
    AddScript("inc", ".args 1\n" + plus(1) + "ret.v\n");
    // A result returned straight into an add-and-return of the caller: over
    // the caller's argument, and over nothing of the caller's own.
    AddScript("inc_plus", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call inc 1\nadd.v.v\nret.v\n");
    AddScript("inc_alone", ".args 1\n" + arg.Push(0) + "call inc 1\nadd.v.v\nret.v\n");
    // One-argument callees (argument 0 plus or minus a number, one not
    // declaring its argument, one reading another argument), called with a
    // local or a computed argument, their result returned or added and
    // returned; and such a call made at the depth limit. (The cases reach
    // each call site twice: a site keeps its callee from its first call.)
    AddScript("inc_local_sum", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\n"
                                   "push.v local.t\ncall inc 1\nadd.v.v\nret.v\n");
    AddScript("inc_computed", ".args 1\n" + plus(2) + "call inc 1\nret.v\n");
    AddScript("inc_computed_sum", ".args 1\n" + arg.Push(0) + plus(2) + "call inc 1\nadd.v.v\nret.v\n");
    AddScript("dec", ".args 1\n" + arg.Push(0) + "push.d 1\nsub.d.v\nret.v\n");
    AddScript("inc_undeclared", plus(1) + "ret.v\n");
    AddScript("inc_arg1", ".args 1\n" + arg.Push(1) + "push.d 1\nadd.d.v\nret.v\n");
    const auto withLocal = [&arg](const char* callee) {
        return ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\ncall " + callee +
               " 1\nret.v\n";
    };
    // A local computed from the argument and returned times a constant (a
    // text argument: the general way's report).
    AddScript("triple_local", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\n"
                                  "push.d 3\nmul.d.v\nret.v\n");
    AddScript("inc_local", withLocal("inc"));
    AddScript("dec_local", withLocal("dec"));
    AddScript("undeclared_local", withLocal("inc_undeclared"));
    AddScript("arg1_local", withLocal("inc_arg1"));
    AddScript("deep_inc", ".args 1\n" + arg.Push(0) + "push.d 1\nset.d.v le\nbf more\n" + plus(0) +
                              "call inc 1\nret.v\nmore:\n" + plus(-1) + "call deep_inc 1\nret.v\n");
    // Calls `script` with 5 and then with `second` (pushing code), adding the results.
    const auto twice = [](const char* script, const std::string& second) {
        return "push.d 5\nconv.d.v\ncall " + std::string(script) + " 1\n" + second + "call " + script +
               " 1\nadd.v.v\nret.v\n";
    };
    const std::string six = "push.d 6\nconv.d.v\n";
    // One call site passing a local to "target".
    AddScript("via_local",
              ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\ncall target 1\nret.v\n");
    AddScript("runaway_local", ".args 1\n.locals 1\n" + arg.Push(0) +
                                   "pop.v.v local.t\npush.v local.t\ncall runaway_local 1\nret.v\n");
    // Reads of argument15 and of the variable after it (not an argument) by
    // a callee given twenty, plain and through a fused entry.
    BuiltinVariable_Add("after_arguments", [](ZMObjectBase*, int32_t, RValue* r) {
        RValue_InitReal(r, 42);
        return true;
    }, nullptr);
    AddScript("read15", ".args 20\n" + arg.Push(15) + "ret.v\n");
    AddScript("read15_plus", ".args 20\n" + arg.Push(15) + "push.d 1\nadd.d.v\nret.v\n");
    AddScript("read16_plus", ".args 20\n" + arg.Push(16) + "push.d 1\nadd.d.v\nret.v\n");
    // A callee that leaves a local set, and callees reading that local
    // unset: each call at a depth has locals of its own, whatever the call
    // before it at that depth left.
    AddScript("sets_local", ".locals 1\npush.d 5\npop.v.d local.x\npush.d 1\nconv.d.v\nret.v\n");
    AddScript("sets_local1", ".args 1\n.locals 1\npush.d 5\npop.v.d local.x\n" + arg.Push(0) + "ret.v\n");
    AddScript("reads_local", ".locals 1\npush.v local.x\nret.v\n");
    AddScript("reads_local1", ".args 1\n.locals 1\npush.v local.x\nret.v\n");
    AddScript("sets_deeper", ".args 1\n.locals 1\npush.d 5\npop.v.d local.x\n" + arg.Push(0) +
                                 "call sets_local1 1\nret.v\n");
    AddScript("reads_deeper", ".args 1\n" + arg.Push(0) + "call reads_local1 1\nret.v\n");
    const std::string localFive = ".locals 1\npush.d 5\npop.v.d local.x\n";
    // "where" tells what the running code's state holds (its buffer's name
    // and size, its code size and name, its locals' room, whether the array
    // owner is its self), as a text; callees reaching it (or the end of
    // their code) in different ways, called with a local argument after a
    // call of another script at the same depth.
    indices["where"] = Register("where", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        const VMCallState* state = VM_CurrentFrame()->state;
        const std::string text = std::string(state->buffer->Name()) + "/" + std::to_string(state->buffer->m_size) +
                                 "/" + std::to_string(state->codeSize) + "/" + state->scriptName + "/" +
                                 std::to_string(state->locals != nullptr ? state->locals->m_capacity : 0u) +
                                 (ArrayOwner_Save() == int64_t(reinterpret_cast<intptr_t>(state->self)) ? "/own"
                                                                                                       : "/other") +
                                 (state->codeResolved ? "/resolved" : "") + ";";
        RValue_InitUndefined(r);
        RValue_SetString(r, text.c_str());
    });
    AddScript("where_arg", ".args 1\n" + arg.Push(0) + "call where 1\nret.v\n");
    // A call of "inc" after the array owner was set to another, then "where".
    const std::string ownerThenInc = "pushi 7\nsetowner\n";
    AddScript("owner_after_inc", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\n" + ownerThenInc +
                                     "push.v local.t\ncall inc 1\npopz.v\ncall where 0\nret.v\n");
    AddScript("owner_after_inc_computed",
              ".args 1\n" + ownerThenInc + plus(2) + "call inc 1\npopz.v\ncall where 0\nret.v\n");
    AddScript("where_item", ".args 1\npush.d 1\ncall where 1\nret.v\n");
    AddScript("where_locals", ".args 1\n.locals 3\npush.d 2\npop.v.d local.y\n" + arg.Push(0) + "call where 1\nret.v\n");
    AddScript("where_nested", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\n"
                              "call where_arg 1\npush.v local.t\ncall where 1\nadd.v.v\nret.v\n");
    AddScript("where_deep", ".args 1\n" + plus(0) + "call where_nested 1\nret.v\n");
    AddScript("ends", ".args 1\npush.d 1\npopz.d\n");
    AddScript("ends_add", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\n"
                          "call ends 1\npush.v local.t\nadd.v.v\nret.v\n");
    // Scripts calling `callee` with a local right after a call of "inc" at
    // the same depth (with a pushed argument, then with the local), called
    // twice (a site keeps its callee from its first call).
    for (const char* callee : {"where_arg", "where_item", "where_locals", "where_nested", "where_deep", "ends",
                               "ends_add"}) {
        AddScript(std::string("after_inc_") + callee,
                  ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.d 1\nconv.d.v\ncall inc 1\npopz.v\n"
                  "push.v local.t\ncall " + callee + " 1\npush.v local.t\ncall inc 1\npopz.v\npush.v local.t\n"
                  "call " + callee + " 1\nadd.v.v\nret.v\n");
    }
    // Callees of two to four arguments: Tak (three, recursing through
    // computed arguments), one reaching "where", one declaring four called
    // with three, one failing on its arguments and one recursing past the
    // depth limit.
    AddScript("tak", ".args 3\n" + arg.Push(1) + arg.Push(0) + "set.v.v lt\nbf done\n" + arg.Push(1) + arg.Push(0) +
                         arg.Push(2) + "push.d 1\nsub.d.v\ncall tak 3\n" + arg.Push(0) + arg.Push(2) + arg.Push(1) +
                         "push.d 1\nsub.d.v\ncall tak 3\n" + arg.Push(2) + arg.Push(1) + arg.Push(0) +
                         "push.d 1\nsub.d.v\ncall tak 3\ncall tak 3\nret.v\ndone:\n" + arg.Push(2) + "ret.v\n");
    AddScript("where_pair", ".args 2\n" + arg.Push(1) + "call where 1\nret.v\n");
    AddScript("where_pair_deep", ".args 3\n" + arg.Push(2) + arg.Push(1) + "call where_pair 2\n" + arg.Push(0) +
                                     "call where 1\nadd.v.v\nret.v\n");
    AddScript("count4", ".args 4\ncall argc 0\nret.v\n");
    AddScript("minus3", ".args 3\n" + arg.Push(0) + arg.Push(2) + "sub.v.v\nret.v\n");
    // A callee through a local (not answered at the call site).
    AddScript("inc_via_local", ".args 1\n.locals 1\n" + arg.Push(0) +
                                   "pop.v.v local.t\npush.v local.t\npush.d 1\nadd.d.v\nret.v\n");
    AddScript("scaled", ".args 2\n" + arg.Push(0) + arg.Push(1) + "mul.v.v\npush.d 1\nadd.d.v\nret.v\n");
    AddScript("ratio", ".args 2\n" + arg.Push(0) + arg.Push(1) + "div.v.v\nret.v\n");
    AddScript("runaway2", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call runaway2 2\nret.v\n");
    // Three-argument recursion (operands read straight into the call) down
    // to a base case returning argument 1, and without one.
    AddScript("deep3", ".args 3\n" + arg.Push(0) + "push.d 1\nset.d.v lt\nbf more\n" + arg.Push(1) + "ret.v\nmore:\n" +
                           arg.Push(2) + arg.Push(1) + arg.Push(0) + "push.d 1\nsub.d.v\ncall deep3 3\nret.v\n");
    AddScript("runaway3", ".args 3\n" + arg.Push(2) + arg.Push(1) + arg.Push(0) + "push.d 1\nadd.d.v\n"
                              "call runaway3 3\nret.v\n");
    // Errors three calls deep (operands, a computed argument, an argument
    // off the stack): an item popped that is not there, and a builtin that
    // throws.
    AddScript("underflow3", ".args 1\npopz.v\npush.d 1\nconv.d.v\nret.v\n");
    AddScript("throws3", ".args 1\ncall boom 0\nret.v\n");
    AddScript("fails2", ".args 3\n" + arg.Push(1) + "call underflow3 1\n" + arg.Push(2) + "call throws3 1\n"
                            "add.v.v\nret.v\n");
    AddScript("fails2_thrown", ".args 3\n" + arg.Push(1) + "call throws3 1\nret.v\n");
    AddScript("fails1", ".args 2\n" + arg.Push(1) + arg.Push(0) + arg.Push(1) + "call fails2 3\nret.v\n");
    AddScript("fails1_thrown", ".args 2\n" + arg.Push(1) + arg.Push(0) + arg.Push(1) + "call fails2_thrown 3\nret.v\n");
    // "less than" between two arguments: 1 or 0.
    AddScript("below", ".args 2\n" + arg.Push(0) + arg.Push(1) + "set.v.v lt\nbf no\npush.d 1\nconv.d.v\nret.v\n"
                           "no:\npush.d 0\nconv.d.v\nret.v\n");
    // Base cases returning an argument when a "less than" between two
    // arguments fails or passes, one returning an argument past those it
    // is given, and a caller passing each its arguments as they are.
    AddScript("pick_fail", ".args 3\n" + arg.Push(1) + arg.Push(0) + "set.v.v lt\nbf done\npush.d -1\nconv.d.v\n"
                               "ret.v\ndone:\n" + arg.Push(2) + "ret.v\n");
    AddScript("pick_pass", ".args 3\n" + arg.Push(0) + arg.Push(1) + "set.v.v lt\nbf other\n" + arg.Push(2) +
                               "ret.v\nother:\npush.d -1\nconv.d.v\nret.v\n");
    AddScript("pick_far", ".args 3\n" + arg.Push(1) + arg.Push(0) + "set.v.v lt\nbf done\npush.d -1\nconv.d.v\n"
                              "ret.v\ndone:\n" + arg.Push(5) + "ret.v\n");
    AddScript("picks", ".args 3\n" + arg.Push(2) + arg.Push(1) + arg.Push(0) + "call pick_fail 3\n" + arg.Push(2) +
                           arg.Push(1) + arg.Push(0) + "call pick_pass 3\npush.d 10\nmul.d.v\nadd.v.v\nret.v\n");
    // One call site given a variable, then a real item (not a variable).
    AddScript("item_kinds", ".args 1\n" + arg.Push(0) + "push.d 0\nset.d.v eq\nbt plain\npush.d 1\nconv.d.v\n"
                                "b made\nplain:\npush.d 1\nmade:\ncall first 1\nret.v\n");
    // Calls whose two or three arguments are plain operands (arguments,
    // locals, constants, an argument combined with a constant), read
    // straight into the call: "digits" tells their order and values apart.
    AddScript("digits", ".args 3\n" + arg.Push(0) + "push.d 100\nmul.d.v\n" + arg.Push(1) + "push.d 10\nmul.d.v\n"
                        "add.v.v\n" + arg.Push(2) + "add.v.v\nret.v\n");
    AddScript("operand_ops", ".args 3\n" + arg.Push(2) + "push.d 4\ndiv.d.v\n" + arg.Push(1) +
                                 "push.d 3\nmul.d.v\n" + arg.Push(0) + "push.d 1\nadd.d.v\ncall digits 3\nret.v\n");
    AddScript("operand_mix", ".args 1\n.locals 1\npush.d 7\npop.v.d local.x\npush.v local.x\npush.d 2\nconv.d.v\n" +
                                 arg.Push(0) + "call digits 3\nret.v\n");
    AddScript("operand_args", ".args 3\n" + arg.Push(0) + arg.Push(1) + arg.Push(2) + "call digits 3\nret.v\n");
    AddScript("operand_pair", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call digits 2\nret.v\n");
    AddScript("operand_unset", ".args 1\n.locals 1\npush.v local.x\n" + arg.Push(0) + "call digits 2\nret.v\n");
    AddScript("operand_count", ".args 1\n" + arg.Push(0) + arg.Push(0) + "call count4 2\nret.v\n");
    AddScript("operand_extra", ".args 1\n" + arg.Push(0) + "push.d 1\nconv.d.v\npush.d 9\nconv.d.v\n"
                                   "call minus 3\nret.v\n");
    AddScript("operand_lost", ".args 1\n" + arg.Push(0) + arg.Push(0) + "call missing 2\nret.v\n");
    AddScript("operand_target", ".args 1\n" + arg.Push(0) + arg.Push(0) + "call target 2\nret.v\n");
    AddScript("operand_runaway", ".args 2\n" + arg.Push(1) + arg.Push(0) + "push.d 1\nadd.d.v\n"
                                     "call operand_runaway 2\nret.v\n");
    // Results returned at once by their callers, through chains of calls:
    // two deep, over an item of the caller's own, after a builtin call (the
    // caller's state made whole), and a recursion 5000 deep returning its
    // last call's result.
    AddScript("last2", ".args 2\n" + arg.Push(0) + "ret.v\n");
    AddScript("mid2", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call last2 2\nret.v\n");
    AddScript("top2", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call mid2 2\nret.v\n");
    AddScript("under2", ".args 2\npush.d 7\nconv.d.v\n" + arg.Push(1) + arg.Push(0) + "call last2 2\nret.v\n");
    AddScript("top_under2", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call under2 2\nret.v\n");
    AddScript("after_builtin2", ".args 2\ncall seven 0\npopz.v\n" + arg.Push(1) + arg.Push(0) + "call last2 2\nret.v\n");
    AddScript("top_after_builtin2", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call after_builtin2 2\nret.v\n");
    AddScript("count_tail", ".args 2\n" + arg.Push(0) + "push.d 0\nset.d.v le\nbf more\n" + arg.Push(1) +
                                "ret.v\nmore:\n" + arg.Push(1) + "push.d 1\nadd.d.v\n" + arg.Push(0) +
                                "push.d 1\nsub.d.v\ncall count_tail 2\nret.v\n");
    // Argument operands, the last minus one, passed to callees that ignore
    // one of them (so a text or a struct there still gives a real).
    AddScript("operand_sum3", ".args 3\n" + arg.Push(1) + arg.Push(2) + arg.Push(0) +
                                  "push.d 1\nsub.d.v\ncall minus3 3\nret.v\n");
    AddScript("operand_sum2", ".args 2\n" + arg.Push(1) + arg.Push(0) + "push.d 1\nsub.d.v\ncall last2 2\nret.v\n");
    // A real argument returned by a callee that leaves something to
    // release: a local holding a text, an item of its own, a text argument
    // beside it, and a base case given a fourth argument, a text.
    AddScript("ret_over_text_local", ".args 1\n.locals 1\ncall txt 0\npop.v.v local.t\n" + arg.Push(0) + "ret.v\n");
    AddScript("ret_over_item", ".args 1\npush.d 7\nconv.d.v\n" + arg.Push(0) + "ret.v\n");
    AddScript("ret_beside_text", ".args 2\n" + arg.Push(0) + "ret.v\n");
    // The same call site twice (a site keeps its callee from its first call).
    const auto twiceWith = [](const char* script, const std::string& operands) {
        return operands + "call " + std::string(script) + " 3\n" + operands + "call " + script + " 3\nadd.v.v\nret.v\n";
    };
    const std::string oneTwoThree = PushOrdered(3);
    const std::string takOf = [] {
        std::string s;
        for (const int v : {4, 8, 12}) s += "push.d " + std::to_string(v) + "\nconv.d.v\n";
        return s;
    }();
    const auto afterInc = [&twice, &six](const char* callee) {
        const std::string name = std::string("after_inc_") + callee;
        return twice(name.c_str(), six);
    };
    struct Case {
        const char* what;
        std::string source;
        double expected = std::nan("");  // the result when it is a real (NaN: not checked)
        const char* error = nullptr;      // a part of the report (null: not checked)
    };
    const Case cases[] = {
        // (First: no other buffer holds the words of "target" yet.)
        {"a callee whose prepared tables are released between calls",
         "call via 0\ncall release 0\npopz.v\ncall via 0\nadd.v.v\ncall release 0\npopz.v\ncall via 0\n"
         "add.v.v\nret.v\n", 3},
        {"a callee given a new code object between calls",
         "call via 0\ncall recode 0\npopz.v\ncall via 0\nadd.v.v\ncall recode 0\npopz.v\ncall via 0\n"
         "add.v.v\nret.v\n", 3},
        {"fewer arguments than declared", "push.d 1\nconv.d.v\ncall count3 1\nret.v\n", 3},
        {"more arguments than declared", PushOrdered(5) + "call count3 5\nret.v\n", 5},
        {"more arguments than the callee reads", "push.d 1\nconv.d.v\npush.d 2\nconv.d.v\npush.d 9\nconv.d.v\n"
                                                 "call minus 3\nret.v\n", 7},
        {"fewer arguments than the callee reads", "push.d 9\nconv.d.v\ncall minus 1\nret.v\n"},
        {"a struct argument comes back", "call mk 0\ncall first 1\nret.v\n"},
        {"a struct argument dropped by the callee", "call mk 0\ncall count3 1\nret.v\n", 3},
        {"an undefined argument", "call unlink 0\ncall first 1\ncall relink 0\npopz.v\nret.v\n"},
        {"a missing argument reads undefined", "call first 0\nret.v\n"},
        {"an argument past the first returned", PushOrdered(2) + "call second 2\nret.v\n", 2},
        {"an argument returned from under the callee's own items",
         "push.d 4\nconv.d.v\ncall leave_item 1\nret.v\n", 4},
        {"an argument overwritten by the callee", "call mk 0\ncall overwrite 1\nret.v\n", 5},
        {"recursion", "push.d 15\nconv.d.v\ncall fib 1\nret.v\n", 610},
        {"a real item as argument", "push.d 15\ncall fib 1\nret.v\n", std::nan(""),
         "Stack item is double where variable was expected"},
        {"recursion keeping locals", "push.d 300\nconv.d.v\ncall sumdown 1\nret.v\n", 45150},
        {"deep recursion", "push.d 19990\nconv.d.v\ncall sumdown 1\nret.v\n", 199810045},
        {"recursion past the limit", "push.d 1\nconv.d.v\ncall runaway 1\nret.v\n", std::nan(""),
         "Stack overflow: scripts nested deeper than 20000 calls"},
        {"a callee relinked between calls", "call target 0\ncall swap 0\npopz.v\ncall target 0\nadd.v.v\n"
                                            "call swap 0\npopz.v\ncall target 0\nadd.v.v\nret.v\n", 22},
        {"one call site reaching a relinked callee", "call via 0\ncall swap 0\npopz.v\ncall via 0\nadd.v.v\n"
                                                     "call via 0\nadd.v.v\ncall swap 0\npopz.v\nret.v\n", 41},
        {"a callee unlinked between calls", "call target 0\ncall unlink 0\npopz.v\ncall target 0\n"
                                            "call relink 0\npopz.v\ncall target 0\npopz.v\nret.v\n"},
        {"a callee relinking itself", "call self_swap 0\ncall target 0\nadd.v.v\ncall self_swap 0\n"
                                      "call target 0\nadd.v.v\nadd.v.v\nret.v\n", 27},
        {"arguments in order", "push.d 2\nconv.d.v\npush.d 7\nconv.d.v\ncall pair 2\nret.v\n"},
        {"a text result", "call text 0\ncall text 0\nadd.v.v\nret.v\n"},
        {"end of code and exit", "call nothing 0\ncall leaves 0\npopz.v\nret.v\n"},
        {"an argument that is not a variable", "push.d 2\ncall pair 1\nret.v\n"},
        {"too few items for the arguments", "push.d 2\nconv.d.v\ncall pair 2\nret.v\n"},
        {"callee pops its caller's items", "push.d 5\nconv.d.v\npush.d 6\nconv.d.v\ncall greedy 0\nret.v\n"},
        {"a missing script", "call missing 0\nret.v\n"},
        {"a sum returned by the outermost code", "push.d 1\nconv.d.v\npush.d 2\nconv.d.v\nadd.v.v\nret.v\n", 3},
        {"a computed argument over another", "push.d 5\nconv.d.v\ncall shift 1\nret.v\n", 13},
        {"a computed argument over a real item", "push.d 5\nconv.d.v\ncall shift_real_under 1\nret.v\n",
         std::nan(""), "Stack item is double where variable was expected"},
        {"a computed argument padded", "push.d 5\nconv.d.v\ncall pad 1\nret.v\n", 3},
        {"a computed argument padded, the call site kept", "push.d 5\nconv.d.v\ncall pad 1\npush.d 5\nconv.d.v\n"
                                                            "call pad 1\nadd.v.v\nret.v\n", 6},
        {"a computed argument from a text", "push.s \"ab\"\nconv.s.v\ncall pad 1\nret.v\n"},
        {"a computed argument from a struct", "call mk 0\ncall pad 1\nret.v\n"},
        {"a computed argument for a missing script", "push.d 5\nconv.d.v\ncall lost 1\nret.v\n", std::nan(""),
         "call to non-existent script"},
        {"a computed argument for a relinked callee", "push.d 5\nconv.d.v\ncall via_arg 1\ncall swap 0\npopz.v\n"
                                                       "push.d 5\nconv.d.v\ncall via_arg 1\nadd.v.v\n"
                                                       "call swap 0\npopz.v\nret.v\n", 21},
        {"a computed argument for an unlinked callee", "call unlink 0\npopz.v\npush.d 5\nconv.d.v\ncall via_arg 1\n"
                                                        "call relink 0\npopz.v\nret.v\n"},
        {"recursion on computed arguments", "push.d 100\nconv.d.v\ncall down_sum 1\nret.v\n", 5050},
        {"recursion on computed arguments past the limit", "push.d 1\nconv.d.v\ncall runaway_sum 1\nret.v\n",
         std::nan(""), "Stack overflow: scripts nested deeper than 20000 calls"},
        {"a sum returned over the callee's own item",
         "push.d 2\nconv.d.v\npush.d 3\nconv.d.v\ncall sum_over_item 2\nret.v\n", 5},
        {"a sum returned over the callee's own item, twice",
         "push.d 2\nconv.d.v\npush.d 3\nconv.d.v\ncall sum_over_item 2\npush.d 4\nconv.d.v\npush.d 5\n"
         "conv.d.v\ncall sum_over_item 2\nadd.v.v\nret.v\n", 14},
        {"texts joined and returned", "push.s \"ab\"\nconv.s.v\npush.s \"cd\"\nconv.s.v\ncall join 2\nret.v\n"},
        {"a real and a struct joined and returned", "call mk 0\npush.d 1\nconv.d.v\ncall join 2\nret.v\n"},
        {"a sum of a real item returned", "call sum_real_item 0\nret.v\n"},
        {"recursion on computed arguments, each call site many times",
         "push.d 12\nconv.d.v\ncall fib_sum 1\npush.d 12\nconv.d.v\ncall fib_sum 1\nadd.v.v\nret.v\n", 288},
        {"recursion on computed arguments from NaN", "push.d nan\nconv.d.v\ncall fib_sum 1\nret.v\n",
         std::nan(""), "Stack overflow: scripts nested deeper than 20000 calls"},
        {"recursion on computed arguments from a text", "call txt 0\ncall fib_sum 1\nret.v\n", std::nan(""),
         "unable to convert string"},
        {"recursion on computed arguments from infinity", "push.d -inf\nconv.d.v\ncall fib_sum 1\nret.v\n"},
        {"a base case returning its argument (bt)", "push.d 5.5\nconv.d.v\ncall count_up 1\nret.v\n", 5.5},
        {"a base case at once", "push.d -3\nconv.d.v\ncall count_up 1\nret.v\n", -3},
        {"a base case returning its argument, NaN", "push.d nan\nconv.d.v\ncall count_up 1\nret.v\n"},
        {"a base case past the test returning its argument (bt)", "push.d 0.5\nconv.d.v\ncall up_to_two 1\n"
                                                                   "ret.v\n", 2.5},
        {"a base case past the test at once (bt)", "push.d 7\nconv.d.v\ncall up_to_two 1\nret.v\n", 7},
        {"a base case past the test, NaN (bt)", "push.d nan\nconv.d.v\ncall up_to_two 1\nret.v\n"},
        {"a base case returning a constant", "push.d 6\nconv.d.v\ncall seven_at_base 1\nret.v\n", 7},
        {"a test of an argument not passed, the call site kept",
         "push.d 1\nconv.d.v\ncall tests_arg1_site 1\npush.d 1\nconv.d.v\ncall tests_arg1_site 1\nadd.v.v\nret.v\n"},
        {"a base case returning another argument",
         "push.d 1\nconv.d.v\npush.d 40\nconv.d.v\ncall returns_arg1 2\npush.d 40\nconv.d.v\npush.d 1\n"
         "conv.d.v\ncall returns_arg1 2\nadd.v.v\nret.v\n"},
        {"recursion to the depth limit ending in a base case", "push.d 20000\nconv.d.v\ncall deep 1\nret.v\n", 1},
        {"recursion past the depth limit ending in a base case", "push.d 20001\nconv.d.v\ncall deep 1\nret.v\n",
         std::nan(""), "Stack overflow: scripts nested deeper than 20000 calls"},
        {"a result computed from the argument", "push.d 5\nconv.d.v\ncall inc 1\nret.v\n", 6},
        {"the array owner after a call of a local answered at the callee's entry", twice("owner_after_inc", six)},
        {"the array owner after a call of a computed argument answered at the callee's entry",
         twice("owner_after_inc_computed", six)},
        {"a real local returned by its callee", localFive + "push.v local.x\ncall first 1\npush.v local.x\n"
                                                "call first 1\nadd.v.v\nret.v\n", 10},
        {"a result computed from a text argument", "call txt 0\ncall inc 1\nret.v\n"},
        {"a result computed from a missing argument", "call inc 0\nret.v\n"},
        {"a returned result added to a real under it", PushOrdered(1) + "push.d 5\nconv.d.v\ncall inc 1\nadd.v.v\n"
                                                      "ret.v\n", 7},
        {"a returned result added to a real under it, in a called script",
         "push.d 2\nconv.d.v\npush.d 5\nconv.d.v\ncall inc_plus 2\nret.v\n", 8},
        {"a returned result added to NaN under it", "push.d nan\nconv.d.v\npush.d 5\nconv.d.v\ncall inc 1\n"
                                                   "add.v.v\nret.v\n"},
        {"a returned result added to a text under it", "call txt 0\npush.d 5\nconv.d.v\ncall inc 1\nadd.v.v\n"
                                                      "ret.v\n"},
        {"a returned result added to a real item under it", "push.d 2\npush.d 5\nconv.d.v\ncall inc 1\n"
                                                           "add.v.v\nret.v\n"},
        {"a returned result added with nothing under it", "push.d 3\nconv.d.v\ncall inc_alone 1\nret.v\n",
         std::nan(""), "Stack underflow"},
        {"a local as argument, twice", localFive + "push.v local.x\ncall inc 1\npush.v local.x\ncall inc 1\n"
                                                   "add.v.v\nret.v\n", 12},
        {"a local as argument over another", localFive + "push.d 2\nconv.d.v\npush.v local.x\ncall minus 2\n"
                                                         "ret.v\n", 3},
        {"a local as argument, padded", localFive + "push.v local.x\ncall count3 1\nret.v\n", 3},
        {"a text local as argument", ".locals 1\ncall txt 0\npop.v.v local.x\npush.v local.x\n"
                                     "call first 1\npush.v local.x\nadd.v.v\nret.v\n"},
        {"a struct local as argument", ".locals 1\ncall mk 0\npop.v.v local.x\npush.v local.x\ncall first 1\n"
                                       "ret.v\n"},
        {"an unset local as argument", ".locals 1\npush.v local.x\ncall first 1\nret.v\n"},
        {"a local as argument of a missing script", localFive + "push.v local.x\ncall missing 1\nret.v\n",
         std::nan(""), "call to non-existent script"},
        {"a local as argument of a relinked callee", localFive + "push.v local.x\ncall target 1\ncall swap 0\n"
                                                     "popz.v\npush.v local.x\ncall target 1\nadd.v.v\n"
                                                     "call swap 0\npopz.v\nret.v\n", 21},
        {"a callee whose entry moves between calls", "call via 0\ncall move 0\npopz.v\ncall via 0\nadd.v.v\n"
                                                     "call via 0\nadd.v.v\ncall move 0\npopz.v\ncall via 0\n"
                                                     "add.v.v\nret.v\n", 42},
        {"a computed argument for a callee whose entry moves",
         "push.d 5\nconv.d.v\ncall via_arg 1\ncall move 0\npopz.v\npush.d 5\nconv.d.v\ncall via_arg 1\n"
         "add.v.v\ncall move 0\npopz.v\npush.d 5\nconv.d.v\ncall via_arg 1\nadd.v.v\nret.v\n", 22},
        {"a local as argument of a callee whose entry moves",
         "push.d 5\nconv.d.v\ncall via_local 1\ncall move 0\npopz.v\npush.d 5\nconv.d.v\ncall via_local 1\n"
         "add.v.v\ncall move 0\npopz.v\npush.d 5\nconv.d.v\ncall via_local 1\nadd.v.v\nret.v\n", 22},
        {"recursion on a local argument past the limit", "push.d 1\nconv.d.v\ncall runaway_local 1\nret.v\n",
         std::nan(""), "Stack overflow: scripts nested deeper than 20000 calls"},
        {"a local plus one added to the local", twice("inc_local_sum", six), 24},
        {"a local times three returned", twice("triple_local", six), 33},
        {"a text local times three returned", twice("triple_local", "call txt 0\n")},
        {"a computed argument plus one", twice("inc_computed", six), 17},
        {"a computed argument plus one added to the argument", twice("inc_computed_sum", six), 28},
        {"a local minus one", twice("dec_local", six), 9},
        {"a local plus one, the argument not declared", twice("undeclared_local", six), 13},
        {"another argument plus one, a local passed", twice("arg1_local", six)},
        {"a NaN local plus one", twice("inc_local", "push.d nan\nconv.d.v\n")},
        {"a text local plus one", twice("inc_local", "call txt 0\n")},
        {"a local plus one, then a struct", twice("inc_local", "call mk 0\n")},
        {"an argument plus one at the depth limit", "push.d 19999\nconv.d.v\ncall deep_inc 1\nret.v\n", 2},
        {"an argument plus one past the depth limit", "push.d 20000\nconv.d.v\ncall deep_inc 1\nret.v\n",
         std::nan(""), "Stack overflow: scripts nested deeper than 20000 calls"},
        {"argument15 of twenty", PushOrdered(20) + "call read15 20\nret.v\n", 16},
        {"argument15 of twenty, added to", PushOrdered(20) + "call read15_plus 20\nret.v\n", 17},
        {"the variable after argument15, twenty passed", PushOrdered(20) + "call read16_plus 20\nret.v\n"},
        {"a local left by the call before at the same depth",
         "call sets_local 0\npopz.v\ncall reads_local 0\nret.v\n", std::nan(""), "not set before reading it"},
        {"a local left by the call before at the same depth, a local as argument",
         localFive + "push.v local.x\ncall sets_local1 1\npopz.v\npush.v local.x\ncall reads_local1 1\nret.v\n",
         std::nan(""), "not set before reading it"},
        {"a local left by the call before at the same depth, one deeper",
         localFive + "push.v local.x\ncall sets_deeper 1\npopz.v\npush.v local.x\ncall reads_deeper 1\nret.v\n",
         std::nan(""), "not set before reading it"},
        {"the state a builtin sees in a callee", afterInc("where_arg")},
        {"the state a builtin sees in a callee, called the general way", afterInc("where_item")},
        {"the state a builtin sees in a callee making its locals", afterInc("where_locals")},
        {"the states builtins see two calls deep", afterInc("where_nested")},
        {"the states builtins see three calls deep", afterInc("where_deep")},
        {"the end of a callee's code", afterInc("ends"), 0},
        {"the end of a callee's code, a call deep", afterInc("ends_add"), 22},
        {"recursion on three arguments", takOf + "call tak 3\nret.v\n", 5},
        {"recursion on three arguments, twice", takOf + "call tak 3\n" + takOf + "call tak 3\nadd.v.v\nret.v\n", 10},
        {"recursion on three arguments from NaN", "push.d nan\nconv.d.v\npush.d 4\nconv.d.v\npush.d 8\nconv.d.v\n"
                                                  "call tak 3\nret.v\n"},
        {"recursion on three arguments from infinities", "push.d -inf\nconv.d.v\npush.d 3\nconv.d.v\n"
                                                         "push.d inf\nconv.d.v\ncall tak 3\nret.v\n"},
        {"recursion on three arguments from a text", "push.d 2\nconv.d.v\ncall txt 0\npush.d 9\nconv.d.v\n"
                                                     "call tak 3\nret.v\n"},
        {"recursion on three arguments from a struct", "call mk 0\npush.d 2\nconv.d.v\npush.d 9\nconv.d.v\n"
                                                       "call tak 3\nret.v\n"},
        {"the state a builtin sees in a two-argument callee", PushOrdered(2) + "call where_pair 2\n" +
                                                                   PushOrdered(2) + "call where_pair 2\nadd.v.v\nret.v\n"},
        {"the states builtins see in callees of two and three arguments", PushOrdered(3) +
                                                                              "call where_pair_deep 3\nret.v\n"},
        {"three arguments padded to four", PushOrdered(3) + "call count4 3\n" + PushOrdered(3) +
                                               "call count4 3\nadd.v.v\nret.v\n", 8},
        {"a real item among three arguments", "push.d 1\npush.d 2\nconv.d.v\npush.d 3\nconv.d.v\ncall minus3 3\n"
                                              "ret.v\n", std::nan(""), "Stack item is double where variable was expected"},
        {"a three-argument callee failing on a text argument", "call txt 0\n" + PushOrdered(2) +
                                                                   "call minus3 3\nret.v\n"},
        {"two arguments multiplied, then added to", "push.d 6\nconv.d.v\npush.d 7\nconv.d.v\ncall scaled 2\nret.v\n",
         43},
        {"two arguments multiplied, one a text", "call txt 0\npush.d 7\nconv.d.v\ncall scaled 2\nret.v\n"},
        {"two arguments multiplied, one missing", "push.d 7\nconv.d.v\ncall scaled 1\nret.v\n"},
        {"a quotient of two arguments, twice", "push.d 4\nconv.d.v\npush.d 10\nconv.d.v\ncall ratio 2\n"
                                               "push.d 4\nconv.d.v\npush.d 10\nconv.d.v\ncall ratio 2\n"
                                               "add.v.v\nret.v\n", 5},
        {"a quotient of two arguments by zero", "push.d 0\nconv.d.v\npush.d 1\nconv.d.v\ncall ratio 2\nret.v\n"},
        // Results combined with a local into a local (handed over without the stack where it can be).
        {"results added into a local, twice",
         localFive + "push.v local.x\ncall inc_via_local 1\npush.v local.x\nadd.v.v\npop.v.v local.x\n"
                     "push.v local.x\ncall inc_via_local 1\npush.v local.x\nadd.v.v\npop.v.v local.x\n"
                     "push.v local.x\nret.v\n", 23},
        {"answered results added into a local", localFive + "push.v local.x\ncall inc 1\npush.v local.x\nadd.v.v\n"
                                                 "pop.v.v local.x\npush.v local.x\ncall inc 1\npush.v local.x\n"
                                                 "add.v.v\npop.v.v local.x\npush.v local.x\nret.v\n", 23},
        {"a result minus a local into the local",
         localFive + "push.v local.x\ncall inc_via_local 1\npush.v local.x\nsub.v.v\npop.v.v local.x\n"
                     "push.v local.x\nret.v\n", 1},
        {"a two-argument result added into a local",
         localFive + "push.d 1\nconv.d.v\npush.d 2\nconv.d.v\ncall minus 2\npush.v local.x\nadd.v.v\n"
                     "pop.v.v local.x\npush.v local.x\nret.v\n", 6},
        {"a result added to a text local", ".locals 1\ncall txt 0\npop.v.v local.x\npush.d 1\nconv.d.v\n"
                                           "call inc_via_local 1\npush.v local.x\nadd.v.v\npop.v.v local.x\n"
                                           "push.v local.x\nret.v\n"},
        {"a result added to an unset local", ".locals 1\npush.d 1\nconv.d.v\ncall inc_via_local 1\npush.v local.x\n"
                                             "add.v.v\npop.v.v local.x\npush.v local.x\nret.v\n"},
        {"a NaN result added into a local", localFive + "push.d nan\nconv.d.v\ncall inc_via_local 1\npush.v local.x\n"
                                                        "add.v.v\npop.v.v local.x\npush.v local.x\nret.v\n"},
        {"a result returned at once two calls deep", PushOrdered(2) + "call top2 2\n" + PushOrdered(2) +
                                                         "call top2 2\nadd.v.v\nret.v\n", 2},
        {"a result returned over an item of the caller's", PushOrdered(2) + "call top_under2 2\nret.v\n", 1},
        {"a result returned at once after a builtin call", PushOrdered(2) + "call top_after_builtin2 2\n" +
                                                                PushOrdered(2) + "call top_after_builtin2 2\n"
                                                                "add.v.v\nret.v\n", 2},
        {"a text returned at once two calls deep", "call txt 0\ncall txt 0\ncall top2 2\nret.v\n"},
        {"a recursion returning its last call's result", "push.d 3\nconv.d.v\npush.d 5000\nconv.d.v\n"
                                                         "call count_tail 2\nret.v\n", 5003},
        {"operands combined with each operation", twiceWith("operand_ops", oneTwoThree), 2 * 260.75},
        {"operands from a local, a constant and an argument", "push.d 4\nconv.d.v\ncall operand_mix 1\n"
                                                              "push.d 4\nconv.d.v\ncall operand_mix 1\nadd.v.v\nret.v\n",
         2 * 427},
        {"arguments passed on in another order", twiceWith("operand_args", oneTwoThree), 2 * 321},
        {"two operands, the third argument missing", PushOrdered(2) + "call operand_pair 2\nret.v\n"},
        {"operands of a text", "call txt 0\ncall txt 0\ncall txt 0\ncall operand_args 3\nret.v\n"},
        {"operands of a struct", "call mk 0\ncall mk 0\ncall mk 0\ncall operand_ops 3\nret.v\n"},
        // A site that went the quick way with reals, then given a text or a
        // struct among its operands (its record given up, the general way).
        {"three argument operands, then a text among them",
         PushOrdered(3) + "call operand_sum3 3\n" + PushOrdered(3) + "call operand_sum3 3\nadd.v.v\n"
         "call txt 0\npush.d 1\nconv.d.v\npush.d 5\nconv.d.v\ncall operand_sum3 3\nadd.v.v\n" +
         PushOrdered(3) + "call operand_sum3 3\nadd.v.v\nret.v\n", -2 - 2 + 3 - 2},
        {"three argument operands, then a struct among them",
         PushOrdered(3) + "call operand_sum3 3\n" + PushOrdered(3) + "call operand_sum3 3\nadd.v.v\n"
         "call mk 0\npush.d 1\nconv.d.v\npush.d 5\nconv.d.v\ncall operand_sum3 3\nadd.v.v\nret.v\n", -2 - 2 + 3},
        {"three argument operands, then a text summed",
         PushOrdered(3) + "call operand_sum3 3\n" + PushOrdered(3) + "call operand_sum3 3\nadd.v.v\n"
         "push.d 1\nconv.d.v\npush.d 2\nconv.d.v\ncall txt 0\ncall operand_sum3 3\nadd.v.v\nret.v\n"},
        {"two argument operands, then a text among them",
         PushOrdered(2) + "call operand_sum2 2\n" + PushOrdered(2) + "call operand_sum2 2\nadd.v.v\n"
         "call txt 0\npush.d 5\nconv.d.v\ncall operand_sum2 2\nadd.v.v\nret.v\n", 0 + 0 + 4},
        {"operands of NaN and infinity", "push.d nan\nconv.d.v\npush.d inf\nconv.d.v\npush.d -inf\nconv.d.v\n"
                                         "call operand_ops 3\nret.v\n"},
        {"an unset local as operand", "push.d 1\nconv.d.v\ncall operand_unset 1\nret.v\n", std::nan(""),
         "not set before reading it"},
        {"two operands padded to four", "push.d 1\nconv.d.v\ncall operand_count 1\npush.d 1\nconv.d.v\n"
                                        "call operand_count 1\nadd.v.v\npush.d 1\nconv.d.v\ncall operand_count 1\n"
                                        "add.v.v\nret.v\n", 12},
        {"three operands for a callee declaring two", "push.d 5\nconv.d.v\ncall operand_extra 1\nret.v\n", 8},
        {"operands for a missing script", "push.d 5\nconv.d.v\ncall operand_lost 1\nret.v\n", std::nan(""),
         "call to non-existent script"},
        {"operands for a relinked callee", "push.d 5\nconv.d.v\ncall operand_target 1\ncall swap 0\npopz.v\n"
                                           "push.d 5\nconv.d.v\ncall operand_target 1\nadd.v.v\n"
                                           "call swap 0\npopz.v\nret.v\n", 21},
        {"operands for a callee relinked after quick calls",
         "push.d 5\nconv.d.v\ncall operand_target 1\npush.d 5\nconv.d.v\ncall operand_target 1\nadd.v.v\n"
         "push.d 5\nconv.d.v\ncall operand_target 1\nadd.v.v\ncall swap 0\npopz.v\n"
         "push.d 5\nconv.d.v\ncall operand_target 1\nadd.v.v\ncall swap 0\npopz.v\n"
         "push.d 5\nconv.d.v\ncall operand_target 1\nadd.v.v\nret.v\n", 1 + 1 + 1 + 20 + 1},
        {"argument base cases when the test fails and passes",
         PushOrdered(3) + "call picks 3\n" + PushOrdered(3) + "call pick_fail 3\nadd.v.v\n" + PushOrdered(3) +
         "call pick_pass 3\nadd.v.v\nret.v\n", (3 + 10 * 3) + 3 + 3},
        {"argument base cases the other way round",
         "push.d 7\nconv.d.v\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\ncall picks 3\nret.v\n", -1 + 10 * -1},
        {"argument base cases of equal arguments",
         "push.d 7\nconv.d.v\npush.d 1\nconv.d.v\npush.d 1\nconv.d.v\ncall picks 3\nret.v\n", 7 + 10 * -1},
        {"argument base cases of NaN arguments",
         "push.d 7\nconv.d.v\npush.d nan\nconv.d.v\npush.d 1\nconv.d.v\ncall picks 3\n"
         "push.d 7\nconv.d.v\npush.d 1\nconv.d.v\npush.d nan\nconv.d.v\ncall picks 3\nadd.v.v\nret.v\n"},
        {"an argument base case returning a text", "call txt 0\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\n"
                                                   "call pick_fail 3\nret.v\n"},
        {"an argument base case returning a struct", "call mk 0\npush.d 2\nconv.d.v\npush.d 1\nconv.d.v\n"
                                                     "call pick_pass 3\nret.v\n"},
        {"a real argument returned over a text local", "push.d 3\nconv.d.v\ncall ret_over_text_local 1\n"
                                                       "push.d 4\nconv.d.v\ncall ret_over_text_local 1\nadd.v.v\nret.v\n", 7},
        {"a real argument returned over an item", "push.d 3\nconv.d.v\ncall ret_over_item 1\n"
                                                  "push.d 4\nconv.d.v\ncall ret_over_item 1\nadd.v.v\nret.v\n", 7},
        {"a real argument returned beside a text", "call txt 0\npush.d 3\nconv.d.v\ncall ret_beside_text 2\n"
                                                   "call txt 0\npush.d 4\nconv.d.v\ncall ret_beside_text 2\n"
                                                   "add.v.v\nret.v\n", 7},
        {"an argument base case beside a text", "call txt 0\n" + PushOrdered(3) + "call pick_fail 4\ncall txt 0\n" +
                                                    PushOrdered(3) + "call pick_fail 4\nadd.v.v\nret.v\n", 6},
        {"an argument base case missing its argument", PushOrdered(2) + "call pick_fail 2\nret.v\n"},
        {"an argument base case past the arguments given", PushOrdered(3) + "call pick_far 3\nret.v\n"},
        {"a real item at a call site that took a variable before",
         "push.d 1\nconv.d.v\ncall item_kinds 1\npopz.v\npush.d 0\nconv.d.v\ncall item_kinds 1\nret.v\n",
         std::nan(""), "Stack item is double where variable was expected"},
        {"operands for an unlinked callee", "call unlink 0\npopz.v\npush.d 5\nconv.d.v\ncall operand_target 1\n"
                                            "call relink 0\npopz.v\nret.v\n"},
        {"recursion on operands past the limit", PushOrdered(2) + "call operand_runaway 2\nret.v\n", std::nan(""),
         "Stack overflow: scripts nested deeper than 20000 calls"},
        {"three-argument recursion to the depth limit", "push.d 7\nconv.d.v\npush.d 42\nconv.d.v\npush.d 19999\n"
                                                        "conv.d.v\ncall deep3 3\nret.v\n", 42},
        {"three-argument recursion past the depth limit", "push.d 7\nconv.d.v\npush.d 42\nconv.d.v\npush.d 20000\n"
                                                          "conv.d.v\ncall deep3 3\nret.v\n",
         std::nan(""), "Stack overflow: scripts nested deeper than 20000 calls"},
        {"three-argument recursion past the limit", PushOrdered(3) + "call runaway3 3\nret.v\n", std::nan(""),
         "Stack overflow: scripts nested deeper than 20000 calls"},
        {"an item popped that is not there, three calls deep", PushOrdered(2) + "call fails1 2\nret.v\n", std::nan(""),
         "Stack underflow"},
        {"a builtin throwing three calls deep", PushOrdered(2) + "call fails1_thrown 2\nret.v\n"},
        {"arguments compared with less than", [] {
             // below(x, y) for pairs of equal, near, ordered, infinite and NaN
             // arguments, each result weighted by its own power of two.
             const char* const pairs[][2] = {{"1", "2"},     {"2", "1"},   {"1", "1"},     {"1", "1.0000000001"},
                                             {"inf", "inf"}, {"-inf", "inf"}, {"-inf", "-inf"}, {"nan", "1"},
                                             {"1", "nan"},   {"nan", "nan"}, {"-0", "0"}};
             std::string s = "push.d 0\nconv.d.v\n";
             double weight = 1;
             for (const auto& pair : pairs) {
                 s += std::string("push.d ") + pair[1] + "\nconv.d.v\npush.d " + pair[0] + "\nconv.d.v\ncall below 2\n"
                      "push.d " + std::to_string(int(weight)) + "\nmul.d.v\nadd.v.v\n";
                 weight *= 2;
             }
             return s + "ret.v\n";
         }(), 1 + 32},
        {"recursion on two arguments past the limit", PushOrdered(2) + "call runaway2 2\nret.v\n", std::nan(""),
         "Stack overflow: scripts nested deeper than 20000 calls"},
        {"builtin arguments of every kind", "call mk 0\ncall txt 0\npush.d 3\nconv.d.v\ncall argc 3\nret.v\n"},
        {"a builtin argument that is not a variable", "push.d 2\ncall argc 1\nret.v\n"},
        {"too few items for a builtin's arguments", "push.d 2\nconv.d.v\ncall argc 2\nret.v\n"},
        {"more arguments than kept inline",
         [] {
             std::string s;
             for (int k = 0; k < 20; ++k) s += "push.d " + std::to_string(k) + "\nconv.d.v\n";
             return s + "call pair 20\nret.v\n";
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string messages[2];
        uint32_t kinds[2] = {};
        double reals[2] = {};
        std::string texts[2];
        for (int compact = 0; compact < 2; ++compact) {
            VM_SetFastFormDisabled(compact == 0);
            messages[compact] = Run(c.source);
            VM_SetFastFormDisabled(false);
            kinds[compact] = RValue_Kind(&result);
            if (kinds[compact] == VALUE_REAL) reals[compact] = result.real;
            if (kinds[compact] == VALUE_STRING) texts[compact] = result.str->Text();
            EXPECT_EQ(VM_CurrentFrame(), nullptr);
        }
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(kinds[1], kinds[0]);
        if (!std::isnan(reals[0]) || !std::isnan(reals[1])) {  // (NaN both ways agrees)
            EXPECT_EQ(reals[1], reals[0]);
        }
        EXPECT_EQ(texts[1], texts[0]);
        if (!std::isnan(c.expected)) {
            EXPECT_EQ(messages[1], "");
            EXPECT_EQ(kinds[1], uint32_t(VALUE_REAL));
            EXPECT_EQ(reals[1], c.expected);
        }
        if (c.error != nullptr) {
            EXPECT_NE(messages[1].find(c.error), std::string::npos) << messages[1];
        }
    }
}

// A builtin call runs the routine straight from its table entry only when
// the full path would do no more: a short call gets its padding, an
// unresolved index and a builtin refused during a watch are reported
// without running, and the running builtin is the callee's during the call
// and put back after it, also when the callee throws - the same both ways.
int32_t g_whoAmI = -1;
TEST_F(VMCallTest, BuiltinCallsTakeTheFullPathWhereItDecides) {
    g_whoAmI = indices["who_am_i"] = Register("who_am_i", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int argc,
                                                             RValue*) {
        RValue_InitReal(r, Function_CurrentBuiltin() == Function_GetEntry(g_whoAmI) ? 10 + argc : -1);
    });
    indices["undefined_of_three"] =
        Register("undefined_of_three", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue* args) {
            // (Called with fewer, it reads the padding the full path gives.)
            int undefined = 0;
            for (int i = 0; i < 3; ++i) undefined += RValue_Kind(&args[i]) == VALUE_UNDEFINED ? 1 : 0;
            RValue_InitReal(r, undefined);
        }, 3);
    const int32_t outside = indices["outside"] = Register("outside", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int,
                                                                        RValue*) { RValue_InitReal(r, 5); });
    Function_MarkReachesOutside(outside, outside + 1);
    indices["gone"] = outside + 1000;  // past the table
    struct Case {
        const char* what;
        std::string source;
        bool denied;
        double expected;  // NaN: an error (below)
        const char* error;
    };
    const std::string one = "push.d 1\nconv.d.v\n";
    const Case cases[] = {
        {"the running builtin during its call", one + "call who_am_i 1\nret.v\n", false, 11, nullptr},
        {"a short call padded", one + "call undefined_of_three 1\nret.v\n", false, 2, nullptr},
        {"a full call", one + one + one + "call undefined_of_three 3\nret.v\n", false, 0, nullptr},
        {"an outside builtin allowed", "call outside 0\nret.v\n", false, 5, nullptr},
        {"an outside builtin refused", "call outside 0\nret.v\n", true, std::nan(""),
         "outside: not allowed while the debugger evaluates a watch"},
        {"an inside builtin while refusing", "call who_am_i 0\nret.v\n", true, 10, nullptr},
        {"an unresolved index", one + "call gone 1\nret.v\n", false, std::nan(""),
         "attempting to call unresolved function index"},
        {"a builtin that throws", one + "call boom 1\nret.v\n", false, std::nan(""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool compact : {true, false}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            VM_SetFastFormDisabled(!compact);
            Function_DenyOutsideAccess(c.denied);
            const std::string message = Run(c.source);
            Function_DenyOutsideAccess(false);
            VM_SetFastFormDisabled(false);
            EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
            EXPECT_EQ(VM_CurrentFrame(), nullptr);
            if (std::isnan(c.expected)) {
                EXPECT_NE(message.find(c.error), std::string::npos) << message;
                EXPECT_NE(RValue_Kind(&result), uint32_t(VALUE_REAL));
            } else {
                EXPECT_EQ(message, "");
                ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_REAL));
                EXPECT_EQ(result.real, c.expected);
            }
        }
    }
}

// Builtin calls of one argument (the compact form's own entry for them)
// give what the words give: the argument replaced by the result over the
// items under it, text arguments released, an argument that is not a
// variable, and a comparison epsilon the builtin changes, which the tests
// after it follow at once.
TEST_F(VMCallTest, OneArgumentBuiltinCallsAgreeWithAndWithoutTheCompactForm) {
    indices["twice"] = Register("twice", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
        RValue_InitReal(r, argc == 1 && RValue_Kind(&args[0]) == VALUE_REAL ? 2 * args[0].real : -1);
    });
    indices["text"] = Register("text", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitConstString(r, "abc");
    });
    indices["length"] = Register("length", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue* args) {
        RValue_InitReal(r, RValue_Kind(&args[0]) == VALUE_STRING ? double(std::strlen(args[0].str->Text())) : -1);
    });
    indices["set_epsilon"] = Register("set_epsilon", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue* args) {
        Value_State().epsilon = args[0].real;
        RValue_InitUndefined(r);
    });
    struct Case {
        const char* what;
        std::string source;
        double expected;  // NaN: the error below
    };
    // A loop that sets the epsilon to its counter before each step of it:
    // the step's test (x + 1 < 5 within the epsilon) ends it once the
    // epsilon reaches 2, at 3 (at 5 with the epsilon it started with).
    const std::string loop =
        ".locals 1\npush.d 0\npop.v.d local.x\ntop:\npush.v local.x\ncall set_epsilon 1\npopz.v\n"
        "push.v local.x\npush.d 1\nadd.d.v\npop.v.v local.x\npush.v local.x\npush.d 5\nset.d.v lt\nbt top\n"
        "push.v local.x\nret.v\n";
    // 0.999 < 1 within the epsilon the builtin sets.
    const auto below = [](const char* epsilon) {
        return std::string(".locals 1\npush.d 0.999\npop.v.d local.x\npush.d ") + epsilon +
               "\nconv.d.v\ncall set_epsilon 1\npopz.v\npush.v local.x\npush.d 1\nset.d.v lt\nbf no\n"
               "push.d 1\nret.d\nno:\npush.d 2\nret.d\n";
    };
    const Case cases[] = {
        {"a real argument", "push.d 3\nconv.d.v\ncall twice 1\nret.v\n", 6},
        {"the result over an item under the argument",
         "push.d 1\nconv.d.v\npush.d 2\nconv.d.v\ncall twice 1\nadd.v.v\nret.v\n", 5},
        {"calls in a row", "push.d 3\nconv.d.v\ncall twice 1\ncall twice 1\ncall twice 1\nret.v\n", 24},
        // (A text argument left unreleased is a leak, one released twice a
        // use after free.)
        {"text arguments released under the result",
         "call text 0\ncall text 0\ncall length 1\npopz.v\ncall length 1\nret.v\n", 3},
        {"an argument that is not a variable", "push.d 3\ncall twice 1\nret.v\n", std::nan("")},
        {"a test within the default epsilon after the call", below("0.00001"), 1},
        {"a test within a wide epsilon the call sets", below("0.01"), 2},
        {"a loop whose every step sets the epsilon", loop, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool compact : {true, false}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            VM_SetFastFormDisabled(!compact);
            const std::string message = Run(c.source);
            VM_SetFastFormDisabled(false);
            Value_State().epsilon = 0.00001;
            if (std::isnan(c.expected)) {
                EXPECT_NE(message.find("Stack item is double where variable was expected at offset 12 in main"),
                          std::string::npos)
                    << message;
                continue;
            }
            EXPECT_EQ(message, "");
            ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_REAL));
            EXPECT_EQ(result.real, c.expected);
        }
    }
    // Only a call of one argument takes that entry; others keep their kind's.
    const std::unique_ptr<VMBuffer> calls =
        Build("calls", "call twice 0\npush.d 3\nconv.d.v\ncall twice 1\n" + PushOrdered(3) + "call add2 3\nret.v\n");
    ASSERT_NE(calls, nullptr);
    ASSERT_TRUE(calls->Prepare());
    const std::vector<VMFastOp> ops =
        VM_BuildFastOps(calls->m_pCode, calls->m_size, calls->m_pOffsetIndex, calls->InstructionCount());
    std::vector<int32_t> counts;
    for (const VMFastOp& op : ops) {
        if (op.kind != VM_FAST_CALL_BUILTIN) continue;
        counts.push_back(op.b);
        EXPECT_EQ(op.run, op.b == 1 ? uint8_t(VM_RUN_CALL_BUILTIN_ONE) : op.kind) << op.b;
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 3}));
}

// The text of a value joined at once to the text under it (`call string 1`
// then an add of texts) gives what the call and the add give: the text of
// each kind of number, a truth and undefined, the text under it a constant
// or a variable whose reference goes back to its holder alone; a text
// argument, an operand under it that is no text, and `string` bound to
// another routine keep the call. Those joins take the joined entry.
TEST_F(VMCallTest, ValueTextsJoinedAtOnceAgreeWithTheCallAndTheAdd) {
    // (push.s reads the program's string table: "w" is its one text.)
    const AssembledProgramStrings strings;
    AssembledProgram_Strings() = {"w"};
    StringFormat_RegisterBuiltins();
    indices["string"] = Function_IndexOf("string");
    static RefString* held = nullptr;
    held = RefString::Create("ab");
    indices["held"] = Register("held", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        held->AddRef();
        r->str = held;
        r->flags = 0;
        r->kind = VALUE_STRING;
    });
    indices["truth"] = Register("truth", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitBool(r, 1);
    });
    // (The sum stored and read back: an add.v.v returned at once is an entry of its own.)
    const auto join = [](const std::string& under, const std::string& value, const char* add) {
        return ".locals 1\n" + under + value + "call string 1\n" + add + "\npop.v.v local.r\npush.v local.r\nret.v\n";
    };
    const std::string w = "push.s \"w\"\n";
    const std::string h = "call held 0\n";
    const auto real = [](const char* x) { return std::string("push.d ") + x + "\nconv.d.v\n"; };
    struct Case {
        const char* what;
        std::string source;
        const char* text;  // null: not a text (both ways agree on it)
        bool joined;       // the call and the add are the joined entry
    };
    const Case cases[] = {
        {"a whole number after a constant", join(w, real("123"), "add.v.s"), "w123", true},
        {"a fraction", join(w, real("1.5"), "add.v.s"), "w1.50", true},
        {"a negative number", join(w, real("-7"), "add.v.s"), "w-7", true},
        {"NaN", join(w, real("nan"), "add.v.s"), "wNaN", true},
        {"infinity", join(w, real("-inf"), "add.v.s"), "w-inf", true},
        {"a large number", join(w, real("1e20"), "add.v.s"), "w100000000000000000000.00", true},
        {"after a variable text", join(h, real("7"), "add.v.v"), "ab7", true},
        {"a truth", join(h, "call truth 0\n", "add.v.v"), "ab1", true},
        {"undefined", join(h, "call rec 0\n", "add.v.v"), "abundefined", true},
        {"a text argument", join(w, h, "add.v.s"), "wab", true},
        {"a number under it", join(real("2"), real("3"), "add.v.v"), nullptr, true},
        {"a sub", join(h, real("3"), "sub.v.v"), nullptr, false},
        {"the result not added at once", w + real("4") + "call string 1\npopz.v\nconv.s.v\nret.v\n", "w", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<VMBuffer> built = Build("join", c.source);
        ASSERT_NE(built, nullptr);
        ASSERT_TRUE(built->Prepare());
        const std::vector<VMFastOp> ops =
            VM_BuildFastOps(built->m_pCode, built->m_size, built->m_pOffsetIndex, built->InstructionCount());
        int joinedEntries = 0;
        for (const VMFastOp& op : ops) joinedEntries += op.run == VM_RUN_CALL_VALUE_TEXT_JOIN;
        EXPECT_EQ(joinedEntries, c.joined ? 1 : 0);
        std::string texts[2], messages[2];
        uint32_t kinds[2] = {};
        double reals[2] = {};
        for (const bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            VM_SetFastFormDisabled(!compact);
            messages[compact] = Run(c.source);
            VM_SetFastFormDisabled(false);
            kinds[compact] = RValue_Kind(&result);
            if (kinds[compact] == VALUE_STRING) texts[compact] = result.str->Text();
            if (kinds[compact] == VALUE_REAL) reals[compact] = result.real;
            if (c.text != nullptr) {
                EXPECT_EQ(messages[compact], "");
                ASSERT_EQ(kinds[compact], uint32_t(VALUE_STRING));
                EXPECT_EQ(texts[compact], c.text);
            }
            RValue_FreeIfNeeded(&result);
            RValue_InitUndefined(&result);
            EXPECT_EQ(held->m_refCount.load(), 1);
        }
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(kinds[1], kinds[0]);
        EXPECT_EQ(texts[1], texts[0]);
        EXPECT_EQ(reals[1], reals[0]);
    }
    // A `string` bound to another routine is called, both ways.
    Function_Rebind("string", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitConstString(r, "X");
    });
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "rebound, compact form" : "rebound, word by word");
        VM_SetFastFormDisabled(!compact);
        EXPECT_EQ(Run(join(w, real("5"), "add.v.s")), "");
        VM_SetFastFormDisabled(false);
        ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_STRING));
        EXPECT_STREQ(result.str->Text(), "wX");
    }
    RValue_FreeIfNeeded(&result);
    RValue_InitUndefined(&result);
    RefString::Release(held);
    held = nullptr;
}

// A builtin call whose result is dropped at once (`call f n; popz.v`) gives
// what the words give: its arguments and its result released once (a text
// result back with its holder alone), a result that owns an array, calls of
// no, one and three arguments, an exception out of the call, and a call
// that switches profiling on, after which the pop runs the general way.
TEST_F(VMCallTest, BuiltinResultsDroppedAtOnceAreReleasedOnce) {
    static RefString* held = nullptr;
    held = RefString::Create("cd");
    const BuiltinRoutine giveHeld = [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        held->AddRef();
        r->str = held;
        r->flags = 0;
        r->kind = VALUE_STRING;
    };
    indices["held"] = Register("held", giveHeld);
    indices["first"] = Register("first", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
        if (argc > 0) RValue_Copy(r, &args[0]);
        else RValue_InitUndefined(r);
    });
    indices["arr"] = Register("arr", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RefArray* a = RValue_SetNewArray(r, 2);
        for (int32_t i = 0; i < 2; ++i) RValue_InitReal(&a->m_elements[i], i);
    });
    indices["profile_on"] = Register("profile_on", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        Profiler_SetActive(true);
        held->AddRef();
        r->str = held;
        r->flags = 0;
        r->kind = VALUE_STRING;
    });
    struct Case {
        const char* what;
        std::string source;
        double expected;  // NaN: the exception's (the run cut short)
    };
    const Case cases[] = {
        {"a text result", "call held 0\npopz.v\npush.d 1\nconv.d.v\nret.v\n", 1},
        {"a text argument given back", "call held 0\ncall first 1\npopz.v\npush.d 2\nconv.d.v\nret.v\n", 2},
        {"three arguments", "call held 0\ncall held 0\ncall held 0\ncall first 3\npopz.v\npush.d 3\nconv.d.v\nret.v\n",
         3},
        {"an array result", "call arr 0\npopz.v\ncall arr 0\npopz.v\npush.d 4\nconv.d.v\nret.v\n", 4},
        {"in a loop", ".locals 1\npush.d 0\npop.v.d local.i\ntop:\ncall held 0\ncall first 1\npopz.v\n"
                      "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\npush.v local.i\npush.d 3\nset.d.v lt\n"
                      "bt top\npush.v local.i\nret.v\n", 3},
        {"an exception", "call held 0\ncall boom 1\npopz.v\npush.d 5\nconv.d.v\nret.v\n", std::nan("")},
        {"profiling switched on", "call profile_on 0\npopz.v\ncall held 0\npopz.v\npush.d 6\nconv.d.v\nret.v\n", 6},
    };
    int dropped = 0;
    for (const Case& c : cases) {
        const std::unique_ptr<VMBuffer> built = Build("drop", c.source);
        ASSERT_NE(built, nullptr);
        ASSERT_TRUE(built->Prepare());
        for (const VMFastOp& op :
             VM_BuildFastOps(built->m_pCode, built->m_size, built->m_pOffsetIndex, built->InstructionCount()))
            dropped += op.run == VM_RUN_CALL_BUILTIN_DISCARD;
    }
    EXPECT_EQ(dropped, 9) << "every call and pop is one entry";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string messages[2];
        for (const bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            VM_SetFastFormDisabled(!compact);
            messages[compact] = Run(c.source);
            VM_SetFastFormDisabled(false);
            Profiler_SetActive(false);
            if (std::isnan(c.expected)) {
                EXPECT_FALSE(RValue_Kind(&result) == VALUE_REAL && result.real == 5);
            } else {
                EXPECT_EQ(messages[compact], "");
                ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_REAL));
                EXPECT_EQ(result.real, c.expected);
            }
            GC_CollectAll();
            EXPECT_EQ(held->m_refCount.load(), 1);
            EXPECT_EQ(GC_CheckInvariants(), "");
        }
        EXPECT_EQ(messages[1], messages[0]);
    }
    RefString::Release(held);
    held = nullptr;
}

// An argument plus or minus a constant, returned at once or passed as a
// call's argument (alone, or as argument 0 of two or three beside plain
// arguments), and an argument passed on as it is beside one or two others,
// is bit for bit what the words give (signed zeros, infinities, NaN, a signalling NaN's bits),
// on the compact form's add of a number and its copy of a plain argument
// and without them.
TEST_F(VMCallTest, ArgumentPlusConstantGivesTheSameBitsBothWays) {
    const ArgumentVariables arg;
    AddScript("first", ".args 1\n" + arg.Push(0) + "ret.v\n");
    AddScript("first_of_two", ".args 2\n" + arg.Push(0) + "ret.v\n");
    AddScript("second_of_two", ".args 2\n" + arg.Push(1) + "ret.v\n");
    AddScript("plain0", ".args 1\n" + arg.Push(0) + arg.Push(0) + "call first_of_two 2\nret.v\n");
    AddScript("plain1", ".args 1\n" + arg.Push(0) + arg.Push(0) + "call second_of_two 2\nret.v\n");
    AddScript("first_of_three", ".args 3\n" + arg.Push(0) + "ret.v\n");
    AddScript("third_of_three", ".args 3\n" + arg.Push(2) + "ret.v\n");
    AddScript("plain2", ".args 1\n" + arg.Push(0) + arg.Push(0) + arg.Push(0) + "call third_of_three 3\nret.v\n");
    int scriptCount = 0;
    std::vector<bool> nanConstant;  // by script
    for (const char* op : {"add", "sub"}) {
        for (const char* k : {"0", "-0", "1", "-1", "1e308", "inf", "nan"}) {
            const std::string step = arg.Push(0) + "push.d " + k + "\n" + op + ".d.v\n";
            const std::string n = std::to_string(scriptCount++);
            AddScript("ret" + n, ".args 1\n" + step + "ret.v\n");
            AddScript("pass" + n, ".args 1\n" + step + "call first 1\nret.v\n");
            AddScript("pair" + n, ".args 1\n" + arg.Push(0) + step + "call first_of_two 2\nret.v\n");
            AddScript("triple" + n, ".args 1\n" + arg.Push(0) + arg.Push(0) + step + "call first_of_three 3\nret.v\n");
            nanConstant.push_back(std::string(k) == "nan");
        }
    }
    // The values passed: push.d of each number, and of a signalling NaN's
    // bits (the last; not combined with a NaN constant: which of two NaNs
    // an operation gives is the compiler's choice on either way).
    std::vector<std::string> values;
    for (const char* value : {"0", "-0", "1", "-1e308", "inf", "-inf", "nan"})
        values.push_back("push.d " + std::string(value) + "\n");
    {
        const uint64_t signalling = 0x7FF0000000000001ull;
        char words[96];
        std::snprintf(words, sizeof words, "word 0x%08X\nword 0x%08X\nword 0x%08X\n",
                      VM_MakeWord(VM_OP_PUSH, VM_TYPE_DOUBLE, 0, 0), uint32_t(signalling), uint32_t(signalling >> 32));
        values.push_back(words);
    }
    const auto runBoth = [this](const std::string& source) {
        SCOPED_TRACE(source);
        std::string messages[2];
        uint64_t bits[2] = {};
        for (int compact = 0; compact < 2; ++compact) {
            VM_SetFastFormDisabled(compact == 0);
            messages[compact] = Run(source);
            VM_SetFastFormDisabled(false);
            ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_REAL));
            std::memcpy(&bits[compact], &result.real, sizeof bits[compact]);
        }
        EXPECT_EQ(messages[0], "");
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(bits[1], bits[0]);
    };
    // Each script called twice, the second call's result returned (a call
    // site keeps its callee from its first call).
    const auto twice = [](const std::string& value, const std::string& script) {
        const std::string call = value + "conv.d.v\ncall " + script + " 1\n";
        return call + "popz.v\n" + call + "ret.v\n";
    };
    for (const std::string& value : values) {
        for (int script = 0; script < scriptCount; ++script) {
            if (&value == &values.back() && nanConstant[size_t(script)]) continue;
            for (const char* form : {"ret", "pass"})
                runBoth(value + "conv.d.v\ncall " + form + std::to_string(script) + " 1\nret.v\n");
            runBoth(twice(value, "pair" + std::to_string(script)));
            runBoth(twice(value, "triple" + std::to_string(script)));
        }
        for (const char* plain : {"plain0", "plain1", "plain2"}) runBoth(twice(value, plain));
    }
}

// A text passed to a called script is released when the call returns, one
// argument or more, both ways of running: only the test's own reference
// is left.
RefString* g_heldText = nullptr;
TEST_F(VMCallTest, TextArgumentsAreReleasedOnReturn) {
    g_heldText = RefString::Create("held");
    indices["held"] = Register("held", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        g_heldText->AddRef();
        r->str = g_heldText;
        r->flags = 0;
        r->kind = VALUE_STRING;
    });
    indices["drop"] = Register("drop", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitReal(r, 1);
    });
    AddScript("takes1", ".args 1\npush.d 1\nconv.d.v\nret.v\n");
    AddScript("takes2", ".args 2\npush.d 2\nconv.d.v\nret.v\n");
    AddScript("takes3", ".args 3\npush.d 3\nconv.d.v\nret.v\n");
    AddScript("takes4", ".args 4\npush.d 4\nconv.d.v\nret.v\n");
    // Callers passing their arguments on from one call site each.
    const ArgumentVariables arg;
    AddScript("forward1", ".args 1\n" + arg.Push(0) + "call takes1 1\nret.v\n");
    AddScript("forward3", ".args 3\n" + arg.Push(2) + arg.Push(1) + arg.Push(0) + "call takes3 3\nret.v\n");
    const std::string forwardText = "call held 0\ncall forward1 1\npopz.v\n";
    const std::string forwardAmongReals = "push.d 1\nconv.d.v\ncall held 0\npush.d 3\nconv.d.v\ncall forward3 3\npopz.v\n";
    const std::string forwarded[] = {forwardText + forwardText + forwardText + "push.d 1\nconv.d.v\nret.v\n",
                                     forwardAmongReals + forwardAmongReals + forwardAmongReals +
                                         "push.d 1\nconv.d.v\nret.v\n"};
    const std::string sources[] = {
        "call held 0\ncall takes1 1\nret.v\n",
        "call held 0\ncall held 0\ncall takes2 2\nret.v\n",
        "call held 0\ncall takes2 1\nret.v\n",
        // A text among reals: in the middle of three, the last of four
        // (pushed first), the last of three padded to four.
        "push.d 1\nconv.d.v\ncall held 0\npush.d 3\nconv.d.v\ncall takes3 3\nret.v\n",
        "call held 0\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\npush.d 3\nconv.d.v\ncall takes4 4\nret.v\n",
        "call held 0\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\ncall takes4 3\nret.v\n",
        // A text local passed (twice), and texts passed to a builtin.
        (".locals 1\ncall held 0\npop.v.v local.t\npush.v local.t\ncall takes1 1\npopz.v\npush.v local.t\n"
         "call takes1 1\nret.v\n"),
        "call held 0\ncall drop 1\nret.v\n",
        "call held 0\ncall held 0\ncall drop 2\nret.v\n",
        // Texts passed on from the same call sites, over and over.
        forwarded[0],
        forwarded[1],
    };
    for (const std::string& source : sources) {
        for (bool compact : {false, true}) {
            SCOPED_TRACE(source + (compact ? " compact form" : " word by word"));
            VM_SetFastFormDisabled(!compact);
            EXPECT_EQ(Run(source), "");
            VM_SetFastFormDisabled(false);
            EXPECT_EQ(g_heldText->m_refCount.load(), 1);
        }
    }
    RefString::Release(g_heldText);
    g_heldText = nullptr;
}

// A called script that drops its caller's prepared tables (a builtin) and
// then returns through each of the compact form's return entries: the
// caller, called with a computed argument or with a local, goes on from its
// words (the entry its call kept is gone), with the result the word-by-word
// run gives.
TEST_F(VMCallTest, ReturnsToACallerWhoseTablesWereDroppedGoOnFromItsWords) {
    indices["drop_caller"] = Register("drop_caller", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VM_CurrentFrame()->calls->top->caller->buffer->ReleasePrepared();
        RValue_InitUndefined(r);
    });
    const ArgumentVariables arg;
    const std::string drop = ".args 1\ncall drop_caller 0\npopz.v\n";
    struct Case {
        const char* what;
        std::string callee;
        double expected;  // the callee's result for 5
    };
    const Case cases[] = {
        {"the argument", drop + arg.Push(0) + "ret.v\n", 5},
        {"the argument plus one", drop + arg.Push(0) + "push.d 1\nadd.d.v\nret.v\n", 6},
        {"the argument times two", drop + arg.Push(0) + "push.d 2\nmul.d.v\nret.v\n", 10},
        {"a sum", drop + arg.Push(0) + arg.Push(0) + "add.v.v\nret.v\n", 10},
        {"a difference", drop + arg.Push(0) + arg.Push(0) + "sub.v.v\nret.v\n", 0},
        {"a base case", drop + arg.Push(0) + "push.d 9\nset.d.v lt\nbf more\n" + arg.Push(0) +
                            "ret.v\nmore:\npush.d 0\nconv.d.v\nret.v\n", 5},
        {"a variable", drop + "push.d 7\nconv.d.v\nret.v\n", 7},
    };
    const std::string after = "push.d 1\nconv.d.v\nadd.v.v\nret.v\n";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string callee = "dropper" + std::to_string(n++);
        AddScript(callee, c.callee);
        AddScript(callee + "_computed", ".args 1\n" + arg.Push(0) + "push.d 0\nadd.d.v\ncall " + callee + " 1\n" + after);
        AddScript(callee + "_local", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\ncall " +
                                         callee + " 1\n" + after);
        for (const char* site : {"_computed", "_local"}) {
            SCOPED_TRACE(site);
            for (bool compact : {false, true}) {
                SCOPED_TRACE(compact ? "compact form" : "word by word");
                // Twice: the second run prepares the caller again.
                for (int run = 0; run < 2; ++run) {
                    VM_SetFastFormDisabled(!compact);
                    EXPECT_EQ(Run("push.d 5\nconv.d.v\ncall " + callee + site + " 1\nret.v\n"), "");
                    VM_SetFastFormDisabled(false);
                    ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
                    EXPECT_EQ(result.real, c.expected + 1);
                }
            }
        }
    }
}

// A breakpoint armed while the code runs (here by a builtin it calls) stops
// the code at once, the compact form stepping aside for the patched words.
TEST_F(VMCallTest, ABreakpointArmedDuringTheRunStops) {
    indices["arm"] = Register("arm", &F_Arm);
    BreakCounter debugger;
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &debugger);
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        // call (8 bytes), popz (4), then the push.d at 12 gets the breakpoint.
        buffers.push_back(Build("main", "call arm 0\npopz.v\npush.d 1\npush.d 2\nadd.d.d\nret.d\n"));
        VMBuffer* buffer = buffers.back().get();
        g_armAt = const_cast<uint8_t*>(buffer->m_pCode) + 12;
        ASSERT_EQ(VM_Opcode(VM_ReadU32(g_armAt)), VM_OP_PUSH);
        g_breakStops = 0;
        VM_SetFastFormDisabled(!compact);
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        EXPECT_EQ(ReportOf([&] { VM_Execute(buffer, self, other, &result, 0, nullptr); }), "");
        VM_SetFastFormDisabled(false);
        EXPECT_EQ(result.real, 3);
        EXPECT_EQ(g_breakStops, 1);
        VMDebug_RestoreAllBreakpoints();
        VM_ClearBreakpoints();
    }
}

// Script calls made and returned by the compact form still trace (also when
// a builtin turns tracing on halfway), and a breakpoint armed inside a
// called script stops its caller after the return.
TEST_F(VMCallTest, CalledScriptsTraceAndStopAtBreakpointsBothWays) {
    AddScript("traced", "push.d 1\nconv.d.v\nret.v\n");
    indices["trace_on"] = Register("trace_on", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        Process_Settings().scriptTrace = true;
        RValue_InitUndefined(r);
    });
    indices["arm"] = Register("arm", &F_Arm);
    AddScript("arms", "call arm 0\npopz.v\npush.d 1\nconv.d.v\nret.v\n");
    // The same through calls whose argument 0 is an argument plus a constant.
    const ArgumentVariables arg;
    AddScript("traced1", ".args 1\npush.d 1\nconv.d.v\nret.v\n");
    AddScript("traced_wrap", ".args 1\n" + arg.Push(0) + "push.d 1\nadd.d.v\ncall traced1 1\nret.v\n");
    AddScript("traced_base", ".args 1\n" + arg.Push(0) + "push.d 2\nset.d.v lt\nbf more\n" + arg.Push(0) +
                                 "ret.v\nmore:\n" + arg.Push(0) + "push.d 1\nsub.d.v\ncall traced_base 1\nret.v\n");
    AddScript("arms1", ".args 1\ncall arm 0\npopz.v\npush.d 1\nconv.d.v\nret.v\n");
    // A callee returning its argument plus one, called with a local and with
    // a computed argument from one call site each, tracing turned on between
    // the first and the second call of each site.
    AddScript("traced_inc", ".args 1\n" + arg.Push(0) + "push.d 1\nadd.d.v\nret.v\n");
    AddScript("traced_inc_sites", ".args 1\n.locals 1\n" + arg.Push(0) + "pop.v.v local.t\npush.v local.t\n"
                                  "call traced_inc 1\n" + arg.Push(0) + "push.d 2\nadd.d.v\ncall traced_inc 1\n"
                                  "add.v.v\nret.v\n");
    // A call of two plain operands from one site, made the quick way
    // before tracing is turned on.
    AddScript("traced2", ".args 2\npush.d 1\nconv.d.v\nret.v\n");
    AddScript("traced_operand_site", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call traced2 2\nret.v\n");
    // push.v (8 bytes), push.d (12), add (4), call (8), popz (4), then the
    // push.d at 36 gets the breakpoint.
    AddScript("arms_wrap", ".args 1\n" + arg.Push(0) + "push.d 1\nadd.d.v\ncall arms1 1\npopz.v\npush.d 1\n"
                           "push.d 2\nadd.d.d\nret.d\n");
    uint8_t* const wrapArmAt = const_cast<uint8_t*>(buffers.back()->m_pCode) + 36;
    ASSERT_EQ(VM_Opcode(VM_ReadU32(wrapArmAt)), VM_OP_PUSH);
    BreakCounter debugger;
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &debugger);
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        ConsoleCapture debug(DebugConsole);
        EXPECT_EQ(Run("call traced 0\ncall trace_on 0\npopz.v\ncall traced 0\nadd.v.v\nret.v\n"), "");
        Process_Settings().scriptTrace = false;
        EXPECT_EQ(result.real, 2);
        EXPECT_EQ(debug.Text(), "script call = traced\n");

        // call (8 bytes), popz (4), then the push.d at 12 gets the breakpoint.
        buffers.push_back(Build("main", "call arms 0\npopz.v\npush.d 1\npush.d 2\nadd.d.d\nret.d\n"));
        VMBuffer* buffer = buffers.back().get();
        g_armAt = const_cast<uint8_t*>(buffer->m_pCode) + 12;
        ASSERT_EQ(VM_Opcode(VM_ReadU32(g_armAt)), VM_OP_PUSH);
        g_breakStops = 0;
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        EXPECT_EQ(ReportOf([&] { VM_Execute(buffer, self, other, &result, 0, nullptr); }), "");
        VM_SetFastFormDisabled(false);
        EXPECT_EQ(result.real, 3);
        EXPECT_EQ(g_breakStops, 1);
        VMDebug_RestoreAllBreakpoints();
        VM_ClearBreakpoints();

        VM_SetFastFormDisabled(!compact);
        EXPECT_EQ(Run("call trace_on 0\npopz.v\npush.d 5\nconv.d.v\ncall traced_wrap 1\nret.v\n"), "");
        Process_Settings().scriptTrace = false;
        EXPECT_EQ(result.real, 1);
        EXPECT_EQ(debug.Text(), "script call = traced\nscript call = traced_wrap\nscript call = traced1\n");
        // The call site in traced_wrap has kept its callee from the first
        // call when tracing is turned on: the second call still traces.
        VM_SetFastFormDisabled(!compact);
        EXPECT_EQ(Run("push.d 5\nconv.d.v\ncall traced_wrap 1\npopz.v\ncall trace_on 0\npopz.v\npush.d 5\n"
                      "conv.d.v\ncall traced_wrap 1\nret.v\n"),
                  "");
        Process_Settings().scriptTrace = false;
        EXPECT_EQ(result.real, 1);
        EXPECT_EQ(debug.Text(), "script call = traced\nscript call = traced_wrap\nscript call = traced1\n"
                                "script call = traced_wrap\nscript call = traced1\n");
        // Calls whose callee returns its argument at once trace as well.
        VM_SetFastFormDisabled(!compact);
        EXPECT_EQ(Run("call trace_on 0\npopz.v\npush.d 3\nconv.d.v\ncall traced_base 1\nret.v\n"), "");
        Process_Settings().scriptTrace = false;
        EXPECT_EQ(result.real, 1);
        EXPECT_EQ(debug.Text(), "script call = traced\nscript call = traced_wrap\nscript call = traced1\n"
                                "script call = traced_wrap\nscript call = traced1\nscript call = traced_base\n"
                                "script call = traced_base\nscript call = traced_base\n");
        debug.Clear();
        VM_SetFastFormDisabled(!compact);
        EXPECT_EQ(Run("push.d 5\nconv.d.v\ncall traced_inc_sites 1\npopz.v\ncall trace_on 0\npopz.v\n"
                      "push.d 5\nconv.d.v\ncall traced_inc_sites 1\nret.v\n"),
                  "");
        Process_Settings().scriptTrace = false;
        EXPECT_EQ(result.real, 14);
        EXPECT_EQ(debug.Text(), "script call = traced_inc_sites\nscript call = traced_inc\nscript call = traced_inc\n");

        debug.Clear();
        VM_SetFastFormDisabled(!compact);
        const std::string operandCall = PushOrdered(2) + "call traced_operand_site 2\npopz.v\n";
        EXPECT_EQ(Run(operandCall + operandCall + operandCall + "call trace_on 0\npopz.v\n" + PushOrdered(2) +
                      "call traced_operand_site 2\nret.v\n"),
                  "");
        Process_Settings().scriptTrace = false;
        EXPECT_EQ(result.real, 1);
        EXPECT_EQ(debug.Text(), "script call = traced_operand_site\nscript call = traced2\n");

        g_armAt = wrapArmAt;
        g_breakStops = 0;
        EXPECT_EQ(Run("push.d 5\nconv.d.v\ncall arms_wrap 1\nret.v\n"), "");
        EXPECT_EQ(result.real, 3);
        EXPECT_EQ(g_breakStops, 1);
        VMDebug_RestoreAllBreakpoints();
        VM_ClearBreakpoints();
        VM_SetFastFormDisabled(false);
    }
}

TEST_F(VMCallTest, DeepRecursionStaysInOneFrame) {
    // down(n): n <= 0 ? 0 : down(n - 1) + 1, 5000 calls deep.
    const int32_t down = 100000 + Script_Add("down", 0);
    indices["down"] = down;
    buffers.push_back(Build("down", ".args 1\npush.v -13.a\npush.d 0\nset.d.v le\nbf more\npush.d 0\nret.d\n"
                                    "more:\npush.v -13.a\npush.d 1\nsub.d.v\ncall down 1\npush.d 1\nadd.d.v\nret.v\n"));
    CScript* script = Script_GetByIndex(down - 100000);
    delete script->m_code;
    script->m_code = new CCode(-1, 0);
    script->m_code->m_pVM = buffers.back().get();
    scripts.push_back(script);
    EXPECT_EQ(Run("push.d 5000\nconv.d.v\ncall down 1\nret.v\n"), "");
    EXPECT_EQ(result.real, 5000);
}

// Every open call's state reads whole when a builtin looks at the frame:
// the running code's and each caller's script, place (the instruction and
// the next word) and arguments, through calls the compact form makes the
// quick way (plain operands, a computed argument beside one off the stack,
// an argument off the stack) and after a call that returned - the same
// both ways.
std::string g_places;
TEST_F(VMCallTest, EveryOpenCallReadsWholeFromABuiltin) {
    indices["places"] = Register("places", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        const auto describe = [](const VMCallState& state) {
            std::string text = std::string(state.scriptName) + "@" + std::to_string(state.instruction) + "/" +
                               std::to_string(state.pc) + "(";
            for (int32_t i = 0; i < state.argCount; ++i) {
                const RValue& v = state.args[i];
                text += (i > 0 ? "," : "") + (RValue_Kind(&v) == VALUE_REAL ? std::to_string(v.real) : "?");
            }
            return text + ") ";
        };
        const VMExecFrame* frame = VM_CurrentFrame();
        g_places += describe(*frame->state);
        for (const VMCallRecord* record = frame->calls->top; record != nullptr; record = record->outer)
            g_places += describe(*record->caller);
        g_places += "| ";
        RValue_InitReal(r, 1);
    });
    const ArgumentVariables arg;
    AddScript("first", ".args 1\n" + arg.Push(0) + "ret.v\n");
    AddScript("q3", ".args 3\n" + arg.Push(2) + "call first 1\npopz.v\ncall places 0\npopz.v\n" + arg.Push(0) +
                        arg.Push(1) + "add.v.v\nret.v\n");
    AddScript("q2", ".args 2\n" + arg.Push(1) + arg.Push(0) + arg.Push(1) + "call q3 3\nret.v\n");
    AddScript("q1", ".args 1\npush.d 9\nconv.d.v\n" + arg.Push(0) + "push.d 1\nadd.d.v\ncall q2 2\n"
                        "call places 0\npopz.v\nret.v\n");
    std::string seen[2];
    for (int compact = 0; compact < 2; ++compact) {
        VM_SetFastFormDisabled(compact == 0);
        g_places.clear();
        for (int run = 0; run < 2; ++run) {  // (a call site keeps its callee from its first call)
            EXPECT_EQ(Run("push.d 4\nconv.d.v\ncall q1 1\nret.v\n"), "");
            ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
            EXPECT_EQ(result.real, 9 + 5);
        }
        VM_SetFastFormDisabled(false);
        seen[compact] = g_places;
    }
    EXPECT_EQ(seen[1], seen[0]);
    // q3 looks from its second call, under q2's call, q1's and the outermost code's.
    EXPECT_NE(seen[0].find("q3@"), std::string::npos) << seen[0];
    EXPECT_NE(seen[0].find("(9.000000,5.000000,9.000000) q2@"), std::string::npos) << seen[0];
    EXPECT_NE(seen[0].find("(5.000000,9.000000) q1@"), std::string::npos) << seen[0];
    EXPECT_NE(seen[0].find("(4.000000) main@"), std::string::npos) << seen[0];
}

// A locals object made for the collector has the class text of a kept one but
// never its class pointer, which alone marks a kept one: an optimiser may
// not fold the one into the other and so send a tracked object to the pool.
TEST_F(VMCallTest, ALocalsObjectForTheCollectorIsNeverTakenForAKeptOne) {
    ZMObjectBase* tracked = VM_CreateLocals(nullptr);
    EXPECT_STREQ(tracked->m_class, "Locals");
    EXPECT_STREQ(VM_KEPT_LOCALS_CLASS, "Locals");
    EXPECT_NE(static_cast<const void*>(tracked->m_class), static_cast<const void*>(VM_KEPT_LOCALS_CLASS));
    const uint32_t inUse = VM_KeptLocalsInUse();
    EXPECT_FALSE(VM_GiveBackKeptLocalsQuick(tracked));
    EXPECT_EQ(VM_KeptLocalsInUse(), inUse);
}

// Locals objects are reused from call to call: every call starts with its
// locals unset (nothing of an earlier call's, however deep the calls nest
// or many run one after another), what they held is released when the call
// ends, and no frame or call holds one once the run is over, both ways.
TEST_F(VMCallTest, EveryCallStartsWithFreshLocals) {
    g_heldText = RefString::Create("held");
    indices["held"] = Register("held", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        g_heldText->AddRef();
        r->str = g_heldText;
        r->flags = 0;
        r->kind = VALUE_STRING;
    });
    // keep(): stores a text in its local; peek(): reads its local before
    // storing it (a report unless the local is unset).
    AddScript("keep", ".locals 1\ncall held 0\npop.v.v local.a\npush.d 1\nret.d\n");
    AddScript("peek", ".locals 1\npush.v local.a\nret.v\n");
    // nest(n): stores its argument in a local, calls nest(n - 1) below n > 0
    // and adds its local to the result: 0 + 1 + ... + n.
    AddScript("nest", ".args 1\n.locals 1\npush.v -13.a\npop.v.v local.n\npush.v local.n\npush.d 0\nset.d.v gt\n"
                      "bf last\npush.v local.n\npush.d 1\nsub.d.v\ncall nest 1\npush.v local.n\nadd.v.v\nret.v\n"
                      "last:\npush.d 0\nret.d\n");
    struct Case {
        const char* what;
        std::string source;
        double expected;  // NaN: the read of an unset local is reported
    };
    const Case cases[] = {
        {"one call after another", "call keep 0\npopz.v\ncall keep 0\npopz.v\ncall peek 0\nret.v\n", std::nan("")},
        {"inside a call that has locals", "call keep 0\npopz.v\ncall nest_peek 0\nret.v\n", std::nan("")},
        {"nested deeper than the kept objects go", "push.d 400\nconv.d.v\ncall nest 1\nret.v\n", 400.0 * 401 / 2},
        {"nested, then a fresh call", "push.d 300\nconv.d.v\ncall nest 1\npopz.v\ncall keep 0\npopz.v\ncall peek 0\nret.v\n",
         std::nan("")},
    };
    AddScript("nest_peek", ".locals 1\npush.d 3\nconv.d.v\ncall nest 1\npop.v.v local.x\ncall peek 0\nret.v\n");
    for (const Case& c : cases) {
        for (const bool compact : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (compact ? ", compact form" : ", word by word"));
            VM_SetFastFormDisabled(!compact);
            const std::string message = Run(c.source);
            VM_SetFastFormDisabled(false);
            if (std::isnan(c.expected)) {
                EXPECT_NE(message.find("not set before reading it"), std::string::npos) << message;
            } else {
                EXPECT_EQ(message, "");
                EXPECT_EQ(result.real, c.expected);
            }
            EXPECT_EQ(g_heldText->m_refCount.load(), 1) << "the texts the locals held are released";
            EXPECT_EQ(VM_KeptLocalsInUse(), 0u);
        }
    }
    RefString::Release(g_heldText);
    g_heldText = nullptr;
}

// A called script's statics belong to its code object and outlast the call.
TEST_F(VMCallTest, CalledScriptsKeepTheirStatics) {
    AddScript("tick", "isstaticok\nbt done\npush.d 0\npop.v.d static.n\nsetstatic\ndone:\npush.v static.n\npush.d 1\n"
                      "add.d.v\ndup.v 0\npop.v.v static.n\nret.v\n");
    EXPECT_EQ(Run("call tick 0\npopz.v\ncall tick 0\npopz.v\ncall tick 0\nret.v\n"), "");
    EXPECT_EQ(result.real, 3);
}

}  // namespace

namespace {

// Argument lists of every size reach builtins and bytecode scripts whole and
// in order, with a script's declared arguments padded.
TEST_F(VMCallTest, ArgumentListsOfAnySizeArriveInOrder) {
    static int s_passed = 0;
    indices["ordered"] = Register("ordered", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
        RValue_InitReal(r, CheckOrdered(argc, args, argc));
    });
    indices["frame_ordered"] = Register("frame_ordered", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VMExecFrame* frame = VM_CurrentFrame();
        RValue_InitReal(r, frame == nullptr ? -2 : CheckOrdered(frame->state->argCount, frame->state->args, s_passed));
    });
    AddScript("takes20", ".args 20\ncall frame_ordered 0\nret.v\n");
    struct Case {
        int passed;
        double builtin;  // what the builtin reports
        double script;   // what the script sees (padded to 20)
    };
    const Case cases[] = {{0, 0, 20}, {1, 1, 20}, {15, 15, 20}, {16, 16, 20}, {17, 17, 20}, {20, 20, 20}, {40, 40, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        s_passed = c.passed;
        const std::string count = std::to_string(c.passed);
        EXPECT_EQ(Run(PushOrdered(c.passed) + "call ordered " + count + "\nret.v\n"), "");
        EXPECT_EQ(result.real, c.builtin);
        // The caller's own item under the arguments stays where it was.
        EXPECT_EQ(Run("push.d 7\nconv.d.v\n" + PushOrdered(c.passed) + "call takes20 " + count +
                      "\npopz.v\nret.v\n"),
                  "");
        EXPECT_EQ(result.real, 7);
        EXPECT_EQ(Run(PushOrdered(c.passed) + "call takes20 " + count + "\nret.v\n"), "");
        EXPECT_EQ(result.real, c.script);
    }
}


// --- collections inside a run --------------------------------------------------------------
// A collection that falls due while bytecode runs takes place at the next
// instruction boundary, with what the interpreter holds as roots.

std::vector<GCArrayThing*> g_arraysMade;

// arr(n): a new array of the reals 0..n-1 (recorded); due(): a collection
// falls due; len(a): the array's length, or -1.
void F_NewArray(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    const int32_t n = argc > 0 ? int32_t(args[0].real) : 0;
    RefArray* a = RValue_SetNewArray(result, n);
    for (int32_t i = 0; i < n; ++i) RValue_InitReal(&a->m_elements[i], i);
    g_arraysMade.push_back(a->m_wrapper);
}
void F_Due(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    GC_MakeInFrameCollectionDue();
    RValue_InitUndefined(result);
}
void F_Length(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    RValue_InitReal(result, argc == 1 && RValue_Kind(&args[0]) == VALUE_ARRAY ? args[0].arr->m_length : -1);
}

bool ArrayInSlotTable(const ZMObjectBase* obj) {
    for (int32_t i = 0; i < GC_SlotCapacity(); ++i)
        if (GC_SlotObject(i) == obj) return true;
    return false;
}

class VMCollectTest : public VMCallTest {
protected:
    void SetUp() override {
        VMCallTest::SetUp();
        GC_SetThreadedRelease(false);  // what is freed is freed at once
        indices["arr"] = Register("arr", &F_NewArray);
        indices["due"] = Register("due", &F_Due);
        indices["len"] = Register("len", &F_Length);
        g_arraysMade.clear();
    }
    void TearDown() override {
        VM_SetFastFormDisabled(false);
        VMCallTest::TearDown();
    }
};

// A builtin that changes the running code's locals object - a value stored
// into it, another object put in its place, the object dropped - is seen by
// the reads of locals right after the call, the same both ways (what is
// freed is freed at once).
ZMObjectBase* g_lentLocals = nullptr;
TEST_F(VMCollectTest, LocalsChangedByABuiltinAreReadAfterIt) {
    indices["store_local"] = Register("store_local", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitReal(VM_FrameLocals(VM_CurrentFrame())->GetOrCreateVar(0), 40);
        RValue_InitReal(r, 2);
    });
    indices["lend_locals"] = Register("lend_locals", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VMExecFrame* frame = VM_CurrentFrame();
        g_lentLocals = VM_CreateLocals(frame->state->buffer);
        RValue_InitReal(g_lentLocals->GetOrCreateVar(0), 100);
        VM_FrameBorrowLocals(frame, g_lentLocals);
        RValue_InitReal(r, 2);
    });
    indices["drop_locals"] = Register("drop_locals", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VM_FrameBorrowLocals(VM_CurrentFrame(), nullptr);
        RValue_InitReal(r, 2);
    });
    struct Case {
        const char* what;
        const char* builtin;
        double expected;  // NaN: a report
    };
    const Case cases[] = {
        {"a local stored by the builtin", "store_local", 42},
        {"the locals object replaced by the builtin", "lend_locals", 102},
        {"the locals object dropped by the builtin", "drop_locals", std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The local read just before the call (its argument) and, after it,
        // added to the builtin's result (the entry that reads a local over
        // the item under it), then read once more.
        const std::string source = std::string(".locals 1\npush.d 5\npop.v.d local.x\npush.v local.x\ncall ") +
                                   c.builtin + " 1\npush.v local.x\nadd.v.v\npop.v.v local.x\npush.v local.x\nret.v\n";
        std::string messages[2];
        double reals[2] = {std::nan(""), std::nan("")};
        for (int compact = 0; compact < 2; ++compact) {
            VM_SetFastFormDisabled(compact == 0);
            messages[compact] = Run(source);
            VM_SetFastFormDisabled(false);
            if (RValue_Kind(&result) == VALUE_REAL) reals[compact] = result.real;
            if (g_lentLocals != nullptr) ZMObjectBase::Recycle(g_lentLocals, false);
            g_lentLocals = nullptr;
        }
        EXPECT_EQ(messages[1], messages[0]);
        if (std::isnan(c.expected)) {
            EXPECT_NE(messages[1].find("not set before reading it"), std::string::npos) << messages[1];
        } else {
            EXPECT_EQ(messages[1], "");
            EXPECT_EQ(reals[0], c.expected);
            EXPECT_EQ(reals[1], c.expected);
        }
    }
}

// An array that only the interpreter holds (an item of the value stack, a
// local, a called script's argument, an item of the caller under a called
// script's own, a local or an argument of a called script that itself waits
// on a call) survives a collection in the run, both in the compact form and
// word by word.
TEST_F(VMCollectTest, ValuesOnlyTheInterpreterHoldsSurvive) {
    ArgumentVariables arg;
    const std::string makeArray = "push.d 5\nconv.d.v\ncall arr 1\n";
    AddScript("measure", ".args 1\ncall due 0\npopz.v\n" + arg.Push(0) + "call len 1\nret.v\n");
    AddScript("collect", "call due 0\npopz.v\ncall seven 0\nret.v\n");
    AddScript("local_over_call", ".locals 1\n" + makeArray +
                                     "pop.v.v local.a\ncall collect 0\npopz.v\npush.v local.a\ncall len 1\nret.v\n");
    AddScript("argument_over_call", ".args 1\ncall collect 0\npopz.v\n" + arg.Push(0) + "call len 1\nret.v\n");
    // The array as an argument of two callers three calls deep, the
    // innermost given reals only: outer_args_1(a) passes it on last to
    // outer_args_2, which calls collect3 with reals and then measures it.
    AddScript("collect3", ".args 3\ncall due 0\npopz.v\ncall seven 0\nret.v\n");
    AddScript("outer_args_2", ".args 3\n" + arg.Push(1) + arg.Push(0) + arg.Push(1) + "call collect3 3\npopz.v\n" +
                                  arg.Push(2) + "call len 1\nret.v\n");
    AddScript("outer_args_1", ".args 3\n" + arg.Push(0) + arg.Push(1) + arg.Push(2) + "call outer_args_2 3\nret.v\n");
    struct Case {
        const char* name;
        std::string source;
    };
    const Case cases[] = {
        {"value stack", makeArray + "call due 0\npopz.v\ncall len 1\nret.v\n"},
        {"local", ".locals 1\n" + makeArray + "pop.v.v local.a\ncall due 0\npopz.v\npush.v local.a\ncall len 1\nret.v\n"},
        {"argument", makeArray + "call measure 1\nret.v\n"},
        {"under a call", makeArray + "call collect 0\npopz.v\ncall len 1\nret.v\n"},
        {"a caller's local", "call local_over_call 0\nret.v\n"},
        {"a caller's argument", makeArray + "call argument_over_call 1\nret.v\n"},
        {"callers' arguments three calls deep",
         "push.d 3\nconv.d.v\npush.d 2\nconv.d.v\n" + makeArray + "call outer_args_1 3\nret.v\n"},
    };
    for (const Case& c : cases) {
        for (const bool compact : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (compact ? ", compact form" : ", word by word"));
            VM_SetFastFormDisabled(!compact);
            g_arraysMade.clear();
            const int64_t before = GC_InFrameCollections();
            EXPECT_EQ(Run(c.source), "");
            EXPECT_EQ(GC_InFrameCollections(), before + 1);
            EXPECT_EQ(result.real, 5);
            ASSERT_EQ(g_arraysMade.size(), 1u);
            EXPECT_TRUE(ArrayInSlotTable(g_arraysMade[0]));
        }
    }
}

// Arguments past the inline count live in heap memory while the callee runs:
// arrays passed only as arguments survive a collection while a script or a
// native callee runs, however many there are.
TEST_F(VMCollectTest, ArraysPassedInLongArgumentListsSurvive) {
    indices["collect_then_lengths"] =
        Register("collect_then_lengths", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
            GC_MakeInFrameCollectionDue();
            GC_SafePoint();
            VMExecFrame* frame = VM_CurrentFrame();
            double sum = 0;
            for (int i = 0; frame != nullptr && i < frame->state->argCount; ++i)
                sum += RValue_Kind(&frame->state->args[i]) == VALUE_ARRAY ? frame->state->args[i].arr->m_length : -1000;
            RValue_InitReal(r, sum);
        });
    indices["collect_then_sum"] =
        Register("collect_then_sum", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
            GC_MakeInFrameCollectionDue();
            GC_SafePoint();  // as compiled code called with these arguments reaches one
            double sum = 0;
            for (int i = 0; i < argc; ++i) sum += RValue_Kind(&args[i]) == VALUE_ARRAY ? args[i].arr->m_length : -1000;
            RValue_InitReal(r, sum);
        });
    AddScript("takes40", ".args 40\ncall collect_then_lengths 0\nret.v\n");
    for (const int count : {3, 17, 40}) {
        SCOPED_TRACE(count);
        std::string pushes;
        for (int k = 0; k < count; ++k) pushes += "push.d 5\nconv.d.v\ncall arr 1\n";
        const std::string n = std::to_string(count);
        g_arraysMade.clear();
        EXPECT_EQ(Run(pushes + "call takes40 " + n + "\nret.v\n"), "");
        EXPECT_EQ(result.real, 5.0 * count - 1000.0 * (40 - count));
        for (GCArrayThing* wrapper : g_arraysMade) EXPECT_TRUE(ArrayInSlotTable(wrapper));
        g_arraysMade.clear();
        EXPECT_EQ(Run(pushes + "call collect_then_sum " + n + "\nret.v\n"), "");
        EXPECT_EQ(result.real, 5.0 * count);
        for (GCArrayThing* wrapper : g_arraysMade) EXPECT_TRUE(ArrayInSlotTable(wrapper));
    }
}

// A long run that fills a fresh array in every pass (each held by a local
// until the next pass replaces it) collects the passes' arrays as it goes:
// the arrays alive at its end stay few, however many passes ran.
TEST_F(VMCollectTest, ArraysFilledInALongRunAreCollectedInTheRun) {
    constexpr int kPasses = 40;
    constexpr int kElements = 20000;  // 320 KB of elements per pass
    GC_SetInFrameThreshold(1 << 20);
    const std::string passes = std::to_string(kPasses), elements = std::to_string(kElements);
    const std::string source =
        ".locals 3\n"
        "push.d 0\npop.v.d local.p\n"
        "pass:\n"
        "push.v local.p\npush.d " + passes + "\nset.d.v lt\nbf done\n"
        "call arr 0\npop.v.v local.a\n"
        "push.d 0\npop.v.d local.i\n"
        "fill:\n"
        "push.v local.i\npush.d " + elements + "\nset.d.v lt\nbf filled\n"
        "push.v local.i\npush.v local.i\nconv.v.i\npop.v.v local.a[]\n"
        "push.v local.i\npush.d 1\nadd.d.v\npop.v.v local.i\n"
        "b fill\n"
        "filled:\n"
        "push.v local.p\npush.d 1\nadd.d.v\npop.v.v local.p\n"
        "b pass\n"
        "done:\npush.v local.a\ncall len 1\nret.v\n";
    const int64_t before = GC_InFrameCollections();
    EXPECT_EQ(Run(source), "");
    EXPECT_EQ(result.real, kElements);
    ASSERT_EQ(g_arraysMade.size(), size_t(kPasses));
    // A freed array's place may be taken by a later pass's array: each place
    // is counted once.
    const std::set<GCArrayThing*> places(g_arraysMade.begin(), g_arraysMade.end());
    int alive = 0;
    for (GCArrayThing* wrapper : places) alive += ArrayInSlotTable(wrapper) ? 1 : 0;
    EXPECT_GE(GC_InFrameCollections() - before, 5);
    EXPECT_LE(alive, 8) << "of " << kPasses << " arrays";
    EXPECT_TRUE(ArrayInSlotTable(g_arraysMade.back())) << "the last pass's array is still held";
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// The return of a call made the quick way (its arguments taken straight
// into the call record) frees what the arguments own and leaves the caller
// as the general return does, whatever the callee did in between: texts,
// structs and arrays passed among reals and returned past, an array
// argument written by the callee, a throw out of the callee, recursion past
// the depth limit. Results and reports agree both ways, the held text is
// released, and no frame is left over.
TEST_F(VMCollectTest, QuickCallsReturnAsTheGeneralReturnDoes) {
    g_heldText = RefString::Create("held");
    indices["held"] = Register("held", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        g_heldText->AddRef();
        r->str = g_heldText;
        r->flags = 0;
        r->kind = VALUE_STRING;
    });
    indices["mk"] = Register("mk", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) { Struct_CreateValue(r); });
    const ArgumentVariables arg;
    // Leaves returning a real argument past argument 0, a sum made without
    // the arguments, and an argument tested first.
    AddScript("quick_second", ".args 2\n" + arg.Push(1) + "ret.v\n");
    AddScript("quick_const", ".args 1\npush.d 1\nconv.d.v\npush.d 2\nadd.d.v\nret.v\n");
    AddScript("quick_third", ".args 3\n" + arg.Push(1) + arg.Push(0) + "set.v.v lt\nbf done\ncall boom 0\nret.v\n"
                             "done:\n" + arg.Push(2) + "ret.v\n");
    // Writes element 0 of its array argument (through a local), then
    // returns argument 1.
    AddScript("quick_writes", ".args 2\n.locals 1\n" + arg.Push(0) + "pop.v.v local.a\npush.d 9\nconv.d.v\n"
                              "push.d 0\nconv.d.v\nconv.v.i\npop.v.v local.a[]\n" + arg.Push(1) + "ret.v\n");
    // Tak of three operands down to its leaves, and a recursion of operands
    // that never ends.
    AddScript("quick_tak", ".args 3\n" + arg.Push(1) + arg.Push(0) + "set.v.v lt\nbf done\n" + arg.Push(1) +
                               arg.Push(0) + arg.Push(2) + "push.d 1\nsub.d.v\ncall quick_tak 3\n" + arg.Push(0) +
                               arg.Push(2) + arg.Push(1) + "push.d 1\nsub.d.v\ncall quick_tak 3\n" + arg.Push(2) +
                               arg.Push(1) + arg.Push(0) + "push.d 1\nsub.d.v\ncall quick_tak 3\ncall quick_tak 3\n"
                               "ret.v\ndone:\n" + arg.Push(2) + "ret.v\n");
    AddScript("quick_forever", ".args 3\n" + arg.Push(2) + arg.Push(1) + arg.Push(0) + "push.d 1\nadd.d.v\n"
                                   "call quick_forever 3\nret.v\n");
    // Calls whose operands are the caller's own arguments (passed on as they
    // are, the last one stepped in quick_down): to a callee storing a text
    // over its argument 0, to the array writer, to the leaf that may throw,
    // and a recursion adding its depth to argument 1.
    AddScript("quick_store", ".args 2\ncall held 0\n" + arg.Store(0) + arg.Push(1) + "ret.v\n");
    AddScript("quick_store_site", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call quick_store 2\nret.v\n");
    AddScript("quick_writes_site", ".args 2\n" + arg.Push(1) + arg.Push(0) + "call quick_writes 2\nret.v\n");
    AddScript("quick_third_site", ".args 3\n" + arg.Push(2) + arg.Push(1) + arg.Push(0) + "call quick_third 3\nret.v\n");
    AddScript("quick_down", ".args 2\n" + arg.Push(0) + "push.d 1\nset.d.v lt\nbt done\n" + arg.Push(1) +
                                arg.Push(0) + "push.d 1\nsub.d.v\ncall quick_down 2\npush.d 1\nadd.d.v\nret.v\n"
                                "done:\n" + arg.Push(1) + "ret.v\n");
    const std::string two = "push.d 2\nconv.d.v\n";
    // quick_third's arguments 1, 2 and 3 (the leaf returns 3).
    const std::string leafArguments = "push.d 3\nconv.d.v\npush.d 2\nconv.d.v\npush.d 1\nconv.d.v\n";
    struct Case {
        const char* what;
        std::string source;
        double expected = std::nan("");  // the result when it is a real (NaN: not checked)
        const char* error = nullptr;      // a part of the report (null: not checked)
        bool throws = false;              // the run ends in the thrown value (99)
    };
    const Case cases[] = {
        {"a text argument 0 returned past", two + "call held 0\ncall quick_second 2\nret.v\n", 2},
        {"a text argument 0 returned past, twice", two + "call held 0\ncall quick_second 2\n" + two +
                                                       "call held 0\ncall quick_second 2\nadd.v.v\nret.v\n", 4},
        {"a struct argument 0 returned past", two + "call mk 0\ncall quick_second 2\nret.v\n", 2},
        {"an array argument 0 returned past", two + "push.d 3\nconv.d.v\ncall arr 1\ncall quick_second 2\nret.v\n", 2},
        {"a text argument to a leaf returning a sum", "call held 0\ncall quick_const 1\nret.v\n", 3},
        {"a text local to a leaf returning a sum",
         ".locals 1\ncall held 0\npop.v.v local.t\npush.v local.t\ncall quick_const 1\npush.v local.t\n"
         "call quick_const 1\nadd.v.v\nret.v\n", 6},
        {"an array argument written by the callee",
         ".locals 1\npush.d 3\nconv.d.v\ncall arr 1\npop.v.v local.b\n" + two + "push.v local.b\n"
         "call quick_writes 2\npush.d 0\nconv.d.v\nconv.v.i\npush.v local.b[]\nadd.v.v\nret.v\n"},
        {"a text among operands of a leaf", "push.d 3\nconv.d.v\ncall held 0\npush.d 1\nconv.d.v\n"
                                            "call quick_third 3\nret.v\n"},
        {"operands of a leaf", "push.d 3\nconv.d.v\npush.d 2\nconv.d.v\npush.d 1\nconv.d.v\ncall quick_third 3\n"
                               "push.d 3\nconv.d.v\npush.d 2\nconv.d.v\npush.d 1\nconv.d.v\ncall quick_third 3\n"
                               "add.v.v\nret.v\n", 6},
        {"a throw out of a callee given operands", "push.d 3\nconv.d.v\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\n"
                                                   "call quick_third 3\nret.v\n", std::nan(""), nullptr, true},
        {"a throw out of a callee given a text", "call held 0\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\n"
                                                 "call quick_third 3\nret.v\n", std::nan(""), nullptr, true},
        {"Tak down to its leaves", "push.d 4\nconv.d.v\npush.d 6\nconv.d.v\npush.d 12\nconv.d.v\n"
                                   "call quick_tak 3\nret.v\n", 5},
        {"recursion of operands past the depth limit", "call held 0\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\n"
                                                       "call quick_forever 3\nret.v\n", std::nan(""),
         "Stack overflow: scripts nested deeper than 20000 calls"},
        {"a text stored over an argument passed on", two + two + "call quick_store_site 2\nret.v\n", 2},
        {"a text stored over an argument passed on, twice", two + two + "call quick_store_site 2\n" + two + two +
                                                                "call quick_store_site 2\nadd.v.v\nret.v\n", 4},
        {"an array argument passed on and written by the callee, twice",
         ".locals 1\npush.d 3\nconv.d.v\ncall arr 1\npop.v.v local.b\n" + two + "push.v local.b\n"
         "call quick_writes_site 2\n" + two + "push.v local.b\ncall quick_writes_site 2\nadd.v.v\n"
         "push.d 0\nconv.d.v\nconv.v.i\npush.v local.b[]\nadd.v.v\nret.v\n"},
        {"arguments passed on to a leaf, twice", leafArguments + "call quick_third_site 3\n" + leafArguments +
                                                     "call quick_third_site 3\nadd.v.v\nret.v\n", 6},
        {"a text among arguments passed on", leafArguments + "call quick_third_site 3\npopz.v\n"
                                             "push.d 3\nconv.d.v\ncall held 0\npush.d 1\nconv.d.v\n"
                                             "call quick_third_site 3\nret.v\n"},
        {"a throw out of a callee given arguments passed on",
         leafArguments + "call quick_third_site 3\npopz.v\n"
         "push.d 3\nconv.d.v\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\ncall quick_third_site 3\nret.v\n",
         std::nan(""), nullptr, true},
        {"a recursion passing its arguments on 5000 deep", "push.d 7\nconv.d.v\npush.d 5000\nconv.d.v\n"
                                                             "call quick_down 2\nret.v\n", 5007},
        {"a recursion passing a text on", "call held 0\npush.d 3\nconv.d.v\ncall quick_down 2\nret.v\n"},
        {"a recursion passing its arguments on past the depth limit",
         "push.d 0\nconv.d.v\npush.d 20001\nconv.d.v\ncall quick_down 2\nret.v\n", std::nan(""),
         "Stack overflow: scripts nested deeper than 20000 calls"},
        {"recursion of real operands past the depth limit",
         "push.d 3\nconv.d.v\npush.d 1\nconv.d.v\npush.d 2\nconv.d.v\ncall quick_forever 3\nret.v\n",
         std::nan(""), "Stack overflow: scripts nested deeper than 20000 calls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string messages[2];
        uint32_t kinds[2] = {};
        double reals[2] = {};
        double thrown[2] = {};
        for (int compact = 0; compact < 2; ++compact) {
            VM_SetFastFormDisabled(compact == 0);
            messages[compact] = Run(c.source);
            VM_SetFastFormDisabled(false);
            kinds[compact] = RValue_Kind(&result);
            if (kinds[compact] == VALUE_REAL) reals[compact] = result.real;
            if (c.throws) {
                VM_SetFastFormDisabled(compact == 0);
                try {
                    VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr);
                } catch (const ZMTSKException& e) {
                    thrown[compact] = e.Value().real();
                }
                VM_SetFastFormDisabled(false);
            }
            RValue_FreeIfNeeded(&result);
            RValue_InitUndefined(&result);
            EXPECT_EQ(VM_CurrentFrame(), nullptr);
            EXPECT_EQ(g_heldText->m_refCount.load(), 1) << (compact ? "compact form" : "word by word");
        }
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(kinds[1], kinds[0]);
        EXPECT_EQ(reals[1], reals[0]);
        if (c.throws) {
            EXPECT_EQ(thrown[0], 99);
            EXPECT_EQ(thrown[1], 99);
        }
        if (!std::isnan(c.expected)) {
            EXPECT_EQ(messages[1], "");
            EXPECT_EQ(reals[1], c.expected);
        }
        if (c.error != nullptr) {
            EXPECT_NE(messages[1].find(c.error), std::string::npos) << messages[1];
        }
    }
    EXPECT_EQ(GC_CheckInvariants(), "");
    RefString::Release(g_heldText);
    g_heldText = nullptr;
}

// "new" of a script's number runs the constructor the global named after
// the script holds: again for each struct, and after the script table was
// made again, the constructor of the script now at that number (not the one
// found for the script that had the number before, whose global still holds
// its method).
TEST_F(VMCallTest, NewOfAScriptNumberFindsTheScriptNowAtThatNumber) {
    indices["@@NewTSKObject@@"] = Register("@@NewTSKObject@@", &F_JS_NewTSKObject);
    // Both names are known before either struct is made.
    Variable_GetId(nullptr, "first_ctor");
    Variable_GetId(nullptr, "second_ctor");
    const auto made = [&](const char* constructor) {
        AddScript(constructor, "call rec 0\npopz.v\nexit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
        const std::string number = std::to_string(indices.at(constructor));
        std::vector<std::string> classes;
        for (int k = 0; k < 2; ++k) {
            g_seen.clear();
            EXPECT_EQ(Run("push.d " + number + "\nconv.d.v\ncall @@NewTSKObject@@ 1\nret.v\n"), "");
            if (RValue_Kind(&result) != VALUE_OBJECT || result.obj == nullptr) return classes;
            EXPECT_EQ(g_seen.size(), 2u) << "the constructor ran once";
            if (!g_seen.empty()) {
                EXPECT_EQ(g_seen[0], result.obj) << "with the new struct for self";
            }
            classes.push_back(result.obj->m_class != nullptr ? result.obj->m_class : "");
        }
        return classes;
    };
    std::vector<std::string> names;
    const auto forgetScripts = [&] {
        for (CScript* s : scripts) {
            s->m_code->m_pVM = nullptr;
            names.push_back(s->m_name);
        }
        scripts.clear();
        Script_Free();
        Script_Init();
    };
    EXPECT_EQ(made("first_ctor"), (std::vector<std::string>{"first_ctor", "first_ctor"}));
    const int32_t number = indices.at("first_ctor");
    forgetScripts();
    EXPECT_EQ(made("second_ctor"), (std::vector<std::string>{"second_ctor", "second_ctor"}));
    EXPECT_EQ(indices.at("second_ctor"), number) << "the same number as the script before";
    forgetScripts();
    // (The globals' methods would outlive their scripts.)
    for (const std::string& name : names)
        if (RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), name.c_str())) {
            RValue_FreeIfNeeded(slot);
            RValue_InitUndefined(slot);
        }
}

// What a constructor sees of where it runs (a builtin it calls): the error
// text with its trace, and whether its frame is the outermost run.
std::string g_constructorSaw;
void F_ConstructorSaw(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    ErrorTextInfo info;
    g_constructorSaw += Error_BuildText("seen", &info) + "|" + info.scriptName + ":" + std::to_string(info.line);
    for (const std::string& frame : info.frames) g_constructorSaw += "<" + frame;
    const VMExecFrame* frame = VM_CurrentFrame();
    g_constructorSaw += frame != nullptr && frame->outer == nullptr ? " outermost\n" : " nested\n";
    RValue_InitUndefined(result);
}

// "new" of a bytecode constructor word by word (the builtin runs it in a
// nested run) and in the compact form (which enters it in its own loop as a
// call): the same struct, self and other in the constructor, trace seen
// from it, reports and caller's result, for a constructor whose result is
// dropped, one that stops on an error (its own or a called script's: the
// stop ends the constructor alone and its "new" gives the struct), one
// that throws, one that makes another, one given fewer arguments than it
// declares, and ones that exit with a try record open, inside a with-block
// or after using a local of their own (the compact form leaves those the
// general way, the others in its loop), their struct kept or dropped by the
// caller, which then sees its own trace; afterwards the collector context,
// nesting count and running builtin are as before.
TEST_F(VMCallTest, NewOfABytecodeConstructorGivesTheSameBothWays) {
    indices["@@NewTSKObject@@"] = Register("@@NewTSKObject@@", &F_JS_NewTSKObject);
    indices["saw"] = Register("saw", &F_ConstructorSaw);
    const ArgumentVariables arg;
    const std::string stores = arg.Push(0) + "pop.v.v self.a\n" + arg.Push(1) + "pop.v.v self.b\n";
    AddScript("plain_ctor", ".args 2\n" + stores + "call rec 0\npopz.v\ncall saw 0\npopz.v\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("answer_ctor", ".args 2\n" + stores + "call saw 0\npopz.v\npush.d 5\nconv.d.v\nret.v\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("stop_ctor", ".args 2\n" + stores + "call saw 0\npopz.v\npopz.v\nexit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("inner_stop", "call saw 0\npopz.v\npopz.v\nexit.i\n");
    AddScript("calls_stop_ctor", ".args 2\n" + stores + "call inner_stop 0\npopz.v\npush.d 1\npop.v.d self.after\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("throw_ctor", ".args 2\n" + stores + "call saw 0\npopz.v\ncall boom 0\npopz.v\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("wide_ctor", ".args 3\n" + stores + "call saw 0\npopz.v\nexit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    // Exits with a try record open (no handlers), inside a with-block on
    // self, and after a local of its own was used.
    indices["@@try_hook@@"] = Register("@@try_hook@@", &VM_TryHook, 2);
    AddScript("try_ctor",
              ".args 2\n" + stores +
                  "push.i -1\nconv.i.v\npush.i -1\nconv.i.v\ncall @@try_hook@@ 2\npopz.v\ncall saw 0\npopz.v\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("with_ctor",
              ".args 2\n" + stores +
                  "pushi -1\npushenv end\nbody:\ncall saw 0\npopz.v\nexit.i\nend:\npopenv body\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    AddScript("locals_ctor",
              ".args 2\n.locals 1\n" + stores + "push.d 6\npop.v.d local.t\ncall saw 0\npopz.v\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    const auto newOf = [&](const std::string& constructor, const std::string& args, int argc) {
        return args + "push.d " + std::to_string(indices.at(constructor)) + "\nconv.d.v\ncall @@NewTSKObject@@ " +
               std::to_string(argc + 1) + "\n";
    };
    AddScript("outer_ctor", ".args 2\n" + stores + newOf("plain_ctor", arg.Push(1) + arg.Push(0), 2) +
                                "pop.v.v self.child\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    const std::string two = "push.d 4\nconv.d.v\npush.d 3\nconv.d.v\n";  // a = 3, b = 4
    // The caller keeps an item under the new struct and adds the struct's a
    // to it (or drops the struct), sees its own trace, and adds seven().
    const auto program = [&](const std::string& constructor, int argc, bool drops) {
        return "push.d 100\nconv.d.v\n" + newOf(constructor, argc == 2 ? two : "push.d 3\nconv.d.v\n", argc) +
               (drops ? "popz.v\n" : "pop.v.v local.made\npush.v local.made\npushi -9\npush.v stack.a\nadd.v.v\n") +
               "call saw 0\npopz.v\ncall seven 0\nadd.v.v\nret.v\n";
    };
    struct Case {
        const char* constructor;
        int argc;
        bool entersInLoop;  // the compact form runs it in its own loop
        bool stops;   // stops on an error: when the report does not throw, the caller goes on
        bool throws;
        bool drops;  // the caller drops the struct
        const char* result;  // the caller's result when it goes on (null: not looked at)
    };
    const Case cases[] = {
        {"plain_ctor", 2, true, false, false, false, "110"},  {"answer_ctor", 2, true, false, false, false, "110"},
        {"stop_ctor", 2, true, true, false, false, "110"},    {"calls_stop_ctor", 2, true, true, false, false, "110"},
        {"throw_ctor", 2, true, false, true, false, nullptr}, {"outer_ctor", 2, true, false, false, false, nullptr},
        {"wide_ctor", 1, false, false, false, false, nullptr}, {"plain_ctor", 2, true, false, false, true, "107"},
        {"try_ctor", 2, true, false, false, false, "110"},    {"with_ctor", 2, true, false, false, false, "110"},
        {"locals_ctor", 2, true, false, false, false, "110"},
    };
    const auto member = [](ZMObjectBase* obj, const char* name) {
        RValue got;
        RValue_InitUnset(&got);
        if (obj != nullptr) JS_GetProperty(obj, &got, name);
        const RValue* v = &got;
        if (RValue_Kind(v) == VALUE_UNSET) return std::string("-");
        if (RValue_Kind(v) == VALUE_REAL) return std::to_string(v->real);
        if (RValue_Kind(v) == VALUE_OBJECT) return std::string(v->obj != nullptr && v->obj->m_class ? v->obj->m_class : "?");
        return std::string("kind ") + std::to_string(RValue_Kind(v));
    };
    // (Reported errors throw here unless they are captured: then the run stops.)
    for (int captured = 0; captured < 2; ++captured)
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.constructor) + (c.drops ? ", struct dropped" : "") +
                     (captured ? ", errors captured" : ""));
        std::string seen[2];
        std::string saw[2];
        for (int compact = 0; compact < 2; ++compact) {
            const int contextDepth = GC_ContextDepth();
            const RFunction* running = Function_CurrentBuiltin();
            g_seen.clear();
            g_constructorSaw.clear();
            std::string report;
            double thrown = -1;
            VM_SetFastFormDisabled(compact == 0);
            try {
                if (captured) {
                    RValue_FreeIfNeeded(&result);
                    RValue_InitUndefined(&result);
                    buffers.push_back(Build("main", ".locals 1\n" + program(c.constructor, c.argc, c.drops)));
                    ErrorCaptureScope capture;
                    VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr);
                    if (capture.Raised()) report = "raised";
                } else {
                    report = Run(".locals 1\n" + program(c.constructor, c.argc, c.drops));
                }
            } catch (const ZMTSKException& e) {
                thrown = e.Value().real();
            }
            VM_SetFastFormDisabled(false);
            std::string& out = seen[compact];
            out = "report " + report + " thrown " + std::to_string(thrown) + " result " +
                  (RValue_Kind(&result) == VALUE_REAL ? std::to_string(result.real) : "kind " + std::to_string(RValue_Kind(&result)));
            // The struct made: self of the constructor (rec() saw it and other).
            ZMObjectBase* made = nullptr;
            for (ZMObjectBase* obj : g_seen) out += obj == self ? " caller" : obj == other ? " other" : " struct";
            if (!g_seen.empty() && g_seen[0] != self && g_seen[0] != other) made = g_seen[0];
            if (made != nullptr) {
                out += std::string(" class ") + (made->m_class ? made->m_class : "") + " a " + member(made, "a") +
                       " b " + member(made, "b");
            }
            saw[compact] = g_constructorSaw;
            EXPECT_EQ(GC_ContextDepth(), contextDepth);
            EXPECT_EQ(VM_NestedRuns(), 0);
            EXPECT_EQ(Function_CurrentBuiltin(), running);
            EXPECT_EQ(VM_CurrentFrame(), nullptr);
            RValue_FreeIfNeeded(&result);
            RValue_InitUndefined(&result);
        }
        EXPECT_EQ(seen[1], seen[0]);
        // The caller went on after "new" (100, the struct's a read back, and
        // seven()), or the exception left the run.
        if (c.throws) {
            EXPECT_NE(seen[1].find(captured ? "thrown 99" : "result kind"), std::string::npos) << seen[1];
        } else if ((!c.stops || captured) && c.result != nullptr) {
            EXPECT_NE(seen[1].find(std::string("result ") + c.result + ".000000"), std::string::npos) << seen[1];
        }
        // The same trace and place; only the run the frame belongs to differs.
        std::string nestedSaw = saw[0];
        for (size_t at; c.entersInLoop && (at = nestedSaw.find(" nested\n")) != std::string::npos;)
            nestedSaw.replace(at, 8, " outermost\n");
        EXPECT_EQ(saw[1], nestedSaw);
        if (c.entersInLoop) {
            EXPECT_NE(saw[1].find(" outermost\n"), std::string::npos) << "the constructor ran in the caller's loop";
        }
        EXPECT_NE(saw[0].find(" nested\n"), std::string::npos) << saw[0];
    }
    EXPECT_EQ(GC_CheckInvariants(), "");
    // (The globals' methods would outlive their scripts.)
    for (const char* name : {"plain_ctor", "answer_ctor", "stop_ctor", "calls_stop_ctor", "throw_ctor", "wide_ctor",
                             "outer_ctor", "try_ctor", "with_ctor", "locals_ctor"})
        if (RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), name)) {
            RValue_FreeIfNeeded(slot);
            RValue_InitUndefined(slot);
        }
}

// A builtin that counts the bodies run of the recursions below.
int g_ticks = 0;
void F_Tick(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    ++g_ticks;
    RValue_InitUndefined(result);
}

// Each error displayed: its full text, script, line and trace (then shown
// the engine's way, which throws it as a script exception).
struct RecordingErrorDisplay final : IErrorDisplayProvider {
    std::vector<std::string> shown;
    void Show(const char* message, bool abort, bool noThrow) override {
        ErrorTextInfo info;
        std::string text = Error_BuildText(message, &info) + "|" + info.scriptName + ":" + std::to_string(info.line);
        text += " frames " + std::to_string(info.frames.size());
        for (const std::string& frame : info.frames) text += "<" + frame;
        shown.push_back(text);
        Error_Show(message, abort, noThrow);
    }
};

// Calls made inside a constructor "new" runs count against the depth limit
// from the constructor, whether the builtin runs it as a nested run (word by
// word) or the compact form enters it in its own loop: a runaway recursion
// inside it, one below a "new" made deep in a recursion (down to the depth
// where the loop leaves it to the builtin), a recursion through constructors
// up to the limit of nested runs, and the caller's own recursion after a
// constructor that went as deep as it may. Each stops at the same call with
// the same report, text and trace, and the caller goes on the same way when
// reports are captured.
TEST_F(VMCallTest, NewOfABytecodeConstructorCountsCallDepthFromTheConstructorBothWays) {
    indices["@@NewTSKObject@@"] = Register("@@NewTSKObject@@", &F_JS_NewTSKObject);
    indices["tick"] = Register("tick", &F_Tick);
    const ArgumentVariables arg;
    const auto newOf = [&](const std::string& constructor) {
        return "push.d " + std::to_string(indices.at(constructor)) + "\nconv.d.v\ncall @@NewTSKObject@@ 1\n";
    };
    const std::string tick = "call tick 0\npopz.v\n";
    AddScript("runaway_down", tick + "call runaway_down 0\npopz.v\nexit.i\n");
    AddScript("deep_ctor", tick + "call runaway_down 0\npopz.v\nexit.i\n", SCRIPT_CONSTRUCTOR_FLAG);
    // The same recursion passing an argument (the compact form's one-argument calls).
    AddScript("runaway_arg", ".args 1\n" + tick + arg.Push(0) + "call runaway_arg 1\npopz.v\nexit.i\n");
    AddScript("deep_arg_ctor", tick + "push.d 1\nconv.d.v\ncall runaway_arg 1\npopz.v\nexit.i\n",
              SCRIPT_CONSTRUCTOR_FLAG);
    // (Numbered before it is built: its body names itself.)
    const int32_t selfIndex = Script_Add("self_ctor", SCRIPT_CONSTRUCTOR_FLAG);
    indices["self_ctor"] = 100000 + selfIndex;
    buffers.push_back(Build("self_ctor", tick + newOf("self_ctor") + "popz.v\nexit.i\n"));
    CScript* selfScript = Script_GetByIndex(selfIndex);
    delete selfScript->m_code;
    selfScript->m_code = new CCode(-1, 0);
    selfScript->m_code->m_pVM = buffers.back().get();
    scripts.push_back(selfScript);
    // sink(n): n calls deeper, then "new" of deep_ctor.
    AddScript("sink", ".args 1\n" + arg.Push(0) + "push.d 0\nset.d.v le\nbf more\n" + newOf("deep_ctor") +
                          "popz.v\nexit.i\nmore:\n" + arg.Push(0) + "push.d 1\nsub.d.v\ncall sink 1\npopz.v\nexit.i\n");
    const auto sunk = [&](int depth) {
        return "push.d " + std::to_string(depth) + "\nconv.d.v\ncall sink 1\npopz.v\n" + tick;
    };
    struct Case {
        const char* what;
        std::string body;  // the caller's code, before its ret
    };
    const Case cases[] = {
        {"a runaway recursion inside a constructor", newOf("deep_ctor") + "popz.v\n" + tick},
        {"a runaway recursion of one argument inside a constructor", newOf("deep_arg_ctor") + "popz.v\n" + tick},
        {"a new made 100 calls deep", sunk(100)},
        {"a new made near the depth limit", sunk(19990)},
        {"a new made one call under the depth limit", sunk(19998)},
        {"a new made at the depth limit", sunk(19999)},
        {"a recursion through constructors", newOf("self_ctor") + "popz.v\n" + tick},
        {"the caller's recursion after a constructor's",
         newOf("deep_ctor") + "popz.v\ncall runaway_down 0\npopz.v\n" + tick},
    };
    for (int captured = 0; captured < 2; ++captured)
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (captured ? ", errors captured" : ""));
        std::string seen[2];
        std::vector<std::string> shown[2];
        for (int compact = 0; compact < 2; ++compact) {
            RecordingErrorDisplay display;
            const ProviderScope<IErrorDisplayProvider> installed{ErrorDisplay_SetProvider, &display};
            g_ticks = 0;
            std::string report;
            VM_SetFastFormDisabled(compact == 0);
            RValue_FreeIfNeeded(&result);
            RValue_InitUndefined(&result);
            buffers.push_back(Build("main", c.body + "push.d 1\nconv.d.v\nret.v\n"));
            try {
                std::optional<ErrorCaptureScope> capture;
                if (captured) capture.emplace();
                VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr);
                if (capture && capture->Raised()) report = "raised";
            } catch (const ZMTSKException& e) {
                report = std::string("thrown ") + e.Message();
            }
            VM_SetFastFormDisabled(false);
            seen[compact] = report + " ticks " + std::to_string(g_ticks) + " result " +
                            (RValue_Kind(&result) == VALUE_REAL ? std::to_string(result.real) : "none");
            shown[compact] = display.shown;
            EXPECT_EQ(VM_NestedRuns(), 0);
            EXPECT_EQ(VM_CurrentFrame(), nullptr);
            EXPECT_EQ(GC_ContextDepth(), 0);
        }
        EXPECT_EQ(seen[1], seen[0]);
        EXPECT_NE(seen[0].find(captured ? "raised" : "thrown Stack overflow: scripts nested deeper than"),
                  std::string::npos) << seen[0];
        ASSERT_EQ(shown[1].size(), shown[0].size());
        for (size_t i = 0; i < shown[0].size(); ++i) {
            // (The traces are long: only where they part is shown.)
            const std::string& was = shown[0][i];
            const std::string& now = shown[1][i];
            const auto [a, b] = std::mismatch(was.begin(), was.end(), now.begin(), now.end());
            EXPECT_TRUE(now == was) << "text " << i << " parts at " << (a - was.begin()) << ": "
                                    << std::string(a, was.end()).substr(0, 200) << " / "
                                    << std::string(b, now.end()).substr(0, 200) << "\nstarting " << was.substr(0, 300);
        }
    }
    EXPECT_EQ(GC_CheckInvariants(), "");
    // (The globals' methods would outlive their scripts.)
    for (const char* name : {"deep_ctor", "deep_arg_ctor", "self_ctor"})
        if (RValue* slot = ZMObjectBase_FindVarByName(GC_GetGlobalObject(), name)) {
            RValue_FreeIfNeeded(slot);
            RValue_InitUndefined(slot);
        }
}

// callv of a number, word by word and in the compact form (which enters a
// bytecode script named by a real without the general argument lists): the
// same results, selves (the struct the self value holds, else the caller's)
// and reports, the caller's self back after the call.
TEST_F(VMCallTest, CallingANumberGivesTheSameBothWays) {
    const ArgumentVariables arg;
    // rec() sees the callee's self; argument0 - argument1 (padded: undefined
    // reads as a report), then seven().
    AddScript("sum", ".args 2\ncall rec 0\npopz.v\n" + arg.Push(0) + arg.Push(1) +
                         "sub.v.v\ncall seven 0\nadd.v.v\nret.v\n");
    // Counts down by calling itself through callv, the struct as self each time.
    const int32_t down = 100000 + Script_GetCount();
    AddScript("down", ".args 2\n" + arg.Push(0) + "push.d 0\nset.d.v gt\nbf stop\n" + arg.Push(1) +
                          arg.Push(0) + "push.d 1\nsub.d.v\n" + arg.Push(1) + "push.d " +
                          std::to_string(down) + "\nconv.d.v\ncallv 2\nret.v\nstop:\ncall rec 0\n"
                          "popz.v\npush.d 100\nconv.d.v\nret.v\n");
    ZMObjectBase* record = NewStruct();
    indices["callee"] = Register("callee", &F_Callee);
    indices["record"] = Register("record", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitUndefined(r);
    });
    const auto callv = [&](const std::string& selfValue, const std::string& callee, const std::string& args,
                           int argc) {
        return args + selfValue + callee + "callv " + std::to_string(argc) + "\ncall rec 0\npopz.v\nret.v\n";
    };
    const std::string sum = "push.d " + std::to_string(indices.at("sum")) + "\nconv.d.v\n";
    const std::string two = "push.d 2\nconv.d.v\npush.d 3\nconv.d.v\n";
    struct Case {
        const char* name;
        std::string source;
    };
    const std::vector<Case> cases = {
        {"self a struct", callv("call callee 0\n", sum, two, 2)},
        {"self a number", callv("push.d 0\nconv.d.v\n", sum, two, 2)},
        {"self undefined", callv("call record 0\n", sum, two, 2)},
        {"fewer arguments than declared", callv("call callee 0\n", sum, "push.d 3\nconv.d.v\n", 1)},
        {"a builtin's number", callv("call callee 0\n", "push.d " + std::to_string(indices.at("seven")) +
                                                          "\nconv.d.v\n", "", 0)},
        {"a number naming nothing", callv("call callee 0\n", "push.d 100999\nconv.d.v\n", "", 0)},
        {"a text for the callee", callv("call callee 0\n", "push.s \"sum\"\nconv.s.v\n", "", 0)},
        {"a raw double item under the callee", "push.d 1\n" + sum + "callv 0\nret.v\n"},
        {"a recursion through callv",
         callv("call callee 0\n", "push.d " + std::to_string(indices.at("down")) + "\nconv.d.v\n",
               "call callee 0\npush.d 3\nconv.d.v\n", 2)},
    };
    RValue_FreeIfNeeded(&g_callee);
    g_callee.obj = record;
    g_callee.flags = 0;
    g_callee.kind = VALUE_OBJECT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string messages[2];
        std::vector<ZMObjectBase*> seen[2];
        double results[2] = {0, 0};
        uint32_t kinds[2] = {0, 0};
        for (const bool compact : {false, true}) {
            g_seen.clear();
            VM_SetFastFormDisabled(!compact);
            messages[compact] = Run(c.source);
            VM_SetFastFormDisabled(false);
            seen[compact] = g_seen;
            kinds[compact] = RValue_Kind(&result);
            results[compact] = kinds[compact] == VALUE_REAL ? result.real : -1;
        }
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(kinds[1], kinds[0]);
        EXPECT_EQ(results[1], results[0]);
        EXPECT_EQ(seen[1], seen[0]);
        if (messages[1].empty()) {
            ASSERT_GE(seen[1].size(), 2u);
            EXPECT_EQ(seen[1][seen[1].size() - 2], self) << "the caller's self after the call";
        }
    }
    // The struct was the callee's self.
    g_seen.clear();
    EXPECT_EQ(Run(cases[0].source), "");
    // rec and seven in the callee, rec in the caller.
    ASSERT_EQ(g_seen.size(), 5u);
    EXPECT_EQ(g_seen[0], record);
    EXPECT_EQ(g_seen[2], record);
    EXPECT_EQ(g_seen[3], self);
    EXPECT_EQ(result.real, 3 - 2 + 7);
    RValue_InitUndefined(&g_callee);
}

// callv at one site of the compact form, which keeps the script it found for
// a number while the links stay: numbers in turn at the site, a builtin's,
// a number for self, padding, the callee relinked between calls, the trace
// seen inside the callee, a report inside it, and a recursion through one
// callv past the depth limit. The same results, selves, reports and texts as
// word by word.
TEST_F(VMCallTest, CallingNumbersAtOneSiteGivesTheSameBothWays) {
    indices["saw"] = Register("saw", &F_ConstructorSaw);
    indices["tick"] = Register("tick", &F_Tick);
    indices["callee"] = Register("callee", &F_Callee);
    const ArgumentVariables arg;
    const auto number = [&](const std::string& name) {
        return "push.d " + std::to_string(indices.at(name)) + "\nconv.d.v\n";
    };
    AddScript("plus", ".args 1\ncall rec 0\npopz.v\n" + arg.Push(0) + "push.d 1\nadd.d.v\nret.v\n");
    static CScript* s_plus = nullptr;
    static VMBuffer* s_other = nullptr;
    s_plus = scripts.back();
    // plus's other code (minus one); "relink" swaps the two.
    buffers.push_back(Build("plus", ".args 1\ncall rec 0\npopz.v\n" + arg.Push(0) + "push.d 1\nsub.d.v\nret.v\n"));
    s_other = buffers.back().get();
    indices["relink"] = Register("relink", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        VMBuffer* const was = s_plus->m_code->m_pVM;
        s_plus->m_code->m_pVM = s_other;
        s_other = was;
        RValue_InitUndefined(r);
    });
    AddScript("twice", ".args 2\ncall rec 0\npopz.v\n" + arg.Push(0) + arg.Push(0) + "add.v.v\nret.v\n");
    AddScript("looks", "call saw 0\npopz.v\npush.d 0\nconv.d.v\nret.v\n");
    AddScript("fails", "call rec 0\npopz.v\npush.d 15\ncall twice 1\nret.v\n");
    // site(number, self value, x): the one callv site.
    AddScript("site", ".args 3\n" + arg.Push(2) + arg.Push(1) + arg.Push(0) + "callv 1\nret.v\n");
    const std::string structSelf = "call callee 0\n";
    const auto site = [&](const std::string& name, const std::string& selfValue, int x) {
        return "push.d " + std::to_string(x) + "\nconv.d.v\n" + selfValue + number(name) + "call site 3\nadd.v.v\n";
    };
    // deeper(n): a tick, then deeper(n + 1) through its own callv, for ever.
    indices["deeper"] = 100000 + Script_GetCount();  // (the number it is added at)
    AddScript("deeper", ".args 1\ncall tick 0\npopz.v\n" + arg.Push(0) + "push.d 1\nadd.d.v\n" + structSelf +
                            number("deeper") + "callv 1\nret.v\n");
    struct Case {
        const char* what;
        std::string source;
    };
    const std::string zero = "push.d 0\nconv.d.v\n";
    const Case cases[] = {
        {"numbers in turn, a builtin's, a number for self, padding and a relinked callee",
         zero + site("plus", structSelf, 1) + site("twice", structSelf, 2) + site("plus", zero, 3) +
             site("seven", structSelf, 0) + site("plus", structSelf, 4) + "call relink 0\npopz.v\n" +
             site("plus", structSelf, 5) + site("twice", zero, 6) + "call relink 0\npopz.v\n" +
             site("plus", structSelf, 7) + site("plus", structSelf, 8) + "ret.v\n"},
        {"the trace seen inside the callee", zero + site("plus", structSelf, 1) + site("looks", structSelf, 0) +
                                                 site("looks", zero, 0) + "ret.v\n"},
        {"a report inside the callee", zero + site("plus", structSelf, 1) + site("fails", structSelf, 0) + "ret.v\n"},
        {"a recursion through callv past the depth limit", "push.d 0\nconv.d.v\ncall deeper 1\nret.v\n"},
    };
    ZMObjectBase* record = NewStruct();
    RValue_FreeIfNeeded(&g_callee);
    g_callee.obj = record;
    g_callee.flags = 0;
    g_callee.kind = VALUE_OBJECT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string seen[2];
        for (const bool compact : {false, true}) {
            g_seen.clear();
            g_constructorSaw.clear();
            g_ticks = 0;
            VM_SetFastFormDisabled(!compact);
            const std::string message = Run(c.source);
            VM_SetFastFormDisabled(false);
            std::string& out = seen[compact];
            const std::string got = RValue_Kind(&result) == VALUE_REAL ? std::to_string(result.real)
                                                                       : "kind " + std::to_string(RValue_Kind(&result));
            out = "report " + message + " result " + got + " ticks " + std::to_string(g_ticks) + " saw " +
                  g_constructorSaw + " selves";
            for (ZMObjectBase* obj : g_seen)
                out += obj == self ? " caller" : obj == other ? " other" : obj == record ? " struct" : " ?";
            EXPECT_EQ(VM_CurrentFrame(), nullptr);
        }
        EXPECT_EQ(seen[1], seen[0]);
    }
    // (What the first case gives: 2 + 4 + 4 + 7 + 5 + 4 + 12 + 8 + 9 with the
    // relinked plus taking one away.)
    VM_SetFastFormDisabled(false);
    EXPECT_EQ(Run(cases[0].source), "");
    EXPECT_EQ(result.real, 2 + 4 + 4 + 7 + 5 + 4 + 12 + 8 + 9);
    RValue_InitUndefined(&g_callee);
}

}  // namespace
