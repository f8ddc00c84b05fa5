// The scanner step: its range and view test, a new scan from claim to report,
// what blocks it, how a target is claimed and handed over, the Clone Labs gate,
// the hint glow, and a full bar where there is no stage to record.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scanner/scanner_fixture.h"

namespace {

// Calls the scan step on chosen instances one at a time, so the order in which several objects
// compete for the scanner is fixed by the test. The state they share is global: iScan holds the id
// of the claimed target, or -1, and iScanBar its fill from 0 to 160. A claimed target adds 2 per
// step, is recorded in iScanDone one step after the bar is full, and is reported and released on
// the step after that. Some tests set target and bar themselves to start right at the report.
class ScanStepTest : public ScannerTest {};

TEST_F(ScanStepTest, TheStepRunsOnlyInsideTheViewAndCloserThan160Pixels) {
    ZMObjectBase* far = Terminal(300);
    // The distance is taken from the left edge of the bounding box, not from x, so the limits are
    // built on it: 159 pixels runs and 160 does not. The third case is within range but moves the
    // view away.
    const double left = Get(far, "bbox_left");
    CallSpy spy({"scrScanGetProgress"});
    const struct {
        double playerx, viewX;
        bool runs;
    } cases[] = {{left - 159, 0, true}, {left - 160, 0, false}, {left - 100, 300, false}};
    for (const auto& c : cases) {
        SetGlobal("playerx", c.playerx);
        SetGlobal("view_x", c.viewX);
        // The progress lookup serves as the sign that the step got past its range and view test,
        // so earlier calls must be dropped before each case.
        spy.Clear();
        Step(far);
        EXPECT_EQ(spy.Count("scrScanGetProgress") > 0, c.runs) << c.playerx << " view " << c.viewX;
    }
}

TEST_F(ScanStepTest, ANewScanFillsIn80StepsIsRewardedOnTheNextAndReportedOnTheOneAfter) {
    ZMObjectBase* t = Terminal();
    // The reward is asked from the game's own script, so the test holds whatever modifier applies
    // to the base of 300.
    const double reward = CallScript("scr_epmod", {300}).real();
    SetGlobal("player_energy", 10);
    SetGlobal("player_energybuff", 20);
    CallSpy spy({"scr_sfx", "scr_popup", "scr_stage_getid"});
    AnswerStage(spy, 5);
    for (int i = 1; i <= 80; ++i) {
        Step(t);
        ASSERT_EQ(Bar(), 2 * i) << i;
        ASSERT_EQ(Sounds(spy, 6), i);
    }
    EXPECT_EQ(Target(), IdOf(t));
    // A full bar alone records nothing; the next step writes the stage number 5, given by
    // AnswerStage, as the progress value.
    EXPECT_EQ(Done(kTerminalId), 0);
    Step(t);
    EXPECT_EQ(Done(kTerminalId), 5);
    EXPECT_EQ(GlobalValue("iScanLast").real(), kTerminalId);
    EXPECT_EQ(Sounds(spy, 167), 1);
    EXPECT_EQ(GlobalValue("stage_flash").real(), 0.1);
    EXPECT_EQ(GlobalValue("player_energy").real(), 10 + reward);
    EXPECT_EQ(GlobalValue("player_energybuff").real(), 20 + reward);
    EXPECT_EQ(spy.Count("scr_popup"), 0u);
    Step(t);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    // The text is made of the object's three tags, joined by dashes.
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "Interactive - Terminal - Disabled");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 16777215);
    EXPECT_EQ(Target(), -1);
    EXPECT_EQ(GlobalValue("wikiMode").real(), 0);
    EXPECT_EQ(GlobalValue("canJumpToWiki").real(), 200);
    EXPECT_EQ(GlobalValue("player_energy").real(), 10 + reward) << "paid once";
}

TEST_F(ScanStepTest, AnObjectWithoutAnyKnownTagReportsTooLittleData) {
    ZMObjectBase* t = Terminal();
    CallBuiltin("asset_clear_tags", {obj::objStageTerminalOff, 0});
    CallBuiltin("asset_add_tags", {obj::objStageTerminalOff, "Mysterious", 0});
    // Already scanned, claimed and with a full bar, the terminal goes straight to its report in
    // one step.
    SetDone(kTerminalId, 4);
    SetGlobal("iScan", IdOf(t));
    SetGlobal("iScanBar", 160);
    CallSpy spy({"scr_popup"});
    Step(t);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "NOT ENOUGH SCANNER DATA..");
    CallBuiltin("asset_clear_tags", {obj::objStageTerminalOff, 0});
    CallBuiltin("asset_add_tags", {obj::objStageTerminalOff, CValue("Interactive"), 0});
}

TEST_F(ScanStepTest, ADialogueStopsFillingAndCompletion) {
    ZMObjectBase* t = Terminal();
    CallSpy spy({"scr_popup", "scr_stage_getid"});
    AnswerStage(spy, 5);
    Step(t, 3);
    SetGlobal("dialog", "HELLO");
    Step(t, 2);
    EXPECT_EQ(Bar(), 6) << "the step ends at its blocking test";
    // Fills the bar by hand to show that the dialogue also holds back the recording and the
    // report, not just the filling.
    SetGlobal("iScanBar", 160);
    Step(t, 2);
    EXPECT_EQ(Done(kTerminalId), 0);
    EXPECT_EQ(spy.Count("scr_popup"), 0u);
}

