// The uplink terminal: its red marker and objective, the activation (drain,
// completion, heal charges by mode, rooms without a spawn point or objective),
// the visits of an activated terminal (oxygen, healing, hold, level-up panel,
// backup) and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

// Drives an uplink terminal frame by frame and checks its variables, the globals it changes and
// the script calls a spy records. Ready stands a player at the terminal and Press holds up for an
// exact number of frames. The terminal's hp is a reserve that starts at 90 and falls by one per
// frame of use; the press after it reaches 0 completes the uplink and stores 1 in the stage's
// cell. From then on, contact is a visit that ends in a backup. Tests that are not about the drain
// write hp 0, and active 1 for an activation, to get there at once.
class UplinkTerminalTest : public TerminalTest {
protected:
    // A player at the terminal's x and a terminal standing on the floor.
    ZMObjectBase* Ready(int32_t tid = 1, double x = 100, double y = kStand) {
        // A failed spawn gives a null terminal, which callers must check with ASSERT_NE before
        // they use it.
        if (!Spawn(x)) return nullptr;
        ZMObjectBase* terminal = Terminal(x, y, tid);
        // One frame lets the terminal take its first step, so it has claimed the objective or seen
        // a stored uplink before the test acts.
        Run(1);
        return terminal;
    }
    // Up is released after the last frame without running another, so the terminal does not see
    // the release until the next Run. The frame count is therefore exactly the number of steps
    // with up held.
    static void Press(int frames) {
        SetGlobal("move_up", 1);
        Run(frames);
        SetGlobal("move_up", 0);
    }
};

// No player is needed here: the claim and the marker come from the terminal's own first step. The
// marker stands 32 pixels left of and above the terminal, so (100, 200) gives (68, 168).
TEST_F(UplinkTerminalTest, AnIdleTerminalClaimsTheObjectiveAndKeepsAMarkerShownOnlyInDebug) {
    ZMObjectBase* terminal = Terminal(100, 200, 1);
    Run(1);
    EXPECT_EQ(GlobalValue("questa").real(), Get(terminal, "id"));
    ASSERT_EQ(InstanceCount(obj::o_stage_terminal_red), 1);
    ZMObjectBase* marker = FirstInstance(obj::o_stage_terminal_red);
    EXPECT_EQ(Get(marker, "x"), 68);
    EXPECT_EQ(Get(marker, "y"), 168);
    EXPECT_EQ(Get(marker, "image_alpha"), 0.5);
    EXPECT_EQ(Number(terminal, "setred"), Get(marker, "id"));
    {
        // The marker exists throughout and only its drawing depends on zdebug: no calls in the
        // first two frames, then one per frame in the next two.
        CallSpy spy({"draw_self"});
        Run(2);
        EXPECT_EQ(spy.CountBy("draw_self", marker), 0u);
        SetGlobal("zdebug", 1);
        Run(2);
        EXPECT_EQ(spy.CountBy("draw_self", marker), 2u);
        SetGlobal("zdebug", 0);
    }
    Run(5);
    EXPECT_EQ(InstanceCount(obj::o_stage_terminal_red), 1) << "one marker for good";
}

