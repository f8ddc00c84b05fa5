// The stage alarm, the unlock spawner, the editor trigger, the dialogue and
// lock triggers and the darkness zone.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// The player is parked far off before each test, so the alarms react only to the unlock flag, the
// global alert and the view.
class AlarmTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_alert", 0);
        PlayerAt(-500, -500);
        Run(1);
    }
    // The unlockid names the flag that drives the alarm and must match the first argument of
    // SetFlag; the test below uses 0 for an alarm that reacts to the alert alone.
    static ZMObjectBase* Alarm(double x, double y, double unlockid) {
        return Place(obj::o_stage_alarm, x, y, spr::spr_stage_alarm, {{"unlockid", unlockid}});
    }
};

TEST_F(AlarmTest, InViewItSwitchesOnOnceWithLights) {
    ZMObjectBase* alarm = Alarm(100, 60, 1);
    CallSpy spy({"scr_sfx", "scr_light_create_ext"});
    // With the flag still 0, three steps leave the alarm off and resting on frame 8.
    Run(3);
    EXPECT_EQ(Number(alarm, "active"), 0);
    EXPECT_EQ(Get(alarm, "image_index"), 8);
    SetFlag(1, 1);
    Run(5);
    EXPECT_EQ(Number(alarm, "active"), 2);
    EXPECT_NEAR(Get(alarm, "image_speed"), 0.06, 1e-6);
    EXPECT_EQ(spy.Count("scr_light_create_ext"), 3u);
    // Five steps with the flag set give five requests for sound 26, and switching on adds one
    // more, so six in all. The three lights are made once, not per step.
    EXPECT_EQ(CountSound(spy, 26), 5 + 1) << "the switch-on sound and a request every frame";
}

TEST_F(AlarmTest, OutOfViewItRequestsTheSirenButStaysDark) {
    const double right = GlobalValue("view_xw").real();
    // Placed 200 px beyond the right edge of the view, the alarm has its flag set but is not seen.
    ZMObjectBase* alarm = Alarm(right + 200, 60, 1);
    SetFlag(1, 1);
    CallSpy spy({"scr_sfx", "scr_light_create_ext"});
    Run(4);
    EXPECT_EQ(Number(alarm, "active"), 0);
    EXPECT_EQ(CountSound(spy, 26), 4);
    EXPECT_EQ(spy.Count("scr_light_create_ext"), 0u);
}

TEST_F(AlarmTest, FlagTwoOnlyRequestsAndTheAlertSwitchesOnSilently) {
    ZMObjectBase* alarm = Alarm(100, 60, 1);
    // The value 2 asks for the sound on each step but leaves active at 0, unlike the value 1
    // above.
    SetFlag(1, 2);
    CallSpy spy({"scr_sfx"});
    Run(3);
    EXPECT_EQ(Number(alarm, "active"), 0);
    EXPECT_EQ(CountSound(spy, 26), 3);
    ZMObjectBase* plain = Alarm(140, 60, 0);
    // The alert reaches both alarms: the plain one with id 0, and the one that flag value 2 had
    // left off.
    SetGlobal("stage_alert", 1);
    spy.Clear();
    Run(1);
    EXPECT_EQ(Number(plain, "active"), 2);
    EXPECT_EQ(Number(alarm, "active"), 2);
}

// Flag 2 starts clear, and a test sets it itself, so that the moment a spawner or lock trigger
// reacts to is known.
class SpawnTriggerTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetFlag(2, 0);
        SetGlobal("edit", 1);
    }
};

