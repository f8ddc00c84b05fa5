// The harvester decision met by play in Harvesters II to VI: the player arrives, walks
// by keys to the room's decision terminal (the one of the harvester's flag 1), holds up
// at it, the hacking game is skipped as won, and the decision dialogue that opens is
// answered by keys: the rescue reply sets the stage's flag 1, the destroy reply flag 2.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_api.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {
namespace harvester_decision_walk_test {

constexpr int32_t kEnter = 13;
constexpr int32_t kUp = 38;
constexpr int32_t kDown = 40;
constexpr int32_t kRescued = 1;    // the stage flag of a rescued harvester
constexpr int32_t kDestroyed = 2;  // the stage flag of a destroyed one
// The rows of the decision's answers: destroy, then rescue.
constexpr int32_t kDestroyRow = 0;
constexpr int32_t kRescueRow = 1;
// The decision's texts: the first asked, and after earlier decisions either way.
constexpr double kFirstDecisionText = 410;
constexpr double kLastDecisionText = 412;
constexpr int kWalkFrames = 700;
constexpr int kCursorFrames = 14;  // the answer cursor is locked 12 steps after a move
constexpr int kHoldFrames = 120;
constexpr int kDialogueTries = 20;

class HarvesterDecisionWalkTest : public WalkTest {
protected:
    static std::string Dialog() {
        const CValue dialog = GlobalValue("dialog");
        return dialog.isString() ? dialog.text() : "";
    }
    static double Control(const char* name) { return InstanceValue(FirstInstance(obj::o_control), name).real(); }

    // Up held at the terminal until its game runs or its decision opens; a running game
    // is then skipped as won.
    static testing::AssertionResult HoldUpAt(ZMObjectBase* terminal) {
        IO_OnKeyDown(kUp, 0, false);
        for (int i = 0; i < kHoldFrames && InstanceValue(terminal, "iPlay").real() == 0 && Dialog().empty(); ++i)
            Run(1);
        IO_OnKeyUp(kUp, 0);
        if (Dialog().empty()) {
            if (InstanceValue(terminal, "iPlay").real() == 0)
                return testing::AssertionFailure() << "holding up does not start the terminal's game";
            SetInstanceValue(terminal, "iUnlock", 1);
            Run(2);
        }
        const double conversation = GlobalValue("conversation").real();
        if (Dialog().empty() || conversation < kFirstDecisionText || conversation > kLastDecisionText)
            return testing::AssertionFailure() << "no decision dialogue (conversation " << conversation << ")";
        return testing::AssertionSuccess();
    }

    // Enter completes the line and opens the answers, Down moves to `row`, Enter picks it.
    static testing::AssertionResult Answer(int32_t row) {
        for (int i = 0; i < kDialogueTries && Control("showDialog") == 0; ++i) {
            Run(30);
            PressKey(kEnter);
        }
        for (int i = 0; i < kHoldFrames && Control("answerHeight") < Control("answerHeightMax"); ++i) Run(1);
        if (Control("answerOptions") != 2) return testing::AssertionFailure() << "the answers are not open";
        for (int i = 0; i < kDialogueTries && GlobalValue("rido").real() != row; ++i) {
            PressKey(kDown);
            Run(kCursorFrames);
        }
        if (GlobalValue("rido").real() != row) return testing::AssertionFailure() << "Down does not reach row " << row;
        PressKey(kEnter);
        Run(2);
        return testing::AssertionSuccess();
    }
};

TEST_F(HarvesterDecisionWalkTest, TheTerminalsDecisionRescuesOrDestroysTheHarvester) {
    const struct {
        const char* what;
        int32_t room, from, code;
        bool rescue;
    } cases[] = {
        {"Harvester II, on the harvester's ledge", rm::rm_stage_ionIcarTrap, rm::rm_stage_giant, 2, true},
        {"Harvester III", rm::rm_stage_ionByronTrap, rm::rm_stage_ionByCity, 2, false},
        {"Harvester IV", rm::rm_stage_ionPaxTrap, rm::rm_stage_mech, 2, true},
        {"Harvester V", rm::rm_stage_ionGaeaTrap, rm::rm_stage_ionGaeaCity, 2, false},
        {"Harvester VI, on the mezzanine", rm::rm_stage_ionVantrap, rm::rm_stage_ionPassage, 10, true},
    };
    const BuiltinName bx("x"), by("y"), objectIndex("object_index");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Arrive(c.room, {.from = c.from}));
        const int32_t stage = GlobalValue("stage_id").toInt();
        ASSERT_EQ(StageFlag(stage, kRescued) + StageFlag(stage, kDestroyed), 0) << "not decided yet";
        ZMObjectBase* terminal = RoomCode_Instance(c.code);
        ASSERT_NE(terminal, nullptr);
        ASSERT_EQ(Builtin(terminal, objectIndex).get().real(), obj::objStageTerminal);
        ASSERT_EQ(InstanceValue(terminal, "iDecision").real(), 1);
        const double x = Builtin(terminal, bx).get().real();
        const double y = Builtin(terminal, by).get().real();
        ASSERT_TRUE(WalkTo(Goal{x - 8, y - 16, x + 8, y, -1, "the decision terminal"}, kWalkFrames));
        ASSERT_TRUE(HoldUpAt(terminal));
        ASSERT_TRUE(Answer(c.rescue ? kRescueRow : kDestroyRow));
        EXPECT_EQ(StageFlag(stage, kRescued), c.rescue ? 1 : 0);
        EXPECT_EQ(StageFlag(stage, kDestroyed), c.rescue ? 0 : 1);
    }
}

}  // namespace harvester_decision_walk_test
}  // namespace