// Follows one activation through its phases: a start frame, 90 frames of drain, one completing
// frame, and one more before the active sprite appears.
TEST_F(UplinkTerminalTest, HoldingUpDrainsTheReserveThenMakesTheUplink) {
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    SetGlobal("player_hp", 10);
    SetGlobal("charge", 5);
    SetHealCharges(0);
    // The number of coins is already fixed in rando before the activation, so it is read here and
    // compared with the coins created at completion.
    const double coins = Number(terminal, "rando");
    EXPECT_GE(coins, 7);
    EXPECT_LE(coins, 9);
    CallSpy spy({"scrScanStep", "scr_sfx", "scr_create_depth", "scr_save", "scr_popup", "scr_set_spawnpoint",
                 "scr_rumble", "scr_hpup"});
    spy.Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
    Press(1);
    EXPECT_EQ(Number(terminal, "active"), 1);
    EXPECT_EQ(Get(terminal, "sprite_index"), spr::spr_stage_terminal_activate);
    EXPECT_EQ(spy.Count("scr_hpup"), 0u) << "the start frame does nothing else";
    EXPECT_EQ(GlobalValue("questa").real(), 0) << "the objective is released with the idle sprite";
    // The marker outlives the start frame and is gone one step later, which is why this extra
    // frame runs before the check.
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_stage_terminal_red), 0);

    // The start frame took nothing from the reserve, so 90 frames bring it from 90 to exactly 0.
    // Each of them plays sound 6 and heals 1/120 of maximum health, 90/120 or three quarters in
    // all. Reaching 0 does not complete the uplink yet, so there is no save and the cell still
    // reads 0.
    Press(90);
    EXPECT_EQ(Number(terminal, "hp"), 0);
    EXPECT_EQ(CountSound(spy, 6), 90);
    EXPECT_EQ(GlobalValue("charge").real(), 0);
    ASSERT_EQ(spy.Count("scr_hpup"), 90u);
    EXPECT_NEAR(spy.Calls("scr_hpup")[0].at(0).real(), GlobalValue("player_hpmax").real() / 120, 1e-9);
    EXPECT_EQ(spy.Count("scr_save"), 0u);
    EXPECT_EQ(Uplink(1).real(), 0);

    // The completion needs one more frame with up held while the reserve is at 0. All the rewards
    // fall in this single frame.
    Press(1);
    EXPECT_EQ(Uplink(1).real(), 1);
    ASSERT_EQ(spy.Count("scr_set_spawnpoint"), 1u);
    EXPECT_EQ(spy.Calls("scr_set_spawnpoint")[0].at(0).real(), 100);
    EXPECT_EQ(spy.Calls("scr_set_spawnpoint")[0].at(1).real(), kStand);
    EXPECT_EQ(CountCreated(spy, obj::o_item_coin), int(coins));
    for (const CallSpy::Args& args : spy.Calls("scr_create_depth")) {
        // Other objects, such as the spawn effect, pass through the same script, so only coins are
        // held to the scatter of 3 pixels around a point 20 above the terminal.
        if (args.at(3).real() != obj::o_item_coin) continue;
        EXPECT_LE(std::abs(args.at(0).real() - 100), 3);
        EXPECT_LE(std::abs(args.at(1).real() - (kStand - 20)), 3);
        EXPECT_EQ(args.at(2).real(), 50);
    }
    EXPECT_EQ(CountCreated(spy, obj::o_player_spawnfx), 1);
    EXPECT_EQ(CountSound(spy, 7), 1);
    EXPECT_EQ(HealCharges(), GlobalValue("healMax").real());
    EXPECT_EQ(spy.Count("scr_save"), 1u);
    ASSERT_EQ(spy.Count("scr_rumble"), 1u);
    EXPECT_EQ(spy.Calls("scr_rumble")[0].at(0).real(), 0.2);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "UPLINK ACTIVATED");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 0xC0C0C0);
    EXPECT_NEAR(GlobalValue("stage_flash").real(), 0.5, 0.05);
    EXPECT_EQ(Number(terminal, "gibGasDelay"), 48);
    // The active sprite and done follow one step after the completion.
    Run(1);
    EXPECT_EQ(Get(terminal, "sprite_index"), spr::spr_stage_terminal_active);
    EXPECT_EQ(Number(terminal, "done"), 1);
}

// The first press is one start frame plus 30 of drain, 90 - 30 = 60. The second has no start
// frame, so all 60 frames drain and the reserve reaches 0; a repeated start would leave it at 1.
TEST_F(UplinkTerminalTest, ReleasingPausesTheDrainAndPressingAgainResumesWithoutANewStart) {
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    Press(31);
    EXPECT_EQ(Number(terminal, "hp"), 60);
    Run(20);
    EXPECT_EQ(Number(terminal, "hp"), 60);
    Press(60);
    EXPECT_EQ(Number(terminal, "hp"), 0);
    EXPECT_EQ(Uplink(1).real(), 0);
    Press(1);
    EXPECT_EQ(Uplink(1).real(), 1);
}

