// Frames named by id: every reader of a trace (error texts, the exception's
// frames, the debugger's call stack, the error's script name) shows what a
// frame named by its text shows, at every line, in the pool and past it; and
// the tables of frame names refuse what they cannot look up.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/error_text.h"
#include "engine/code/exception.h"
#include "engine/code/frame_names.h"
#include "engine/code/script_api.h"
#include "engine/code/stack_trace.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/value/compiled_call.h"
#include "tests/code/calling_fixture.h"

namespace {

using FrameIdTest = CallingTest;

constexpr FrameId kFrameIdInner{kFrameIdProgramFirst + 10};
constexpr FrameId kFrameIdMiddle{kFrameIdProgramFirst + 11};
constexpr FrameId kFrameIdOuter{kFrameIdProgramFirst + 12};
constexpr FrameId kFrameIdUnnamed{kFrameIdProgramFirst + 13};  // in no table
constexpr FrameName kFrameIdNames[] = {
    {kFrameIdInner.value, "tsk_Script_frame_id_inner"},
    {kFrameIdMiddle.value, "tsk_Script_frame_id_middle"},
    {kFrameIdOuter.value, "tsk_Script_frame_id_outer"},
};
const bool g_frameIdNamesAdded = FrameNames_Add(kFrameIdNames, std::size(kFrameIdNames));

// A frame named by its id or by the text that id names.
template <bool ById>
ScriptFrame FrameIdOpen(FrameId id, const char* name, ZMObjectBase*& self, ZMObjectBase*& other, int argc = 0,
                        const RValue* args = nullptr) {
    if constexpr (ById) {
        return ScriptFrame(id, self, other, argc, args);
    } else {
        return ScriptFrame(name, self, other, argc, args);
    }
}

// What the readers show while the innermost of three scripts throws.
struct FrameIdSeen {
    std::vector<std::string> atThrow;      // the running texts
    std::vector<std::string> callstack;    // the debugger's call stack
    std::string scriptName;                // the error's script
    std::vector<std::string> thrown;       // the frames the exception collected
    std::vector<std::string> afterCatch;   // the running texts at the middle's next line
};
FrameIdSeen g_frameIdSeen;
bool g_frameIdMiddleCatches = false;
int32_t g_frameIdInnerLine = 33;
NameSlot v_frameIdStacktrace{"stacktrace", -1};

std::vector<std::string> FrameIdCallstack() {
    RValue depth;
    RValue_InitReal(&depth, 8);
    RValue out;
    RValue_InitUndefined(&out);
    F_DebugGetCallstack(&out, nullptr, nullptr, 1, &depth);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < out.arr->m_length; ++i)
        if (RValue_Kind(&out.arr->m_elements[i]) == VALUE_STRING) texts.emplace_back(out.arr->m_elements[i].str->Text());
    RValue_FreeIfNeeded(&out);
    return texts;
}

template <bool ById>
RValue FrameIdInner(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame = FrameIdOpen<ById>(kFrameIdInner, "tsk_Script_frame_id_inner", self, other, argc, args);
    frame.line(31);
    CValue depth = frame.arg(0) + 1;
    frame.line(g_frameIdInnerLine);
    g_frameIdSeen.atThrow = Error_RunningStackTraceTexts();
    g_frameIdSeen.callstack = FrameIdCallstack();
    ErrorTextInfo info;
    Error_BuildText("three deep", &info);
    g_frameIdSeen.scriptName = info.scriptName;
    Exception_ThrowReport("three deep");
    return frame.ret(depth);
}
template <bool ById>
RValue FrameIdMiddle(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame = FrameIdOpen<ById>(kFrameIdMiddle, "tsk_Script_frame_id_middle", self, other, argc, args);
    frame.line(22);
    if (!g_frameIdMiddleCatches) return frame.ret(frame.call(FrameIdInner<ById>, frame.arg(0) + 1));
    try {
        return frame.ret(frame.call(FrameIdInner<ById>, frame.arg(0) + 1));
    } catch (const ZMTSKException& e) {
        const CValue ex = frame.caught(e);
        const CValue thrown = Var(ex, v_frameIdStacktrace);
        for (int32_t i = 0; i < thrown.length(); ++i) g_frameIdSeen.thrown.emplace_back(thrown[i].text());
    }
    frame.line(24);
    g_frameIdSeen.afterCatch = Error_RunningStackTraceTexts();
    return frame.ret(-1);
}
template <bool ById>
RValue FrameIdOuter(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame = FrameIdOpen<ById>(kFrameIdOuter, "tsk_Script_frame_id_outer", self, other, argc, args);
    frame.line(11);
    return frame.ret(frame.call(FrameIdMiddle<ById>, frame.arg(0)));
}

