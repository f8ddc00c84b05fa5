// Script exceptions: the exception struct, the unhandled path, the handler
// builtin and the barrier at C boundaries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/error_display.h"
#include "engine/code/exception.h"
#include "engine/code/script_api.h"
#include "engine/core/error.h"
#include "engine/value/object_base.h"
#include "tests/code/calling_fixture.h"

namespace {

using ExceptionTest = CallingTest;

// The slots start unlinked at -1. A test passes a slot to Link before it reads that member through
// Var.
NameSlot v_message{"message", -1};
NameSlot v_longMessage{"longMessage", -1};
NameSlot v_script{"script", -1};
NameSlot v_line{"line", -1};
NameSlot v_stacktrace{"stacktrace", -1};

// Builds the exception that several tests share. The frames are listed innermost first and the
// last argument must match their number. The long message ends in its own newline, which the
// unhandled text relies on.
CValue MakeException() {
    const char* frames[] = {"scr_b (line 4)", "scr_a (line 2)", "tsk_Object_o_x_Step_0 (line 1)"};
    CValue e;
    Exception_Create(e.raw(), nullptr, nullptr, "boom", "ERROR in\nboom\n", "scr_b", 4, frames, 3);
    return e;
}

TEST_F(ExceptionTest, ExceptionStructCarriesItsFields) {
    for (NameSlot* s : {&v_message, &v_longMessage, &v_script, &v_line, &v_stacktrace}) Link(*s);
    const CValue e = MakeException();
    ASSERT_TRUE(e.isObject());
    EXPECT_STREQ("ZMTSKException", e.object()->m_class);
    // The prototype carries the class name of the struct wrapped in double square brackets.
    EXPECT_STREQ("[[ZMTSKException]]", e.object()->m_prototype->m_class);
    EXPECT_STREQ("boom", Var(e, v_message).get().text());
    EXPECT_STREQ("ERROR in\nboom\n", Var(e, v_longMessage).get().text());
    EXPECT_STREQ("scr_b", Var(e, v_script).get().text());
    EXPECT_EQ(4.0, Var(e, v_line).get().real());
    // The trace is a script array in the order given to MakeException, so index 0 is the frame
    // that failed and index 2 the outermost one.
    const CValue trace = Var(e, v_stacktrace);
    ASSERT_EQ(3, trace.length());
    EXPECT_STREQ("scr_b (line 4)", trace[0].text());
    EXPECT_STREQ("tsk_Object_o_x_Step_0 (line 1)", trace[2].text());
    EXPECT_STREQ("boom", ZMTSKException(e).Message());
}

// With no handler installed the long message is framed by two rules of 92 '#' and the stack frames
// follow, one to a line. The second rule starts a new line without an added newline because the
// long message already ends in one.
TEST_F(ExceptionTest, UnhandledWithoutHandlerShowsTheFramedTextAndGivesOne) {
    const CValue e = MakeException();
    EXPECT_EQ(1, Exception_HandleUnhandledCode(*e.raw()));
    const std::string rule(92, '#');
    const std::string expected =
        rule + "\nERROR in\nboom\n" + rule + "\nscr_b (line 4)\nscr_a (line 2)\ntsk_Object_o_x_Step_0 (line 1)\n";
    EXPECT_EQ(expected, Error_LastText());
    EXPECT_TRUE(Error_State().aborting);
}

// A thrown value that is no exception struct has neither long message nor trace, so its plain text
// and one newline are shown, without rules. The temporary CValue lives until the full expression
// ends, which covers the call that reads through raw().
TEST_F(ExceptionTest, UnhandledOtherValueShowsItsText) {
    EXPECT_EQ(1, Exception_HandleUnhandledCode(*CValue("plain text").raw()));
    EXPECT_EQ("plain text\n", std::string(Error_LastText()));
}

int g_handlerCalls = 0;
// Returns 5 for an object argument and 0 for anything else, so an exit code of 5 proves both that
// the handler's result is used and that the exception struct arrived as argument 0.
RValue tsk_Script_handler(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_handler", self, other, argc, args);
    ++g_handlerCalls;
    return frame.ret(frame.arg(0).isObject() ? 5 : 0);
}
RValue tsk_Script_silent(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_silent", self, other, argc, args);
    return frame.ret();
}

TEST_F(ExceptionTest, HandlerBuiltinSwapsHandlersAndTheHandlerGivesTheExitCode) {
    g_handlerCalls = 0;  // counts this test's calls only, whatever ran before
    CValue first = Method_New(tsk_Script_handler);
    CValue previous;
    F_ExceptionUnhandledHandler(previous.raw(), nullptr, nullptr, 1, first.raw());
    // The builtin hands back the handler it replaces; with none installed before, that is
    // undefined.
    EXPECT_TRUE(previous.isUndefined());

    const CValue e = MakeException();
    EXPECT_EQ(5, Exception_HandleUnhandledCode(*e.raw()));
    EXPECT_EQ(1, g_handlerCalls);
    EXPECT_TRUE(Error_State().capture) << "nothing is reported after a handler ran";
    EXPECT_FALSE(ErrorOccurred());
    // The handled path leaves capture on. It is switched off by hand so that the second half
    // starts as the first did.
    Error_State().capture = false;

    CValue second = Method_New(tsk_Script_silent);
    F_ExceptionUnhandledHandler(previous.raw(), nullptr, nullptr, 1, second.raw());
    // Compares object identity: the second swap must give back the very method object installed by
    // the first.
    EXPECT_EQ(first.object(), previous.object());
    // A handler that returns nothing: the int32 of undefined (read after
    // the handler ran, while errors are captured).
    const int code = Exception_HandleUnhandledCode(*e.raw());
    EXPECT_EQ(CValue().toInt(), code);
}

// A refused argument must report its error and also leave the installed handler alone, so the
// handler is still undefined after each case.
TEST_F(ExceptionTest, HandlerBuiltinRefusesWhatItCannotCall) {
    struct Case {
        CValue argument;
        const char* error;
    };
    const Case cases[] = {
        {CValue(-1), "attempting to call invalid function with script index -1"},
        {CValue("text"), "argument needs to be callable"},
    };
    for (const Case& c : cases) {
        CValue result;
        EXPECT_EQ(c.error, ReportOf([&] {
            F_ExceptionUnhandledHandler(result.raw(), nullptr, nullptr, 1, const_cast<RValue*>(c.argument.raw()));
        }));
        EXPECT_TRUE(CValue::View(Exception_GetUnhandledHandler()).isUndefined());
    }
}

// qsort is a C frame: the comparator's exception is kept and rethrown after.
CExceptionBarrier* g_barrier = nullptr;
// qsort passes no context to its comparator, hence the barrier in a global that must be set before
// the sort starts. Sorting five distinct values has to compare 3 with something, so the throw is
// certain to happen whatever order the library picks.
int CompareThrowing(const void* a, const void* b) {
    return g_barrier->Run(0, [&]() -> int {
        const int x = *static_cast<const int*>(a);
        const int y = *static_cast<const int*>(b);
        if (x == 3 || y == 3) throw ZMTSKException(CValue("no threes"));
        // The subtraction cannot overflow, as the values lie between 1 and 5.
        return x - y;
    });
}

TEST_F(ExceptionTest, BarrierCarriesAnExceptionAcrossACLibraryFrame) {
    int values[] = {5, 3, 1, 4, 2};
    CExceptionBarrier barrier;
    g_barrier = &barrier;
    std::qsort(values, 5, sizeof(int), CompareThrowing);
    EXPECT_TRUE(barrier.Failed());
    try {
        barrier.Rethrow();
        FAIL() << "the kept exception is rethrown";
    } catch (const ZMTSKException& e) {
        EXPECT_STREQ("no threes", e.Value().text());
    }
    // Rethrow hands the exception over, and the barrier no longer counts as failed.
    EXPECT_FALSE(barrier.Failed());
}

TEST_F(ExceptionTest, ThrowReportCollectsTheStackTrace) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    Link(v_stacktrace);
    try {
        ScriptFrame frame("tsk_Script_thrower", self, other);
        // The line has to be set before the throw, since the trace text is made from the frame's
        // current line.
        frame.line(9);
        Exception_ThrowReport("broken");
    } catch (const ZMTSKException& e) {
        EXPECT_STREQ("broken", e.Message());
        const CValue trace = Var(e.Value(), v_stacktrace);
        ASSERT_EQ(1, trace.length());
        EXPECT_STREQ("tsk_Script_thrower (line 9)", trace[0].text());
    }
    // Leaving the try block destroyed the frame, and its destructor unlinked it.
    EXPECT_EQ(nullptr, StackTrace_Innermost());
}