TEST_F(UplinkTerminalTest, AStoredUplinkIsActiveAtTheFirstStepWithoutCoinsPopupSaveOrMarker) {
    // The cell must be set before the terminal takes its first step, or it would begin as an idle
    // one with a marker and the objective.
    SetUplink(2, 1);
    CallSpy spy({"scr_create_depth", "scr_save", "scr_popup"});
    ZMObjectBase* terminal = Terminal(100, kStand, 2);
    Run(1);
    EXPECT_EQ(Get(terminal, "sprite_index"), spr::spr_stage_terminal_active);
    EXPECT_EQ(Number(terminal, "done"), 1);
    EXPECT_EQ(CountCreated(spy, obj::o_item_coin), 0);
    EXPECT_EQ(CountCreated(spy, obj::o_stage_terminal_red), 0);
    EXPECT_EQ(spy.Count("scr_save"), 0u);
    EXPECT_EQ(spy.Count("scr_popup"), 0u);
    EXPECT_NE(GlobalValue("questa").real(), Get(terminal, "id"));
}

// Normal mode fills to the maximum, hardmode 1 adds two charges, and hardmode 2 or hardcore adds
// one. The cap applies after the addition: hardmode 1 from 2 gives 4, cut to 3. A count already
// above the maximum, such as 5 or 7, also comes down to 3.
TEST_F(UplinkTerminalTest, HealChargesByModeNeverAboveTheMaximum) {
    const struct {
        int hardmode, hardcore;
        double before, max, after;
    } cases[] = {{0, 0, 0, 3, 3}, {1, 0, 0, 3, 2}, {1, 0, 2, 3, 3}, {2, 0, 0, 3, 1},
                 {0, 1, 1, 3, 2}, {1, 1, 2, 3, 3}, {0, 0, 5, 3, 3}, {1, 0, 7, 3, 3}};
    for (const auto& c : cases) {
        // Each case enters the room again and lays a new floor, so it works with its own player
        // and terminal.
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        ZMObjectBase* terminal = Ready();
        ASSERT_NE(terminal, nullptr);
        // An empty reserve on an already started terminal lets the single frame below be the
        // completing one.
        SetInstanceValue(terminal, "hp", 0);
        SetInstanceValue(terminal, "active", 1);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        SetHealCharges(c.before);
        SetGlobal("healMax", c.max);
        // The completion of one press, with the maximum as the stats left it.
        SetGlobal("move_up", 1);
        CallSpy spy({"scr_create_depth", "scrGetHealpods"});
        // The case's maximum is also given as the answer of scrGetHealpods, so a call to it during
        // the frame cannot bring in a different limit.
        spy.Answer("scrGetHealpods", [&](const CallSpy::Args&) { return CValue(c.max); });
        Run(1);
        SetGlobal("move_up", 0);
        EXPECT_EQ(HealCharges(), c.after) << c.hardmode << c.hardcore << " from " << c.before;
        // The modes are put back before the next case, whose setup would otherwise run with them.
        SetGlobal("hardmode", 0);
        SetGlobal("hardcore", 0);
    }
}

// The two exceptions are independent. In rm_stage_pool the terminal claims the objective but sets
// no respawn point; in rm_stage_start it sets the respawn point but does not claim the objective.
// Both still store the uplink.
TEST_F(UplinkTerminalTest, MetalAbyssKeepsTheRespawnPointAndCloneCenterKeepsTheObjective) {
    for (int32_t room : {rm::rm_stage_pool, rm::rm_stage_start}) {
        EnterRoom(room);
        SetGlobal("player_move", 1);
        // Cleared so that a match with the terminal's id can only come from a claim made after
        // this point.
        SetGlobal("questa", 0);
        ZMObjectBase* terminal = Ready();
        ASSERT_NE(terminal, nullptr);
        EXPECT_EQ(GlobalValue("questa").real() == Get(terminal, "id"), room != rm::rm_stage_start) << room;
        SetInstanceValue(terminal, "hp", 0);
        SetInstanceValue(terminal, "active", 1);
        CallSpy spy({"scr_set_spawnpoint"});
        Press(1);
        EXPECT_EQ(Uplink(1).real(), 1) << room;
        EXPECT_EQ(spy.Count("scr_set_spawnpoint"), room == rm::rm_stage_pool ? 0u : 1u) << room;
    }
}

