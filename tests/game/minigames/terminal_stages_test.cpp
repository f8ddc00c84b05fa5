// The stage terminal's special stages: the tunnel of Sky Plateau, the instant hack of
// Clone Labs and Harvester I, the fixed dialogue of Neon City and the harvester
// decision terminals.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/minigames/minigame_fixture.h"

namespace {

// Enters particular rooms and checks where a terminal there departs from the usual hack: its
// length and game, an instant win, a dialogue in place of the game, or a decision. At has to come
// before the terminal is made, because the terminal takes its settings from the room when it is
// created. The tests then hold up or set iUnlock by hand and read the flag, the dialogue and the
// terminal's state. Flags, dialogue and move_up outlast a single pass, so the loops put them back
// between cases.
class TerminalStagesTest : public MiniGameTest {
protected:
    // The room entered with the player standing at kAt and no drone.
    void At(int32_t room) {
        // The order counts: the room first, then the player in it, and the drone last, because it
        // comes with the player.
        EnterRoom(room);
        CallBuiltin("instance_destroy", {obj::objStageTerminalOff});
        ASSERT_NE(Spawn(kAt), nullptr);
        CallBuiltin("instance_destroy", {obj::o_player_drone});
        Run(1);
    }
};

TEST_F(TerminalStagesTest, SkyPlateauAlwaysPlaysTheTunnelTo64AndCloneLabsRunsTo32) {
    // A fixed seed makes the twenty draws of each room repeatable, so the check that some flights
    // come up cannot change from run to run.
    CallBuiltin("random_set_seed", {7});
    const struct {
        int32_t room;
        double finalFrame;
        bool alwaysTunnel;
    } stages[] = {{rm::rm_stage_ionCloud, 64, true}, {rm::rm_stage_ionStart, 32, false}, {rm::rm_stats, 96, false}};
    for (const auto& s : stages) {
        At(s.room);
        int flights = 0;
        for (int i = 0; i < 20; ++i) {
            ZMObjectBase* terminal = Hacking(0, 300);
            // Read with no frame run in between: the length is already set when the terminal has
            // been created.
            EXPECT_EQ(Number(terminal, "finalFrame"), s.finalFrame) << s.room;
            EXPECT_EQ(Number(terminal, "iDecision"), 0) << s.room;
            flights += Number(terminal, "gameType") != 0 ? 1 : 0;
        }
        if (s.alwaysTunnel) {
            // Game type 0 is the tunnel, so no other type may come up in twenty terminals.
            EXPECT_EQ(flights, 0) << s.room;
        } else {
            EXPECT_GT(flights, 0) << s.room;
        }
    }
}

TEST_F(TerminalStagesTest, CloneLabsFlagOneHacksAtOnceAndStillPlaysWithoutADrone) {
    // Both cases play in the same room; only the link id decides whether the hack is instant.
    const struct {
        int32_t unlockid;
        bool instant;
    } cases[] = {{1, true}, {2, false}};
    At(rm::rm_stage_ionStart);
    for (const auto& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.unlockid));
        SetFlag(c.unlockid, 0);
        ZMObjectBase* terminal = Hacking(c.unlockid);
        SetGlobal("move_up", 1);
        Run(1);
        // Engaged in both cases: the instant hack does not keep the game from starting.
        EXPECT_EQ(Number(terminal, "iPlay"), 1);
        EXPECT_EQ(Number(terminal, "iUnlock"), c.instant ? 1 : 0);
        EXPECT_EQ(Number(terminal, "iWin") > 0, c.instant);
        // Every step while up is held.
        SetInstanceValue(terminal, "iWin", 0);
        Run(1);
        EXPECT_EQ(Number(terminal, "iWin") > 0, c.instant);
        SetGlobal("move_up", 0);
        Run(1);
        // Looked at after the release, one frame later, so the unlock has had time to reach the
        // flag.
        EXPECT_EQ(Flag(c.unlockid).real(), c.instant ? 1 : 0);
        // The next case puts its terminal at the same place; with this one gone, up acts on one
        // terminal only.
        CallBuiltin("instance_destroy", {obj::objStageTerminal});
    }
}

// Harvester I's terminals are decision terminals: the instant hack asks the decision in
// the same frame; with a drone the drone is sent as well.
TEST_F(TerminalStagesTest, HarvesterOneHacksAtOnceIntoItsDecisionAndSendsADrone) {
    for (bool drone : {false, true}) {
        SCOPED_TRACE(drone);
        At(rm::rm_stage_ionOutrap);
        SetFlag(1, 0);
        SetFlag(2, 0);
        ZMObjectBase* helper = drone ? Place(obj::o_player_drone, kAt + 120, kStand - 60) : nullptr;
        // Starts from 0, so the 1 found below was set by the terminal.
        if (helper) SetInstanceValue(helper, "doTask", 0);
        ZMObjectBase* terminal = Hacking(3);
        SetGlobal("move_up", 1);
        Run(1);
        // With a drone the game is not engaged, as the drone is sent instead; the decision is
        // asked either way.
        EXPECT_EQ(Number(terminal, "iPlay"), drone ? 0 : 1);
        if (helper) {
            EXPECT_EQ(Number(helper, "doTask"), 1);
        }
        EXPECT_EQ(Number(terminal, "iDecision"), 2);
        EXPECT_EQ(GlobalValue("conversation").real(), 410);
        // The hack ends in the question, so the terminal's own flag stays unset.
        EXPECT_EQ(Flag(3).real(), 0);
        SetGlobal("move_up", 0);
        // Closes the dialogue, so that the next pass does not begin with one open.
        SetGlobal("dialog", "");
    }
}

