// The running stack trace: script frames and linked frames walked in call
// order, the texts and the call stack built from it, a catching frame made
// the innermost again, and a script's result left to its ret.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/error_text.h"
#include "engine/code/exception.h"
#include "engine/code/script_api.h"
#include "engine/code/stack_trace.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/value/compiled_call.h"
#include "tests/code/calling_fixture.h"

namespace {

using StackTraceTest = CallingTest;

// The names of the running frames, innermost first.
std::vector<std::string> TraceWalkNames() {
    std::vector<std::string> names;
    for (StackTraceWalk walk; const StackTraceFrame* f = walk.frame(); walk.next()) names.emplace_back(f->name);
    return names;
}

// Script frames ('s') and linked frames ('l') opened in the order of the
// text, each named by its letter and place; the walk lists them in reverse,
// at every depth while they close again in reverse order.
TEST_F(StackTraceTest, WalkMergesScriptAndLinkedFramesInCallOrder) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    const char* const orders[] = {"s", "l", "ss", "ll", "sl", "ls", "slss", "lssl", "sllsls", "llssll"};
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        std::vector<std::unique_ptr<ScriptFrame>> scripts;
        std::vector<std::unique_ptr<StackTraceFrame>> linked;
        std::vector<std::string> names;  // every open frame's name, in the order opened
        std::vector<char> kinds;
        names.reserve(16);  // the frames keep pointers to the names' texts
        for (const char* c = order; *c != '\0'; ++c) {
            names.push_back(std::string(1, *c) + std::to_string(names.size()));
            kinds.push_back(*c);
            if (*c == 's') {
                scripts.push_back(std::make_unique<ScriptFrame>(names.back().c_str(), self, other));
            } else {
                linked.push_back(std::make_unique<StackTraceFrame>());
                StackTrace_Push(linked.back().get(), names.back().c_str(), 0);
            }
        }
        while (!names.empty()) {
            EXPECT_EQ(TraceWalkNames(), std::vector<std::string>(names.rbegin(), names.rend()));
            ASSERT_STREQ(StackTrace_Innermost()->name, names.back().c_str());
            if (kinds.back() == 's') {
                scripts.pop_back();
            } else {
                StackTrace_Pop(linked.back().get());
                linked.pop_back();
            }
            names.pop_back();
            kinds.pop_back();
        }
        EXPECT_EQ(StackTrace_Innermost(), nullptr);
        EXPECT_EQ(g_StackTraceHead, nullptr);
    }
}

// The error texts and the debugger's call stack read the running frames with
// their current lines; the innermost one names the script.
TEST_F(StackTraceTest, ErrorTextsAndCallstackReadTheRunningFrames) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    StackTraceFrame event{nullptr, "tsk_Object_o_a_Step_0", -1};
    g_StackTraceHead = &event;
    {
        ScriptFrame outer("tsk_Script_outer", self, other);
        outer.line(4);
        StackTraceFrame bridge{};
        StackTrace_Push(&bridge, "tsk_Script_bridge", 2);
        {
            ScriptFrame inner("tsk_Script_inner", self, other);
            inner.line(7);
            EXPECT_EQ(Error_RunningStackTraceTexts(),
                      (std::vector<std::string>{"tsk_Script_inner (line 7)", "tsk_Script_bridge (line 2)",
                                                "tsk_Script_outer (line 4)", "tsk_Object_o_a_Step_0"}));
            ErrorTextInfo info;
            Error_BuildText("m", &info);
            EXPECT_EQ(info.scriptName, "tsk_Script_inner");
            EXPECT_EQ(info.frames.size(), 4u);

            RValue depth;
            RValue_InitReal(&depth, 3);
            RValue out;
            RValue_InitUndefined(&out);
            F_DebugGetCallstack(&out, nullptr, nullptr, 1, &depth);
            ASSERT_EQ(RValue_Kind(&out), VALUE_ARRAY);
            const char* expected[] = {"tsk_Script_inner:8", "tsk_Script_bridge:3", "tsk_Script_outer:5"};
            ASSERT_EQ(out.arr->m_length, 4);
            for (int i = 0; i < 3; ++i) EXPECT_STREQ(out.arr->m_elements[i].str->Text(), expected[i]);
            RValue_FreeIfNeeded(&out);
        }
        StackTrace_Pop(&bridge);
        EXPECT_EQ(Error_RunningStackTraceTexts(),
                  (std::vector<std::string>{"tsk_Script_outer (line 4)", "tsk_Object_o_a_Step_0"}));
    }
    EXPECT_EQ(StackTrace_Innermost(), &event);
    g_StackTraceHead = nullptr;
}

