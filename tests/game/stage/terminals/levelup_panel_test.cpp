// The level-up panel: an activated terminal opens it once energy pays for a
// level; an attribute point is bought with the reserve paying first and given
// back while the panel is open; the close button or the back input saves and
// closes it.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

// Plays the level-up panel through the same inputs a player uses, after opening it from an
// activated terminal. OpenAtTerminal sets the starting balance and returns the panel, or null when
// the player did not spawn or no panel opened, so callers assert on it first. Tests then choose a
// row through the global rido, press an input for one frame with Hold, and compare the player's
// globals with the values expected. Frames are run between presses because the panel locks its
// input for a while after each step.
class LevelUpPanelTest : public TerminalTest {
protected:
    // A visit of an activated terminal with energy for a level, held until the panel opens.
    ZMObjectBase* OpenAtTerminal() {
        SetGlobal("player_level", 1);
        SetGlobal("player_skillpoints", 0);
        SetGlobal("player_energy", 10000);
        SetGlobal("player_reserve", 0);
        SetUplink(1, 1);
        if (!Spawn(100)) return nullptr;
        m_terminal = Terminal(100, kStand, 1);
        Run(12);
        Hold("move_up", 92);
        Run(12);  // the panel's first frames take no input
        return FirstInstance(obj::o_scorecap);
    }
    // Sets an input for the given number of frames and then releases it, so consecutive calls are
    // separate presses. No frame runs after the release; a caller that needs the panel to see it
    // must run one.
    static void Hold(const char* input, int frames) {
        SetGlobal(input, 1);
        Run(frames);
        SetGlobal(input, 0);
    }
    static double Stat(int32_t i) { return CValue(GlobalValue("player_stats")[i]).real(); }
    static double Val(ZMObjectBase* panel, int32_t i) { return CValue(InstanceValue(panel, "val")[i]).real(); }
    static double G(const char* name) { return GlobalValue(name).real(); }

    // Set by OpenAtTerminal and not owned here; it stays null until a visit has placed a terminal.
    ZMObjectBase* m_terminal = nullptr;
};

TEST_F(LevelUpPanelTest, ATerminalOpensItWhenEnergyPaysForALevel) {
    CallSpy spy({"scr_popup"});
    ZMObjectBase* panel = OpenAtTerminal();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Number(m_terminal, "canlevelup"), 1);
    EXPECT_EQ(InstanceCount(obj::o_scorecap), 1);
    EXPECT_EQ(G("scorecap"), 1);
    EXPECT_EQ(spy.Count("scr_popup"), 0u);
    // val is the panel's own copy of the player's numbers: index 0 holds the energy and index 5
    // the level, which reads 2 after a purchase.
    EXPECT_EQ(Val(panel, 0), 10000);
    EXPECT_EQ(Val(panel, 5), 1);
}

TEST_F(LevelUpPanelTest, APointCostsTheNextLevelWithTheReserveFirstAndCanBeGivenBack) {
    ZMObjectBase* panel = OpenAtTerminal();
    ASSERT_NE(panel, nullptr);
    struct Case {
        double energy, reserve;
        bool bought;
        double energyAfter, reserveAfter;
        double energyBack, reserveBack;  // after giving the point back
    };
    // The price at level 1 is 10000 - 7614 = 2386. With 1000 energy and 2000 reserve, the reserve
    // pays 2000 and energy the other 386, leaving 614. A refund goes wholly to energy: 614 + 2386
    // = 3000, with the reserve still 0. In the last row 2000 + 385 = 2385, one short, so nothing
    // changes.
    const Case cases[] = {
        {10000, 0, true, 7614, 0, 10000, 0},
        {1000, 2000, true, 614, 0, 3000, 0},
        {0, 3000, true, 0, 614, 2386, 614},
        {2000, 385, false, 2000, 385, 2000, 385},
    };
    SetGlobal("rido", 2);
    for (const Case& c : cases) {
        SetGlobal("player_energy", c.energy);
        SetGlobal("player_reserve", c.reserve);
        // The attribute on the chosen row is stat 2; stat 1 is watched to show that a neighbouring
        // row is untouched.
        const double strength = Stat(2), vitality = Stat(1);
        CallSpy spy({"scr_popup", "scr_sfx"});
        Hold("move_press", 1);
        EXPECT_EQ(G("player_energy"), c.energyAfter) << c.energy << " " << c.reserve;
        EXPECT_EQ(G("player_reserve"), c.reserveAfter) << c.energy << " " << c.reserve;
        EXPECT_EQ(G("player_level"), c.bought ? 2 : 1);
        EXPECT_EQ(G("player_skillpoints"), c.bought ? 1 : 0);
        EXPECT_EQ(Stat(2), strength + (c.bought ? 1 : 0));
        EXPECT_EQ(Stat(1), vitality);
        if (c.bought) {
            EXPECT_EQ(G("player_req"), 2484) << "the balance prices the next level";
            bool button = false;
            for (const CallSpy::Args& a : spy.Calls("scr_sfx")) button = button || a.at(0).real() == 12;
            EXPECT_TRUE(button) << "the button sound";
            // The panel's copy catches up a frame after the purchase, so one frame runs before val
            // is read.
            Run(1);
            EXPECT_EQ(Val(panel, 5), 2);
        } else {
            ASSERT_EQ(spy.Count("scr_popup"), 1u);
            EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "Not enough Energy!");
        }
        // Left gives the point back, into the pool.
        Hold("move_left", 1);
        EXPECT_EQ(G("player_energy"), c.energyBack);
        EXPECT_EQ(G("player_reserve"), c.reserveBack);
        EXPECT_EQ(G("player_level"), 1);
        EXPECT_EQ(G("player_skillpoints"), 0);
        EXPECT_EQ(Stat(2), strength);
        // Without these frames the next case's press would fall within the lock and be ignored.
        Run(14);  // release the step lock
    }
    // Nothing bought on a row: left gives nothing.
    SetGlobal("rido", 3);
    // Row 3 has had no purchase in this visit, so left must neither lower the stat nor the level.
    const double focus = Stat(3);
    Hold("move_left", 1);
    EXPECT_EQ(Stat(3), focus);
    EXPECT_EQ(G("player_level"), 1);
}

TEST_F(LevelUpPanelTest, TheCloseButtonAndTheBackInputSaveAndClose) {
    for (const char* input : {"close", "move_back"}) {
        ZMObjectBase* panel = OpenAtTerminal();
        ASSERT_NE(panel, nullptr) << input;
        SetGlobal("rido", 1);
        Run(1);
        Hold("move_right", 1);
        EXPECT_EQ(G("player_level"), 2) << "right buys as well";
        // Made after the purchase, so the count covers the closing alone.
        CallSpy spy({"scr_save"});
        if (std::string(input) == "close") {
            SetGlobal("rido", 5);
            Hold("move_press", 1);
        } else {
            Hold("move_back", 1);
        }
        EXPECT_EQ(spy.Count("scr_save"), 1u) << input;
        // The save is expected in the frame of the press, while the panel is gone after two more
        // frames. Counting saves again afterwards shows that closing does not add a second one.
        Run(2);
        EXPECT_EQ(InstanceCount(obj::o_scorecap), 0) << input;
        EXPECT_EQ(G("scorecap"), 0) << input;
        EXPECT_EQ(G("player_level"), 2) << "the point stays bought";
        EXPECT_EQ(spy.Count("scr_save"), 1u) << "one save";
        // Rebuilds the room, the floor and the player's movement so the second input starts from a
        // fresh visit.
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        SetGlobal("player_move", 1);
    }
}

}  // namespace
