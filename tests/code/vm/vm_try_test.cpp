// try / catch / finally in interpreted code: thrown values and runtime
// errors caught in the same script and across script calls, finally code,
// values nobody catches, and damaged try blocks reported without a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/exception.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_call.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "tests/code/calling_fixture.h"
#include "tests/support/interpreter_seams.h"
#include "tools/datafile/bytecode_assembler.h"
#include "tests/support/with_targets_provider.h"

namespace {

// What the programs log: each text travels as its number in g_names.
std::vector<std::string> g_log;
std::vector<std::string> g_names;

void F_Log(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    const int32_t index = argc > 0 ? RValue_ToInt32(&args[0]) : -1;
    g_log.push_back(index >= 0 && index < int32_t(g_names.size()) ? g_names[size_t(index)] : "?");
    RValue_InitUndefined(result);
}
void F_Fail(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) { ReportError("the builtin failed"); }
void F_Context(RValue* result, ZMObjectBase* self, ZMObjectBase*, int, RValue*) {
    GC_PushContext(self);  // left pushed: the catch must restore the depth
    RValue_InitUndefined(result);
}
std::vector<ZMObjectBase*> g_instances;
int32_t CollectInstances(int32_t, ZMObjectBase** out, int32_t capacity) {
    for (int32_t i = 0; i < capacity && i < int32_t(g_instances.size()); ++i) out[i] = g_instances[size_t(i)];
    return int32_t(g_instances.size());
}
bool ObjectExists(int32_t index) { return index == 3; }

// Source helpers. A try block: the catch and finally targets are labels
// "catch" and "finally" (or none).
std::string Log(const std::string& text) {
    size_t index = 0;
    while (index < g_names.size() && g_names[index] != text) ++index;
    if (index == g_names.size()) g_names.push_back(text);
    return "push.d " + std::to_string(index) + "\nconv.d.v\ncall log 1\npopz.v\n";
}
std::string Hook(bool withCatch, bool withFinally) {
    return std::string("push.i ") + (withFinally ? "@FINALLY" : "-1") + "\nconv.i.v\npush.i " +
           (withCatch ? "@CATCH" : "-1") + "\nconv.i.v\ncall @@try_hook@@ 2\npopz.v\n";
}
const char* const kUnhook = "call @@try_unhook@@ 0\npopz.v\n";
const char* const kFinishCatch = "call @@finish_catch@@ 0\npopz.v\n";
const char* const kFinishFinally = "call @@finish_finally@@ 0\npopz.v\n";
std::string Throw(double value) { return "push.d " + std::to_string(value) + "\nconv.d.v\ncall @@throw@@ 1\npopz.v\n"; }

class VMTryTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        seams.Save();
        VM_InstallCallOps();
        JS_ClearException();
        g_log.clear();
        g_instances.clear();
        indices["log"] = Register("log", &F_Log);
        indices["fail"] = Register("fail", &F_Fail);
        indices["context"] = Register("context", &F_Context);
        indices["@@try_hook@@"] = Register("@@try_hook@@", &VM_TryHook, 2);
        indices["@@try_unhook@@"] = Register("@@try_unhook@@", &VM_TryUnhook, 0);
        indices["@@throw@@"] = Register("@@throw@@", &F_JS_Throw, 1);
        indices["@@finish_catch@@"] = Register("@@finish_catch@@", &F_JS_FinishCatch, 0);
        indices["@@finish_finally@@"] = Register("@@finish_finally@@", &F_JS_FinishFinally, 0);
        self = NewStruct();
        other = NewStruct();
    }
    void TearDown() override {
        for (CScript* s : scripts) s->m_code->m_pVM = nullptr;  // the buffers belong to the test
        seams.Restore();
        JS_ClearException();
        RValue_FreeIfNeeded(&result);
        CallingTest::TearDown();
    }

    // Assembles `source`: calls linked through `indices`, "@CATCH" and
    // "@FINALLY" replaced by the offsets of the labels "catch" and "finally".
    std::unique_ptr<VMBuffer> Build(const std::string& name, std::string source) {
        const bool hasCatch = source.find("@CATCH") != std::string::npos;
        const bool hasFinally = source.find("@FINALLY") != std::string::npos;
        std::string tail = "exit.i\n";
        if (hasCatch) tail += "b catch\n";
        if (hasFinally) tail += "b finally\n";
        auto replace = [&](const char* token, int32_t value) {
            for (size_t at = source.find(token); at != std::string::npos; at = source.find(token))
                source.replace(at, std::string(token).size(), std::to_string(value));
        };
        // First pass: placeholder offsets (push.i has a fixed size), then the real ones.
        const std::string first = source;
        replace("@CATCH", 0);
        replace("@FINALLY", 0);
        std::vector<uint8_t> bytes = Assemble(name, source + tail, nullptr);
        auto target = [&](size_t fromEnd) {
            const size_t at = bytes.size() - 4 * fromEnd;
            return int32_t(int64_t(at) + VM_BranchBytes(VM_ReadU32(bytes.data() + at)));
        };
        const int32_t finallyAt = hasFinally ? target(1) : -1;
        const int32_t catchAt = hasCatch ? target(hasFinally ? 2 : 1) : -1;
        source = first;
        replace("@CATCH", catchAt);
        replace("@FINALLY", finallyAt);
        uint16_t locals = 0, args = 0;
        bytes = Assemble(name, source + tail, &locals, &args);
        return VMBuffer::Copy(bytes.data(), uint32_t(bytes.size()), locals, args, name.c_str());
    }
    std::vector<uint8_t> Assemble(const std::string& name, const std::string& source, uint16_t* locals,
                                  uint16_t* args = nullptr) {
        datafile::DataFileWriter writer(17);
        datafile::BytecodeAssembler assembler(writer);
        const datafile::AssembledCode& code = assembler.Add(name, source);
        std::vector<uint8_t> bytes = code.bytecode;
        for (const auto& use : code.functions) {
            const int32_t index = indices.at(use.name);
            for (int k = 0; k < 4; ++k) bytes[use.offset + 4 + k] = uint8_t(uint32_t(index) >> (8 * k));
        }
        if (locals != nullptr) *locals = code.localsCount;
        if (args != nullptr) *args = code.argumentCount;
        return bytes;
    }
    void AddScript(const std::string& name, const std::string& source) {
        buffers.push_back(Build(name, source));
        const int32_t index = Script_Add(name.c_str(), 0);
        CScript* script = Script_GetByIndex(index);
        delete script->m_code;
        script->m_code = new CCode(-1, 0);
        script->m_code->m_pVM = buffers.back().get();
        scripts.push_back(script);
        indices[name] = 100000 + index;
    }
    // Runs `source`; the message of what left the run ("" when nothing did).
    std::string Run(const std::string& source) {
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        buffers.push_back(Build("main", source));
        return ReportOf([&] { VM_Execute(buffers.back().get(), self, other, &result, 0, nullptr); });
    }
    double ResultNumber() const { return RValue_Kind(&result) == VALUE_REAL ? result.real : -12345; }

    InterpreterSeams seams;
    std::map<std::string, int32_t> indices;
    std::vector<std::unique_ptr<VMBuffer>> buffers;
    std::vector<CScript*> scripts;
    ZMObjectBase* self = nullptr;
    WithTargetsProvider m_targets{&CollectInstances, &ObjectExists};
    ProviderScope<IWithTargetProvider> m_installedTargets{WithTarget_SetProvider, &m_targets};
    ZMObjectBase* other = nullptr;
    RValue result{};
};

