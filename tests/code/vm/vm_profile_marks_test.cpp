// Profiler markers around the interpreter's calls: builtins, scripts called
// within one frame (both run forms), method values, accessors, and calls
// left by an exception or entered while profiling switches on or off.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/exception.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/debug_provider.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/profiler.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/js_call.h"
#include "engine/value/value.h"
#include "tests/code/calling_fixture.h"
#include "tests/support/interpreter_seams.h"
#include "tests/support/assembled_program.h"

namespace {

// The markers opened and closed, in order: "B<kind>:<id>" and "E".
std::vector<std::string> g_marks;
void RecordBegin(int32_t kind, int32_t id) { g_marks.push_back("B" + std::to_string(kind) + ":" + std::to_string(id)); }
void RecordEnd() { g_marks.push_back("E"); }
// Records every marker the interpreter opens and closes.
struct MarkRecorder final : CNullDebugProvider {
    void ProfileMarkerBegin(int32_t kind, int32_t id) override { RecordBegin(kind, id); }
    void ProfileMarkerEnd() override { RecordEnd(); }
};
MarkRecorder g_recorder;

void F_Seven(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_InitReal(result, 7); }
void F_Throw(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    RValue v;
    RValue_InitReal(&v, 99);
    Exception_ThrowValue(v);
}
void F_ProfilingOn(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    Profiler_SetActive(true);
    RValue_InitUndefined(result);
}
void F_ProfilingOff(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    Profiler_SetActive(false);
    RValue_InitUndefined(result);
}
int32_t g_methodScript = -1;
void F_MethodValue(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    Method_CreateFromIndex(result, g_methodScript);
}

constexpr int32_t kBuiltin = kProfileKindBuiltin;
constexpr int32_t kCode = kProfileKindCode;
std::string B(int32_t kind, int32_t id) { return "B" + std::to_string(kind) + ":" + std::to_string(id); }

class ProfileMarksTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        m_seams.Save();
        VM_InstallCallOps();
        g_marks.clear();
        indices["seven"] = Register("seven", &F_Seven);
        indices["boom"] = Register("boom", &F_Throw);
        indices["on"] = Register("on", &F_ProfilingOn);
        indices["off"] = Register("off", &F_ProfilingOff);
        indices["method"] = Register("method", &F_MethodValue);
        m_savedDebug = Debug_SetProvider(&g_recorder);
        Profiler_SetActive(true);
    }
    void TearDown() override {
        Debug_SetProvider(m_savedDebug);
        Profiler_SetActive(false);
        VM_SetFastFormDisabled(false);
        for (CScript* s : scripts) s->m_code->m_pVM = nullptr;  // the buffers belong to the test
        m_seams.Restore();
        RValue_FreeIfNeeded(&result);
        CallingTest::TearDown();
    }
    std::unique_ptr<VMBuffer> Build(const std::string& name, const std::string& source) {
        return AssembledProgram_Linked(name, source, indices);
    }
    // A bytecode script callable as `name` whose code object has index `codeIndex`.
    void AddScript(const std::string& name, int32_t codeIndex, const std::string& source) {
        const int32_t index = Script_Add(name.c_str(), 0);
        indices[name] = 100000 + index;
        buffers.push_back(Build(name, source));
        CScript* script = Script_GetByIndex(index);
        delete script->m_code;
        script->m_code = new CCode(-1, 0);
        script->m_code->m_codeIndex = codeIndex;
        script->m_code->m_pVM = buffers.back().get();
        scripts.push_back(script);
    }
    void Run(const std::string& source) {
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        buffers.push_back(Build("main", source));
        VM_Execute(buffers.back().get(), nullptr, nullptr, &result, 0, nullptr);
    }

    InterpreterSeams m_seams;
    IDebugProvider* m_savedDebug = nullptr;
    std::map<std::string, int32_t> indices;
    std::vector<std::unique_ptr<VMBuffer>> buffers;
    std::vector<CScript*> scripts;
    RValue result{};
};

