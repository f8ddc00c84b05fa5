// The companion drone over stage rooms: hovering and gliding after the
// published player position, the gate of open screens, the first-room line,
// the one-time quest check, hacking terminals, chasing coins, the task reset
// and the turn animation it shares with the sentinel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/companions/companion_fixture.h"

namespace {

// Drives the companion drone, and in two tests the sentinel too, through single game steps and
// compares its variables with values worked out by hand. The tests set globals to stand for the
// player's state, place terminals, coins or a gun, and read the outcome from the drone, the
// globals and the spy's records. Tests that need another room call EnterStage again, which resets
// most of those globals and makes a new spy, so their own settings must come after it. Loops over
// cases destroy their instances or enter a room again, so that one case does not affect the next.
class DroneTest : public CompanionTest {
protected:
    static ZMObjectBase* Drone(double x, double y) { return Make(obj::o_player_drone, x, y, 538); }
    // A value that is no string becomes a marker text, so a comparison fails with a readable
    // message instead of reading text that is not there.
    static std::string Text(const CValue& v) { return v.isString() ? v.text() : std::string("<not text>"); }
    // The quests the spied scrQuestSet calls opened (mode 0) or completed (mode 1).
    std::vector<double> Quests(double mode) const {
        // The quest numbers keep the order of the calls, so the comparisons in the tests check the
        // order as well.
        std::vector<double> quests;
        for (const CallSpy::Args& args : m_spy->Calls("scrQuestSet"))
            if (args.at(0).real() == mode) quests.push_back(args.at(1).real());
        return quests;
    }
};

TEST_F(DroneTest, CompanionsHoverInLockstepBetweenTheirBoundsAndRestOneStepAtEach) {
    struct Case {
        int32_t object;
        double amplitude;
        std::vector<int> flips;
    };
    // The hover moves 0.1 a step. The drone needs 40 steps to reach 4 and rests one, so it flips
    // at 41; the way down to -4 takes 80 steps plus one, so the next flips are 81 apart: 122, 203,
    // 284. With twice the amplitude the sentinel flips first at 81 and then every 161 steps.
    const Case cases[] = {{obj::o_player_drone, 4, {41, 122, 203, 284}},
                          {obj::o_player_sentinel, 8, {81, 242, 403, 564}}};
    for (const Case& c : cases) {
        ZMObjectBase* companion = Make(c.object, 100, 100, 538);
        std::vector<int> flips;
        double low = 0, high = 0, rising = 0;
        // Goes one step past the last expected flip, so that a turn without the rest step would
        // show up as an extra entry.
        for (int step = 1; step <= c.flips.back() + 1; ++step) {
            Run(1);
            const double wig = Value(companion, "wigX");
            ASSERT_EQ(Value(companion, "wigY"), wig) << "step " << step;
            low = std::min(low, wig);
            high = std::max(high, wig);
            if (Value(companion, "wigSetX") != rising) {
                flips.push_back(step);
                rising = Value(companion, "wigSetX");
            }
        }
        EXPECT_EQ(flips, c.flips) << c.object;
        // Repeated additions of 0.1 do not sum to exactly 4 or 8, hence the tolerance.
        EXPECT_NEAR(high, c.amplitude, 1e-5) << c.object;
        EXPECT_NEAR(low, -c.amplitude, 1e-5) << c.object;
        CallBuiltin("instance_destroy", {c.object});
    }
}

TEST_F(DroneTest, GlidesTwoPercentTowardsAPointBehindAndAboveThePlayerUnlessStopped) {
    struct Case {
        const char* name;
        double lookDir, firemode, hold, hit;
        bool settled;
        double x, y;  // after one step
    };
    // From (100, 100) towards (500 - 32 × look_dir, 268), hover 0.1 added.
    const Case cases[] = {
        {"facing right", 1, 1, 0, 0, false, 107, 103},
        {"facing left", -1, 1, 0, 0, false, 109, 103},
        {"switch held outside scanner mode", 1, 1, 1, 0, false, 107, 103},
        {"held in scanner mode", 1, 0, 1, 0, false, 100, 100},
        {"flashing", 1, 1, 0, 1, false, 100, 100},
        {"settled on the target", 1, 1, 0, 0, true, 100, 100},
    };
    // Facing right, the target x is 468, so 100 + 368 × 0.02 = 107.36, with the hover 107.46, and
    // x becomes 107. Facing left it is 532, which gives 108.74 and so 109. In y, 100 + 168 × 0.02
    // + 0.1 = 103.46 becomes 103.
    for (const Case& c : cases) {
        SetGlobal("look_dir", c.lookDir);
        SetGlobal("firemode", c.firemode);
        SetGlobal("move_switch_hold", c.hold);
        ZMObjectBase* drone = Drone(100, 100);
        SetInstanceValue(drone, "hit", c.hit);
        // With lastX and lastY equal to the target the drone counts as settled and stays, even
        // though it really stands at (100, 100).
        if (c.settled) {
            SetInstanceValue(drone, "lastX", 500 - 32 * c.lookDir);
            SetInstanceValue(drone, "lastY", 268);
        }
        Run(1);
        EXPECT_EQ(Get(drone, b_x), c.x) << c.name;
        EXPECT_EQ(Get(drone, b_y), c.y) << c.name;
        if (c.x != 100) {
            // xx keeps the exact glide position, with neither the hover nor the rounding of x, and
            // lastX holds the x from before the move.
            EXPECT_DOUBLE_EQ(Value(drone, "xx"), 100 + (500 - 32 * c.lookDir - 100) * 0.02) << c.name;
            EXPECT_EQ(Value(drone, "lastX"), 100) << c.name;
        }
        CallBuiltin("instance_destroy", {obj::o_player_drone});
    }
    // On its target point the drone stays, though it keeps hovering.
    SetGlobal("firemode", 1);
    SetGlobal("move_switch_hold", 0);
    // look_dir is still 1 from the last case, so the target is (500 - 32, 268) = (468, 268).
    ZMObjectBase* drone = Drone(468, 268);
    Run(5);
    EXPECT_EQ(Get(drone, b_x), 468);
    EXPECT_NEAR(Value(drone, "wigX"), 0.5, 1e-9);
}

TEST_F(DroneTest, OpenScreensAndAMissingPlayerStopItsMovesItsLightAndItsScan) {
    for (const char* name : {"inventory", "store_open", "pause", "loading", "player_exists"}) {
        ZMObjectBase* drone = Drone(100, 100);
        // player_exists works the other way round from the rest: 0 closes the gate and 1 opens it.
        SetGlobal(name, std::string(name) == "player_exists" ? 0 : 1);
        m_spy->Clear();
        Run(1);
        EXPECT_EQ(Get(drone, b_x), 100) << name;
        EXPECT_EQ(Value(drone, "wigX"), 0) << name;
        // Counted by caller, so calls of the same script by other instances in the room do not
        // matter.
        EXPECT_EQ(m_spy->CountBy("scr_light_step_ext", drone), 0u) << name;
        EXPECT_EQ(m_spy->CountBy("scrScanStep", drone), 0u) << name;
        SetGlobal(name, std::string(name) == "player_exists" ? 1 : 0);
        Run(1);
        EXPECT_NE(Get(drone, b_x), 100) << name;
        // The spy was not cleared in between, so 1 means none from the blocked step and one from
        // the open step.
        EXPECT_EQ(m_spy->CountBy("scr_light_step_ext", drone), 1u) << name;
        EXPECT_EQ(m_spy->CountBy("scrScanStep", drone), 1u) << name;
        CallBuiltin("instance_destroy", {obj::o_player_drone});
    }
}

TEST_F(DroneTest, InTheFirstRoomTheDroneGreetsOnceWhenThePlayerComesNear) {
    struct Case {
        double relation;
        double line;  // 0: none
    };
    for (const Case& c : {Case{0, 251}, Case{1, 292}, Case{2, 0}}) {
        // Entering again for each case brings a new spy and a new m_control, so the counts start
        // at zero; playerx is back at 500 and has to be set afterwards.
        EnterStage(rm::rm_stage_ionStart);
        // The Clone Labs' display case opens its own dialogue (the burst
        // pistol's) once the player is right of it: only the drone speaks here.
        CallBuiltin("instance_destroy", {obj::o_stage_vitrine});
        SetAt("player_relations", 0, c.relation);
        SetGlobal("conversation", 0);
        SetGlobal("playerx", 900);
        ZMObjectBase* drone = Drone(100, 100);
        Run(1);
        EXPECT_EQ(m_spy->Count("scr_dialog"), 0u) << "player far away, relation " << c.relation;
        SetGlobal("playerx", 300);
        // Runs well past the greeting, so a second one would raise the count above 1.
        Run(20);
        // The expected text comes from the game's own scr_text; the check after the loop pins the
        // wording of one line.
        const std::string expected = c.line ? CallScript("scr_text", {c.line}).text() : "";
        ASSERT_EQ(m_spy->Count("scr_dialog"), c.line ? 1u : 0u) << "relation " << c.relation;
        if (c.line) {
            EXPECT_EQ(std::string(m_spy->Calls("scr_dialog")[0].at(0).text()), expected);
            EXPECT_EQ(G("conversation"), c.line);
            EXPECT_EQ(Value(m_control, "minimap"), 1);
            EXPECT_EQ(Value(drone, "iSaid"), 1);
        }
        EXPECT_EQ(At("player_relations", 0), c.relation) << "kept in the first room";
    }
    EXPECT_EQ(std::string(CallScript("scr_text", {251}).text()), "Are you ok Van..?");
}

TEST_F(DroneTest, TheGreetingWaitsForAnOpenLineInsteadOfTakingOverItsAnswers) {
    EnterStage(rm::rm_stage_ionStart);
    CallBuiltin("instance_destroy", {obj::o_stage_vitrine});
    SetAt("player_relations", 0, 0);
    SetGlobal("conversation", 0);
    CallScript("scr_dialog", {"A line without answers.", 0});
    // The player is near from the start, so the open line is what holds the greeting back.
    SetGlobal("playerx", 300);
    ZMObjectBase* drone = Drone(100, 100);
    Run(20);
    EXPECT_EQ(Value(drone, "iSaid"), 0) << "not said while another line is on screen";
    EXPECT_EQ(G("conversation"), 0) << "a confirm press on the open line must not open the greeting's answers";
    EXPECT_EQ(Text(GlobalValue("dialogBuffer")), "");
    // Closing the line is enough for the greeting to follow, which shows that it was put off and
    // not dropped.
    CallScript("scrDialogReset");
    Run(2);
    EXPECT_EQ(Value(drone, "iSaid"), 1);
    EXPECT_EQ(Text(GlobalValue("dialog")), "Are you ok Van..?");
    EXPECT_EQ(G("conversation"), 251);
}

TEST_F(DroneTest, OutsideTheFirstRoomTheGreetingIsOverForGood) {
    // Relation 0 would still allow the greeting; one step of the drone in another room raises it
    // to 2, the value with no line.
    SetAt("player_relations", 0, 0);
    Drone(100, 100);
    Run(1);
    EXPECT_EQ(At("player_relations", 0), 2);
    EnterStage(rm::rm_stage_ionStart);
    // Nearer than the 300 at which the drone speaks in the tests above, so distance cannot be why
    // it stays silent.
    SetGlobal("playerx", 120);
    Drone(100, 100);
    Run(20);
    EXPECT_EQ(m_spy->Count("scr_dialog"), 0u);
}

TEST_F(DroneTest, TheQuestCheckOpensTheCoreQuestsOfItsRoomOrAllWhenUnlockedOnce) {
    struct Case {
        int32_t room;
        double relation;
        std::vector<double> opened;
    };
    // At relation 7 a room opens its own quest, and the cave has none; at 8 and 9 all three open
    // in whichever room is listed.
    const Case cases[] = {
        {rm::rm_stage_cave, 7, {}},          {rm::rm_stage_cave, 8, {10, 11, 12}},
        {rm::rm_stage_ionByron, 7, {10}},    {rm::rm_stage_ionIcar, 7, {11}},
        {rm::rm_stage_start, 7, {12}},       {rm::rm_stage_ionByron, 9, {10, 11, 12}},
    };
    for (const Case& c : cases) {
        // Sets time_room back to 0 and dialog to empty, without which the waiting steps of the
        // next case would prove nothing.
        EnterStage(c.room);
        SetAt("player_relations", 7, c.relation);
        ZMObjectBase* drone = Drone(100, 100);
        // Exactly 2 must not be enough, as the check needs a time above it.
        SetGlobal("time_room", 2);
        Run(1);
        EXPECT_EQ(m_spy->Count("scrQuestSet"), 0u) << "waits until more than 2 s";
        SetGlobal("time_room", 3);
        SetGlobal("dialog", "...");
        Run(1);
        EXPECT_EQ(m_spy->Count("scrQuestSet"), 0u) << "waits while a dialogue shows";
        SetGlobal("dialog", "");
        Run(1);
        EXPECT_EQ(Quests(0), c.opened) << "room " << c.room << " relation " << c.relation;
        EXPECT_EQ(Value(drone, "planetQuest"), 0);
        m_spy->Clear();
        // Time and dialogue still allow the check here, so the cleared planetQuest is what keeps
        // it from running again.
        Run(5);
        EXPECT_EQ(m_spy->Count("scrQuestSet"), 0u) << "once per drone";
    }
}

TEST_F(DroneTest, TheQuestCheckCompletesTheQuestsWhoseGoalsAreMet) {
    SetGlobal("player_key", 3);
    SetAt("stage_unlock", 114, 3, 1);
    SetAt("stage_drop", 112, 7, 1);
    SetAt("stage_unlock", 40, 12, 1);
    // Past the 2 second wait, so the check can run in the drone's first step.
    SetGlobal("time_room", 3);
    Drone(100, 100);
    Run(1);
    EXPECT_EQ(Quests(1), (std::vector<double>{3, 10, 11, 12}));
    EXPECT_EQ(At("stage_unlock", 73, 5), 1);
}

TEST_F(DroneTest, WithATaskItFliesToTheNearestTerminalAndHacksItOnTouch) {
    // Matches the terminal's task; EnterStage leaves this at 0.
    SetGlobal("player_hack", 1);
    ZMObjectBase* near = MakeSolid(obj::objStageTerminal, 200, 100);
    ZMObjectBase* far = MakeSolid(obj::objStageTerminal, 800, 500);
    ZMObjectBase* drone = Drone(100, 100);
    SetInstanceValue(drone, "doTask", 1);
    Run(1);
    // The target is (200, 100 - 32) = (200, 68), so one step gives xx = 102 and yy = 99.36.
    EXPECT_DOUBLE_EQ(Value(drone, "xx"), 100 + (200 - 100) * 0.02) << "to 32 px above the nearest";
    EXPECT_DOUBLE_EQ(Value(drone, "yy"), 100 + (68 - 100) * 0.02);
    EXPECT_EQ(Value(drone, "tarObj"), obj::objStageTerminal);
    EXPECT_EQ(InstanceCount(obj::o_fx_ping), 0);

    // x and y are worked out from xx and yy, so both pairs are moved; otherwise the next step
    // would take the drone back to its old path.
    Builtin(drone, b_x) = 200;
    Builtin(drone, b_y) = 100;
    SetInstanceValue(drone, "xx", 200);
    SetInstanceValue(drone, "yy", 100);
    Run(1);
    EXPECT_EQ(Value(near, "iUnlock"), 1);
    EXPECT_NEAR(Value(near, "iWin"), 0.98, 1e-9) << "set to 1; the terminal's win flash fades it in its Draw";
    EXPECT_EQ(Value(far, "iUnlock"), 0);
    EXPECT_EQ(Value(drone, "doTask"), 0);
    ASSERT_EQ(InstanceCount(obj::o_fx_ping), 1);
    EXPECT_EQ(Get(FirstInstance(obj::o_fx_ping), b_depth), 200);
    EXPECT_EQ(Popups("Terminal hacked!"), 1);
    EXPECT_EQ(m_spy->Calls("scr_popup")[0].at(1).real(), 16777215);

    // A second hack while the ping is still there makes no second one.
    SetInstanceValue(drone, "doTask", 1);
    Run(1);
    EXPECT_EQ(Popups("Terminal hacked!"), 2);
    EXPECT_EQ(InstanceCount(obj::o_fx_ping), 1);
}

TEST_F(DroneTest, ATaskWithoutItsTerminalOrAbilityStaysPendingWhileTheDroneFollowsThePlayer) {
    struct Case {
        const char* name;
        double hack;
        bool terminal;
    };
    for (const Case& c : {Case{"no terminal", 1, false}, Case{"another ability", 2, true}}) {
        SetGlobal("player_hack", c.hack);
        // Placed right on the drone, so that touching the terminal is shown not to be enough with
        // another ability.
        if (c.terminal) MakeSolid(obj::objStageTerminal, 100, 100);
        ZMObjectBase* drone = Drone(100, 100);
        SetInstanceValue(drone, "doTask", 1);
        Run(3);
        EXPECT_EQ(Value(drone, "doTask"), 1) << c.name;
        // The player stands at 500, to the right, so a growing x means the drone follows the
        // player in spite of the pending task.
        EXPECT_GT(Get(drone, b_x), 100) << c.name << ": after the player";
        CallBuiltin("instance_destroy", {obj::o_player_drone});
        CallBuiltin("instance_destroy", {obj::objStageTerminal});
    }
}

TEST_F(DroneTest, InTheFirstRoomTheHackAbilityGivesATaskUntilTheStageIsUnlocked) {
    struct Case {
        double hack, unlocked, task;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{1, 1, 0}, Case{2, 0, 0}}) {
        EnterStage(rm::rm_stage_ionStart);
        SetGlobal("player_hack", c.hack);
        // Which row to set depends on the room, so stage_id is read after EnterStage.
        SetAt("stage_unlock", GlobalValue("stage_id").toInt(), 1, c.unlocked);
        ZMObjectBase* drone = Drone(100, 100);
        Run(1);
        EXPECT_EQ(Value(drone, "doTask"), c.task) << "hack " << c.hack << " unlocked " << c.unlocked;
    }
}

