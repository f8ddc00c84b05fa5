// The game's shared helper scripts on a started game: their binding to
// global names, the clock text, the easing and angle helpers, the
// oscillator, the blink clock, the timers and the debug log.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/core/timing.h"
#include "engine/object/instance.h"
#include "engine/value/object_base.h"
#include "game/asset_ids.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Calls the shared helper scripts by name on a started game and checks what they return, or the
// variables they leave behind, against tables of cases. Scripts that keep state, such as the
// oscillator and the timers, run on a newly made empty instance, so nothing from an earlier test
// can colour the numbers. The fixture enters the menu room and puts a fake clock in place, which
// the blink test moves by hand before each call. The debug log test changes a switch and a global
// that outlive its calls, so it puts both back at the end.
const BuiltinName b_current_time("current_time");

class UtilityScriptsTest : public RunningGameTest {
protected:
    // The base set-up comes first because Enter needs the running game. The fake clock is already
    // in use by now, since the fixture's members are built before SetUp is called.
    void SetUp() override {
        RunningGameTest::SetUp();
        m_control = Enter(rm::rm_menu);
        ASSERT_NE(m_control, nullptr);
    }
    // A fresh instance to call instance scripts on.
    ZMObjectBase* NewInstance() {
        // The built-in hands back an instance id; CallScriptAs wants the pointer, hence the
        // lookup.
        const CValue id = CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_empty});
        return Instance_Find(id.toInt());
    }
    // Element k of an instance's array variable.
    static double At(ZMObjectBase* instance, const char* name, int32_t k) {
        const CValue array = InstanceValue(instance, name);
        return array[k].real();
    }

    ZMObjectBase* m_control = nullptr;
    // Must stay above the scope, which refers to it: members are built in this order and destroyed
    // in reverse, so the clock outlives the scope.
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(UtilityScriptsTest, EveryScriptWithAFileInitialiserIsBoundToItsGlobalName) {
    std::set<std::string> files;
    // The prefix is cut off by its length alone, which leaves the bare name that script entries
    // carry as their owner.
    for (const GameCodeEntry& e : GameCode_Entries())
        if (e.kind == CodeKind::GlobalScript) files.insert(e.name.substr(std::string("tsk_GlobalScript_").size()));
    int bound = 0;
    for (const GameCodeEntry& e : GameCode_Entries()) {
        // Scripts whose owner is not among the gathered names are passed over. One global holds
        // one method, so two scripts with the same owner but different functions could not both
        // pass the comparison below.
        if (e.kind != CodeKind::Script || !files.count(e.owner)) continue;
        if (e.owner == "__init_global" || e.owner == "__init_d3d") continue;  // numbered initialisers
        const CValue method = GlobalValue(e.owner.c_str());
        // The cast on the next line is unchecked, so the value has to be proven a method first; a
        // failure ends the test here.
        ASSERT_TRUE(method.isObject() && ZMObjectBase_IsMethod(method.object())) << e.owner;
        EXPECT_EQ(static_cast<CScriptRef*>(method.object())->m_callYYC, e.script) << e.owner;
        ++bound;
    }
    // Without a lower bound the loop would also pass if it had matched nothing at all.
    EXPECT_GE(bound, 50);
    for (const char* name : {"scr_time_decode", "scrLerpWox", "scr_stop_handling", "instance_create", "scr_mouseover"})
        EXPECT_TRUE(GlobalValue(name).isObject()) << name;
}