// The energy is far above what level 1 needs, so canlevelup is set. The completion then stores the
// uplink and shows its pop-up but makes no save.
TEST_F(UplinkTerminalTest, ALevelUpReadyCompletionLeavesTheSaveToThePanel) {
    SetGlobal("player_level", 1);
    SetGlobal("player_energy", 1e9);
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    Run(10);  // Alarm 0 has looked at the energy
    EXPECT_EQ(Number(terminal, "canlevelup"), 1);
    SetInstanceValue(terminal, "hp", 0);
    SetInstanceValue(terminal, "active", 1);
    CallSpy spy({"scr_save", "scr_popup"});
    Press(1);
    EXPECT_EQ(Uplink(1).real(), 1);
    EXPECT_EQ(spy.Count("scr_save"), 0u);
    EXPECT_EQ(spy.Count("scr_popup"), 1u) << "the uplink pop-up still shows";
}

// With no cell to remember the uplink, the terminal must rely on its own state to stop. Up stays
// held for 59 frames after the completing one, so a repeated completion would show as extra coins
// or pop-ups.
TEST_F(UplinkTerminalTest, ATerminalWithoutItsOwnNumberCompletesOnceAndWritesNoCell) {
    for (int32_t tid : {0, 7}) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        SetGlobal("player_move", 1);
        ZMObjectBase* terminal = Ready(tid);
        ASSERT_NE(terminal, nullptr);
        SetInstanceValue(terminal, "hp", 0);
        SetInstanceValue(terminal, "active", 1);
        CallSpy spy({"scr_create_depth", "scr_popup", "scr_save"});
        Press(60);
        EXPECT_EQ(CountCreated(spy, obj::o_item_coin), int(Number(terminal, "rando"))) << "one set of coins";
        EXPECT_EQ(spy.Count("scr_popup"), 1u);
        EXPECT_EQ(Number(terminal, "done"), 1);
        // The whole row is checked, so a write to a neighbouring cell is caught as well as one to
        // the terminal's own number.
        const CValue cells = GlobalValue("stage_uplink")[kStage];
        for (int32_t i = 0; i < cells.length(); ++i) EXPECT_EQ(cells[i].real(), 0) << tid << " cell " << i;
    }
}

// Each case changes one condition: up works on dry land, looking up works only in water, looking
// down at the same time cancels it, and standing on top of the terminal does not count as contact
// even with up held.
TEST_F(UplinkTerminalTest, TheUseNeedsContactAndUpOrSwitchOrLookUpInWaterFromBesideTheTerminal) {
    const struct {
        const char* input;
        bool water;
        bool otherLook;
        double terminalY;  // a player standing at kStand is on top of a terminal 2 px lower
        bool uses;
    } cases[] = {
        {"move_up", false, false, kStand, true},
        {"look_up", false, false, kStand, false},     {"look_up", true, false, kStand, true},
        {"look_up", true, true, kStand, false},       {"move_up", false, false, kStand + 2, false},
    };
    for (const auto& c : cases) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        SetGlobal("player_move", 1);
        ZMObjectBase* terminal = Ready(1, 100, c.terminalY);
        ASSERT_NE(terminal, nullptr);
        // The water is placed around the player, and the frame that follows lets the player enter
        // it before the input is given.
        if (c.water) Make(obj::o_water, 84, kStand - 8, spr::spr_block);
        Run(1);
        // Looking up goes through the aim because the controls work out the look inputs from it; a
        // plain write to look_up could be overwritten in the frame.
        if (std::string(c.input) == "look_up") Aim(1, c.otherLook ? 1 : 0);
        else SetGlobal(c.input, 1);
        Run(1);
        SetGlobal(c.input, 0);
        Aim(0);
        EXPECT_EQ(Number(terminal, "active") == 1, c.uses) << c.input << " water " << c.water << " y " << c.terminalY;
    }
}