// A catching frame is the innermost again: linked frames left behind by the
// frames that threw are dropped, and the next frame follows the catcher.
TEST_F(StackTraceTest, CaughtDropsTheFramesThatBeganAfterTheCatcher) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    StackTraceFrame below{};
    StackTrace_Push(&below, "tsk_Script_below", 1);
    StackTraceFrame leftBehind{};
    {
        ScriptFrame catcher("tsk_Script_catcher", self, other);
        catcher.line(3);
        try {
            ScriptFrame thrower("tsk_Script_thrower", self, other);
            StackTrace_Push(&leftBehind, "tsk_Script_left_behind", 1);
            Exception_ThrowReport("lost");
        } catch (const ZMTSKException& e) {
            catcher.caught(e);
            EXPECT_EQ(TraceWalkNames(), (std::vector<std::string>{"tsk_Script_catcher", "tsk_Script_below"}));
            ScriptFrame next("tsk_Script_next", self, other);
            EXPECT_EQ(TraceWalkNames(),
                      (std::vector<std::string>{"tsk_Script_next", "tsk_Script_catcher", "tsk_Script_below"}));
        }
    }
    EXPECT_EQ(StackTrace_Innermost(), &below);
    StackTrace_Pop(&below);
    EXPECT_EQ(StackTrace_Innermost(), nullptr);
}

RValue tsk_Script_trace_gives_nothing(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_trace_gives_nothing", self, other, argc, args);
    frame.line(1);
    return frame.ret();
}
RValue tsk_Script_trace_gives_text(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_trace_gives_text", self, other, argc, args);
    frame.line(1);
    return frame.ret(CValue("given"));
}
RValue tsk_Script_trace_throws(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_trace_throws", self, other, argc, args);
    frame.line(1);
    Exception_ThrowReport("thrown");
    return frame.ret(1);
}

// A script's result is the caller's value until its ret: a return without a
// value makes it undefined, a value replaces it, and a script that throws
// leaves it as it was. The caller's text is released when replaced (the
// sanitizer build reports a leak otherwise).
TEST_F(StackTraceTest, ResultIsSetByTheScriptsRet) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    struct Case {
        CompiledScriptFunction script;
        uint32_t kind;
        const char* text;
    };
    const Case cases[] = {
        {tsk_Script_trace_gives_nothing, VALUE_UNDEFINED, nullptr},
        {tsk_Script_trace_gives_text, VALUE_STRING, "given"},
        {tsk_Script_trace_throws, VALUE_STRING, "held"},
    };
    for (const Case& c : cases) {
        CValue result("held");
        try {
            CompiledScript_Call(c.script, self, other, result.raw(), 0, nullptr);
        } catch (const ZMTSKException&) {
        }
        EXPECT_EQ(result.kind(), c.kind);
        if (c.text != nullptr) { EXPECT_STREQ(result.text(), c.text); }
        EXPECT_EQ(StackTrace_Innermost(), nullptr);
    }
}

// Three compiled scripts calling one another, each at its own line; the
// innermost throws. The middle one catches when told to.
bool g_traceThreeMiddleCatches = false;
std::vector<std::string> g_traceThreeAtThrow;          // the running texts when the innermost throws
std::vector<std::string> g_traceThreeAfterCatch;       // the running texts at the middle's next line
std::vector<std::string> g_traceThreeThrownFrames;     // the frames the exception collected
NameSlot v_traceThreeStacktrace{"stacktrace", -1};