TEST_F(DroneTest, ACoinWithin256PixelsBecomesTheTargetBeforeTheTerminal) {
    struct Case {
        double coinY;
        double targetX, targetY;
    };
    // The terminal at (200, 100) is the task; a coin at (150, coinY).
    for (const Case& c : {Case{300, 150, 300}, Case{400, 200, 68}}) {
        // From (100, 100) the coin at (150, 300) is about 206 pixels away and becomes the target
        // at its own position. At (150, 400) it is about 304 away, so the drone heads for the
        // point 32 above the terminal, (200, 68).
        SetGlobal("player_hack", 1);
        MakeSolid(obj::objStageTerminal, 200, 100);
        Make(obj::o_item_coin, 150, c.coinY, 0);
        ZMObjectBase* drone = Drone(100, 100);
        SetInstanceValue(drone, "doTask", 1);
        Run(1);
        EXPECT_DOUBLE_EQ(Value(drone, "xx"), 100 + (c.targetX - 100) * 0.02) << "coin at " << c.coinY;
        EXPECT_DOUBLE_EQ(Value(drone, "yy"), 100 + (c.targetY - 100) * 0.02) << "coin at " << c.coinY;
        // A coin or terminal left behind could be picked as the nearest one in the next case.
        for (int32_t object : {obj::o_player_drone, obj::objStageTerminal, obj::o_item_coin})
            CallBuiltin("instance_destroy", {object});
    }
}