// Runs the three scripts (frames by id or by text) under an event frame and
// `pooled` frames filling the pool below them (all of it: the three are
// linked past its end); the frames the uncaught exception collected land in
// `thrown`.
template <bool ById>
FrameIdSeen FrameIdRunThree(ZMObjectBase* self, bool pastThePool) {
    ZMObjectBase* other = nullptr;
    g_frameIdSeen = FrameIdSeen{};
    std::vector<std::unique_ptr<ScriptFrame>> fill;
    if (pastThePool) {
        while (g_StackTraceTop != kStackTracePoolEnd)
            fill.push_back(std::make_unique<ScriptFrame>("tsk_Script_frame_id_fill", self, other));
    }
    CValue argument = 1;
    CValue result;
    try {
        CompiledScript_Call(FrameIdOuter<ById>, self, other, result.raw(), 1, argument.raw());
    } catch (const ZMTSKException& e) {
        const CValue frames = Var(e.Value(), v_frameIdStacktrace);
        for (int32_t i = 0; i < frames.length() && i < 3; ++i) g_frameIdSeen.thrown.emplace_back(frames[i].text());
    }
    EXPECT_EQ(g_StackTraceTop, pastThePool ? kStackTracePoolEnd : g_StackTracePool) << "every frame gave its record back";
    while (!fill.empty()) fill.pop_back();
    if (pastThePool) {
        // The fill's frames are the rest of the texts: keep the three scripts' and the event's.
        for (std::vector<std::string>* texts : {&g_frameIdSeen.atThrow, &g_frameIdSeen.afterCatch}) {
            if (texts->size() > 3) texts->resize(3);
        }
        if (g_frameIdSeen.callstack.size() > 3) g_frameIdSeen.callstack.resize(3);
    }
    return g_frameIdSeen;
}

// An error three compiled calls deep shows the same texts with frames named
// by id as with frames named by their text, whether the throw leaves all
// three or the middle one catches it, in the pool and past its end, at a line
// the frame's word holds and at one it keeps apart.
TEST_F(FrameIdTest, AnErrorThreeCallsDeepShowsTheSameTraceByIdAsByText) {
    ASSERT_TRUE(g_frameIdNamesAdded);
    Link(v_frameIdStacktrace);
    ZMObjectBase* self = NewStruct();
    StackTraceFrame event{nullptr, "tsk_Object_o_a_Step_0", -1};
    g_StackTraceHead = &event;
    for (const int32_t innerLine : {33, 70000}) {
        g_frameIdInnerLine = innerLine;
        const std::string inner = "tsk_Script_frame_id_inner (line " + std::to_string(innerLine) + ")";
        for (const bool pastThePool : {false, true}) {
            for (const bool middleCatches : {false, true}) {
                SCOPED_TRACE(std::to_string(innerLine) + (pastThePool ? ", past the pool" : ", in the pool") +
                             (middleCatches ? ", the middle script catches" : ", nothing catches"));
                g_frameIdMiddleCatches = middleCatches;
                const FrameIdSeen byText = FrameIdRunThree<false>(self, pastThePool);
                const FrameIdSeen byId = FrameIdRunThree<true>(self, pastThePool);
                const std::vector<std::string> atThrow = {inner, "tsk_Script_frame_id_middle (line 22)",
                                                          "tsk_Script_frame_id_outer (line 11)"};
                EXPECT_EQ(std::vector<std::string>(byText.atThrow.begin(), byText.atThrow.begin() + 3), atThrow);
                EXPECT_EQ(byId.atThrow, byText.atThrow);
                EXPECT_EQ(byId.callstack, byText.callstack);
                EXPECT_EQ(byText.callstack.at(0), "tsk_Script_frame_id_inner:" + std::to_string(innerLine + 1));
                EXPECT_EQ(byId.scriptName, "tsk_Script_frame_id_inner");
                EXPECT_EQ(byId.scriptName, byText.scriptName);
                EXPECT_EQ(byId.thrown, byText.thrown);
                EXPECT_EQ(std::vector<std::string>(byText.thrown.begin(), byText.thrown.begin() + 3), atThrow);
                EXPECT_EQ(byId.afterCatch, byText.afterCatch);
                if (middleCatches) {
                    EXPECT_EQ(byText.afterCatch.at(0), "tsk_Script_frame_id_middle (line 24)");
                }
                EXPECT_EQ(StackTrace_Innermost(), &event);
            }
        }
    }
    g_StackTraceHead = nullptr;
}

