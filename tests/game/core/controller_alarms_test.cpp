// The controller's alarms: the activation window, the teleport countdown, damage
// over time, regeneration, the timed mode's clock, the quest checks, the fader
// recreated in a stage, the crafting hint, the vibration cut-off, the scan
// reset, the six-second refresh and the re-arming rhythm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/value/instance.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Sets up globals and controller variables, lets one chosen alarm of the controller go off and
// checks what it changed, which scripts it called and how it armed itself again. Most tests go
// through a table: Enter starts the room, the case's values are written, a CallSpy is set up, Fire
// runs a single frame and the results are read. Tests of the natural rhythm use Run with a number
// of frames instead, at 60 a second. Globals outlive a case, so the loops put back those that
// would disturb the next one.
const BuiltinName b_image_xscale("image_xscale");
const BuiltinName b_id("id");
const BuiltinName b_alarm("alarm");
const BuiltinName b_depth("depth");

// Enter here hides the base fixture's function of the same name, so the tests below start their
// rooms without a player. The helpers reach game state by name: globals, instance variables,
// alarms and the nested flag tables. The clock is declared before the scope that refers to it and
// so outlives it.
class ControllerAlarmsTest : public RunningGameTest {
protected:
    // Starts a stage with its loading already over and without the player its
    // creator would bring in; its first step comes with the next frame.
    ZMObjectBase* Enter(int32_t room) {
        // The call only asks for the room; the frame after it carries out the change. Player and
        // loading flag are dealt with after that frame, because entering the room is what brings
        // them in.
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
        RemovePlayer();
        SetGlobal("loading", 0);
        return FirstInstance(obj::o_control);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }
    // Runs one frame in which only alarm n of the controller goes off.
    static void Fire(ZMObjectBase* control, int n) {
        // An alarm at 1 reaches zero in the next frame and goes off, while -1 means switched off.
        // The other six stay off after this call too, until something arms them again.
        for (int k = 0; k < 7; ++k) Builtin(control, b_alarm, k) = k == n ? 1 : -1;
        Run(1);
    }
    // Read straight after Fire, this gives the value the alarm armed itself with, or 0 if it did
    // not arm itself again.
    static double Alarm(ZMObjectBase* control, int n) { return Builtin(control, b_alarm, n).get().real(); }
    // Sets one flag of a per-stage flag table.
    static void SetFlag(const char* table, int32_t stage, int32_t k, double value) {
        // The row is taken out, changed and written back at both levels, so the change reaches the
        // global whether or not a copied value shares its storage.
        CValue all = GlobalValue(table);
        CValue row = all[stage];
        row[k] = value;
        all[stage] = row;
        SetGlobal(table, all);
    }
    static double Flag(const char* table, int32_t stage, int32_t k) {
        const CValue all = GlobalValue(table);
        const CValue row = all[stage];
        return row[k].real();
    }
    // The htmlDebug switch k of the controller.
    static void SetDebugSwitch(ZMObjectBase* control, int32_t k, double value) {
        CValue switches = InstanceValue(control, "htmlDebug");
        switches[k] = value;
        SetInstanceValue(control, "htmlDebug", switches);
    }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(ControllerAlarmsTest, ATeleportCountsDownOnceAndThenChangesRoom) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    ASSERT_NE(control, nullptr);
    // stage_visited is indexed by the id this script returns, not by the room index, while iAsura
    // below takes the room index itself.
    const int32_t target = CallScript("scr_stage_getid_remote", {rm::rm_stage_deadend}).toInt();
    CValue visited = GlobalValue("stage_visited");
    visited[target] = 1;
    SetGlobal("stage_visited", visited);
    SetInstanceValue(control, "iAsura", rm::rm_stage_deadend);
    Run(120);  // alarm 1 first fires two seconds after Create
    EXPECT_EQ(InstanceValue(control, "iAsuraCd").real(), 2) << "the popup counts 3";
    EXPECT_EQ(InstanceValue(control, "skip").real(), 0);
    // One more second finishes the countdown. The request moves into skip and skipto, and iAsura
    // returns to -1, so the same teleport cannot start a second countdown.
    Run(60);
    EXPECT_EQ(InstanceValue(control, "skip").real(), 1);
    EXPECT_EQ(InstanceValue(control, "skipto").real(), rm::rm_stage_deadend);
    EXPECT_EQ(InstanceValue(control, "iAsura").real(), -1);
}

