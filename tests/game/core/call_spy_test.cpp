// The call spy on a running game: the calls of spied builtins and scripts with
// their arguments, calling instances and order; answers, also one that calls
// what is spied on again; clearing; the builtins' own routines back after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

class CallSpyTest : public RunningGameTest {};

TEST_F(CallSpyTest, RecordsEveryCallInOrderWithItsArgumentsAndCaller) {
    ZMObjectBase* control = Enter(rm::rm_stats);
    ASSERT_NE(control, nullptr);
    const double stage = CallScript("scr_stage_getid_remote", {rm::rm_stage_deadend}).real();
    CallSpy spy({"abs", "max", "scr_stage_getid_remote"});
    EXPECT_EQ(CallBuiltin("abs", {-2.5}).real(), 2.5) << "an unanswered builtin still runs";
    EXPECT_EQ(CallBuiltin("max", {1, 7, 3}).real(), 7);
    EXPECT_EQ(CallScriptAs(control, "scr_stage_getid_remote", {rm::rm_stage_deadend}).real(), stage)
        << "an unanswered script still runs";
    EXPECT_EQ(CallBuiltin("abs", {4}).real(), 4);
    ASSERT_EQ(spy.Count("abs"), 2u);
    EXPECT_EQ(spy.Calls("abs")[0].size(), 1u);
    EXPECT_EQ(spy.Calls("abs")[0][0].real(), -2.5);
    EXPECT_EQ(spy.Calls("abs")[1][0].real(), 4);
    ASSERT_EQ(spy.Count("max"), 1u);
    EXPECT_EQ(spy.Calls("max")[0].size(), 3u);
    EXPECT_EQ(spy.Calls("max")[0][1].real(), 7);
    ASSERT_EQ(spy.Count("scr_stage_getid_remote"), 1u);
    EXPECT_EQ(spy.Calls("scr_stage_getid_remote")[0][0].real(), rm::rm_stage_deadend);
    EXPECT_EQ(spy.CountBy("scr_stage_getid_remote", control), 1u);
    EXPECT_EQ(spy.CountBy("abs", control), 0u);
    EXPECT_EQ(spy.CallsBy("abs", nullptr).size(), 2u);
    EXPECT_EQ(spy.Order(), (std::vector<std::string>{"abs", "max", "scr_stage_getid_remote", "abs"}));
    // The order read again after more calls holds them too.
    CallBuiltin("max", {2, 1});
    EXPECT_EQ(spy.Order(), (std::vector<std::string>{"abs", "max", "scr_stage_getid_remote", "abs", "max"}));
    spy.Clear();
    EXPECT_EQ(spy.Count("abs"), 0u);
    EXPECT_EQ(spy.CountBy("scr_stage_getid_remote", control), 0u);
    EXPECT_TRUE(spy.Order().empty());
    CallBuiltin("abs", {-1});
    EXPECT_EQ(spy.Order(), std::vector<std::string>{"abs"});
}

TEST_F(CallSpyTest, AnAnswerStandsForTheCallAndMayCallWhatIsSpiedOnAgain) {
    {
        CallSpy spy({"abs"});
        std::vector<double> seen;
        spy.Answer("abs", [&](const CallSpy::Args& args) {
            // Every call made inside the answer is recorded, which grows the
            // record the outer call is in; the outer arguments stay as they were.
            if (args[0].real() < 0) {
                for (int i = 0; i < 40; ++i) CallBuiltin("abs", {i});
            }
            seen.push_back(args[0].real());
            return CValue(100 + args[0].real());
        });
        EXPECT_EQ(CallBuiltin("abs", {-3}).real(), 97);
        ASSERT_EQ(spy.Count("abs"), 41u);
        EXPECT_EQ(spy.Calls("abs")[0][0].real(), -3);
        EXPECT_EQ(spy.Calls("abs")[40][0].real(), 39);
        ASSERT_EQ(seen.size(), 41u);
        EXPECT_EQ(seen.back(), -3);
        EXPECT_EQ(spy.Order().size(), 41u);
    }
    EXPECT_EQ(CallBuiltin("abs", {-3}).real(), 3) << "the builtin's own routine is back";
}

}  // namespace