// The catch code receives the thrown value on the stack; the items the try
// body had pushed are gone and the code after the block runs.
TEST_F(VMTryTest, ThrownValueReachesTheCatchCode) {
    const std::string source = ".locals 1\npush.d 77\n" + Hook(true, false) + "push.d 1\npush.d 2\n" + Throw(42) +
                               Log("not reached") + kUnhook + "b after\ncatch:\npop.v.v local.e\n" + kFinishCatch +
                               Log("caught") + "after:\npushl local.e\nadd.v.d\nret.v\n";
    EXPECT_EQ(Run(source), "");
    EXPECT_EQ(ResultNumber(), 42 + 77) << "the 77 pushed before the block is on top again";
    EXPECT_EQ(g_log, std::vector<std::string>{"caught"});
    EXPECT_FALSE(JS_ExceptionPending()) << "finish_catch clears the pending value";
    EXPECT_EQ(VM_CurrentFrame(), nullptr);
}

// Runtime errors and reference errors are caught like thrown values; the
// caught value of a runtime error is the exception struct.
TEST_F(VMTryTest, RuntimeErrorsAreCaught) {
    const std::string tail = "b after\ncatch:\npop.v.v local.e\n" + std::string(kFinishCatch) +
                             Log("caught") + "after:\npushl local.e\nret.v\n";
    struct Case {
        const char* what;
        std::string body;
        const char* expectedClass;
    };
    const Case cases[] = {
        {"builtin report", "call fail 0\npopz.v\n", "ZMTSKException"},
        {"read through noone", "push.v noone.x\npopz.v\n", "ZMTSKException"},
        {"bad with target", "pushi -5\npushenv end\nend:\npopenv end\n", "ZMTSKException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.clear();
        EXPECT_EQ(Run(".locals 1\n" + Hook(true, false) + c.body + kUnhook + tail), "");
        EXPECT_EQ(g_log, std::vector<std::string>{"caught"});
        ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_OBJECT));
        EXPECT_STREQ(result.obj->m_class, c.expectedClass);
    }
}

