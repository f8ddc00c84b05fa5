// The stage terminal: its wait, engagement and release, the clock with its hits and
// the drone's help offer, the win and its flag, the drone's task, the special stages
// and the controls of both games.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/minigames/minigame_fixture.h"

namespace {

// Runs a terminal frame by frame with chosen inputs and checks its engagement, hits, win, unlock
// flag and controls. Engage leaves up held, so the game goes on until a test sets move_up back to
// 0. Tests write the run's clock, iPlayDur, directly to reach a moment of the game, and put
// heldInc to 0 where the next advance must be exactly 0.1. Obstacles have to be set after
// engaging, because every idle step draws new ones. CountOf counts how often a message stands in
// the release log.
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StageTerminalTest : public MiniGameTest {
protected:
    // A fatal failure in the base set-up returns only from that function, hence the check before
    // the player is spawned.
    void SetUp() override {
        MiniGameTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(Spawn(kAt), nullptr);
        // The drone that came with the player goes: the tests bring their own.
        CallBuiltin("instance_destroy", {obj::o_player_drone});
        // One frame is run after the destruction, and the count is then asserted, so that each
        // test begins with no drone but its own.
        Run(1);
        ASSERT_EQ(InstanceCount(obj::o_player_drone), 0);
    }
    // Up held at the terminal for one frame: it is engaged.
    static void Engage(ZMObjectBase* terminal) {
        SetGlobal("move_up", 1);
        Run(1);
        ASSERT_EQ(Number(terminal, "iPlay"), 1);
    }
    // A tunnel whose gates block every place but 3 (gate C upright), the marker at 0.
    static void Blocked(ZMObjectBase* terminal) {
        // The marker at place 0 is hit by whichever gate is tested. Called after Engage, since an
        // idle step before it would replace these gates.
        SetAll(terminal, {{"gameType", 0}, {"playerPosition", 0}, {"gameObstacle1", spr::spr_638},
                          {"gameObstacle2", spr::spr_638}, {"gameObstacle3", spr::spr_638}, {"gameScale1", 1},
                          {"gameScale2", 1}, {"gameScale3", 1}});
    }
    static ZMObjectBase* Drone(double x = kAt + 40) { return Place(obj::o_player_drone, x, kStand - 60); }
};

TEST_F(StageTerminalTest, ItWaitsOneSecondAfterCreationBeforeUpEngagesIt) {
    // Created with Linked and not with Hacking, which sets waitCd to 0 and so removes the very
    // wait under test.
    ZMObjectBase* terminal = Linked(obj::objStageTerminal, kAt, kStand, 5);
    const int second = int(Get(terminal, "room_speed"));
    ASSERT_GT(second, 1);
    SetGlobal("move_up", 1);
    // Up is held from the first frame. At a room speed of 60, 59 frames would pass without effect
    // and the 60th would engage.
    Run(second - 1);
    EXPECT_EQ(Number(terminal, "iPlay"), 0);
    EXPECT_EQ(GlobalValue("camLift").real(), 0);
    Run(1);
    EXPECT_EQ(Number(terminal, "iPlay"), 1);
    EXPECT_EQ(GlobalValue("camLift").real(), 1);
}

TEST_F(StageTerminalTest, ReleasingUpDiscardsTheRunAndTheNextEngagementHasNewObstacles) {
    ZMObjectBase* terminal = Hacking();
    Engage(terminal);
    // A clock well away from 0 makes the reset on release visible.
    SetInstanceValue(terminal, "iPlayDur", 50);
    // The spy starts after the engagement, so draws made by earlier idle steps are not counted.
    CallSpy spy({"scrMiniGameRandomize"});
    Run(3);
    EXPECT_EQ(spy.CountBy("scrMiniGameRandomize", terminal), 0u) << "kept while engaged";
    SetGlobal("move_up", 0);
    Run(1);
    EXPECT_EQ(Number(terminal, "iPlay"), 0);
    EXPECT_EQ(Number(terminal, "iPlayDur"), 0);
    EXPECT_EQ(Number(terminal, "heldInc"), 0);
    EXPECT_EQ(GlobalValue("camLift").real(), 0);
    EXPECT_EQ(spy.CountBy("scrMiniGameRandomize", terminal), 1u) << "drawn anew in every idle step";
    Engage(terminal);
    // Still 1: the engaging frame draws nothing new, so the run is played with the obstacles of
    // the last idle step.
    EXPECT_EQ(spy.CountBy("scrMiniGameRandomize", terminal), 1u);
    EXPECT_NEAR(Number(terminal, "iPlayDur"), 0.1, 1e-9) << "the clock starts at 0.1 a frame";
}

TEST_F(StageTerminalTest, AShortRunTestsOnlyItsFirstObstacleAndIsWonAtItsFinalFrame) {
    ZMObjectBase* terminal = Hacking(5);
    Engage(terminal);
    Blocked(terminal);
    // Gate 2 blocks the marker at clock 60, but a run of 32 never tests it.
    SetAll(terminal, {{"finalFrame", 32}, {"iPlayDur", 60}});
    CallSpy spy({"scr_sfx"});
    // The clock of 60 is already past the final frame of 32, so a single frame is enough to win.
    Run(1);
    // No flash although the marker stands at a blocked place: the second gate was not tested.
    EXPECT_EQ(Number(terminal, "iFailBlend"), 0);
    EXPECT_EQ(Number(terminal, "iUnlock"), 1);
    EXPECT_EQ(Flag(5).real(), 1);
    // A run reaching 32 from below.
    SetFlag(5, 0);
    // The first terminal is already won and up is still held, so one plain frame engages this one
    // without a call to Engage.
    ZMObjectBase* other = Hacking(6, kAt + 4);
    // Place 3 is the one that passes the upright gate C.
    SetAll(other, {{"gameType", 0}, {"playerPosition", 3}});
    Run(1);  // engaged
    ASSERT_EQ(Number(other, "iPlay"), 1);
    SetAll(other, {{"finalFrame", 32}, {"iPlayDur", 31.95}, {"heldInc", 0}});
    spy.Clear();
    Run(1);
    // 31.95 and an advance of 0.1 give 32.05. The final frame is passed, but the win is not yet
    // there in this frame; it comes within the next three.
    EXPECT_NEAR(Number(other, "iPlayDur"), 32.05, 1e-9);
    EXPECT_EQ(Number(other, "iUnlock"), 0);
    Run(3);
    EXPECT_EQ(Number(other, "iUnlock"), 1);
    EXPECT_EQ(Flag(6).real(), 1);
    // Each of the three sounds of a win plays once, though several frames were run.
    for (double sound : {7, 26, 252}) EXPECT_EQ(SoundsBy(spy, other, sound), 1) << sound;
}

TEST_F(StageTerminalTest, AHitFlashesSoundsRunsTheClockBackAndTheFirstHasEachDroneOfferHelp) {
    ZMObjectBase* first = Drone(kAt + 40);
    ZMObjectBase* second = Drone(kAt - 40);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ZMObjectBase* terminal = Hacking();
    Engage(terminal);
    Blocked(terminal);
    SetAll(terminal, {{"iPlayDur", 26.95}, {"heldInc", 0}});
    CallSpy spy({"scr_sfx", "scr_dialog"});
    // The clock goes from 26.95 to 27.05 and so passes 27, where the first gate is tested.
    Run(1);
    EXPECT_NEAR(Number(terminal, "iFailBlend"), 1, 1e-9);
    EXPECT_EQ(SoundsBy(spy, terminal, 126), 1);
    // The dialogue calls are made with the drones as the calling instance, not the terminal, and
    // each drone makes its own.
    EXPECT_EQ(spy.CountBy("scr_dialog", first), 1u) << "offered as the first drone";
    EXPECT_EQ(spy.CountBy("scr_dialog", second), 1u) << "and as the second";
    EXPECT_EQ(spy.CountBy("scr_dialog", terminal), 0u);
    EXPECT_EQ(GlobalValue("conversation").real(), 303);
    EXPECT_EQ(Number(terminal, "helpOffered"), 1);
    // The dialogue restarts the run; a later hit offers nothing.
    Run(1);
    EXPECT_EQ(Number(terminal, "iPlayDur"), 0);
    // The dialogue is closed by hand. Up was never released, so the run can go on in the next
    // frame.
    SetGlobal("dialog", "");
    Run(1);
    // Sets up a second hit like the first: the clock at the first gate and no flash left over.
    SetAll(terminal, {{"iPlayDur", 27}, {"iFailBlend", 0}});
    spy.Clear();
    Run(1);
    EXPECT_EQ(SoundsBy(spy, terminal, 126), 1);
    EXPECT_EQ(spy.Count("scr_dialog"), 0u);
    // The rewind takes 1 a frame besides the advance.
    const double before = Number(terminal, "iPlayDur");
    Run(1);
    // A loss of 1 against an advance of 0.1 would be 0.9 in all; the margin of 0.6 leaves room for
    // a faster clock.
    EXPECT_LT(Number(terminal, "iPlayDur"), before - 0.6);
}

TEST_F(StageTerminalTest, WithoutADroneTheOfferIsCountedAsMade) {
    ZMObjectBase* terminal = Hacking();
    Engage(terminal);
    Blocked(terminal);
    SetInstanceValue(terminal, "iPlayDur", 27);
    CallSpy spy({"scr_dialog"});
    Run(1);
    // The offer is marked as made with nobody there to make it, and no dialogue opens.
    EXPECT_EQ(Number(terminal, "helpOffered"), 1);
    EXPECT_EQ(spy.Count("scr_dialog"), 0u);
    EXPECT_EQ(GlobalValue("dialog"), CValue(""));
}

TEST_F(StageTerminalTest, WithTheDronesHackAcceptedUpSendsTheDroneAndNeverStartsTheGame) {
    ZMObjectBase* drone = Drone(kAt + 120);
    ASSERT_NE(drone, nullptr);
    SetGlobal("player_hack", 1);
    ZMObjectBase* terminal = Hacking();
    SetGlobal("move_up", 1);
    for (int i = 0; i < 3; ++i) {
        // Put back to 0 before each frame, so the test shows that the drone is sent in every frame
        // and not only in the first.
        SetInstanceValue(drone, "doTask", 0);
        Run(1);
        EXPECT_EQ(Number(drone, "doTask"), 1) << i;
        EXPECT_EQ(Number(terminal, "iPlay"), 0) << i;
    }
    SetGlobal("player_hack", 0);
}

TEST_F(StageTerminalTest, AnUnlockIdOutsideTheTableSetsNothingAndIsReportedOnce) {
    // 25 lies outside the table and 2.5 is not a whole number; both must be refused.
    for (double id : {25.0, 2.5}) {
        SCOPED_TRACE(id);
        // The log is emptied for each id, so the report of the first does not count for the
        // second.
        m_release.Clear();
        ZMObjectBase* terminal = Hacking(0);
        // Written separately because Hacking takes a whole number and would turn 2.5 into 2.
        SetInstanceValue(terminal, "unlockid", id);
        const CValue before = GlobalValue("stage_unlock");
        // Marks the terminal as hacked without playing. Three frames follow, so a report repeated
        // in each frame would be counted three times.
        SetInstanceValue(terminal, "iUnlock", 1);
        Run(3);
        const CValue row = GlobalValue("stage_unlock")[kStage];
        // An unchanged length shows that the row was not extended to make room for the id.
        EXPECT_EQ(row.length(), CValue(before[kStage]).length());
        EXPECT_EQ(CountOf(m_release.Text(), "TERMINAL UNLOCK OUT OF RANGE"), 1) << m_release.Text();
        CallBuiltin("instance_destroy", {Get(terminal, "id")});
    }
}

TEST_F(StageTerminalTest, FlightRisesFasterTheLongerJumpIsHeldAndStaysInItsBand) {
    ZMObjectBase* terminal = Hacking();
    SetInstanceValue(terminal, "gameType", 1);
    Engage(terminal);
    SetAll(terminal, {{"yPlayUp", 6}, {"playHold", 0}, {"playRelease", 0}});
    SetGlobal("move_jump", 1);
    Run(10);
    EXPECT_EQ(Number(terminal, "playHold"), 10);
    // Each frame lifts by 0.1 plus the frames held divided by 120. Ten frames give 10 times 0.1
    // plus (1 + 2 + ... + 10) / 120, about 1.458, so 6 becomes about 4.542 and iPlayUp is 4.
    EXPECT_NEAR(Number(terminal, "yPlayUp"), 6 - (1 + 55.0 / 120), 1e-9);
    EXPECT_EQ(Number(terminal, "iPlayUp"), std::floor(6 - (1 + 55.0 / 120)));
    // At the top: one more rise from just above 1, then no further.
    SetAll(terminal, {{"yPlayUp", 1.01}, {"playHold", 19}});
    Run(3);
    // The hold count goes from 19 to 20 and the lift is 0.1 + 20 / 120, about 0.267. From 1.01
    // this leads to about 0.743, below 1, so the other two frames change nothing.
    EXPECT_NEAR(Number(terminal, "yPlayUp"), 1.01 - 0.1 - 20.0 / 120, 1e-9);
    EXPECT_GE(Number(terminal, "yPlayUp"), 1 - 0.1 - 20.0 / 120);
    // Released: it hangs 10 frames, then sinks; at the bottom it stops.
    SetGlobal("move_jump", 0);
    SetAll(terminal, {{"yPlayUp", 8}});
    Run(10);
    EXPECT_EQ(Number(terminal, "playRelease"), 10);
    EXPECT_NEAR(Number(terminal, "yPlayUp"), 8, 1e-9);
    Run(1);
    // The first sinking frame adds 0.1 + 10 / 240, about 0.142.
    EXPECT_NEAR(Number(terminal, "yPlayUp"), 8 + 0.1 + 10.0 / 240, 1e-9);
    SetAll(terminal, {{"yPlayUp", 14.99}});
    Run(3);
    // The step is the same as before, so the release count has stayed at 10. One step leads from
    // 14.99 to about 15.132, past 15, and the sinking ends there.
    EXPECT_NEAR(Number(terminal, "yPlayUp"), 14.99 + 0.1 + 10.0 / 240, 1e-9);
    EXPECT_LE(Number(terminal, "yPlayUp"), 15 + 10.0 / 240 + 0.1);
}

TEST_F(StageTerminalTest, ATunnelMoveTakesElevenStepsAndIgnoresPressesMeanwhile) {
    ZMObjectBase* terminal = Hacking();
    SetInstanceValue(terminal, "gameType", 0);
    Engage(terminal);
    SetAll(terminal, {{"playerPosition", 3}, {"playerMove", 0}, {"playerDistance", 0}});
    CallSpy spy({"scr_sfx"});
    Jump();
    EXPECT_EQ(Number(terminal, "playerMove"), 1);
    // The place changes in the 11th step after the press; a press on the way is ignored.
    int steps = 0;
    while (Number(terminal, "playerPosition") == 3 && steps < 20) {
        // The second press falls in the fifth frame of the move and takes the place of a plain
        // frame, so the step count stays right.
        if (steps == 4) Jump();
        else Run(1);
        ++steps;
    }
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(Number(terminal, "playerPosition"), 0) << "from 3 back to 0";
    EXPECT_EQ(Number(terminal, "playerMove"), 0);
    // One sound for two presses: the ignored one is silent too.
    EXPECT_EQ(SoundsBy(spy, terminal, 49), 1);
}

}  // namespace