TEST_F(SpawnTriggerTest, TheSpawnerReleasesEveryTenStepsOnlyAfterTwoSeconds) {
    // A 20-frame sprite: a 20-step animation.
    ZMObjectBase* spawner = Place(obj::objStageSpawn, 100, 60, spr::spr_967, {{"unlockid", 2}});
    SetInstanceValue(spawner, "iObject", obj::obj_287);
    // The flag is already set while the room is only 1 second old. The animation runs at once, but
    // nothing may be released yet.
    SetGlobal("time_room", 1);
    SetFlag(2, 1);
    Run(10);
    EXPECT_EQ(Get(spawner, "image_speed"), 1);
    EXPECT_EQ(Live(obj::obj_287), 0) << "the room's first two seconds";
    SetGlobal("time_room", 5);
    // Past the two seconds, ten steps are one release period and give exactly one instance.
    Run(10);
    EXPECT_EQ(Live(obj::obj_287), 1);
    // No unlockid is given here, and flag 0 is set to show that the id 0 means no flag at all,
    // rather than flag number 0.
    ZMObjectBase* idle = Place(obj::objStageSpawn, 200, 60, spr::spr_967);
    SetFlag(0, 1);
    Run(20);
    EXPECT_EQ(Get(idle, "image_speed"), 0) << "unlock id 0 never starts";
}

TEST_F(SpawnTriggerTest, TheEditorTriggerEndsTheEditorModeWithinFourSteps) {
    Place(obj::objTrigger, 90, 150, spr::spr_stage_trigger);
    Run(12);
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    // The mode is set again after the player appears, so the four steps below are counted from a
    // known start.
    SetGlobal("edit", 1);
    Run(4);
    EXPECT_EQ(GlobalValue("edit").real(), 0);
}

TEST_F(SpawnTriggerTest, ALockTriggerSetsItsFlagOnceAndUnlockIdZeroNeverFires) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    // This trigger has no unlockid and touches the player for three steps without going away. The
    // second one stands in the same place with id 2, so the id is the only difference.
    Place(obj::o_locktrigger, 92, kStand - 15, spr::spr_stage_trigger);
    Run(3);
    EXPECT_EQ(Live(obj::o_locktrigger), 1);
    Place(obj::o_locktrigger, 92, kStand - 15, spr::spr_stage_trigger, {{"unlockid", 2}});
    Run(2);
    EXPECT_EQ(Flag(2), 1);
    // The one left is the trigger without an id; the other is gone after setting its flag.
    EXPECT_EQ(Live(obj::o_locktrigger), 1);
}

// Adds a clean tutorial table and a standing player at x 100. Trigger's default x of 92 puts a new
// trigger on that player, so it can fire without any movement.
class DialogueTriggerTest : public SpawnTriggerTest {
protected:
    void SetUp() override {
        SpawnTriggerTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_tutorial", CallBuiltin("array_create", {400, 0}));
        SetGlobal("player_exists", 1);
        player_ = Spawn(100, kStand);
        ASSERT_NE(player_, nullptr);
        Run(1);
    }
    static ZMObjectBase* Trigger(double id, double x = 92) {
        return Place(obj::o_trigger, x, kStand - 15, spr::spr_stage_trigger, {{"trigid", id}});
    }
    ZMObjectBase* player_ = nullptr;
};

TEST_F(DialogueTriggerTest, TriggersArmByTheirIdsRuleAndShowTheirTextOnce) {
    struct Case {
        double id;
        double hub5;  // stage_unlock[0][5]
        bool fires;
    };
    // Id 14 fires only when the hub cell is exactly 1: both 0 and 2 keep it silent. Id 23 fires
    // with the cell at 0.
    const Case cases[] = {{14, 0, false}, {14, 2, false}, {14, 1, true}, {23, 0, true}};
    for (const Case& c : cases) {
        CValue table = GlobalValue("stage_unlock");
        CValue hub = CallBuiltin("array_create", {10, 0});
        hub[5] = c.hub5;
        table[0] = hub;
        SetGlobal("stage_unlock", table);
        // Firing marks the id in this table, and a text is shown once, so each case needs a fresh
        // table. Otherwise a mark left by an earlier case could silence a later one.
        SetGlobal("stage_tutorial", CallBuiltin("array_create", {400, 0}));
        CallSpy spy({"scr_dialog"});
        ZMObjectBase* t = Trigger(c.id);
        Run(2);
        EXPECT_EQ(spy.Count("scr_dialog") == 1, c.fires) << c.id << " " << c.hub5;
        if (c.fires) { EXPECT_EQ(At(GlobalValue("stage_tutorial"), int(c.id)).real(), 1); }
        // A trigger that fired may have removed itself, so its pointer is read only while one is
        // still alive. There is never more than one at a time here.
        if (Live(obj::o_trigger)) CallBuiltin("instance_destroy", {Get(t, "id")});
        Run(1);
    }
}