TEST_F(ScanStepTest, FireClaimsAStalledScanButNotOneThatIsFilling) {
    ZMObjectBase* a = Terminal();
    ZMObjectBase* b = Terminal(kAt + 4);
    Step(a, 3);
    ASSERT_EQ(Target(), IdOf(a));
    // This look matters later: b remembers the bar at 6. After a moves it to 8, b's fire press
    // finds a change and is refused, and b now remembers 8. On its next step the bar is still 8,
    // so b claims the target and starts again at 2.
    Step(b);
    EXPECT_EQ(Target(), IdOf(a)) << "no fire, no aim: the first keeps it";
    Step(a);  // the bar moves on since b's last look
    SetGlobal("move_fire", 1);
    Step(b);
    EXPECT_EQ(Target(), IdOf(a)) << "a filling scan is not taken over";
    EXPECT_EQ(GlobalValue("move_fire").real(), 1);
    Step(b);  // the bar stood still since b's last look
    EXPECT_EQ(Target(), IdOf(b));
    EXPECT_EQ(GlobalValue("move_fire").real(), 0) << "the press is used up";
    EXPECT_EQ(Bar(), 2);
}

TEST_F(ScanStepTest, AimingAtTwoUnscannedObjectsHandsTheTargetOverEveryFrame) {
    ZMObjectBase* a = Terminal();
    ZMObjectBase* b = Terminal(kAt + 4);
    // Any direction other than the 990 set by Ready counts as aiming. Each object then takes the
    // target on its own step and the bar restarts, so it stands at 2 after every frame.
    SetGlobal("aimDir", 45);
    for (int frame = 0; frame < 4; ++frame) {
        Step(a);
        EXPECT_EQ(Target(), IdOf(a));
        Step(b);
        EXPECT_EQ(Target(), IdOf(b));
        EXPECT_EQ(Bar(), 2);
    }
}

TEST_F(ScanStepTest, UnscannedObjectsGlowWithTheSkillTheShieldAndPsi) {
    ZMObjectBase* t = Terminal(200);
    SetGlobal("player_shield", 1);
    SetGlobal("player_psi", 50);
    SetGlobal("player_psimin", 10);
    CallSpy spy({"scr_skill_active"});
    // Answers as if skill 7 alone were active, which the glow needs together with the shield and
    // psi above its minimum.
    spy.Answer("scr_skill_active", [](const CallSpy::Args& a) { return CValue(a.at(0).real() == 7 ? 1 : 0); });
    Step(t);
    EXPECT_DOUBLE_EQ(InstanceValue(t, "hit").real(), 0.3);
    Step(t);
    // The glow starts at 0.3 and grows by 0.002 per step; with psi equal to the minimum it stays
    // where it is.
    EXPECT_DOUBLE_EQ(InstanceValue(t, "hit").real(), 0.302);
    SetGlobal("player_psi", 10);
    Step(t);
    EXPECT_DOUBLE_EQ(InstanceValue(t, "hit").real(), 0.302) << "psi at its minimum";
    SetGlobal("player_psi", 50);
    ZMObjectBase* seen = Terminal(220);
    SetDone(kTerminalId, 3);
    Step(seen, 2);
    EXPECT_EQ(InstanceValue(seen, "hit").real(), 0);
    EXPECT_EQ(InstanceValue(seen, "haveScanned").real(), 1);
}

TEST_F(ScanStepTest, AFullBarOutsideTheStageTablePaysAndRecordsNothingAndReportsOnce) {
    ZMObjectBase* t = Terminal();
    SetGlobal("player_energy", 10);
    CallSpy spy({"scr_popup", "scr_sfx", "scr_stage_getid"});
    AnswerStage(spy, 0);
    Step(t, 80);
    // With stage 0 there is nothing to record, so the report comes on this step, one earlier than
    // after a recorded scan, and the target is released.
    Step(t);
    EXPECT_EQ(Done(kTerminalId), 0);
    EXPECT_EQ(GlobalValue("player_energy").real(), 10);
    EXPECT_EQ(Sounds(spy, 167), 0);
    EXPECT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(Target(), -1);
}

class ScanGateTest : public ScannerTest {
protected:
    // The base setup prepares another room, so after the change the player is spawned and the
    // scanner globals are set again. A fatal failure in the base only leaves that function, hence
    // the check before going on.
    void SetUp() override {
        ScannerTest::SetUp();
        if (HasFatalFailure()) return;
        EnterRoom(rm::rm_stage_ionStart);
        ASSERT_NE(Spawn(kAt), nullptr);
        Ready();
    }
};

TEST_F(ScanGateTest, InCloneLabsTheTerminalWaitsForItsFlagAndNeverOpensTheEncyclopedia) {
    ZMObjectBase* t = Terminal();
    SetFlag(1, 0);
    SetGlobal("move_fire", 1);
    Step(t);
    EXPECT_EQ(Target(), -1) << "gated";
    SetDone(kTerminalId, 3);
    // Sets the target directly, because the gate would refuse the claim. The report still appears,
    // but canJumpToWiki stays 0 where other stages set 200.
    SetGlobal("iScan", IdOf(t));
    SetGlobal("iScanBar", 160);
    CallSpy spy({"scr_popup"});
    Step(t);
    EXPECT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(GlobalValue("canJumpToWiki").real(), 0);
    EXPECT_EQ(Target(), -1);
    // With the flag set the scanned terminal can be claimed again and fills at once.
    SetFlag(1, 1);
    SetGlobal("iScanBar", 0);
    // Matches the emptied bar, so the terminal sees one that has stood still since its last look.
    // As it is already scanned, one step fills it to 160 instead of 2.
    SetInstanceValue(t, "lastProgress", 0);
    Step(t);
    EXPECT_EQ(Target(), IdOf(t));
    EXPECT_EQ(Bar(), 160);
}

}  // namespace