TEST_F(UplinkTerminalTest, ContactRefillsOxygenTwoPerFrameWithOneSoundPerContact) {
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    // The player's own refill away from the terminal, then with it.
    const auto gain = [&](double x) {
        MovePlayer(x);
        Run(1);
        SetGlobal("player_oxygen_max", 1000);
        SetGlobal("player_oxygen", 100);
        Run(1);
        return GlobalValue("player_oxygen").real() - 100;
    };
    const double own = gain(300);
    // The spy starts while the player is away, so it hears the sound of the contact that the next
    // call begins.
    CallSpy spy({"scr_sfx"});
    const double at = gain(100);
    EXPECT_NEAR(at - own, 2, 1e-9);
    SetGlobal("player_oxygen", 100);
    Run(3);
    EXPECT_EQ(CountSound(spy, 115), 1) << "once per contact";
    // At 99 of 100 a full step of two would pass the maximum, so the value must stop at exactly
    // 100.
    SetGlobal("player_oxygen_max", 100);
    SetGlobal("player_oxygen", 99);
    Run(1);
    EXPECT_EQ(GlobalValue("player_oxygen").real(), 100) << "from the maximum less one straight to it";
    // Leaving clears oxyfill, which arms the sound for the next contact. Oxygen is lowered to 10
    // before the return so there is something to refill.
    MovePlayer(300);
    Run(2);
    EXPECT_EQ(Number(terminal, "oxyfill"), 0);
    SetGlobal("player_oxygen", 10);
    MovePlayer(100);
    Run(2);
    EXPECT_EQ(CountSound(spy, 115), 2) << "a new contact";
}

// A visit uses the same reserve of 90 as the activation but heals 1/110 of maximum health per
// frame, about 82 percent over the whole visit.
TEST_F(UplinkTerminalTest, AVisitHealsForNinetyFramesThenMakesTheBackup) {
    SetUplink(1, 1);
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    // Ready has already put the player in contact, so the player leaves and comes back to begin a
    // fresh visit.
    MovePlayer(300);
    Run(2);
    MovePlayer(100);
    SetHealCharges(0);
    Run(1);
    CallSpy spy({"scr_save", "scr_popup", "scr_sfx", "scr_hpup", "scr_rumble"});
    Press(90);
    EXPECT_EQ(Number(terminal, "hp"), 0);
    EXPECT_EQ(spy.Count("scr_save"), 0u) << "full health still waits for the reserve";
    ASSERT_EQ(spy.Count("scr_hpup"), 90u);
    EXPECT_NEAR(spy.Calls("scr_hpup")[0].at(0).real(), GlobalValue("player_hpmax").real() / 110, 1e-9);
    // The backup comes on the first frame after the reserve is empty, with up no longer held. It
    // saves, moves the respawn point to the player's x and gives one heal charge.
    Run(1);
    EXPECT_EQ(spy.Count("scr_save"), 1u);
    EXPECT_EQ(spy.Count("scr_rumble"), 1u);
    EXPECT_EQ(CountSound(spy, 7), 1);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "CLOUD BACKUP COMPLETE");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 16777215);
    EXPECT_EQ(GlobalValue("spawnx").real(), GlobalValue("playerx").real());
    EXPECT_EQ(HealCharges(), 1);
    Run(30);
    EXPECT_EQ(spy.Count("scr_save"), 1u) << "once per visit";
    // Leaving clears saved and refills the reserve to 90, so the next visit can heal and back up
    // again.
    MovePlayer(300);
    Run(2);
    EXPECT_EQ(Number(terminal, "saved"), 0);
    EXPECT_EQ(Number(terminal, "hp"), 90);
}

// Mode 0 is hardmode 1 and gives a charge, mode 1 is hardmode 2, and mode 2 adds hardcore to
// hardmode 1. The last two still make the backup but leave the charges at 0.
TEST_F(UplinkTerminalTest, HardTwoAndHardcoreBackupsGiveNoHealCharge) {
    for (int mode : {0, 1, 2}) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        SetGlobal("player_move", 1);
        SetUplink(1, 1);
        ZMObjectBase* terminal = Ready();
        ASSERT_NE(terminal, nullptr);
        // With the uplink stored and the reserve empty, the next frame of contact makes the backup
        // without any input.
        SetInstanceValue(terminal, "hp", 0);
        SetGlobal("hardmode", mode == 1 ? 2 : 1);
        SetGlobal("hardcore", mode == 2 ? 1 : 0);
        SetHealCharges(0);
        Run(1);
        EXPECT_EQ(Number(terminal, "saved"), 1);
        EXPECT_EQ(HealCharges(), mode == 0 ? 1 : 0) << mode;
        SetGlobal("hardmode", 0);
        SetGlobal("hardcore", 0);
    }
}