// Every call the interpreter makes opens a marker that closes when the call
// returns, by whichever instruction, with the compact form on or off.
TEST_F(ProfileMarksTest, CallsWithinOneFrameAreMarkedUntilTheyReturn) {
    AddScript("inner", 11, ".args 1\ncall seven 0\nret.v\n");
    AddScript("outer", 12, "push.d 1\nconv.d.v\ncall inner 1\npopz.v\ncall seven 0\nret.v\n");
    AddScript("ends", 13, "push.d 1\npopz.d\n");
    AddScript("exits", 14, "exit.i\n");
    const int32_t seven = indices.at("seven");
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {"builtin", "call seven 0\nret.v\n", {B(kBuiltin, seven), "E"}},
        {"builtin of one argument", "push.d 1\nconv.d.v\ncall seven 1\nret.v\n", {B(kBuiltin, seven), "E"}},
        {"nested scripts",
         "call outer 0\nret.v\n",
         {B(kCode, 12), B(kCode, 11), B(kBuiltin, seven), "E", "E", B(kBuiltin, seven), "E", "E"}},
        {"end of code and exit",
         "call ends 0\npopz.v\ncall exits 0\nret.v\n",
         {B(kCode, 13), "E", B(kCode, 14), "E"}},
        {"repeated calls",
         "push.d 1\nconv.d.v\ncall inner 1\npopz.v\npush.d 2\nconv.d.v\ncall inner 1\nret.v\n",
         {B(kCode, 11), B(kBuiltin, seven), "E", "E", B(kCode, 11), B(kBuiltin, seven), "E", "E"}},
    };
    for (bool compact : {false, true}) {
        VM_SetFastFormDisabled(!compact);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (compact ? " (compact form)" : " (word by word)"));
            g_marks.clear();
            Run(c.program);
            EXPECT_EQ(g_marks, c.marks);
        }
    }
}

// push.v of argumentN as the compiler writes it (a builtin variable under
// the argument scope), argument0..3 registered for one test.
class ProfileArgumentWords {
public:
    ProfileArgumentWords() {
        BuiltinVariable_Clear();
        for (int k = 0; k < 4; ++k) BuiltinVariable_Add(("argument" + std::to_string(k)).c_str(), &Unused, nullptr);
        m_first = BuiltinVariable_Find("argument0");
    }
    ~ProfileArgumentWords() { BuiltinVariable_Clear(); }
    ProfileArgumentWords(const ProfileArgumentWords&) = delete;
    ProfileArgumentWords& operator=(const ProfileArgumentWords&) = delete;
    std::string Push(int k) const {
        constexpr int32_t kArgumentScope = -15;
        char text[64];
        std::snprintf(text, sizeof text, "word 0x%08X\nword 0x%08X\n",
                      VM_MakeWord(VM_OP_PUSH, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, uint16_t(kArgumentScope)),
                      (uint32_t(m_first + k) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX);
        return text;
    }

private:
    static bool Unused(ZMObjectBase*, int32_t, RValue* result) {
        RValue_InitReal(result, -1);
        return true;
    }
    int32_t m_first = -1;
};

// Calls whose operands are the caller's own arguments (passed on as they
// are, or the last one stepped), recursing to leaves that test their
// arguments first, are each marked while the profiler runs, with the
// compact form on or off, and give the same result.
TEST_F(ProfileMarksTest, CallsPassingArgumentsOnAreEachMarked) {
    const ProfileArgumentWords arg;
    // leaf(a, b): a < b ? seven() : b; pass(a, b): leaf(a, b) + leaf(b - 1, a).
    AddScript("leaf", 51, ".args 2\n" + arg.Push(0) + arg.Push(1) + "set.v.v lt\nbf done\ncall seven 0\nret.v\n"
                          "done:\n" + arg.Push(1) + "ret.v\n");
    AddScript("pass", 52, ".args 2\n" + arg.Push(1) + arg.Push(0) + "call leaf 2\n" + arg.Push(0) + arg.Push(1) +
                          "push.d 1\nsub.d.v\ncall leaf 2\nadd.v.v\nret.v\n");
    const std::vector<std::string> marks = {B(kCode, 52), B(kCode, 51), B(kBuiltin, indices.at("seven")), "E", "E",
                                            B(kCode, 51), "E", "E"};
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        for (int run = 0; run < 2; ++run) {  // (a call site keeps its callee from its first call)
            g_marks.clear();
            Run("push.d 5\nconv.d.v\npush.d 2\nconv.d.v\ncall pass 2\nret.v\n");
            EXPECT_EQ(g_marks, marks);
            ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
            EXPECT_EQ(result.real, 7 + 2);
        }
    }
}