// Errors of the operators' script-language modes are script errors: a catch
// receives them, and without one they leave the interpreter as reports.
TEST_F(VMTryTest, ScriptRuleOperatorErrorsAreCaught) {
    const std::string inNumber = "push.d 1\nconv.d.v\npush.d 1\nconv.d.v\nset.v.v 11\n";
    const std::string tail = "b after\ncatch:\npop.v.v local.e\n" + std::string(kFinishCatch) +
                             Log("caught") + "after:\npushl local.e\nret.v\n";
    g_log.clear();
    EXPECT_EQ(Run(".locals 1\n" + Hook(true, false) + inNumber + "popz.b\n" + kUnhook + tail), "");
    EXPECT_EQ(g_log, std::vector<std::string>{"caught"});
    ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_OBJECT));
    RValue name, message;
    RValue_InitUnset(&name);
    RValue_InitUnset(&message);
    JS_GetProperty(result.obj, &name, "name");
    JS_GetProperty(result.obj, &message, "message");
    EXPECT_STREQ(RValue_GetStringOrEmpty(&name), "TypeError");
    EXPECT_STREQ(RValue_GetStringOrEmpty(&message), "right-hand side of in operator must be an object");
    const std::string uncaught = Run(inNumber + "ret.b\n");
    EXPECT_EQ(uncaught.rfind("Unable to find a handler for exception ", 0), 0u) << uncaught;
    EXPECT_FALSE(JS_ExceptionPending());
}