TEST_F(DroneTest, HoldingTheSwitchWithTheGunOnTheDrone61StepsClearsItsAbilityOncePerTouch) {
    // The hold counts in scanner mode, and the fixture leaves another mode selected.
    SetGlobal("firemode", 0);
    SetGlobal("player_hack", 1);
    // The drone's target point is where it stands, so it stays on the gun when released.
    SetGlobal("playerx", 132);
    SetGlobal("playery", 132);
    // With look_dir 1 the target is (132 - 32, 132 - 32) = (100, 100), exactly where the drone is
    // made.
    ZMObjectBase* drone = Drone(100, 100);
    ZMObjectBase* gun = MakeSolid(obj::o_weapon_gun, 100, 100);
    // Pressing the next-weapon key also steps to the next weapon once; the
    // scanner is put back after each press step.
    auto pressAndHold = [&](int steps) {
        // The press step is one of the given steps, so steps - 1 remain after it; pressAndHold(30)
        // adds 30 to changeMode.
        SetGlobal("move_switch_hold", 1);
        Run(1);
        EXPECT_NE(G("firemode"), 0) << "the press leaves the scanner";
        SetGlobal("firemode", 0);
        Run(steps - 1);
    };
    pressAndHold(30);
    SetGlobal("move_switch_hold", 0);
    Run(10);
    EXPECT_EQ(Value(drone, "changeMode"), 30) << "kept while the gun touches without the hold";
    // 30 + 30 = 60 held steps in total, one short of the reset; the 10 released steps in between
    // did not count.
    pressAndHold(30);
    EXPECT_EQ(Popups("DUV TASK RESET COMPLETED"), 0);
    EXPECT_EQ(G("player_hack"), 1);
    Run(1);
    EXPECT_EQ(Popups("DUV TASK RESET COMPLETED"), 1) << "on the 61st held step";
    EXPECT_EQ(G("player_hack"), 0);
    EXPECT_NEAR(G("stage_flash"), 0.2 - 0.01, 1e-9) << "set to 0.2, then lowered once by the stage flash";

    // Given back while the hold goes on, so that another reset during the next 100 steps would
    // show as a second pop-up.
    SetGlobal("player_hack", 1);
    Run(100);
    EXPECT_EQ(Popups("DUV TASK RESET COMPLETED"), 1) << "once per touch";
    // Ending the touch clears the count and sets canReset again; the hold itself is never released
    // here.
    Builtin(gun, b_x) = 400;
    Run(1);
    EXPECT_EQ(Value(drone, "changeMode"), 0);
    EXPECT_EQ(Value(drone, "canReset"), 1);
    Builtin(gun, b_x) = 100;
    // The count starts over from 0 when the gun is back, so a full 61 steps are needed again.
    Run(61);
    EXPECT_EQ(Popups("DUV TASK RESET COMPLETED"), 2) << "re-armed once the gun left";
    EXPECT_EQ(G("player_hack"), 0);
}