TEST_F(UtilityScriptsTest, ClockTextOfAPlayTime) {
    struct Case {
        CValue t;
        CValue compact;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, infinite, NaN, undefined and string times give an empty text. Compact 1
    // drops leading zero parts: 65 is 01:05, while 3600 has an hour and stays 1:00:00. Fractions
    // are cut, not rounded (59.9 shows 59), and hours run past 99. An undefined or negative
    // compact gives the full form.
    const Case cases[] = {
        {0, 1, ""},           {-5, 0, ""},          {"45", 1, ""},         {CValue(), 1, ""},
        {inf, 1, ""},         {std::nan(""), 0, ""}, {45, 0, "0:00:45"},   {45, 1, "45"},
        {5, 1, "05"},         {65, 1, "01:05"},     {59.9, 0, "0:00:59"},  {754, 1, "12:34"},
        {3600, 1, "1:00:00"}, {3725, 0, "1:02:05"}, {360000, 1, "100:00:00"}, {45, CValue(), "0:00:45"},
        {45, -1, "0:00:45"},
    };
    for (const Case& c : cases) {
        const CValue text = CallScript("scr_time_decode", {c.t, c.compact});
        ASSERT_TRUE(text.isString()) << c.t.real();
        EXPECT_STREQ(text.text(), c.text) << c.t.real() << " compact " << c.compact.real();
    }
    EXPECT_STREQ(CallScript("scr_time_decode", {45}).text(), "0:00:45") << "compact left out";
}

TEST_F(UtilityScriptsTest, EasingAndAngleHelpers) {
    struct Case {
        const char* script;
        std::vector<CValue> args;
        double result;
    };
    // A half step from 9.5 to 10 would give 9.75, but the gap lies within the fourth argument, 1,
    // so the result is 10. scrAngleFix moves an angle by one turn at most: 800 becomes 440, and 0
    // and 360 both stay. scrAngleRotation shifts the first angle by a turn when it is more than
    // 180 from the second: 350 against 10 becomes -10, while 190, exactly 180 away, stays.
    const Case cases[] = {
        {"scrLerpWox", {0, 10, 0.5, 1}, 5},
        {"scrLerpWox", {9.5, 10, 0.5, 1}, 10},
        {"scrLerpWox", {10, 10, 0.3, 0}, 10},
        {"scrLerpWox", {9.999985, 10, 0, 0}, 10},  // within 0.00002 of the target snaps
        {"scrLerpWox", {9.99996, 10, 0, 0}, 9.99996},
        {"scrAngleFix", {370}, 10},
        {"scrAngleFix", {-10}, 350},
        {"scrAngleFix", {360}, 360},
        {"scrAngleFix", {0}, 0},
        {"scrAngleFix", {800}, 440},
        {"scrAngleFix", {-400}, -40},
        {"scrAngleRotation", {350, 10}, -10},
        {"scrAngleRotation", {10, 350}, 370},
        {"scrAngleRotation", {100, 10}, 100},
        {"scrAngleRotation", {190, 10}, 190},
        {"scrAngleRotation", {600, 0}, 240},
    };
    for (const Case& c : cases) {
        CValue result;
        // The arguments are spelled out so that each script gets exactly the number its row holds.
        // A row must have one, two or four of them, because the default branch reads four
        // elements.
        switch (c.args.size()) {
        case 1: result = CallScript(c.script, {c.args[0]}); break;
        case 2: result = CallScript(c.script, {c.args[0], c.args[1]}); break;
        default: result = CallScript(c.script, {c.args[0], c.args[1], c.args[2], c.args[3]}); break;
        }
        EXPECT_DOUBLE_EQ(result.real(), c.result) << c.script << "(" << c.args[0].real() << ", ...)";
    }
}

TEST_F(UtilityScriptsTest, TheOscillatorTurnsAtItsLimitsWithOneCallAtEachTurn) {
    struct Case {
        double low, high, step, repeat;
        std::vector<double> values;
    };
    // The value starts at 0, below the first row's low limit of 0.6, and climbs through it. At a
    // limit one call is spent turning, so 1 appears twice before 0.8. With repeat 0 the second row
    // goes up and down once, then rests at 0.
    const Case cases[] = {
        {0.6, 1, 0.2, 1, {0.2, 0.4, 0.6, 0.8, 1, 1, 0.8, 0.6, 0.6, 0.8, 1, 1, 0.8, 0.6}},
        {0, 1, 0.5, 0, {0.5, 1, 1, 0.5, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The oscillator's value and direction live on the instance, so each row needs its own.
        ZMObjectBase* instance = NewInstance();
        ASSERT_NE(instance, nullptr);
        CallScriptAs(instance, "scr_swap_init");
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(CallScriptAs(instance, "scr_swap", {c.low, c.high, c.step, c.repeat, 0}).real(), c.values[i],
                        1e-9)
                << "call " << i + 1 << " repeat " << c.repeat;
        EXPECT_EQ(At(instance, "arr", 4), 0);
        EXPECT_EQ(At(instance, "arr", 2), c.step);
    }
    // The direction is one for the instance: slot 1 turns when slot 0 does.
    ZMObjectBase* instance = NewInstance();
    CallScriptAs(instance, "scr_swap_init");
    // The first call climbs from 0 to the limit 0.5. Had the second not turned the shared
    // direction, slot 1 would give 0.25 on its first call.
    CallScriptAs(instance, "scr_swap", {0, 0.5, 0.5, 1, 0});
    CallScriptAs(instance, "scr_swap", {0, 0.5, 0.5, 1, 0});  // turns
    EXPECT_EQ(CallScriptAs(instance, "scr_swap", {0, 1, 0.25, 1, 1}).real(), 0) << "slot 1 falls from 0: stays";
}

TEST_F(UtilityScriptsTest, BlinkFollowsTheWallClockWithAOneSecondDefault) {
    struct Case {
        int64_t ms;
        CValue period;
        double result;
    };
    // Times sit at least 40 ms inside their half-periods: reading the clock may
    // move it on by a few milliseconds on a loaded machine.
    const Case cases[] = {
        {10, CValue(), 1},   {900, CValue(), 1}, {1100, CValue(), 0}, {1900, CValue(), 0}, {2100, CValue(), 1},
        {200, 0.25, 1},      {300, 0.25, 0},     {550, 0.25, 1},      {1500, 0, 0},        {1500, -2, 0},
        {500, 0, 1},         {1500, CValue(), 0},
    };
    for (const Case& c : cases) {
        // Other threads' sleeps move the fake clock on too: a call during which
        // it left the case's margin is made again.
        CValue result;
        bool inside = false;
        for (int attempt = 0; attempt < 5 && !inside; ++attempt) {
            // The clock is moved by the difference to the wanted time, in microseconds. That
            // difference is negative when a row lies earlier than the one before, as from 2100 to
            // 200 ms.
            m_clock.Advance(c.ms * 1000 - Timing_GetTimeUs());
            ASSERT_NEAR(Builtin(m_control, b_current_time).get().real(), double(c.ms), 40);
            // An undefined period in the table means the argument is left out, so the script's own
            // default is what gets tested.
            result = c.period.isUndefined() ? CallScriptAs(m_control, "scrBlink", {0, 1})
                                            : CallScriptAs(m_control, "scrBlink", {0, 1, c.period});
            inside = std::abs(Builtin(m_control, b_current_time).get().real() - double(c.ms)) <= 40;
        }
        ASSERT_TRUE(inside) << c.ms << " ms: the clock kept running away";
        EXPECT_EQ(result.real(), c.result) << c.ms << " ms, period " << (c.period.isUndefined() ? -99 : c.period.real()) << Errors();
    }
}

TEST_F(UtilityScriptsTest, TimersTickOncePerCallAndGrowWhenSetBeyondTheirCount) {
    ZMObjectBase* instance = NewInstance();
    ASSERT_NE(instance, nullptr);
    CallScriptAs(instance, "scr_timer_init", {2});
    EXPECT_EQ(InstanceValue(instance, "timers").real(), 2);
    // Two timers give arrays of three: timers are numbered from 1, and element 0 is only filler
    // with a count of 0.
    const CValue periods = InstanceValue(instance, "timer");
    const CValue counts = InstanceValue(instance, "timer_ct");
    ASSERT_EQ(CallBuiltin("array_length", {periods}).real(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(periods[k].real(), 0) << k;
        EXPECT_EQ(counts[k].real(), k == 0 ? 0 : 1) << k;
    }
    CallScriptAs(instance, "scr_timer_set", {1, 3});
    EXPECT_EQ(At(instance, "timer_ct", 1), 1) << "the countdown is left alone";
    std::vector<double> seen;
    for (int i = 0; i < 6; ++i) {
        CallScriptAs(instance, "scr_timer_count");
        seen.push_back(At(instance, "timer_ct", 1));
    }
    // A count at 0 is reloaded by the next call, not by the one that reached it, so a period of 3
    // repeats every four calls.
    EXPECT_EQ(seen, (std::vector<double>{0, 3, 2, 1, 0, 3}));
    EXPECT_EQ(At(instance, "timer_ct", 2), 1) << "an idle timer never moves";

    // Timer 4 lies beyond the count of 2, so the arrays grow. The new timers start with a count of
    // 1, which is why one tick takes timer 4 to 0.
    CallScriptAs(instance, "scr_timer_set", {4, 2});
    EXPECT_EQ(InstanceValue(instance, "timers").real(), 4);
    EXPECT_EQ(At(instance, "timer", 4), 2) << "stored after the growth";
    EXPECT_EQ(At(instance, "timer", 1), 3) << "the other timers keep their periods";
    EXPECT_EQ(At(instance, "timer_ct", 3), 1);
    CallScriptAs(instance, "scr_timer_count");
    EXPECT_EQ(At(instance, "timer_ct", 4), 0);
    EXPECT_EQ(At(instance, "timer_ct", 1), 2);
    CallScriptAs(instance, "scr_timer_alarm");
    EXPECT_EQ(At(instance, "timer_ct", 4), 0);

    // Zero or a negative count sets the count and leaves the arrays.
    for (double n : {0.0, -3.0}) {
        // The periods set earlier survive such a call, so it can't be used to reset the timers.
        CallScriptAs(instance, "scr_timer_init", {n});
        EXPECT_EQ(InstanceValue(instance, "timers").real(), n);
        EXPECT_EQ(At(instance, "timer", 1), 3);
    }
}

TEST_F(UtilityScriptsTest, TheDebugLogWritesOnlyWhileItsSwitchIsOn) {
    // The text is compared as a whole below, so whatever was captured earlier has to be cleared
    // first.
    ConsoleCapture& debug = m_release;
    SetGlobal("zdebug", 1);
    debug.Clear();
    CallScript("scr_debug_message", {12});
    CallScript("secondDebug", {"x"});
    CallScript("scr_debugmsg", {13});
    EXPECT_EQ(debug.Text(), "") << "the log is off";
    EXPECT_TRUE(CallScript("scr_debug_message", {12}).isUndefined());
    DebugLog_Set(true);
    struct Case {
        const char* script;
        double zdebug;
        CValue value;
        const char* line;  // null: nothing written
    };
    // Once the switch is on, only scr_debugmsg also looks at zdebug: it writes at 2 and stays
    // silent at 0, where the other two still write.
    const Case cases[] = {
        {"scr_debug_message", 0, 12, "12"},
        {"secondDebug", 0, "second", "second"},
        {"scr_debugmsg", 2, 13, "13"},
        {"scr_debugmsg", 0, 14, nullptr},
    };
    for (const Case& c : cases) {
        SetGlobal("zdebug", c.zdebug);
        debug.Clear();
        CallScript(c.script, {c.value});
        if (c.line) EXPECT_NE(debug.Text().find(c.line), std::string::npos) << c.script;
        else EXPECT_EQ(debug.Text(), "") << c.script;
    }
    // The checks above are EXPECTs, so a failing row still reaches these two resets.
    DebugLog_Set(false);
    SetGlobal("zdebug", 0);
}

}  // namespace