// Script frames link their stack-trace frames in call order at any depth
// (past the frames kept for them too) and unlink them in reverse order; a
// frame that catches what frames inside it threw is the innermost again,
// and the next frame links in front of it.
TEST_F(ExceptionTest, ScriptFramesLinkTheirTracesInCallOrderAtAnyDepth) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    Link(v_stacktrace);
    const char* names[] = {"tsk_Script_even", "tsk_Script_odd"};
    const size_t depth = kStackTracePoolSize + 40;
    // The frames are held by pointer because the chain refers to their addresses: a growing vector
    // moves the pointers, not the frames.
    std::vector<std::unique_ptr<ScriptFrame>> frames;
    // The chain from the head: every frame in `frames`, innermost first.
    auto expectChain = [&] {
        size_t seen = 0;
        for (StackTraceWalk walk; const StackTraceFrame* f = walk.frame(); walk.next(), ++seen) {
            ASSERT_LT(seen, frames.size());
            const size_t i = frames.size() - 1 - seen;
            ASSERT_EQ(f, &frames[i]->trace());
            ASSERT_EQ(f->line, static_cast<int32_t>(i));
            ASSERT_STREQ(f->name, names[i % 2]);
        }
        EXPECT_EQ(seen, frames.size());
    };
    // Name and line both come from the frame's index: the size before the push for the name, the
    // size minus one after it for the line.
    auto push = [&] {
        frames.push_back(std::make_unique<ScriptFrame>(names[frames.size() % 2], self, other));
        frames.back()->line(static_cast<int32_t>(frames.size() - 1));
    };
    while (frames.size() < depth) push();
    expectChain();
    // Back below the end of the kept frames and past it again.
    while (frames.size() > kStackTracePoolSize - 20) frames.pop_back();
    expectChain();
    while (frames.size() < depth) push();
    expectChain();
    // Popping from the back destroys the innermost frame first, the order in which the chain must
    // be unlinked.
    while (!frames.empty()) {
        frames.pop_back();
        ASSERT_EQ(StackTrace_Innermost(), frames.empty() ? nullptr : &frames.back()->trace());
    }

    // A std::function, so that the lambda can call itself by name. Exception_ThrowReport does not
    // return, which ends the recursion at level 0.
    std::function<void(int)> nest = [&](int level) {
        ScriptFrame frame("tsk_Script_nest", self, other);
        frame.line(level);
        if (level == 0) Exception_ThrowReport("deep");
        nest(level - 1);
    };
    {
        ScriptFrame catcher("tsk_Script_catcher", self, other);
        catcher.line(3);
        try {
            nest(20);
        } catch (const ZMTSKException& e) {
            const CValue value = catcher.caught(e);
            EXPECT_EQ(StackTrace_Innermost(), &catcher.trace());
            // nest(20) opens frames for levels 20 down to 0, which is 21, and the catcher makes
            // 22.
            EXPECT_EQ(Var(value, v_stacktrace).get().length(), 22) << "the nested frames and the catcher";
            ScriptFrame next("tsk_Script_next", self, other);
            StackTraceWalk walk;
            EXPECT_EQ(walk.frame(), &next.trace());
            walk.next();
            EXPECT_EQ(walk.frame(), &catcher.trace());
            EXPECT_EQ(next.trace().line, 0);
            EXPECT_EQ(catcher.trace().line, 3);
        }
    }
    EXPECT_EQ(nullptr, StackTrace_Innermost());
}