TEST_F(ControllerAlarmsTest, ATeleportToAStageNeverVisitedWaits) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    SetInstanceValue(control, "iAsura", rm::rm_stage_deadend);
    // Four seconds would be enough for the whole countdown of the test above. Here the stage lacks
    // its visited mark: the countdown stays at 3 and the request is kept rather than dropped.
    Run(240);
    EXPECT_EQ(InstanceValue(control, "iAsura").real(), rm::rm_stage_deadend);
    EXPECT_EQ(InstanceValue(control, "iAsuraCd").real(), 3);
    EXPECT_EQ(InstanceValue(control, "skip").real(), 0);
}

TEST_F(ControllerAlarmsTest, PoisonImmunityRunsOutWithoutDamageAndOneTickEndsPoison) {
    struct Case {
        double poison;
        int seconds;
        double hpLost;
        double poisonAfter;
    };
    // The value moves towards 0 by one a second from either side: -3 is immunity and reaches 0
    // after three seconds without damage, while 3 is poison and stands at 1 after two damaging
    // ticks.
    for (const Case& c : {Case{-3, 1, 0, -2}, Case{-3, 3, 0, 0}, Case{1, 1, 1, 0}, Case{3, 2, 2, 1}}) {
        Enter(rm::rm_stage_cave);
        SetGlobal("player_hp", 20);
        SetGlobal("player_poison", c.poison);
        // The frame count relies on Enter starting the alarm's rhythm over for each case.
        Run(60 * c.seconds);  // alarm 2 fires once a second from one second after Create
        // A tick hits for a twentieth of the maximum (32 from the start-up balance).
        const double tick = G("player_hpmax") / 20;
        // With a maximum of 32 a tick is 1.6, so two ticks leave 20 - 3.2 = 16.8. These values
        // have no exact binary form, hence the comparison that allows for rounding.
        EXPECT_DOUBLE_EQ(G("player_hp"), 20 - c.hpLost * tick) << c.poison << " for " << c.seconds;
        EXPECT_EQ(G("player_poison"), c.poisonAfter) << c.poison << " for " << c.seconds;
    }
}

TEST_F(ControllerAlarmsTest, AMissingFaderIsRecreatedWithinASecond) {
    Enter(rm::rm_stage_cave);
    ZMObjectBase* fader = FirstInstance(obj::o_ui_black);
    ASSERT_NE(fader, nullptr);
    CallBuiltin("instance_destroy", {Builtin(fader, b_id).get()});
    // Two frames later the fader is still gone, which shows that an alarm brings it back and not
    // the controller's every step.
    Run(2);
    EXPECT_EQ(InstanceCount(obj::o_ui_black), 0);
    Run(60);
    ASSERT_EQ(InstanceCount(obj::o_ui_black), 1);
    EXPECT_EQ(Builtin(FirstInstance(obj::o_ui_black), b_image_xscale).get().real(), 5);
}