// The completion sets gibGasDelay to 48, and the panel waits for it to run out. After 1 + 46
// frames it is still above 0; two frames later the panel is there.
TEST_F(UplinkTerminalTest, AfterTheActivationTheHoldComesBeforeTheLevelUpPanel) {
    SetGlobal("player_level", 1);
    SetGlobal("player_energy", 1e9);
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    Run(10);
    SetInstanceValue(terminal, "hp", 0);
    SetInstanceValue(terminal, "active", 1);
    Press(1);  // the completion
    Run(1);    // activated
    CallSpy spy({"scr_create_depth"});
    // The view is set to known values because the panel's place comes from them: x is view_xw2,
    // and y is 32 below view_y.
    SetGlobal("view_xw2", 192);
    SetGlobal("view_y", 0);
    Run(46);
    EXPECT_EQ(CountCreated(spy, obj::o_scorecap), 0);
    EXPECT_GT(Number(terminal, "gibGasDelay"), 0);
    Run(2);
    ASSERT_EQ(CountCreated(spy, obj::o_scorecap), 1);
    const CallSpy::Args& panel = spy.Calls("scr_create_depth").back();
    EXPECT_EQ(panel.at(0).real(), 192);
    EXPECT_EQ(panel.at(1).real(), 32);
    EXPECT_EQ(panel.at(2).real(), -95000);
    EXPECT_EQ(Number(terminal, "activateOnce"), 0);
    Run(20);
    EXPECT_EQ(CountCreated(spy, obj::o_scorecap), 1) << "once per visit";
}

// setPhp holds the lowest health recorded. Health 15 below a record of 20 refills the reserve from
// 50 to 90 and lowers the record to 15.
TEST_F(UplinkTerminalTest, AHitBelowTheRecordedHitPointsRefillsTheReserveEvenFrozen) {
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    Press(41);
    EXPECT_EQ(Number(terminal, "hp"), 50);
    Freeze();
    SetInstanceValue(terminal, "setPhp", 20);
    SetGlobal("player_hp", 15);
    Run(1);
    EXPECT_EQ(Number(terminal, "hp"), 90);
    EXPECT_EQ(Number(terminal, "setPhp"), 15);
    SetGlobal("player_hp", 18);
    // Health 18 is above the record of 15, so nothing should happen. The reserve is set to 30 so
    // that a wrong refill to 90 would show.
    SetInstanceValue(terminal, "hp", 30);
    Run(1);
    Thaw();
    EXPECT_EQ(Number(terminal, "setPhp"), 15) << "only downwards";
    EXPECT_EQ(Number(terminal, "hp"), 30);
}

// --- drawing ---------------------------------------------------------------------------

TEST_F(UplinkTerminalTest, AnIdleTerminalTurnsItsRedLightFlashesAndPromptsWhileTouched) {
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    SetGlobal("player_hp", GlobalValue("player_hpmax").real() / 2);
    // A count of 2 runs out within the four frames, so the test need not wait through a full
    // interval between flashes.
    SetInstanceValue(terminal, "hitcd", 2);
    CallSpy spy({"scr_light_create", "scr_light_step_ext", "draw_sprite", "draw_sprite_ext", "scr_hpbar"});
    Run(4);
    EXPECT_NE(Number(terminal, "redlight"), 0);
    const std::vector<CallSpy::Args> steps = spy.CallsBy("scr_light_step_ext", terminal);
    // The light is created during these frames, so its first step may come a frame late; three
    // steps are enough to compare two neighbouring angles.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[1].at(5).real() - steps[0].at(5).real(), 1) << "one degree a frame";
    EXPECT_EQ(Number(terminal, "hitcd"), 179) << "the flash came and the count starts again";
    bool prompt = false;
    for (const CallSpy::Args& args : spy.CallsBy("draw_sprite_ext", terminal))
        if (args.at(0).real() == spr::spr_stage_terminal_prompt) {
            prompt = true;
            EXPECT_EQ(args.at(1).real(), 1);
            EXPECT_EQ(args.at(3).real(), kStand - 51);
        }
    EXPECT_TRUE(prompt);
    EXPECT_FALSE(DrawnFrames(spy, "draw_sprite", terminal, spr::spr_stage_terminal_heal).empty());
    EXPECT_FALSE(DrawnFrames(spy, "draw_sprite", terminal, spr::spr_stage_terminal_head_idle).empty());
    EXPECT_EQ(spy.CountBy("scr_hpbar", terminal), 4u);
}