// The errors of the operators' script-language modes are error objects: class
// "Error" on the Object prototype with name, message and callstack, the
// details of where they were thrown (the text, script, line and stack trace a
// runtime error there gets) and, in variable slot 0, the constructor link
// back to the error.
TEST_F(VMTryTest, OperatorErrorsAreErrorObjectsWithTheirPlace) {
    indices["unset"] = Register("unset", [](RValue* r, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
        RValue_InitUnset(r);
    });
    char addUnsetLeft[64];
    std::snprintf(addUnsetLeft, sizeof addUnsetLeft, "word 0x%08X\n",
                  VM_MakeWord(VM_OP_ADD, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, uint16_t(1u << 8)));
    struct Case {
        const char* what;
        std::string body;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"unset operand", "call unset 0\npush.d 1\nconv.d.v\n" + std::string(addUnsetLeft) + "popz.v\n",
         "ReferenceError", "could not find variable before '+' operator"},
        {"failed conversion", "push.d 1\nconv.d.v\npush.d 1\nconv.d.v\nset.v.v 11\npopz.b\n", "TypeError",
         "right-hand side of in operator must be an object"},
    };
    const std::string tail = "b after\ncatch:\npop.v.v local.e\n" + std::string(kFinishCatch) +
                             "after:\npushl local.e\nret.v\n";
    auto member = [](ZMObjectBase* obj, const char* name) {
        RValue v;
        RValue_InitUnset(&v);
        JS_GetProperty(obj, &v, name);
        return v;
    };
    StackTraceFrame caller{nullptr, "gml_Object_oPlayer_Step_0", 12};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "compact form" : "word by word");
            VM_SetFastFormDisabled(!compact);
            g_StackTraceHead = &caller;
            const std::string report = Run(".locals 1\n" + Hook(true, false) + c.body + kUnhook + tail);
            g_StackTraceHead = nullptr;
            VM_SetFastFormDisabled(false);
            EXPECT_EQ(report, "");
            ASSERT_EQ(RValue_Kind(&result), uint32_t(VALUE_OBJECT));
            ZMObjectBase* error = result.obj;
            EXPECT_STREQ(error->m_class, "Error");
            EXPECT_EQ(error->m_prototype, JS_GetObjectPrototype());
            EXPECT_TRUE(error->m_flags & OBJECT_FLAG_EXTENSIBLE);
            RValue v = member(error, "name");
            EXPECT_STREQ(RValue_GetStringOrEmpty(&v), c.name);
            v = member(error, "message");
            EXPECT_STREQ(RValue_GetStringOrEmpty(&v), c.message);
            v = member(error, "callstack");
            EXPECT_EQ(RValue_Kind(&v), uint32_t(VALUE_STRING));
            EXPECT_STREQ(RValue_GetStringOrEmpty(&v), "");
            v = member(error, "longMessage");
            EXPECT_NE(std::string(RValue_GetStringOrEmpty(&v)).find(c.message), std::string::npos);
            v = member(error, "script");
            EXPECT_STREQ(RValue_GetStringOrEmpty(&v), "gml_Object_oPlayer_Step_0");
            v = member(error, "line");
            EXPECT_EQ(RValue_Kind(&v), uint32_t(VALUE_REAL));
            v = member(error, "stacktrace");
            ASSERT_EQ(RValue_Kind(&v), uint32_t(VALUE_ARRAY));
            ASSERT_EQ(v.arr->m_length, 1);
            EXPECT_STREQ(RValue_GetStringOrEmpty(&v.arr->m_elements[0]), "gml_Object_oPlayer_Step_0 (line 12)");
            // Slot 0: a struct on the Object prototype whose constructor is the error.
            const RValue* link = error->FindOwnVar(0);
            ASSERT_NE(link, nullptr);
            ASSERT_EQ(RValue_Kind(link), uint32_t(VALUE_OBJECT));
            EXPECT_EQ(link->flags, 6u);
            EXPECT_EQ(link->obj->m_prototype, JS_GetObjectPrototype());
            v = member(link->obj, "constructor");
            ASSERT_EQ(RValue_Kind(&v), uint32_t(VALUE_OBJECT));
            EXPECT_EQ(v.obj, error);
        }
    }
    // Uncaught, the error is reported with its text, not raised as a
    // runtime error (it is no exception struct).
    const std::string uncaught = Run(std::string("call unset 0\npush.d 1\nconv.d.v\n") + addUnsetLeft + "ret.v\n");
    EXPECT_EQ(uncaught.rfind("Unable to find a handler for exception { ", 0), 0u) << uncaught;
    EXPECT_NE(uncaught.find("could not find variable before '+' operator"), std::string::npos) << uncaught;
    EXPECT_FALSE(JS_ExceptionPending());
}