TEST_F(ControllerAlarmsTest, TheActivationWindowWorksOnlyOnTheSwitchOutsideItsRooms) {
    struct Case {
        int32_t room;
        int switchOs, pause, online;
        double camx, html;
        bool window;
        std::vector<int32_t> keptActive;
        double rearm;
    };
    // The window needs the switch on, no pause, no online play and a room other than the arena.
    // The last column is independent of it: 29 frames as a rule, 4 with a camera offset of 16, and
    // 65 with html set, which wins over the camera offset.
    const Case cases[] = {
        {rm::rm_stage_cave, 0, 0, 0, 0, 0, false, {}, 29},
        {rm::rm_stage_cave, 1, 0, 0, 0, 0, true, {}, 29},
        {rm::rm_stage_cave, 1, 1, 0, 0, 0, false, {}, 29},
        {rm::rm_stage_cave, 1, 0, 1, 0, 0, false, {}, 29},
        {rm::rm_stage_arena, 1, 0, 0, 0, 0, false, {}, 29},
        {rm::rm_stage_tech, 1, 0, 0, 0, 0, true, {obj::o_enemy_techboss}, 29},
        {rm::rm_stage_cave, 0, 0, 0, 16, 0, false, {}, 4},
        {rm::rm_stage_cave, 0, 0, 0, 16, 1, false, {}, 65},
        {rm::rm_stage_cave, 0, 0, 0, 0, 1, false, {}, 65},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(c.room);
        ASSERT_NE(control, nullptr) << c.room;
        SetGlobal("switch_os", c.switchOs);
        SetGlobal("pause", c.pause);
        SetGlobal("iOnline", c.online);
        SetGlobal("stage_camx", c.camx);
        SetGlobal("stage_camy", 0);
        SetGlobal("html", c.html);
        SetGlobal("view_x", 100);
        SetGlobal("view_y", 50);
        SetGlobal("view_w", 400);
        SetGlobal("view_h", 240);
        // The spied builtins have no answer here, so they are recorded and still do their work.
        CallSpy spy({"instance_deactivate_object", "instance_activate_region", "instance_activate_object"});
        Fire(control, 0);
        const std::string which = "room " + std::to_string(c.room) + " switch " + std::to_string(c.switchOs);
        ASSERT_EQ(spy.Count("instance_deactivate_object"), c.window ? 1u : 0u) << which;
        ASSERT_EQ(spy.Count("instance_activate_region"), c.window ? 1u : 0u) << which;
        if (c.window) {
            EXPECT_EQ(spy.Calls("instance_deactivate_object")[0][0].real(), obj::obj_191) << which;
            std::vector<double> region;
            for (const CValue& v : spy.Calls("instance_activate_region")[0]) region.push_back(v.real());
            // The region is the view with a margin of 128 on each side: 100 - 128 = -28, 50 - 128
            // = -78, 400 + 256 = 656 and 240 + 256 = 496. The final 1 selects the instances inside
            // it.
            EXPECT_EQ(region, (std::vector<double>{-28, -78, 656, 496, 1})) << which;
        }
        std::vector<int32_t> kept;
        for (const CallSpy::Args& args : spy.Calls("instance_activate_object")) kept.push_back(args[0].toInt());
        EXPECT_EQ(kept, c.keptActive) << which;
        EXPECT_EQ(Alarm(control, 0), c.rearm) << which;
        // Put back before the next Enter, whose first frame would otherwise already run with this
        // case's settings.
        SetGlobal("switch_os", 0);
        SetGlobal("html", 0);
        SetGlobal("stage_camx", 0);
    }
}

TEST_F(ControllerAlarmsTest, TheCraftingHintComesOnlyInQuietPlayAndOnce) {
    struct Case {
        const char* setting;  // a global set to 1 for the case, or null
        int32_t room;
        double inventory;
        const char* dialog;
        double canHint, noHints;
        bool hinted;
        double rearm;
    };
    // Inventory values 0 and 1 let the hint through, 2 does not. The garage asks again after 240
    // frames, 4 seconds, the other rooms after 3600, a full minute. Being blocked does not stop
    // the alarm; the debug switch in the last row does.
    const Case cases[] = {
        {nullptr, rm::rm_stage_cave, 0, "", 1, 0, true, 3600},
        {nullptr, rm::rm_stage_garage, 0, "", 1, 0, true, 240},
        {nullptr, rm::rm_stage_cave, 1, "", 1, 0, true, 3600},
        {nullptr, rm::rm_stage_cave, 2, "", 1, 0, false, 3600},
        {nullptr, rm::rm_stage_cave, 0, "Hello", 1, 0, false, 3600},
        {nullptr, rm::rm_stage_cave, 0, "", 0, 0, false, 3600},
        {"pause", rm::rm_stage_cave, 0, "", 1, 0, false, 3600},
        {"stop", rm::rm_stage_cave, 0, "", 1, 0, false, 3600},
        {"store_open", rm::rm_stage_cave, 0, "", 1, 0, false, 3600},
        {"scorecap", rm::rm_stage_cave, 0, "", 1, 0, false, 3600},
        {nullptr, rm::rm_menu, 0, "", 1, 0, false, 3600},
        {nullptr, rm::rm_stage_cave, 0, "", 1, 1, false, 0},  // not re-armed: 0 after going off
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(c.room);
        ASSERT_NE(control, nullptr);
        SetGlobal("inventory", c.inventory);
        SetGlobal("dialog", c.dialog);
        if (c.setting) SetGlobal(c.setting, 1);
        SetInstanceValue(control, "canHint", c.canHint);
        // Switch 5 turns hints off altogether, unlike canHint, which the alarm clears itself once
        // it has given the hint.
        SetDebugSwitch(control, 5, c.noHints);
        CallSpy spy({"scr_inv_cancraft"});
        Fire(control, 3);
        const std::string which = std::string(c.setting ? c.setting : "-") + " room " + std::to_string(c.room) +
                                  " inventory " + std::to_string(int(c.inventory)) + " dialog " + c.dialog;
        // The call to scr_inv_cancraft serves as the sign that the alarm got past its conditions.
        EXPECT_EQ(spy.Count("scr_inv_cancraft"), c.hinted ? 1u : 0u) << which;
        EXPECT_EQ(InstanceValue(control, "canHint").real(), c.hinted ? 0 : c.canHint) << which;
        EXPECT_EQ(Alarm(control, 3), c.rearm) << which;
        // The later rows expect no hint either, so a setting left at 1 would block them for the
        // wrong reason and hide a broken condition.
        if (c.setting) SetGlobal(c.setting, 0);
        SetGlobal("inventory", 0);
        SetGlobal("dialog", "");
    }
}