// A script recursing past the pool's end and failing at the bottom: the
// error's trace names every frame innermost first with its line, and as the
// throw unwinds, each frame it leaves (linked past the pool, then pooled)
// gives back its record and the array owner of the frame below.
TEST_F(ExceptionTest, RecursionPastThePoolFailsWithEveryFrameInItsTrace) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = nullptr;
    Link(v_stacktrace);
    // Thirty levels past the pool size; together with the catcher, depth + 1 frames are linked at
    // the throw.
    const int depth = static_cast<int>(kStackTracePoolSize) + 30;
    std::function<void(int)> recurse = [&](int level) {
        ScriptFrame frame("tsk_Script_recurse", self, other);
        frame.line(level);
        if (level == depth) Exception_ThrowReport("too deep");
        recurse(level + 1);
    };
    ScriptFrame catcher("tsk_Script_catcher", self, other);
    catcher.line(7);
    // A marker value that must be found again after the unwinding, whatever the frames in between
    // did to the owner.
    ArrayOwner_Set(0x5150);
    try {
        recurse(1);
        ADD_FAILURE() << "the bottom frame throws";
    } catch (const ZMTSKException& e) {
        EXPECT_EQ(StackTrace_Innermost(), &catcher.trace()) << "every frame gave its record back";
        EXPECT_EQ(ArrayOwner_Save(), 0x5150) << "the catcher's owner is back";
        const CValue trace = Var(e.Value(), v_stacktrace);
        ASSERT_EQ(trace.length(), depth + 1);
        // Level depth - 30 equals the pool size, so it and the level below it test the changeover;
        // the other levels test both ends. Level n stands at index depth - n: the bottom frame at
        // 0, level 1 at depth - 1, and the catcher after it at depth.
        for (const int level : {depth, depth - 30, depth - 31, 2, 1}) {
            const std::string expected = "tsk_Script_recurse (line " + std::to_string(level) + ")";
            EXPECT_EQ(expected, trace[depth - level].text()) << level;
        }
        EXPECT_STREQ("tsk_Script_catcher (line 7)", trace[depth].text());
    }
}

}  // namespace