// Profiling switched on by a builtin during a run marks every call made
// after it, the same with the compact form on or off: the compact form
// leaves such a run to the general way.
TEST_F(ProfileMarksTest, ProfilingSwitchedOnDuringARunMarksTheCallsAfterIt) {
    AddScript("inner", 61, ".args 1\ncall seven 0\nret.v\n");
    const std::string call = "push.d 1\nconv.d.v\ncall inner 1\n";
    const int32_t seven = indices.at("seven");
    const std::vector<std::string> marks = {B(kCode, 61), B(kBuiltin, seven), "E", "E",
                                            B(kCode, 61), B(kBuiltin, seven), "E", "E"};
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        Profiler_SetActive(false);
        g_marks.clear();
        // (A call before the switch, so the later sites are not the first the run reaches.)
        Run(call + "popz.v\ncall on 0\npopz.v\n" + call + "popz.v\n" + call + "ret.v\n");
        EXPECT_EQ(g_marks, marks);
        ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
        EXPECT_EQ(result.real, 7);
    }
}

// Profiling switched on three calls deep (calls the compact form makes the
// quick way: plain operands, an argument off the stack) marks the calls
// made after it and none of the calls open before it, whose returns close
// nothing, the same with the compact form on or off.
TEST_F(ProfileMarksTest, ProfilingSwitchedOnInsideOpenCallsMarksOnlyTheCallsAfterIt) {
    const ProfileArgumentWords arg;
    AddScript("inner", 71, ".args 1\ncall seven 0\nret.v\n");
    AddScript("deep3", 72, ".args 1\ncall on 0\npopz.v\n" + arg.Push(0) + "call inner 1\n" + arg.Push(0) +
                               "add.v.v\nret.v\n");
    AddScript("deep2", 73, ".args 3\n" + arg.Push(2) + "call deep3 1\nret.v\n");
    AddScript("deep1", 74, ".args 2\n" + arg.Push(0) + arg.Push(1) + arg.Push(0) + "call deep2 3\nret.v\n");
    const int32_t seven = indices.at("seven");
    const std::vector<std::string> marks = {B(kCode, 71), B(kBuiltin, seven), "E", "E"};
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        for (int run = 0; run < 2; ++run) {  // (a call site keeps its callee from its first call)
            Profiler_SetActive(false);
            g_marks.clear();
            Run("push.d 2\nconv.d.v\npush.d 3\nconv.d.v\ncall deep1 2\nret.v\n");
            EXPECT_EQ(g_marks, marks);
            EXPECT_EQ(VM_ProfiledCallsOpen(), 0);
            ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
            EXPECT_EQ(result.real, 7 + 3);
        }
    }
}