TEST_F(ControllerAlarmsTest, VibrationStopsEverySecondUnlessKeptRunning) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    for (double keep : {0.0, 1.0}) {
        // With switch 6 on the stop call is left out, yet the alarm still arms itself for another
        // 60 frames, so turning the switch off takes effect within a second.
        SetDebugSwitch(control, 6, keep);
        CallSpy spy({"scr_rumble_stop"});
        Fire(control, 4);
        EXPECT_EQ(spy.Count("scr_rumble_stop"), keep ? 0u : 1u) << keep;
        EXPECT_EQ(Alarm(control, 4), 60) << keep;
    }
}

TEST_F(ControllerAlarmsTest, TheScanResetRunsOnceAndStaysOff) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    EXPECT_EQ(Alarm(control, 5), -1) << "not armed by Create";
    SetGlobal("iScan", 12);
    SetGlobal("iScanBar", 0.7);
    CallSpy spy({"scr_debug_message"});
    Fire(control, 5);
    EXPECT_EQ(G("iScan"), -1);
    EXPECT_EQ(G("iScanBar"), 0);
    // Counts just the reset's own line, since other code may write debug messages while the spy is
    // active.
    auto resets = [&] {
        int lines = 0;
        for (const CallSpy::Args& args : spy.Calls("scr_debug_message"))
            lines += std::string(args[0].text()) == "RESET SCAN - CONTROL";
        return lines;
    };
    EXPECT_EQ(resets(), 1);
    EXPECT_EQ(Alarm(control, 5), 0) << "not re-armed";
    SetGlobal("iScan", 12);
    // Two seconds without a second reset: the new iScan value of 12 survives and the line count
    // stays at 1.
    Run(120);
    EXPECT_EQ(resets(), 1);
    EXPECT_EQ(G("iScan"), 12);
}

