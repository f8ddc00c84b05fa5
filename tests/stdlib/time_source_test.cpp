// Time sources and call_later: periods in frames and seconds, pause and
// resume down a tree, repetitions and restarts, the messages for roots and
// unknown ids, and callbacks that destroy or cancel their own source.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/stdlib/time_source_tree.h"
#include "tests/stdlib/stdlib_fixture.h"

namespace {

// Drives script time sources frame by frame through the script-facing builtins and checks what
// their callback recorded. Every source shares one callback, which appends a text of its arguments
// to `g_calls` and then runs `g_action`, so a test can act from inside a firing source. The
// fixture resets the source tree, registers that callback and clears both globals before each
// test. Tests then create a source, start it, step frames and compare calls, state and console
// text.
std::vector<std::string> g_calls;
std::function<void()> g_action;

// The callback of every test source: records its arguments, then runs the
// test's action.
void RecordCall(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    // The entry is pushed before the action runs, so a call stays on record even when the action
    // destroys the source that made it. Arguments are joined by spaces: "a" and 7 give "call a 7",
    // and no arguments give just "call".
    RValue_InitUndefined(result);
    std::string entry = "call";
    for (int i = 0; i < argc; ++i) {
        StringBuilder b;
        b.AppendValue(&args[i]);
        entry += std::string(" ") + b.Text();
        b.Free();
    }
    g_calls.push_back(entry);
    if (g_action) g_action();
}

// Ids are predictable because each test starts from a reset tree: the first script source gets 3,
// the next 4. Tests that spell out an id in a message rely on this.
class TimeSourceTest : public StdlibTest {
protected:
    void SetUp() override {
        StdlibTest::SetUp();
        Stdlib_ResetState();
        Time_RegisterBuiltins();
        RegisterBuiltins({{"test_time_source_callback", RecordCall, -1}});
        // The callback is handed to the builtins as its function index in a number value, so the
        // function has to be registered before the lookup.
        m_callback = CValue(static_cast<double>(Function_IndexOf("test_time_source_callback")));
        g_calls.clear();
        g_action = nullptr;
    }
    void TearDown() override {
        // The action is global and its lambdas capture source ids, so it must not stay set for a
        // later test whose sources reuse those numbers.
        g_action = nullptr;
        Stdlib_ResetState();
        StdlibTest::TearDown();
    }
    // One frame: `realUs` of real time for roots 0 and 2, `frameUs` for root 1.
    static void Frame(int64_t realUs = 16666, int64_t frameUs = 16666) {
        TimeSource_AdvanceRealTime(realUs);
        TimeSource_UpdateAll(frameUs);
    }
    // `extra` continues the builtin's positional arguments: the callback's argument array, the
    // repetition count (-1 for endless), then the expiry type. Units are 0 for seconds and 1 for
    // frames.
    double Create(int parent, double period, int units, std::vector<CValue> extra = {}) {
        std::vector<CValue> args = {parent, period, units, m_callback};
        args.insert(args.end(), extra.begin(), extra.end());
        return Num(Call("time_source_create", args));
    }
    static CValue Get(const char* builtin, double id) { return Call(builtin, {id}); }