TEST_F(TerminalStagesTest, NeonCityOnlyOpensItsDialogueAndNeverSetsTheFlag) {
    At(rm::rm_stage_ionCity);
    // -1 stands for a quest in no slot. 0 is a real slot, so the test guards against taking it for
    // none.
    for (double slot : {-1.0, 0.0}) {
        SCOPED_TRACE(slot);
        SetFlag(4, 0);
        SetGlobal("conversation", 0);
        SetGlobal("dialog", "");
        ZMObjectBase* terminal = Hacking(4);
        CallSpy spy({"scr_dialog", "scrQuestGetSlot"});
        spy.Answer("scrQuestGetSlot", [slot](const CallSpy::Args&) { return CValue(slot); });
        SetGlobal("move_up", 1);
        Run(1);
        ASSERT_EQ(spy.CountBy("scr_dialog", terminal), 1u);
        EXPECT_EQ(spy.CallsBy("scr_dialog", terminal)[0].at(1).real(), 6);
        // The conversation is set to 453 only when the quest has a slot; otherwise the 0 written
        // above remains.
        EXPECT_EQ(GlobalValue("conversation").real(), slot >= 0 ? 453 : 0);
        EXPECT_EQ(Number(terminal, "iPlay"), 0);
        // Hacked by other means, it still sets nothing.
        SetGlobal("move_up", 0);
        SetGlobal("dialog", "");
        SetInstanceValue(terminal, "iUnlock", 1);
        Run(2);
        // Two frames with iUnlock at 1 would be enough to set the flag of an ordinary terminal.
        EXPECT_EQ(Flag(4).real(), 0);
        CallBuiltin("instance_destroy", {obj::objStageTerminal});
    }
}

TEST_F(TerminalStagesTest, AHackedDecisionTerminalAsksTheHarvesterDecisionOnceAndSetsNoFlag) {
    const struct {
        double rescued, destroyed;  // scrGetHarvesters(0), scrGetHarvesters(1)
        double text;
    } cases[] = {{0, 0, 410}, {1, 1, 411}, {0, 2, 411}, {2, 1, 412}};
    // 0 and 0 ask text 410. Destroyed equal to or above rescued, as in 1 and 1 or 0 and 2, asks
    // 411, and more rescued, as in 2 and 1, asks 412.
    At(rm::rm_stage_ionIcarTrap);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetFlag(1, 0);
        SetFlag(2, 0);
        SetFlag(5, 0);
        SetGlobal("dialog", "");
        ZMObjectBase* terminal = Hacking(5, 300);
        // 1 means that the decision is still to be asked; it becomes 2 once it has been.
        ASSERT_EQ(Number(terminal, "iDecision"), 1);
        CallSpy spy({"scr_dialog", "scrGetHarvesters", "draw_sprite_ext"});
        spy.Answer("scrGetHarvesters", [c](const CallSpy::Args& a) { return CValue(a.at(0).real() == 1 ? c.destroyed : c.rescued); });
        Run(1);
        // The terminal is linked and its flag is 0, which would bring up the prompt on an ordinary
        // one.
        EXPECT_TRUE(ExtDraws(spy, terminal, int32_t(CallScript("scr_ui_buttonsprite").real())).empty()) << "no prompt";
        SetInstanceValue(terminal, "iUnlock", 1);
        Run(1);
        ASSERT_EQ(spy.CountBy("scr_dialog", terminal), 1u);
        EXPECT_EQ(GlobalValue("conversation").real(), c.text);
        // Compared with what the text script returns for the number, so the test does not depend
        // on the wording.
        EXPECT_EQ(std::string(spy.CallsBy("scr_dialog", terminal)[0].at(0).text()),
                  std::string(CallScript("scr_text", {c.text}).text()));
        EXPECT_EQ(Number(terminal, "iDecision"), 2);
        // The unlock is taken back when the question is asked, and the flag stays 0.
        EXPECT_EQ(Number(terminal, "iUnlock"), 0);
        EXPECT_EQ(Flag(5).real(), 0);
        SetGlobal("dialog", "");
        // Hacked a second time with the dialogue closed: iDecision is already 2, so the count of
        // calls must not grow.
        SetInstanceValue(terminal, "iUnlock", 1);
        Run(2);
        EXPECT_EQ(spy.CountBy("scr_dialog", terminal), 1u) << "asked once";
        CallBuiltin("instance_destroy", {obj::objStageTerminal});
    }
}

}  // namespace