TEST_F(ControllerAlarmsTest, TheSixSecondRefresh) {
    struct Case {
        int32_t room;
        double inventory, oneTime;
        double questSlot, kodama, harvesters;
        bool refreshed;
        double oneTimeAfter;
        double flag;  // stage_unlock[109][7] afterwards
    };
    // The refresh needs a stage plus an open inventory or a pending oneTime, which it uses up; in
    // the menu oneTime stays 1. The flag needs quest 13 in the list and either 3 from scrGetKodama
    // or 1 from scrGetHarvesters. Slot 0 counts as held, -1 does not.
    const Case cases[] = {
        {rm::rm_stage_cave, 0, 1, -1, 0, 0, true, 0, 0},
        {rm::rm_stage_cave, 0, 0, -1, 0, 0, false, 0, 0},
        {rm::rm_stage_cave, 1, 0, -1, 0, 0, true, 0, 0},
        {rm::rm_menu, 1, 1, -1, 0, 0, false, 1, 0},
        {rm::rm_stage_cave, 0, 0, 2, 3, 0, false, 0, 1},
        {rm::rm_stage_cave, 0, 0, 0, 0, 1, false, 0, 1},
        {rm::rm_stage_cave, 0, 0, 0, 2, 0, false, 0, 0},
        {rm::rm_stage_cave, 0, 0, -1, 3, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(c.room);
        ASSERT_NE(control, nullptr);
        SetGlobal("inventory", c.inventory);
        SetInstanceValue(control, "oneTime", c.oneTime);
        SetInstanceValue(control, "updateAchievements", 0);
        // The table is global and two rows set this flag, so without clearing it the rows after
        // them would find a 1 they did not cause.
        SetFlag("stage_unlock", 109, 7, 0);
        CallSpy spy({"scr_inv_size", "scr_inv_armor", "scr_skills_refresh", "scrQuestGetSlot", "scrGetKodama",
                     "scrGetHarvesters"});
        // The 7 is an arbitrary marker: finding it in the global armor shows that the alarm stores
        // what the script returns.
        spy.Answer("scr_inv_armor", [](const CallSpy::Args&) { return CValue(7); });
        // Quest 13 alone gets the case's slot; any other quest asked for is reported as not held.
        spy.Answer("scrQuestGetSlot",
                   [&](const CallSpy::Args& a) { return CValue(a[0].real() == 13 ? c.questSlot : -1); });
        spy.Answer("scrGetKodama", [&](const CallSpy::Args&) { return CValue(c.kodama); });
        spy.Answer("scrGetHarvesters", [&](const CallSpy::Args&) { return CValue(c.harvesters); });
        Fire(control, 6);
        const std::string which = "room " + std::to_string(c.room) + " inventory " + std::to_string(int(c.inventory)) +
                                  " oneTime " + std::to_string(int(c.oneTime)) + " quest " +
                                  std::to_string(int(c.questSlot));
        // Inventory size, armour and the achievement request are handled in every case, the menu
        // included, whatever the refresh does.
        EXPECT_EQ(spy.Count("scr_inv_size"), 1u) << which;
        EXPECT_EQ(G("armor"), 7) << which;
        EXPECT_EQ(InstanceValue(control, "updateAchievements").real(), 1) << which;
        EXPECT_EQ(spy.Count("scr_skills_refresh"), c.refreshed ? 1u : 0u) << which;
        EXPECT_EQ(InstanceValue(control, "oneTime").real(), c.oneTimeAfter) << which;
        EXPECT_EQ(Flag("stage_unlock", 109, 7), c.flag) << which;
        EXPECT_EQ(Alarm(control, 6), 360) << which;
        SetGlobal("inventory", 0);
    }
}

TEST_F(ControllerAlarmsTest, RegenerationWaitsForItsCooldownAndNeedsNoPoisonOrBurn) {
    struct Case {
        double hp, hpmin, regencd, regenSet, poison, burn, pause;
        double hpAfter, regencdAfter, regenSetAfter;
    };
    // regencdInit is 7; a poisoned or burning player also takes that second's
    // damage of 100 / 20 hit points.
    const Case cases[] = {
        {10, 20, 0, 10, 0, 0, 0, 11, 0, 11},   // heals one point
        {10, 20, 2, 10, 0, 0, 0, 10, 1, 10},   // cooling down
        {25, 20, 2, 25, 0, 0, 0, 25, 4, 25},   // above the threshold: cooldown back at 4
        {10, 20, 0, 15, 0, 0, 0, 11, 7, 11},   // hit since the last second: healed, then cooldown restarts
        {10, 20, 3, 15, 0, 0, 0, 10, 7, 10},   // hit while cooling down
        {10, 20, 0, 10, -2, 0, 0, 11, 0, 11},  // immunity time is no poison
        {10, 20, 0, 10, 2, 0, 0, 5, 7, 5},     // poisoned: the tick hurts, no healing
        {10, 20, 0, 10, 0, 2, 0, 5, 7, 5},     // burning: the same
        {10, 20, 0, 10, 0, 0, 1, 10, 0, 10},   // paused: nothing
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(rm::rm_stage_cave);
        SetGlobal("player_hpmax", 100);
        // Both difficulty settings are off, so a poison or burn tick costs exactly 100 / 20 = 5
        // and takes 10 down to 5.
        SetGlobal("hardmode", 0);
        SetGlobal("hardcore", 0);
        SetGlobal("player_hp", c.hp);
        SetGlobal("player_hpmin", c.hpmin);
        SetGlobal("player_poison", c.poison);
        SetGlobal("player_burn", c.burn);
        SetGlobal("pause", c.pause);
        SetInstanceValue(control, "regencd", c.regencd);
        SetInstanceValue(control, "regencdInit", 7);
        SetInstanceValue(control, "regenSet", c.regenSet);
        Fire(control, 2);
        const std::string which = "hp " + std::to_string(c.hp) + " cd " + std::to_string(c.regencd) + " set " +
                                  std::to_string(c.regenSet) + " poison " + std::to_string(c.poison);
        EXPECT_EQ(G("player_hp"), c.hpAfter) << which;
        EXPECT_EQ(InstanceValue(control, "regencd").real(), c.regencdAfter) << which;
        EXPECT_EQ(InstanceValue(control, "regenSet").real(), c.regenSetAfter) << which;
        // Cleared here because Enter runs a frame before the next case writes its own value.
        SetGlobal("pause", 0);
    }
}

TEST_F(ControllerAlarmsTest, BurnTakesHitPointsAndPsiEachSecondAndShowsOrangeNumbers) {
    struct Case {
        double burn, fxNumbers, dotAdded;
        bool tick, number;
        double burnAfter;
    };
    // Numbers appear for fx_numbers 1 and 2, not for 0 and 3. A remaining burn of 0.5 still gives
    // a full tick and ends at 0 rather than below it. With dotAdded set this second's tick is
    // skipped and the burn stays at 3.
    const Case cases[] = {
        {3, 1, 0, true, true, 2},  {1, 2, 0, true, true, 0},    {0.5, 0, 0, true, false, 0},
        {2, 3, 0, true, false, 1}, {0, 1, 0, false, false, 0},  {3, 1, 1, false, false, 3},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(rm::rm_stage_cave);
        SetGlobal("player_hpbonus", 68);  // the stat balance keeps the maximum at 100
        SetGlobal("player_hpmax", 100);
        SetGlobal("player_hp", 50);
        // A minimum of 0 puts the 50 hit points above the regeneration threshold, so no healing
        // mixes with the damage.
        SetGlobal("player_hpmin", 0);
        SetGlobal("hardmode", 1);
        SetGlobal("hardcore", 1);
        SetGlobal("player_burn", c.burn);
        SetGlobal("player_poison", 0);
        SetGlobal("fx_numbers", c.fxNumbers);
        SetGlobal("playerx", 30);
        SetGlobal("playery", 40);
        SetInstanceValue(control, "dotAdded", c.dotAdded);
        CallSpy spy({"scr_psimod", "scr_fx_dmgnum"});
        Fire(control, 2);
        const std::string which = "burn " + std::to_string(c.burn) + " numbers " + std::to_string(c.fxNumbers) +
                                  " dotAdded " + std::to_string(c.dotAdded);
        // The tick is 5 + 2 = 7. Hit points lose it scaled, 7 * 2.5 = 17.5, which leaves 32.5,
        // while scr_psimod gets the plain -7.
        const double d = 100.0 / 20 + 2;
        // The hit rule scales the tick by the difficulty: 1 + 1 / 2 + 1.
        EXPECT_EQ(G("player_hp"), c.tick ? 50 - d * 2.5 : 50) << which;
        ASSERT_EQ(spy.Count("scr_psimod"), c.tick ? 1u : 0u) << which;
        if (c.tick) { EXPECT_EQ(spy.Calls("scr_psimod")[0][0].real(), -d) << which; }
        // The hit shows its own red number first, then the tick its orange one.
        ASSERT_EQ(spy.Count("scr_fx_dmgnum"), c.number ? 2u : 0u) << which;
        if (c.number) {
            std::vector<double> args;
            for (const CValue& v : spy.Calls("scr_fx_dmgnum")[1]) args.push_back(v.real());
            // The number stands 18 px above the player, 40 - 18 = 22, and shows the unscaled 7.
            EXPECT_EQ(args, (std::vector<double>{30, 22, d, 0, 0, 4235519})) << which;
            EXPECT_EQ(spy.Calls("scr_fx_dmgnum")[0].back().real(), 255) << which;
        }
        EXPECT_EQ(G("player_burn"), c.burnAfter) << which;
        // Cleared whether or not the tick was skipped, so dotAdded holds back one second's damage
        // at most.
        EXPECT_EQ(InstanceValue(control, "dotAdded").real(), 0) << which;
    }
}

TEST_F(ControllerAlarmsTest, TheTimedModeClockRunsDownAndThenEndsTheRunOnce) {
    struct Case {
        double homerun, time, pause;
        bool fadeBefore;
        double timeAfter, shake;
        int fades;
    };
    // While the mode is on, a second is taken off the clock; at 0 the shake and the final fade
    // come instead. Outside the mode a clock at 0 means nothing, and a pause holds the clock.
    const Case cases[] = {
        {1, 5, 0, false, 4, 0, 0}, {1, 0, 0, false, 0, 1, 1}, {1, 0, 0, true, 0, 1, 1},
        {0, 5, 0, false, 5, 0, 0}, {0, 0, 0, false, 0, 0, 0}, {1, 5, 1, false, 5, 0, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(rm::rm_stage_cave);
        SetGlobal("homerun", c.homerun);
        SetGlobal("homerun_time", c.time);
        SetGlobal("pause", c.pause);
        SetGlobal("screenshake", 0);
        // Stands for a run that is already ending: the alarm must find this fade and not add a
        // second one.
        if (c.fadeBefore) CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_finalfade});
        Fire(control, 2);
        const std::string which = "homerun " + std::to_string(c.homerun) + " time " + std::to_string(c.time);
        EXPECT_EQ(G("homerun_time"), c.timeAfter) << which;
        // The camera update at the end of the same step lets a shake fade by
        // 0.02; a final fade's Draw then holds it at 1.
        const double shakeAfter = c.fades > 0 ? 1 : (c.shake > 0 ? c.shake - 0.02 : 0);
        EXPECT_NEAR(G("screenshake"), shakeAfter, 1e-9) << which;
        // The exact count also relies on the room change in Enter removing the fade of the case
        // before.
        ASSERT_EQ(InstanceCount(obj::o_finalfade), c.fades) << which;
        // The depth is checked just where the alarm made the fade; the one created above has depth
        // 0. Lower depths are drawn in front, so this value puts the fade over the rest.
        if (c.fades && !c.fadeBefore) {
            ZMObjectBase* fade = FirstInstance(obj::o_finalfade);
            EXPECT_EQ(Builtin(fade, b_depth).get().real(), -9999999) << which;
        }
        SetGlobal("pause", 0);
        SetGlobal("homerun", 0);
    }
}