    CValue m_callback;
    // Captures for the fixture's whole life and accumulates, so a test comparing exact text clears
    // it just before the call it checks.
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(TimeSourceTest, FramesPeriodFiresEveryThirdStep) {
    const double id = Create(0, 3, 1, {ArrayOf({}), -1});
    EXPECT_EQ(id, 3) << "script sources are numbered from 3";
    EXPECT_EQ(Num(Get("time_source_get_state", id)), TIME_SOURCE_INITIAL);
    Frame();
    EXPECT_TRUE(g_calls.empty()) << "an initial source does not run";
    Call("time_source_start", {id});
    std::vector<double> remaining;
    for (int i = 0; i < 6; ++i) {
        // Read before the frame is stepped, so the value after a firing already shows the refilled
        // period: frames 3 and 6 fire, and the fourth reading is 3 again.
        remaining.push_back(Num(Get("time_source_get_time_remaining", id)));
        Frame();
    }
    EXPECT_EQ(remaining, (std::vector<double>{3, 2, 1, 3, 2, 1}));
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_TRUE(Get("time_source_get_reps_remaining", id).isUndefined()) << "endless";
    EXPECT_EQ(Num(Get("time_source_get_reps_completed", id)), 2);
}

TEST_F(TimeSourceTest, SecondsSourceFiresOncePerFrameAndKeepsTheRest) {
    const double id = Create(0, 0.5, 0, {ArrayOf({"a", 7}), -1});
    Call("time_source_start", {id});
    // 1.2 s covers the 0.5 s period twice, yet only one call is made. The 0.2 s beyond the second
    // expiry counts towards the next one, which leaves 0.5 - 0.2 = 0.3 s.
    Frame(1200000);
    ASSERT_EQ(g_calls, (std::vector<std::string>{"call a 7"}));
    EXPECT_NEAR(Num(Get("time_source_get_time_remaining", id)), 0.3, 1e-9);
    EXPECT_EQ(Num(Get("time_source_get_period", id)), 0.5);
    EXPECT_EQ(Num(Get("time_source_get_units", id)), 0);
}

TEST_F(TimeSourceTest, RootOneFollowsTheFrameStepNotTheRealTime) {
    const double id = Create(1, 1, 0);
    Call("time_source_start", {id});
    // Ten seconds of real time pass here, but root 1 has moved only 0.8 s. The third frame adds no
    // real time and brings it to 1.2 s, past the one-second period.
    Frame(5000000, 400000);
    Frame(5000000, 400000);
    EXPECT_TRUE(g_calls.empty());
    Frame(0, 400000);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(TimeSourceTest, RepetitionsStopAndStartRunsThemAgain) {
    const double id = Create(0, 1, 1, {ArrayOf({}), 2});
    Call("time_source_start", {id});
    // Two more frames than the two repetitions need, which shows that the stopped source makes no
    // further calls. Starting it again grants two fresh repetitions, for four calls in total.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(Num(Get("time_source_get_state", id)), TIME_SOURCE_STOPPED);
    EXPECT_EQ(Num(Get("time_source_get_time_remaining", id)), 0);
    Call("time_source_start", {id});
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(g_calls.size(), 4u);
    Call("time_source_reset", {id});
    EXPECT_EQ(Num(Get("time_source_get_state", id)), TIME_SOURCE_INITIAL);
    EXPECT_EQ(Num(Get("time_source_get_reps_completed", id)), 0);
}

TEST_F(TimeSourceTest, PauseAndResumeWalkTheTree) {
    const double a = Create(1, 1, 1, {ArrayOf({}), -1});
    const double child = Create(static_cast<int>(a), 1, 1, {ArrayOf({}), -1});
    // Never started, so neither the pause nor the resume of root 1 may change its state.
    const double idle = Create(1, 1, 1);
    Call("time_source_start", {a});
    EXPECT_EQ(Num(Get("time_source_get_state", child)), TIME_SOURCE_ACTIVE) << "start reaches the children";
    Call("time_source_pause", {1});
    EXPECT_EQ(Num(Get("time_source_get_state", a)), TIME_SOURCE_PAUSED);
    EXPECT_EQ(Num(Get("time_source_get_state", child)), TIME_SOURCE_PAUSED);
    Frame();
    EXPECT_TRUE(g_calls.empty());
    Call("time_source_resume", {1});
    EXPECT_EQ(Num(Get("time_source_get_state", child)), TIME_SOURCE_ACTIVE);
    EXPECT_EQ(Num(Get("time_source_get_state", idle)), TIME_SOURCE_INITIAL) << "only paused sources resume";
    Frame();
    // One call each from `a` and its child in the single frame after the resume; the paused frame
    // left none behind.
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(Num(Get("time_source_get_parent", child)), a);
    // Direct children only, in order of creation: the grandchild under `a` is not listed.
    EXPECT_EQ(Show(Get("time_source_get_children", 1)), "[ " + Show(a) + "," + Show(idle) + " ]");
}

TEST_F(TimeSourceTest, CallbacksThatDestroyTheirOwnSource) {
    const double id = Create(0, 1, 1, {ArrayOf({}), -1});
    Call("time_source_start", {id});
    // Destroying a source while its callback runs takes effect in two steps: lookups stop finding
    // it at once, but it leaves the tree only after the callback returns.
    g_action = [id] {
        Call("time_source_destroy", {id});
        EXPECT_FALSE(Get("time_source_exists", id).truth()) << "marked: already absent";
    };
    EXPECT_EQ(TimeSource_Count(), 1);
    Frame();
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(TimeSource_Count(), 0) << "removed once the callback returned";

    // A parent destroyed as a tree from its child's callback is marked whole.
    const double parent = Create(0, 100, 1);
    const double child = Create(static_cast<int>(parent), 1, 1, {ArrayOf({}), -1});
    Call("time_source_start", {child});
    // The second argument asks for the whole tree. The running child is itself part of what is
    // destroyed, so both sources must be gone once the frame ends.
    g_action = [parent] { Call("time_source_destroy", {parent, true}); };
    Frame();
    EXPECT_EQ(TimeSource_Count(), 0);
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(TimeSourceTest, CallLaterRunsOnceOrLoopsAndCancels) {
    // `once` fires on the first frame and `loop` on the second, which makes the two calls. The
    // one-shot source has removed itself by then, so cancelling it reports an unknown index.
    const double once = Num(Call("call_later", {1, 1, m_callback}));
    const double loop = Num(Call("call_later", {2, 1, m_callback, true}));
    EXPECT_FALSE(Get("time_source_exists", once).truth()) << "call_later sources are not in the lookups";
    Frame();
    Frame();
    EXPECT_EQ(g_calls.size(), 2u);
    m_debug.Clear();
    Call("call_cancel", {once});
    EXPECT_EQ(m_debug.Text(), "Error: Index " + Show(once) + " does not correspond to an existing time source\n");
    Call("call_cancel", {loop});
    // Four frames would have given the two-frame loop two more calls had the cancel not taken
    // hold.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(TimeSource_Count(), 0);

    // A looping call that cancels itself from its callback.
    const double self = Num(Call("call_later", {1, 1, m_callback, true}));
    g_action = [self] { Call("call_cancel", {self}); };
    Frame();
    Frame();
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(TimeSource_Count(), 0);
}

TEST_F(TimeSourceTest, StoredArgumentsOutliveACollection) {
    double id = 0;
    {
        // The inner scope drops the test's own handles on the array, so during the collection only
        // the source's stored arguments keep it alive.
        CValue payload = ArrayOf({"kept", 1});
        id = Create(0, 1, 1, {ArrayOf({payload, "x"}), -1});
    }
    Call("time_source_start", {id});
    GC_CollectAll();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"call [ \"kept\",1 ] x"}));
    Call("time_source_destroy", {id});
    GC_CollectAll();
    EXPECT_EQ(TimeSource_Count(), 0);
}

TEST_F(TimeSourceTest, RootsRefuseWhatOnlyScriptSourcesDo) {
    // Gets id 3, which one expected message spells out, and the child below it gets 4. The child
    // is what makes a plain destroy of `a` fail, so both survive the table of refused calls.
    const double a = Create(1, 1, 1);
    Create(static_cast<int>(a), 1, 1);
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        std::string message;
    } cases[] = {
        {"time_source_destroy", {1}, "Error: Cannot destroy a built-in time source\n"},
        {"time_source_destroy", {a}, "Error: Cannot destroy the time source (index 3) until its children have been destroyed\n"},
        {"time_source_start", {0}, "Error: Cannot change the state of a stateless built-in time source\n"},
        {"time_source_pause", {0}, "Error: Cannot change the state of a stateless built-in time source\n"},
        {"time_source_stop", {1}, "Error: Cannot stop a built-in time source\n"},
        {"time_source_reset", {0}, "Error: Cannot reset a built-in time source\n"},
        {"time_source_start", {77}, "Error: Index 77 does not correspond to an existing time source\n"},
        {"time_source_get_period", {2}, "Error: Index 2 does not correspond to an existing time source\n"},
        {"call_cancel", {2}, "Error: Cannot destroy a built-in time source\n"},
    };
    // Root 2 is answered in two ways: the time source builtins treat index 2 as unknown, while
    // `call_cancel` finds it and refuses to destroy a built-in source.
    for (const Case& c : cases) {
        m_debug.Clear();
        Call(c.builtin, c.args);
        EXPECT_EQ(m_debug.Text(), c.message) << c.builtin;
    }
    EXPECT_TRUE(Get("time_source_get_period", 1).isUndefined());
    EXPECT_TRUE(Get("time_source_get_state", 0).isUndefined());
    EXPECT_EQ(Num(Get("time_source_get_state", 1)), TIME_SOURCE_ACTIVE);
    Call("time_source_destroy", {1, true});
    // The count leaves the roots out, so it is 0 while root 1 still exists.
    EXPECT_EQ(TimeSource_Count(), 0) << "a root destroyed as a tree keeps only itself";
    EXPECT_TRUE(Get("time_source_exists", 1).truth());
    EXPECT_EQ(Create(1, 1, 1), 5) << "ids are never reused";
}