TEST_F(UplinkTerminalTest, AnActivatedTerminalPlaysTheIntroOnceAndSwapsTheRedLightForTheCyan) {
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    Run(2);
    const double red = Number(terminal, "redlight");
    ASSERT_NE(red, 0);
    // The uplink is stored while the terminal is already running with its red light, which makes
    // it change over without a press or a drain.
    SetUplink(1, 1);
    CallSpy spy({"scr_light_create_ext", "scr_light_destroy", "draw_sprite_ext"});
    Run(1);
    Run(1);
    EXPECT_EQ(Number(terminal, "redlight"), 0);
    ASSERT_EQ(spy.CountBy("scr_light_destroy", terminal), 1u);
    EXPECT_EQ(spy.CallsBy("scr_light_destroy", terminal)[0].at(0).real(), red);
    ASSERT_EQ(spy.CountBy("scr_light_create_ext", terminal), 1u);
    // With colours stored as blue, green, red, 0xFFFF00 is full blue and green without red, which
    // is cyan.
    EXPECT_EQ(spy.CallsBy("scr_light_create_ext", terminal)[0].at(5).real(), 0xFFFF00);
    // The intro moves 0.2 of a frame per step, so 100 draws cover 20 frames of animation. With the
    // two frames above, 102 steps run in all, just enough for the loop to begin.
    Run(100);
    EXPECT_EQ(spy.CountBy("scr_light_create_ext", terminal), 1u);
    EXPECT_EQ(Number(terminal, "supan"), 1);
    std::vector<double> intro, loop;
    for (const CallSpy::Args& args : spy.CallsBy("draw_sprite_ext", terminal)) {
        if (args.at(0).real() == spr::spr_stage_terminal_intro) intro.push_back(args.at(1).real());
        if (args.at(0).real() == spr::spr_stage_terminal_loop) loop.push_back(args.at(1).real());
    }
    EXPECT_EQ(intro.size(), 100u) << "100 frames at 0.2";
    ASSERT_FALSE(loop.empty());
    EXPECT_EQ(loop[0], -1);
}

// While frozen, supim goes on counting but bsimag keeps its value and the head is drawn with frame
// 0. Three frames run before the freeze so the intro is already under way.
TEST_F(UplinkTerminalTest, FrozenTheIntroRunsButTheIndicatorAndHeadStand) {
    SetUplink(1, 1);
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    SetGlobal("player_hp", GlobalValue("player_hpmax").real() / 2);
    Run(3);
    Freeze();
    const double intro = Number(terminal, "supim");
    const double indicator = Number(terminal, "bsimag");
    CallSpy spy({"draw_sprite"});
    Run(5);
    Thaw();
    EXPECT_GT(Number(terminal, "supim"), intro);
    EXPECT_EQ(Number(terminal, "bsimag"), indicator);
    for (double f : DrawnFrames(spy, "draw_sprite", terminal, spr::spr_stage_terminal_head)) EXPECT_EQ(f, 0);
}

// At x 2000 the terminal still steps but is outside the view, so it is not drawn and does not
// create its red light either.
TEST_F(UplinkTerminalTest, NothingIsDrawnOutOfView) {
    ZMObjectBase* terminal = Terminal(2000, 100, 1);
    CallSpy spy({"draw_self", "scr_light_create"});
    Run(3);
    EXPECT_EQ(spy.CountBy("draw_self", terminal), 0u);
    EXPECT_EQ(Number(terminal, "redlight"), 0);
}

TEST_F(UplinkTerminalTest, TheRespawnMarkerShowsWithin96Pixels) {
    ZMObjectBase* terminal = Ready();
    ASSERT_NE(terminal, nullptr);
    // The respawn point shares the terminal's height, so dx is the whole distance: 60 is inside
    // the limit of 96 and 200 is outside. Each distance gets its own spy, so the single frame's
    // draws are counted separately.
    for (double dx : {60.0, 200.0}) {
        SetGlobal("spawnx", 100 + dx);
        SetGlobal("spawny", kStand);
        CallSpy spy({"draw_sprite"});
        Run(1);
        EXPECT_EQ(DrawnFrames(spy, "draw_sprite", terminal, spr::spr_stage_terminal_respawn).size(), dx < 96 ? 1u : 0u)
            << dx;
    }
}

}  // namespace