TEST_F(ControllerAlarmsTest, AChangedQuestChecksumIsAnnouncedAndFollowedUp) {
    struct Case {
        int32_t room;
        double inventory, checksum, completed;
        bool changed, popup;
    };
    // A change is noticed in a stage with the inventory closed. questCompleted holds back the
    // popup for one change, since it is cleared afterwards, but the other signs of the change
    // still appear.
    const Case cases[] = {
        {rm::rm_stage_cave, 0, 5, 0, true, true},   {rm::rm_stage_cave, 0, 5, 1, true, false},
        {rm::rm_stage_cave, 0, 0, 0, false, false}, {rm::rm_stage_cave, 1, 5, 0, false, false},
        {rm::rm_menu, 0, 5, 0, false, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(c.room);
        ASSERT_NE(control, nullptr);
        SetGlobal("inventory", c.inventory);
        SetGlobal("wikiMode", 0);
        SetGlobal("canJumpToWiki", 0);
        SetGlobal("stage_flash", 0);
        // The remembered checksum starts at 0, so an answer of 5 is a change and an answer of 0 is
        // none.
        SetInstanceValue(control, "questUpdate", 0);
        SetInstanceValue(control, "questCompleted", c.completed);
        // 1 means that no follow-up is waiting, so the follow-up message seen below can come only
        // from the changed checksum.
        SetInstanceValue(control, "questCheck", 1);
        CallSpy spy({"scrQuestProgress", "scr_popup", "scr_sfx", "scr_debug_message"});
        spy.Answer("scrQuestProgress", [&](const CallSpy::Args&) { return CValue(c.checksum); });
        Fire(control, 2);
        const std::string which = "room " + std::to_string(c.room) + " inventory " + std::to_string(int(c.inventory)) +
                                  " checksum " + std::to_string(int(c.checksum));
        EXPECT_EQ(spy.Count("scr_popup"), c.popup ? 1u : 0u) << which;
        EXPECT_EQ(InstanceValue(control, "questUpdate").real(), c.changed ? c.checksum : 0) << which;
        EXPECT_EQ(InstanceValue(control, "questCompleted").real(), 0) << which;
        EXPECT_EQ(G("wikiMode"), c.changed ? 1 : 0) << which;
        EXPECT_EQ(G("canJumpToWiki"), c.changed ? 199 : 0) << which << ": 200, counted down by the step";
        // Raised to 0.1; the stage flash has drawn once since and lowered it by 0.01.
        EXPECT_NEAR(G("stage_flash"), c.changed ? 0.09 : 0, 1e-9) << which;
        bool followedUp = false;
        // The spy also records other debug messages, so the follow-up is recognised by its text.
        for (const CallSpy::Args& args : spy.Calls("scr_debug_message"))
            followedUp |= std::string(args[0].text()) == "QUEST CHECK FOR UPDATES...";
        EXPECT_EQ(followedUp, c.changed) << which;
        EXPECT_EQ(InstanceValue(control, "questCheck").real(), 1) << which;
        if (c.changed) {
            // The controller's own last sound (a stage's hazards may ask for theirs after it).
            const auto sounds = spy.CallsBy("scr_sfx", control);
            ASSERT_GE(sounds.size(), 1u) << which;
            EXPECT_EQ(sounds.back()[0].real(), snd::snd_172) << which;
        }
        SetGlobal("inventory", 0);
    }
}

TEST_F(ControllerAlarmsTest, TheFollowUpQuestChecksCloseAndGiveQuests) {
    struct Case {
        std::vector<int> held;  // quests in the list
        double progress3, progress17, drop68_12, keys, bossesDefeated;
        std::vector<std::vector<int>> sets;  // scrQuestSet calls (mode, quest)
        double flag5, flag6;                 // stage_unlock[73][5] and [6] afterwards
    };
    // Mode 1 closes a quest and mode 0 gives one. Holding 3 closes 2; progress 2 on quest 3 gives
    // 4 unless it is held. Quest 17 closes at progress 1, not 2, and needs the drop flag. Three
    // keys close 3 and set flag 5; 23 defeated bosses close 15 and set flag 6.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, 0, {}, 0, 0},
        {{3, 2}, 0, 0, 0, 0, 0, {{1, 2}}, 0, 0},
        {{3}, 2, 0, 0, 0, 0, {{0, 4}}, 0, 0},
        {{3, 4}, 2, 0, 0, 0, 0, {}, 0, 0},
        {{17}, 0, 1, 1, 0, 0, {{1, 17}}, 0, 0},
        {{17}, 0, 1, 0, 0, 0, {}, 0, 0},
        {{17}, 0, 2, 1, 0, 0, {}, 0, 0},
        {{3}, 0, 0, 0, 3, 0, {{1, 3}}, 1, 0},
        {{3}, 0, 0, 0, 2, 0, {}, 0, 0},
        {{15}, 0, 0, 0, 0, 23, {{1, 15}}, 0, 1},
        {{15}, 0, 0, 0, 0, 22, {}, 0, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = Enter(rm::rm_stage_cave);
        SetInstanceValue(control, "questUpdate", 0);
        // 0 asks for the follow-up checks even though the checksum stays at 0. The alarm sets it
        // to 1 when they are done, so they do not run again at the next tick.
        SetInstanceValue(control, "questCheck", 0);
        SetGlobal("player_key", c.keys);
        // Both flags live in a global table and are set by some rows, so they are cleared to keep
        // one row's result out of the next.
        SetFlag("stage_unlock", 73, 5, 0);
        SetFlag("stage_unlock", 73, 6, 0);
        SetFlag("stage_drop", 68, 12, c.drop68_12);
        CallSpy spy({"scrQuestGetSlot", "scrQuestProgress", "scrQuestSet", "scrBossGetTotal"});
        // Answers with the quest's position in held, so the first one gets slot 0, which must
        // count as held; -1 stands for a quest not in the list.
        spy.Answer("scrQuestGetSlot", [&](const CallSpy::Args& a) {
            for (size_t i = 0; i < c.held.size(); ++i)
                if (a[0].real() == c.held[i]) return CValue(double(i));
            return CValue(-1);
        });
        spy.Answer("scrQuestProgress", [&](const CallSpy::Args& a) {
            return CValue(a[0].real() == 3 ? c.progress3 : a[0].real() == 17 ? c.progress17 : 0);
        });
        // Argument 0 asks for the bosses defeated, any other for the total of 23. With 22
        // defeated, quest 15 stays open.
        spy.Answer("scrBossGetTotal", [&](const CallSpy::Args& a) {
            return CValue(a[0].real() == 0 ? c.bossesDefeated : 23);
        });
        // Only the controller's own calls count here: a real completion would take
        // its follow-up quest as well.
        spy.Answer("scrQuestSet", [](const CallSpy::Args&) { return CValue(); });
        Fire(control, 2);
        std::string which = "held";
        for (int q : c.held) which += " " + std::to_string(q);
        std::vector<std::vector<int>> sets;
        for (const CallSpy::Args& args : spy.Calls("scrQuestSet")) sets.push_back({args[0].toInt(), args[1].toInt()});
        // Compares the whole list of calls, so an extra call or a different order fails as well as
        // a missing one.
        EXPECT_EQ(sets, c.sets) << which;
        EXPECT_EQ(Flag("stage_unlock", 73, 5), c.flag5) << which;
        EXPECT_EQ(Flag("stage_unlock", 73, 6), c.flag6) << which;
        EXPECT_EQ(InstanceValue(control, "questCheck").real(), 1) << which;
    }
}

}  // namespace