TEST_F(DroneTest, TheStorageOfferCoolDownTicksOnceASecond) {
    SetGlobal("duvTimer", 2);
    Drone(100, 100);
    Run(59);
    EXPECT_EQ(G("duvTimer"), 2);
    Run(1);
    EXPECT_EQ(G("duvTimer"), 1);
    // Two more seconds: the first takes the timer from 1 to 0, and the second shows that it stops
    // there.
    Run(120);
    EXPECT_EQ(G("duvTimer"), 0);
}

TEST_F(DroneTest, CompanionsTurnTowardsThePlayerThroughTheirTurnSprites) {
    struct Case {
        int32_t sprite;
        double dx;  // x - playerx
        bool moved;
        int32_t after;
    };
    // From the neutral sprite 1396 a turn begins beyond 16 pixels: 17 leads through 1009 to 470,
    // and -17 through 899 to 1438. Those two are held while the companion moves and the player is
    // on the matching side; otherwise 1192 or 1490 leads back to 1396. A sprite outside this set
    // is left alone.
    const Case cases[] = {
        {spr::spr_1396, 17, false, spr::spr_1009}, {spr::spr_1396, -17, false, spr::spr_899},
        {spr::spr_1396, 16, true, spr::spr_1396},  {spr::spr_1396, -16, true, spr::spr_1396},
        {spr::spr_1009, 0, false, spr::spr_470},   {spr::spr_899, 0, false, spr::spr_1438},
        {spr::spr_470, 17, true, spr::spr_470},    {spr::spr_470, 17, false, spr::spr_1192},
        {spr::spr_470, -17, true, spr::spr_1192},  {spr::spr_470, 0, true, spr::spr_1192},
        {spr::spr_1438, -17, true, spr::spr_1438}, {spr::spr_1438, -17, false, spr::spr_1490},
        {spr::spr_1438, 17, true, spr::spr_1490},  {spr::spr_1192, 17, true, spr::spr_1396},
        {spr::spr_1490, -17, true, spr::spr_1396}, {spr::spr_block, 17, true, spr::spr_block},
    };
    for (int32_t object : {obj::o_player_drone, obj::o_player_sentinel}) {
        ZMObjectBase* companion = Make(object, 100, 100, 538);
        for (const Case& c : cases) {
            Builtin(companion, b_sprite_index) = c.sprite;
            // Movement is judged by comparing x with xTemp, so 99 against an x of 100 counts as
            // moved and 100 does not.
            SetInstanceValue(companion, "xTemp", c.moved ? 100 - 1 : 100);
            // dx is x - playerx, so a dx of 17 puts the player at 83, left of the companion.
            SetGlobal("playerx", 100 - c.dx);
            AnimationEnd(companion);
            EXPECT_EQ(Get(companion, b_sprite_index), c.after)
                << "object " << object << " sprite " << c.sprite << " dx " << c.dx << " moved " << c.moved;
            // The event stores the current x for its next comparison, in the cases that change no
            // sprite too.
            EXPECT_EQ(Value(companion, "xTemp"), 100);
        }
    }
}

}  // namespace