// A method value called with callv runs in the caller's frame and is marked
// as its script's code; a getter and a setter called by the object model are
// marked the same way.
TEST_F(ProfileMarksTest, MethodCallsAndAccessorsAreMarkedAsTheirCode) {
    AddScript("target", 21, "call seven 0\nret.v\n");
    g_methodScript = indices.at("target");
    Run("push.d 0\nconv.d.v\ncall method 0\ncallv 0\nret.v\n");
    EXPECT_EQ(g_marks, (std::vector<std::string>{B(kBuiltin, indices.at("method")), "E", B(kCode, 21),
                                                 B(kBuiltin, indices.at("seven")), "E", "E"}));
    ASSERT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 7);

    AddScript("getter", 22, "push.d 5\nconv.d.v\nret.v\n");
    AddScript("setter", 23, ".args 1\nexit.i\n");
    RValue getter, setter, pair, value;
    Method_CreateFromIndex(&getter, indices.at("getter"));
    Method_CreateFromIndex(&setter, indices.at("setter"));
    pair.obj = JS_NewAccessorPair(&getter, &setter), pair.flags = 7, pair.kind = VALUE_OBJECT;
    ZMObjectBase* self = NewStruct();
    g_marks.clear();
    RValue got;
    RValue_InitUndefined(&got);
    JS_AccessorGet(self, &got, &pair);
    EXPECT_EQ(got.real, 5);
    RValue_InitReal(&value, 3);
    JS_AccessorSet(self, &value, &pair);
    EXPECT_EQ(g_marks, (std::vector<std::string>{B(kCode, 22), "E", B(kCode, 23), "E"}));
}

// Markers stay balanced: an exception closes every call it leaves, and a
// call closes only the marker it opened itself when profiling switches on
// or off inside it.
TEST_F(ProfileMarksTest, MarkersStayBalancedAcrossExceptionsAndSwitches) {
    AddScript("thrower", 31, "call boom 0\nret.v\n");
    AddScript("middle", 32, "call thrower 0\nret.v\n");
    AddScript("switch_on", 33, "call on 0\nret.v\n");
    AddScript("switch_off", 34, "call off 0\nret.v\n");
    const int32_t boom = indices.at("boom");
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact form" : "word by word");
        VM_SetFastFormDisabled(!compact);
        g_marks.clear();
        Profiler_SetActive(true);
        EXPECT_THROW(Run("call middle 0\nret.v\n"), ZMTSKException);
        EXPECT_EQ(g_marks, (std::vector<std::string>{B(kCode, 32), B(kCode, 31), B(kBuiltin, boom), "E", "E", "E"}));

        // Switched on inside the call: its return closes nothing.
        g_marks.clear();
        Profiler_SetActive(false);
        Run("call switch_on 0\nret.v\n");
        EXPECT_EQ(g_marks, std::vector<std::string>{});
        Run("call switch_on 0\nret.v\n");
        EXPECT_EQ(g_marks, (std::vector<std::string>{B(kCode, 33), B(kBuiltin, indices.at("on")), "E", "E"}));

        // Switched off inside the call: the call's own marker still closes.
        g_marks.clear();
        Profiler_SetActive(true);
        Run("call switch_off 0\nret.v\n");
        EXPECT_EQ(g_marks, (std::vector<std::string>{B(kCode, 34), B(kBuiltin, indices.at("off")), "E", "E"}));
        Run("call switch_off 0\nret.v\n");
        EXPECT_EQ(g_marks.size(), 4u) << "nothing is marked while profiling is off";
        EXPECT_EQ(VM_ProfiledCallsOpen(), 0);

        // The same in builtin calls of one argument made by the code itself.
        const std::string one = "push.d 1\nconv.d.v\n";
        g_marks.clear();
        Run(one + "call on 1\nret.v\n");
        EXPECT_EQ(g_marks, std::vector<std::string>{}) << "switched on inside the call";
        Run(one + "call off 1\nret.v\n");
        EXPECT_EQ(g_marks, (std::vector<std::string>{B(kBuiltin, indices.at("off")), "E"}));
        Profiler_SetActive(true);
        EXPECT_THROW(Run(one + "call boom 1\nret.v\n"), ZMTSKException);
        EXPECT_EQ(g_marks, (std::vector<std::string>{B(kBuiltin, indices.at("off")), "E", B(kBuiltin, boom), "E"}));
    }
    // Switched on in the middle of a compact-form run: a call that then
    // goes the general way is marked, and its return closes the marker.
    VM_SetFastFormDisabled(false);
    AddScript("target", 35, "call seven 0\nret.v\n");
    g_methodScript = indices.at("target");
    Profiler_SetActive(false);
    g_marks.clear();
    Run("call on 0\npopz.v\npush.d 0\nconv.d.v\ncall method 0\ncallv 0\nret.v\n");
    EXPECT_EQ(g_marks, (std::vector<std::string>{B(kBuiltin, indices.at("method")), "E", B(kCode, 35),
                                                 B(kBuiltin, indices.at("seven")), "E", "E"}));
    EXPECT_EQ(result.real, 7);
    EXPECT_EQ(VM_ProfiledCallsOpen(), 0);
}