// A value thrown two scripts down reaches the caller's catch; the callees'
// frames are gone, and self and other are what they were at the try.
TEST_F(VMTryTest, ExceptionsCrossScriptCallsToTheCatchingFrame) {
    AddScript("inner", Throw(7) + Log("inner after throw"));
    AddScript("middle", "call inner 0\npopz.v\n" + Log("middle after call"));
    g_instances = {NewStruct(), NewStruct(), NewStruct()};
    const std::string source = ".locals 1\n" + Hook(true, false) + "pushi 3\npushenv end\nbody:\ncall middle 0\npopz.v\n" +
                               "end:\npopenv body\n" + kUnhook + "b after\ncatch:\npop.v.v local.e\n" + kFinishCatch +
                               "after:\npushl local.e\nret.v\n";
    EXPECT_EQ(Run(source), "");
    EXPECT_EQ(ResultNumber(), 7);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(VM_CurrentFrame(), nullptr);
    // The catch ran with the self of the try, not a with-target.
    indices["self_is"] = Register("self_is", [](RValue* r, ZMObjectBase* s, ZMObjectBase* o, int, RValue*) {
        g_instances = {s, o};
        RValue_InitUndefined(r);
    });
    EXPECT_EQ(Run(Hook(true, false) + "pushi 3\npushenv end\nbody:\ncall inner 0\npopz.v\nend:\npopenv body\n" +
                  kUnhook + "catch:\npopz.v\n" + kFinishCatch + "call self_is 0\npopz.v\n"),
              "");
    EXPECT_EQ(g_instances, (std::vector<ZMObjectBase*>{self, other}));
}