TEST_F(TimeSourceTest, ConfigurationFaultsAndClippedPeriods) {
    m_debug.Clear();
    const double id = Create(0, 0, 0);
    EXPECT_EQ(m_debug.Text(), "Warning: Second-based time source period was too low and will be clipped (min: 1e-6).\n");
    EXPECT_DOUBLE_EQ(Num(Get("time_source_get_period", id)), 0.000001);
    m_debug.Clear();
    const double frames = Create(0, 2.7, 1);
    EXPECT_EQ(m_debug.Text(), "Warning: Non-integral period for a frame-based time source will be converted to an integer.\n");
    // The fraction is cut off, not rounded: 2.7 becomes 2. A period of 0.25 would become 0 that
    // way, so it is raised to the one-frame minimum.
    EXPECT_EQ(Num(Get("time_source_get_period", frames)), 2);
    Call("time_source_reconfigure", {frames, 0.25, 1, m_callback});
    EXPECT_EQ(Num(Get("time_source_get_period", frames)), 1) << "clipped to one frame";

    struct Case {
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {{0, 1, 1}, "time_source_create: 4-7 arguments are required"},
        {{0, 1, 5, m_callback}, "Illegal time source unit type: 5"},
        {{0, 1, 0, "nothing"}, "Time source callback must be a method or function"},
        {{0, 1, 0, m_callback, 3}, "Time source callback arguments must be an array"},
        {{0, 1, 0, m_callback, ArrayOf({}), 0}, "Illegal time source repetition value: 0"},
        {{0, 1, 0, m_callback, ArrayOf({}), 1, 2}, "Illegal time source expiry type: 2"},
    };
    // Each row is wrong in one argument, with valid ones before it, so the report names that
    // argument. The two sources counted afterwards are `id` and `frames`.
    for (const Case& c : cases) EXPECT_EQ(ReportOf([&] { Call("time_source_create", c.args); }), c.error);
    EXPECT_EQ(TimeSource_Count(), 2) << "a refused creation leaves nothing half-built in the tree";
    EXPECT_EQ(Num(Call("time_bpm_to_seconds", {120})), 0.5);
    // 60 divided by zero seconds gives infinity and no error, just as 120 beats per minute give 60
    // / 120 = 0.5 s.
    EXPECT_EQ(Num(Call("time_seconds_to_bpm", {0})), std::numeric_limits<double>::infinity());
}

}  // namespace