// A line marked in a frame named by id reads back as the same line of a
// frame named by its text, the lines past the word's bits (kept apart) and
// negative ones (no line) too, and a fitting line after one kept apart.
TEST_F(FrameIdTest, EveryLineReadsBackAsInAFrameNamedByText) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    const std::vector<std::vector<int32_t>> marks = {
        {0}, {1}, {65534}, {65535}, {65536}, {70000}, {INT32_MAX}, {-1}, {70000, 5}, {5, 70000}, {-1, 0},
    };
    for (const std::vector<int32_t>& lines : marks) {
        SCOPED_TRACE(testing::PrintToString(lines));
        ScriptFrame byText("tsk_Script_frame_id_inner", self, other);
        for (const int32_t line : lines) byText.line(line);
        const std::vector<std::string> textTrace = Error_RunningStackTraceTexts();
        const int32_t textLine = StackTrace_Line(&byText.trace());
        {
            ScriptFrame byId(kFrameIdInner, self, other);
            for (const int32_t line : lines) byId.line(line);
            EXPECT_EQ(StackTrace_Line(&byId.trace()), lines.back());
            EXPECT_EQ(StackTrace_Line(&byId.trace()), textLine);
            EXPECT_STREQ(StackTrace_Name(&byId.trace()), "tsk_Script_frame_id_inner");
            const std::vector<std::string> idTrace = Error_RunningStackTraceTexts();
            ASSERT_EQ(idTrace.size(), 2u);
            EXPECT_EQ(idTrace[0], textTrace[0]);
        }
    }
    // Entered and not marked yet: line 0, as a frame named by text.
    ScriptFrame byText("tsk_Script_frame_id_inner", self, other);
    ScriptFrame byId(kFrameIdInner, self, other);
    EXPECT_EQ(Error_RunningStackTraceTexts(),
              (std::vector<std::string>{"tsk_Script_frame_id_inner (line 0)", "tsk_Script_frame_id_inner (line 0)"}));
}

// An id no table names reads as a frame without a name does; the tables
// refuse what a look-up could not tell apart or find.
TEST_F(FrameIdTest, TablesRefuseWhatTheyCannotLookUp) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    {
        ScriptFrame unnamed(kFrameIdUnnamed, self, other);
        unnamed.line(3);
        EXPECT_EQ(StackTrace_Name(&unnamed.trace()), nullptr);
        const std::vector<std::string> idTrace = Error_RunningStackTraceTexts();
        ScriptFrame noName(static_cast<const char*>(nullptr), self, other);
        noName.line(3);
        EXPECT_EQ(idTrace, std::vector<std::string>{"<undefined> (line 3)"});
        EXPECT_EQ(Error_RunningStackTraceTexts()[0], idTrace[0]);
    }
    static constexpr FrameName kUnsorted[] = {{kFrameIdProgramFirst + 21, "b"}, {kFrameIdProgramFirst + 20, "a"}};
    static constexpr FrameName kRepeated[] = {{kFrameIdProgramFirst + 20, "a"}, {kFrameIdProgramFirst + 20, "b"}};
    static constexpr FrameName kZero[] = {{0, "zero"}};
    static constexpr FrameName kPastTheLimit[] = {{static_cast<uint16_t>(kFrameIdLimit), "limit"}};
    static constexpr FrameName kOverlapping[] = {{kFrameIdProgramFirst + 9, "a"}, {kFrameIdProgramFirst + 11, "b"}};
    struct Case {
        const char* name;
        const FrameName* names;
        size_t count;
    };
    const Case refused[] = {
        {"unsorted", kUnsorted, std::size(kUnsorted)},
        {"an id twice", kRepeated, std::size(kRepeated)},
        {"id 0", kZero, std::size(kZero)},
        {"an id past the limit", kPastTheLimit, std::size(kPastTheLimit)},
        {"ids among a table's", kOverlapping, std::size(kOverlapping)},
        {"no names", nullptr, 2},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FrameNames_Add(c.names, c.count));
    }
    EXPECT_TRUE(FrameNames_Add(kFrameIdNames, std::size(kFrameIdNames))) << "the same table again";
    EXPECT_STREQ(FrameNames_Find(kFrameIdMiddle.value), "tsk_Script_frame_id_middle");
    EXPECT_EQ(FrameNames_Find(kFrameIdProgramFirst + 9), nullptr);
    EXPECT_EQ(FrameNames_Find(kFrameIdProgramFirst + 20), nullptr) << "a refused table adds nothing";
}

}  // namespace