TEST_F(DialogueTriggerTest, TheFirstWeaponTriggerFillsSlotAAndSwitchesToBurst) {
    SetGlobal("stage_visited", CallBuiltin("array_create", {100, 0}));
    // The test writes into no inventory itself, so row 8 must exist as an array before its cells
    // can be compared.
    ASSERT_TRUE(At(GlobalValue("invdata"), 8).isArray()) << "the game's inventory table";
    SetGlobal("firemode", 0);
    CallSpy spy({"scr_popup"});
    Trigger(256);
    Run(2);
    // The row is read again after the steps, so the cells are those the trigger has filled in.
    const CValue slot = At(GlobalValue("invdata"), 8);
    EXPECT_EQ(slot[2].real(), 61);
    EXPECT_EQ(slot[3].real(), 1);
    EXPECT_EQ(slot[4].real(), 1);
    EXPECT_EQ(GlobalValue("firemode").real(), 1);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "BURST PISTOL ACTIVATED!");
}

TEST_F(DialogueTriggerTest, TheDoubleJumpHintOpensTheSkillsTabAfterTheDialogue) {
    SetGlobal("skill", CallBuiltin("array_create", {100, 0}));
    SetGlobal("inventory", 0);
    Trigger(6);
    Run(2);
    // The trigger outlives the contact, since it still has to open the tab later.
    EXPECT_EQ(Live(obj::o_trigger), 1);
    // A text is put in the dialogue on purpose: the tab must open within the next 31 steps
    // although that text was there.
    SetGlobal("dialog", "still talking");
    Run(31);
    EXPECT_EQ(GlobalValue("inventory").real(), 2) << "id 6 does not wait for the dialogue";
}

class DarknessTest : public SpawnTriggerTest {};

TEST_F(DarknessTest, TheZoneActsOncePerEntryAndRainFromZeroResetsTheController) {
    // Only darkness and rain are given. Thunder is left at its default, so the 7 set below must
    // survive.
    ZMObjectBase* zone = Place(obj::o_darkness_switch, 92, kStand - 15, spr::spr_stage_trigger, {{"dkn", 0.5}, {"rai", 3}});
    SetGlobal("darkness", 0);
    SetGlobal("rain", 0);
    SetGlobal("thunder", 7);
    ZMObjectBase* control = FirstInstance(obj::o_control);
    // The controller may not exist in this fixture, so both its setup and its check are guarded.
    // Rain going from 0 to 3 must clear rainset.
    if (control) SetInstanceValue(control, "rainset", 1);
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(2);
    EXPECT_EQ(GlobalValue("darkness").real(), 0.5);
    EXPECT_EQ(GlobalValue("rain").real(), 3);
    EXPECT_EQ(GlobalValue("thunder").real(), 7) << "tnd -1 leaves the thunder";
    if (control) { EXPECT_EQ(Number(control, "rainset"), 0); }
    // A value other than the zone's 0.5 is needed here: with 0.5, a second action while the player
    // stays inside would go unnoticed.
    SetGlobal("darkness", 0.9);
    Run(3);
    EXPECT_EQ(GlobalValue("darkness").real(), 0.9) << "once per entry";
    EXPECT_EQ(Number(zone, "changed"), 1);
}

}  // namespace