RValue tsk_Script_trace_three_inner(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_trace_three_inner", self, other, argc, args);
    frame.line(31);
    CValue depth = frame.arg(0) + 1;
    frame.line(33);
    g_traceThreeAtThrow = Error_RunningStackTraceTexts();
    Exception_ThrowReport("three deep");
    return frame.ret(depth);
}
RValue tsk_Script_trace_three_middle(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_trace_three_middle", self, other, argc, args);
    frame.line(22);
    if (!g_traceThreeMiddleCatches) return frame.ret(frame.call(tsk_Script_trace_three_inner, frame.arg(0) + 1));
    try {
        return frame.ret(frame.call(tsk_Script_trace_three_inner, frame.arg(0) + 1));
    } catch (const ZMTSKException& e) {
        const CValue ex = frame.caught(e);
        const CValue thrown = Var(ex, v_traceThreeStacktrace);
        for (int32_t i = 0; i < thrown.length(); ++i) g_traceThreeThrownFrames.emplace_back(thrown[i].text());
    }
    frame.line(24);
    g_traceThreeAfterCatch = Error_RunningStackTraceTexts();
    return frame.ret(-1);
}
RValue tsk_Script_trace_three_outer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_trace_three_outer", self, other, argc, args);
    frame.line(11);
    return frame.ret(frame.call(tsk_Script_trace_three_middle, frame.arg(0)));
}

// Every frame shows its current line, innermost first, whether the throw
// leaves all three scripts or the middle one catches it; afterwards no frame
// is left behind.
TEST_F(StackTraceTest, ATraceThreeCompiledCallsDeepShowsEachFramesLine) {
    Link(v_traceThreeStacktrace);
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    StackTraceFrame event{nullptr, "tsk_Object_o_a_Step_0", -1};
    g_StackTraceHead = &event;
    const std::vector<std::string> atThrow = {"tsk_Script_trace_three_inner (line 33)",
                                              "tsk_Script_trace_three_middle (line 22)",
                                              "tsk_Script_trace_three_outer (line 11)", "tsk_Object_o_a_Step_0"};
    for (const bool middleCatches : {false, true}) {
        SCOPED_TRACE(middleCatches ? "the middle script catches" : "nothing catches");
        g_traceThreeMiddleCatches = middleCatches;
        g_traceThreeAtThrow.clear();
        g_traceThreeAfterCatch.clear();
        g_traceThreeThrownFrames.clear();
        CValue argument = 1;
        CValue result("held");
        std::vector<std::string> thrown;
        try {
            CompiledScript_Call(tsk_Script_trace_three_outer, self, other, result.raw(), 1, argument.raw());
        } catch (const ZMTSKException& e) {
            const CValue frames = Var(e.Value(), v_traceThreeStacktrace);
            for (int32_t i = 0; i < frames.length(); ++i) thrown.emplace_back(frames[i].text());
        }
        EXPECT_EQ(g_traceThreeAtThrow, atThrow);
        if (middleCatches) {
            EXPECT_EQ(g_traceThreeThrownFrames, atThrow);
            EXPECT_TRUE(thrown.empty());
            EXPECT_EQ(g_traceThreeAfterCatch,
                      (std::vector<std::string>{"tsk_Script_trace_three_middle (line 24)",
                                                "tsk_Script_trace_three_outer (line 11)", "tsk_Object_o_a_Step_0"}));
            EXPECT_EQ(result, CValue(-1));
        } else {
            EXPECT_EQ(thrown, atThrow);
            EXPECT_STREQ(result.text(), "held");
        }
        EXPECT_EQ(StackTrace_Innermost(), &event);
        EXPECT_EQ(StackTrace_PooledCount(), 0);
    }
    g_StackTraceHead = nullptr;
}

}  // namespace