// Exceptions leaving called scripts give the same log, result and reports
// whether the compact form makes the calls or the instruction words do; the
// frame goes on calling scripts after a catch.
TEST_F(VMTryTest, ExceptionsAcrossCallsAgreeWithAndWithoutTheCompactForm) {
    AddScript("inner", ".args 2\n.locals 1\npush.v -13.a\npop.v.v local.x\n" + Throw(7) + Log("inner after throw"));
    AddScript("middle", ".args 1\npush.v -13.a\npush.s \"t\"\nconv.s.v\ncall inner 2\npopz.v\n" +
                            Log("middle after call"));
    AddScript("plain", ".args 1\npush.v -13.a\npush.d 1\nadd.d.v\nret.v\n");
    // A callee returning from inside its try block, and one throwing from
    // inside its own after setting a local: the next call at the same depth
    // is caught by no try block of theirs and has locals of its own.
    AddScript("returns_in_try", Hook(true, false) + "push.d 1\nconv.d.v\nret.v\ncatch:\npopz.v\n" + kFinishCatch +
                                    Log("stale catch") + "push.d 2\nconv.d.v\nret.v\n");
    AddScript("throws", Throw(9) + "push.d 3\nconv.d.v\nret.v\n");
    AddScript("throws_in_try", ".locals 1\npush.d 5\npop.v.d local.x\n" + Hook(true, false) + Throw(8) + kUnhook +
                                   "catch:\npopz.v\n" + kFinishCatch + Throw(6) + "push.d 4\nconv.d.v\nret.v\n");
    AddScript("reads_local", ".locals 1\npush.v local.x\nret.v\n");
    AddScript("catcher", Hook(true, false) + "push.d 4\nconv.d.v\ncall middle 1\npopz.v\n" + kUnhook +
                             "b after\ncatch:\npopz.v\n" + kFinishCatch + Log("caught below") + "after:\n" +
                             "push.d 2\nconv.d.v\ncall plain 1\nret.v\n");
    indices["deep"] = 100000 + Script_Add("deep", 0);
    buffers.push_back(Build("deep", ".args 1\npush.v -13.a\ncall deep 1\nret.v\n"));
    CScript* script = Script_GetByIndex(indices["deep"] - 100000);
    delete script->m_code;
    script->m_code = new CCode(-1, 0);
    script->m_code->m_pVM = buffers.back().get();
    scripts.push_back(script);
    struct Case {
        const char* what;
        std::string source;
        double expected = -12345;  // the result (the default: not a number result)
        const char* error = nullptr;  // a part of the report (null: not checked)
    };
    const Case cases[] = {
        {"caught by the caller, then more calls",
         ".locals 1\n" + Hook(true, false) + "push.d 4\nconv.d.v\ncall middle 1\npopz.v\n" + kUnhook +
             "b after\ncatch:\npop.v.v local.e\n" + kFinishCatch + "after:\npush.d 1\nconv.d.v\ncall plain 1\n"
             "pushl local.e\nadd.v.v\nret.v\n"},
        {"caught inside a callee", "push.d 10\nconv.d.v\ncall catcher 0\nadd.v.v\nret.v\n"},
        {"caught by nobody", "push.d 4\nconv.d.v\ncall middle 1\nret.v\n"},
        // The try block begins over an item of the frame (the hook's own
        // arguments lie over it while the hook runs): the catch keeps it.
        {"a try block opened over an item", "push.d 3\nconv.d.v\n" + Hook(true, false) + Throw(7) + kUnhook +
                                                "catch:\npopz.v\n" + kFinishCatch +
                                                "push.d 1\nconv.d.v\nadd.v.v\nret.v\n",
         4},
        {"a throw after a callee returned from inside its try block",
         "call returns_in_try 0\npopz.v\ncall throws 0\nret.v\n"},
        {"a throw caught after a callee returned from inside its try block",
         Hook(true, false) + "call returns_in_try 0\npopz.v\ncall throws 0\npopz.v\n" + kUnhook +
             "catch:\npopz.v\n" + kFinishCatch + "push.d 5\nconv.d.v\nret.v\n",
         5},
        {"a local read after a callee left by a throw from its catch code",
         Hook(true, false) + "call throws_in_try 0\npopz.v\n" + kUnhook + "catch:\npopz.v\n" + kFinishCatch +
             "call reads_local 0\nret.v\n",
         -12345, "not set before reading it"},
        {"runaway recursion caught by the caller",
         Hook(true, false) + "push.d 1\nconv.d.v\ncall deep 1\npopz.v\ncatch:\npopz.v\n" + kFinishCatch +
             Log("recovered") + "push.d 5\nconv.d.v\ncall plain 1\nret.v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string messages[2];
        std::vector<std::string> logs[2];
        double numbers[2] = {};
        for (int compact = 0; compact < 2; ++compact) {
            g_log.clear();
            VM_SetFastFormDisabled(compact == 0);
            messages[compact] = Run(c.source);
            VM_SetFastFormDisabled(false);
            JS_ClearException();
            logs[compact] = g_log;
            numbers[compact] = ResultNumber();
            EXPECT_EQ(VM_CurrentFrame(), nullptr);
        }
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(logs[1], logs[0]);
        EXPECT_EQ(numbers[1], numbers[0]);
        if (c.expected != -12345) { EXPECT_EQ(numbers[1], c.expected); }
        if (c.error != nullptr) { EXPECT_NE(messages[1].find(c.error), std::string::npos) << messages[1]; }
        for (const std::string& line : logs[1]) EXPECT_NE(line, "stale catch");
    }
}

// Finally code runs with the exception pending and passes it on; with a
// catch as well, a throw inside the catch code still runs the finally code.
TEST_F(VMTryTest, FinallyCodeRunsAndPassesThePendingValueOn) {
    const std::string finallyOnly = Hook(false, true) + Throw(99) + kUnhook + "finally:\npopz.v\n" + Log("finally") +
                                    kFinishFinally + Log("after finally");
    EXPECT_EQ(Run(finallyOnly), "Unable to find a handler for exception 99\n");
    EXPECT_EQ(g_log, std::vector<std::string>{"finally"});

    g_log.clear();
    const std::string rethrowInCatch = Hook(true, true) + Throw(1) + kUnhook + "b finally\ncatch:\npopz.v\n" +
                                       Log("catch") + Throw(2) + kFinishCatch + "finally:\n" + Log("finally") +
                                       kFinishFinally + Log("after finally");
    EXPECT_EQ(Run(rethrowInCatch).find("Unable to find a handler for exception 2"), 0u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"catch", "finally"}));

    // Nothing thrown: the finally code runs once and the run goes on.
    g_log.clear();
    EXPECT_EQ(Run(Hook(true, true) + Log("body") + kUnhook + "b finally\ncatch:\npopz.v\n" + Log("catch") +
                  kFinishCatch + "finally:\n" + Log("finally") + kFinishFinally + Log("end")),
              "");
    EXPECT_EQ(g_log, (std::vector<std::string>{"body", "finally", "end"}));
}