// The frame profiler itself behind the markers: over 100 frames of a
// program whose scripts call each other and builtins, every script and
// builtin gets one node per caller with its call count, and the tree stops
// growing after the first frame.
struct ProfilerBehindMarkers final : CNullDebugProvider {
    void ProfileFrameBegin() override { Profiler_FrameStart(); }
    void ProfileFrameEnd() override { Profiler_FrameEnd(); }
    void ProfileMarkerBegin(int32_t kind, int32_t id) override { Profiler_BeginMarker(kind, id); }
    void ProfileMarkerEnd() override { Profiler_EndMarker(); }
};
int64_t g_clockUs = 0;
int64_t StepClock() { return g_clockUs += 3; }

TEST_F(ProfileMarksTest, HundredProfiledFramesCountEveryScriptAndBuiltinPerCaller) {
    AddScript("inner", 41, ".args 1\ncall seven 0\nret.v\n");
    AddScript("outer", 42, "push.d 1\nconv.d.v\ncall inner 1\npopz.v\npush.d 2\nconv.d.v\ncall inner 1\n"
                           "popz.v\ncall seven 0\nret.v\n");
    buffers.push_back(Build("main", "call outer 0\nret.v\n"));
    VMBuffer* main = buffers.back().get();
    ProfilerBehindMarkers profiler;
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &profiler);
    Profiler_SetClock(StepClock);
    Profiler_Init(nullptr, 0, false);
    Profiler_SetEnabled(true);
    int32_t nodesAfterFirst = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Profiler_BeginFrame();
        RValue_FreeIfNeeded(&result);
        RValue_InitUndefined(&result);
        VM_Execute(main, nullptr, nullptr, &result, 0, nullptr);
        Profiler_EndFrame();
        if (frame == 0) nodesAfterFirst = Profiler_NodeCount();
    }
    EXPECT_EQ(Profiler_FrameCount(), 100);
    EXPECT_EQ(Profiler_NodeCount(), nodesAfterFirst);
    // Root; outer; inner and seven under outer; seven under inner.
    ASSERT_EQ(Profiler_NodeCount(), 5);
    auto child = [](int32_t parent, int32_t kind, int32_t id) -> const ProfileNode* {
        for (int32_t c = Profiler_Node(parent)->firstChild; c >= 0; c = Profiler_Node(c)->nextSibling) {
            const ProfileNode* n = Profiler_Node(c);
            if (n->key == ((uint32_t(kind) << 28) | uint32_t(id))) return n;
        }
        return nullptr;
    };
    const int32_t seven = indices.at("seven");
    const ProfileNode* outer = child(0, kCode, 42);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->calls, 100u);
    const int32_t outerIndex = int32_t(outer - Profiler_Node(0));
    const ProfileNode* inner = child(outerIndex, kCode, 41);
    const ProfileNode* sevenInOuter = child(outerIndex, kBuiltin, seven);
    ASSERT_TRUE(inner && sevenInOuter);
    EXPECT_EQ(inner->calls, 200u);
    EXPECT_EQ(sevenInOuter->calls, 100u);
    const ProfileNode* sevenInInner = child(int32_t(inner - Profiler_Node(0)), kBuiltin, seven);
    ASSERT_NE(sevenInInner, nullptr);
    EXPECT_EQ(sevenInInner->calls, 200u);
    // Times add up inside out: a caller's total covers its callees'.
    EXPECT_GT(inner->total, 0u);
    EXPECT_GE(outer->total, inner->total + sevenInOuter->total);
    EXPECT_GE(inner->total, sevenInInner->total);
    Debug_ResetState();
}

}  // namespace