// Outside any try block: a thrown exception struct passes on unchanged, any
// other value is reported by its text; a block that was closed catches nothing.
TEST_F(VMTryTest, ValuesNobodyCatchesLeaveTheInterpreter) {
    EXPECT_EQ(Run(Throw(5)), "Unable to find a handler for exception 5\n");
    EXPECT_FALSE(JS_ExceptionPending());
    EXPECT_EQ(Run("call fail 0\npopz.v\n"), "the builtin failed");
    EXPECT_EQ(Run(Hook(true, false) + kUnhook + Throw(6) + "catch:\n" + Log("caught")),
              "Unable to find a handler for exception 6\n");
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(VM_HasTryHandler());
}

// The catch restores the collector context depth the block began with.
TEST_F(VMTryTest, CatchRestoresTheCollectorContextDepth) {
    const int depth = GC_ContextDepth();
    EXPECT_EQ(Run(Hook(true, false) + "call context 0\npopz.v\ncall context 0\npopz.v\n" + Throw(1) +
                  "catch:\npopz.v\n" + kFinishCatch),
              "");
    EXPECT_EQ(GC_ContextDepth(), depth);
}

// Damaged try blocks are reported; nothing crashes, loops or leaks.
TEST_F(VMTryTest, DamagedTryBlocksAreReported) {
    struct Case {
        const char* what;
        std::string source;
        const char* expected;  // a part of the message
    };
    const Case cases[] = {
        {"catch target past the end", "push.i -1\nconv.i.v\npush.i 4000\nconv.i.v\ncall @@try_hook@@ 2\npopz.v\n",
         "try :: handler outside the code of main (catch 4000, finally -1)"},
        {"finally target inside an instruction",
         "push.i 2\nconv.i.v\npush.i -1\nconv.i.v\ncall @@try_hook@@ 2\npopz.v\n", "handler outside the code"},
        {"body pops what was there before the block",
         "push.d 1\n" + Hook(true, false) + "popz.d\npopz.d\ncatch:\npopz.v\n",
         "try :: stack underflow across the try block"},
        {"throw inside the catch code with nothing further out",
         Hook(true, false) + Throw(3) + "catch:\npopz.v\n" + Throw(4), "Unable to find a handler for exception 4"},
        {"unhook without a block, finish without a pending value",
         std::string(kUnhook) + kFinishFinally + kFinishCatch + "push.d 8\nconv.d.v\ncall @@throw@@ 1\n",
         "Unable to find a handler for exception 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = Run(c.source);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(VM_CurrentFrame(), nullptr);
        JS_ClearException();
    }
}

// Runaway recursion of scripts is stopped with a report, not a crash, and a
// try block further out can catch it.
TEST_F(VMTryTest, RunawayRecursionIsReported) {
    indices["deep"] = 100000 + Script_Add("deep", 0);  // linked before it exists
    buffers.push_back(Build("deep", "call deep 0\nret.v\n"));
    CScript* script = Script_GetByIndex(indices["deep"] - 100000);
    delete script->m_code;
    script->m_code = new CCode(-1, 0);
    script->m_code->m_pVM = buffers.back().get();
    scripts.push_back(script);
    const std::string message = Run("call deep 0\nret.v\n");
    EXPECT_NE(message.find("Stack overflow: scripts nested deeper than"), std::string::npos) << message;
    EXPECT_EQ(VM_NestedRuns(), 0);
    EXPECT_EQ(Run(".locals 1\n" + Hook(true, false) + "call deep 0\npopz.v\ncatch:\npopz.v\n" + kFinishCatch +
                  Log("recovered")),
              "");
    EXPECT_EQ(g_log, std::vector<std::string>{"recovered"});
}

}  // namespace
