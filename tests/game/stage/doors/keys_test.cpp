// Power cores and what asks for them: the pickup, the key insert panel, the
// key door and its open form (the reactor switch), trigger areas and lights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stage/doors/door_fixture.h"

namespace {

using KeysTest = DoorTest;

// Panels, key doors, triggers and lights are tied together by this flag index: a panel that sets
// flag 6 opens the key door with the same link. It is not 0, which counts as no link.
constexpr int32_t kLink = 6;

// SetCores(1) has already set flag 4 of stage 71, the very flag this core sets. The count can
// therefore stay at 1 only if the pickup recounts the four flags instead of adding one.
TEST_F(KeysTest, TheCorePickupSetsItsFlagsRecountsAsksASaveAndGoes) {
    EnterRoom(rm::rm_stage_ionDark);  // its core sets flag 5, the core flag of stage 71 is flag 4
    SetGlobal("stage_id", 71);
    SetCores(1);
    ZMObjectBase* core = Place(obj::o_stage_edoor_item, 200, kStand - 8);
    EXPECT_EQ(Number(core, "unlockid"), 5);
    EXPECT_EQ(Number(core, "trigid"), 298);
    // The link the room gave the core is replaced by 4, so that the pickup hits one of the four
    // core flags.
    SetInstanceValue(core, "unlockid", 4);
    // lid chooses the cell in the stage's row of stage_drop, so picking up the core must set
    // stage_drop[71][2] to 1.
    SetInstanceValue(core, "lid", 2);
    CallSpy spy({"scr_sfx", "scr_save", "scrQuestSet", "scr_dialog"});
    ASSERT_NE(Spawn(200), nullptr);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_edoor_item), 0);
    EXPECT_EQ(Flag(4, 71).real(), 1);
    const CValue drops = GlobalValue("stage_drop");
    const CValue row = drops[71];
    EXPECT_EQ(row[2].real(), 1);
    EXPECT_EQ(GlobalValue("player_key").real(), 1) << "the count of the four flags, not one more";
    EXPECT_EQ(CountSound(spy, 35), 1);
    EXPECT_EQ(spy.Count("scr_save"), 1u);
    EXPECT_EQ(spy.Count("scrQuestSet"), 0u);
    ASSERT_EQ(spy.Count("scr_dialog"), 1u);
    EXPECT_EQ(spy.Calls("scr_dialog")[0].at(1).real(), 0);
}

// The gate key a key sale stand makes is the power core: in Ice City it
// stands for link 8, and the player takes it like any core.
TEST_F(KeysTest, TheGateKeyASaleStandMakesIsACoreThePlayerTakes) {
    EnterRoom(rm::rm_stage_ionIcity);
    SetCores(0);
    ZMObjectBase* key = Place(obj::gate_key, 200, kStand - 8);
    SetInstanceValue(key, "unlockid", 8);
    ASSERT_NE(Spawn(200), nullptr);
    Run(1);
    EXPECT_EQ(Live(obj::gate_key), 0);
    // The flag belongs to global.stage_id, which Prepare left at 3, and not to the room that was
    // entered.
    EXPECT_EQ(Flag(8).real(), 1);
}

// Picking up the core makes the count before + 1. The first core starts no quest, the second sets
// one, and the third and fourth set the same two. The order of the calls matters too, since the
// lists are compared whole.
TEST_F(KeysTest, TheCoreCountDrivesTheQuests) {
    const struct {
        int before;
        std::vector<std::pair<int, int>> quests;
    } cases[] = {{0, {}}, {1, {{0, 15}}}, {2, {{1, 3}, {0, 4}}}, {3, {{1, 3}, {0, 4}}}};
    for (const auto& c : cases) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        SetGlobal("stage_id", 112);
        SetCores(c.before);
        // Flag 8 of stage 112 is the last of the four that SetCores writes. It is still clear with
        // up to three cores, so this pickup raises the count by one in each row.
        SetFlag(8, 0, 112);
        ZMObjectBase* core = Place(obj::o_stage_edoor_item, 200, kStand - 8);
        SetInstanceValue(core, "unlockid", 8);
        CallSpy spy({"scrQuestSet"});
        ASSERT_NE(Spawn(200), nullptr);
        Run(1);
        std::vector<std::pair<int, int>> seen;
        for (const CallSpy::Args& a : spy.Calls("scrQuestSet")) seen.push_back({a.at(0).toInt(), a.at(1).toInt()});
        EXPECT_EQ(seen, c.quests) << c.before;
    }
}

// With all four cores counted, a further one vanishes on touch without sound, save or dialog.
TEST_F(KeysTest, WithFourCoresTheCoreOnlyGoesAndInTheEnergyHubNeverReacts) {
    SetCores(4);
    SetGlobal("stage_prev", rm::rm_stats);
    Place(obj::o_stage_edoor_item, 200, kStand - 8);
    CallSpy spy({"scr_sfx", "scr_save", "scr_dialog"});
    ASSERT_NE(Spawn(200), nullptr);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_edoor_item), 0);
    EXPECT_EQ(CountSound(spy, 35), 0);
    EXPECT_EQ(spy.Count("scr_save") + spy.Count("scr_dialog"), 0u);

    // Entering the room runs Prepare, which sets player_key back to 0. The full count is thus no
    // longer the reason, and it is the room itself that leaves the core lying there untouched.
    EnterRoom(rm::rm_stage_bossroom);
    Place(obj::o_stage_edoor_item, 200, kStand - 8);
    ASSERT_NE(Spawn(200), nullptr);
    Run(3);
    EXPECT_EQ(Live(obj::o_stage_edoor_item), 1);
}

// The one core held before is that of stage 71, and this pickup sets the flag of stage 112. The
// recount gives 2, and the dialog must already show that new number.
TEST_F(KeysTest, TheCountingRoomsTellTheNewCount) {
    EnterRoom(rm::rm_stage_ionIcity);
    SetGlobal("stage_id", 112);
    SetCores(1);
    ZMObjectBase* core = Place(obj::o_stage_edoor_item, 200, kStand - 8);
    SetInstanceValue(core, "unlockid", 8);
    CallSpy spy({"scr_dialog"});
    ASSERT_NE(Spawn(200), nullptr);
    Run(1);
    ASSERT_EQ(spy.Count("scr_dialog"), 1u);
    const std::string text = spy.Calls("scr_dialog")[0].at(0).text();
    EXPECT_NE(text.find("We've found 2 of 4"), std::string::npos) << text;
}

// No player is brought in: the core measures the distance from the playerx and playery globals.
// With the player right on it the glitch gets 0.2 and 1.
TEST_F(KeysTest, TheCoreGlitchesTheScreenNearThePlayer) {
    Place(obj::o_stage_edoor_item, 200, 100);
    CallSpy spy({"scrGlitch"});
    SetGlobal("playerx", 200);
    SetGlobal("playery", 100);
    Run(1);
    ASSERT_GE(spy.Count("scrGlitch"), 1u);
    EXPECT_NEAR(spy.Calls("scrGlitch")[0].at(0).real(), 0.2, 1e-9);
    EXPECT_NEAR(spy.Calls("scrGlitch")[0].at(1).real(), 1, 1e-9);
    spy.Clear();
    // This puts the player 136 px away, beyond the reach of the effect.
    SetGlobal("playerx", 200 + 128 + 8);
    Run(1);
    EXPECT_EQ(spy.Count("scrGlitch"), 0u);
}

// The core decides about its light when it is created, so no step is run. Setting player_key to 1
// between the two creations makes the difference, and a mylight of 0 means no light.
TEST_F(KeysTest, TheOutlandsCoreGlowsOnlyWithoutACore) {
    EnterRoom(rm::rm_stage_stone);
    ZMObjectBase* glowing = Place(obj::o_stage_edoor_item, 200, 100);
    EXPECT_NE(Number(glowing, "mylight"), 0);
    SetGlobal("player_key", 1);
    ZMObjectBase* dark = Place(obj::o_stage_edoor_item, 300, 100);
    EXPECT_EQ(Number(dark, "mylight"), 0);
}

// A panel that asks for one core has messages of its own: a dialog when there is none, and the
// reactor text when the power is missing. Panels asking for more name their core count in both
// cases, even when enough cores are there.
TEST_F(KeysTest, APanelRefusesOncePerPressAndSaysWhatIsMissing) {
    const struct {
        int keyReq;
        int cores;
        int needPower;
        const char* popup;
        int dialogs;
    } cases[] = {
        {2, 1, 0, "2 Power Cores Required", 0},
        {3, 3, 1, "3 Power Cores Required", 0},
        {1, 0, 0, "", 1},
        {1, 1, 1, "REACTOR OFFLINE", 0},
    };
    for (const auto& c : cases) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        SetCores(c.cores);
        ZMObjectBase* panel = Linked(obj::objStageEdoorInsert, 200, kStand, kLink);
        SetInstanceValue(panel, "keyReq", c.keyReq);
        SetInstanceValue(panel, "needPower", c.needPower);
        ASSERT_NE(Spawn(200), nullptr);
        CallSpy spy({"scr_popup", "scr_dialog"});
        SetGlobal("move_up", 1);
        // Forty steps with the key held must bring a single answer, so the panel reacts to the
        // press and not to the held key.
        Run(40);
        const std::vector<std::string> popups = Texts(spy, "scr_popup");
        EXPECT_EQ(popups.size(), c.popup[0] ? 1u : 0u) << c.keyReq << " " << c.cores;
        if (!popups.empty()) {
            EXPECT_EQ(popups[0], c.popup);
        }
        EXPECT_EQ(spy.Count("scr_dialog"), size_t(c.dialogs));
        SetGlobal("move_up", 0);
        Run(10);
        SetGlobal("move_up", 1);
        Run(10);
        // Each row answers with either a popup or a dialog, so their sum counts the refusals: one
        // for the first press and one for the second.
        EXPECT_EQ(spy.Count("scr_popup") + spy.Count("scr_dialog"), 2u) << "again after a release";
        EXPECT_EQ(Flag(kLink).real(), 0);
        // Prepare does not clear move_up. A key still held would leave the next row without a
        // fresh press.
        SetGlobal("move_up", 0);
    }
}

// Panel and door know each other only through flag 6. The panel sets it, since two cores just meet
// its requirement of two, and the door then reads it, runs its opening and gives way to its open
// form.
TEST_F(KeysTest, APanelUnlocksWithEnoughCoresAndTheKeyDoorOpensAfterIt) {
    SetCores(2);
    ZMObjectBase* panel = Linked(obj::objStageEdoorInsert, 200, kStand, kLink);
    SetInstanceValue(panel, "keyReq", 2);
    ZMObjectBase* door = Linked(obj::o_stage_edoor, 300, 112, kLink);
    ASSERT_NE(Spawn(200), nullptr);
    CallSpy spy({"scr_sfx", "scr_fx_screenshake"});
    SetGlobal("move_up", 1);
    Run(10);
    SetGlobal("move_up", 0);
    EXPECT_EQ(Flag(kLink).real(), 1);
    EXPECT_EQ(CountSound(spy, 36), 1);
    EXPECT_GT(GlobalValue("stage_flash").real(), 0.95) << "a full flash, fading since";
    EXPECT_EQ(spy.Count("scr_fx_screenshake"), 1u);
    Run(20);
    EXPECT_EQ(Get(panel, "image_index"), 2) << "an unlocked panel shows its requirement";
    // While it opens, the door asks for sound 58 again and again, so a lower bound is checked
    // instead of an exact count.
    EXPECT_GE(CountSound(spy, 58), 2) << "asked every animating step";
    Run(20);
    EXPECT_EQ(Live(obj::o_stage_edoor), 0);
    ZMObjectBase* open = FirstInstance(obj::o_stage_edoor_open);
    ASSERT_NE(open, nullptr);
    // The open form made here gets no link.
    EXPECT_EQ(Number(open, "unlockid"), 0);
    (void)door;
}

// The stage number is 66, so the first target is this very stage and is cleared to -1 with its x
// at 0. Target 12 belongs to another stage and must stay as it was.
TEST_F(KeysTest, AnIonStationPanelClearsTheMapTargetOnlyWhenItIsThisStage) {
    for (double target : {66.0, 12.0}) {
        EnterRoom(rm::rm_stage_ionLab);
        SetGlobal("stage_id", 66);
        SetGlobal("mapTargetId", target);
        SetGlobal("mapTargetX", 40);
        SetGlobal("mapTargetY", 50);
        SetCores(1);
        Linked(obj::objStageEdoorInsert, 200, kStand, kLink);
        ASSERT_NE(Spawn(200), nullptr);
        SetGlobal("move_up", 1);
        Run(12);
        SetGlobal("move_up", 0);
        EXPECT_EQ(Flag(kLink, 66).real(), 1);
        EXPECT_EQ(GlobalValue("mapTargetId").real(), target == 66 ? -1 : 12);
        EXPECT_EQ(GlobalValue("mapTargetX").real(), target == 66 ? 0 : 40);
    }
}

// Unlike the plain door with its 20-step checks, the key door reads its flag in its first step, so
// go is already 1 after Run(1).
TEST_F(KeysTest, AKeyDoorOpenedBeforeStartsAtOnceWithoutAPanAndHoldsWhileFrozen) {
    SetFlag(kLink, 1);
    ASSERT_NE(Spawn(20), nullptr);
    CallSpy spy({"scr_sfx", "scr_camove"});
    ZMObjectBase* door = Linked(obj::o_stage_edoor, 300, 112, kLink);
    Run(1);
    EXPECT_EQ(Number(door, "go"), 1) << "in its first step";
    EXPECT_EQ(spy.Count("scr_camove"), 0u) << "the room has not run 2 seconds";
    Run(3);
    Freeze();
    Run(1);
    // The frame and the sound count are taken after one frozen step. Five more frozen steps must
    // change neither, and after the thaw the opening runs on to its end.
    const double frame = Get(door, "image_index");
    const int sounds = CountSound(spy, 58);
    Run(5);
    EXPECT_EQ(Get(door, "image_index"), frame);
    EXPECT_EQ(CountSound(spy, 58), sounds) << "no sound requests while frozen";
    Thaw();
    Run(20);
    EXPECT_EQ(Live(obj::o_stage_edoor), 0);
    EXPECT_EQ(InstanceCount(obj::o_stage_edoor_open), 1);

    // Flag 0 is set although the door's unlockid is 0. The door must treat 0 as no link and not
    // look the flag up.
    ZMObjectBase* shut = Linked(obj::o_stage_edoor, 200, 112, 0);
    SetFlag(0, 1);
    Run(10);
    EXPECT_EQ(Number(shut, "go"), 0) << "a key door without a link never opens";
}

// The three cores meet keyReq, so the missing harvesters are the reason for the refusal. Unlike
// the refusals for missing cores, this one repeats while the key is held: three popups in 30
// steps.
TEST_F(KeysTest, TooFewHarvestersRepeatTheirPopupEveryTenFrames) {
    SetCores(3);
    ZMObjectBase* panel = Linked(obj::objStageEdoorInsert, 200, kStand, kLink);
    SetInstanceValue(panel, "keyReq", 3);
    SetInstanceValue(panel, "harvesterReq", 3);
    // These two flags, in stages 87 and 113, count as two harvesters, one short of harvesterReq.
    // The 4 in the popup is not taken from harvesterReq, which is 3 here.
    SetFlag(1, 1, 87);
    SetFlag(2, 1, 113);
    ASSERT_NE(Spawn(200), nullptr);
    CallSpy spy({"scr_popup"});
    SetGlobal("move_up", 1);
    Run(30);
    const std::vector<std::string> popups = Texts(spy, "scr_popup");
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0], "2 / 4 HARVESTER OFFLINE");
    EXPECT_EQ(Flag(kLink).real(), 0);
}

// The marker is drawn once the cores reach keyReq: not with 1 of 2, but with 3. The counter moves
// by itself and depends on how near the player is.
TEST_F(KeysTest, ThePanelMarkerAndCounterFollowTheCores) {
    SetCores(1);
    ZMObjectBase* panel = Linked(obj::objStageEdoorInsert, 200, 150, kLink);
    SetInstanceValue(panel, "keyReq", 2);
    ASSERT_NE(Spawn(220), nullptr);
    CallSpy spy({"draw_sprite"});
    Run(30);
    int markers = 0;
    for (const CallSpy::Args& a : spy.CallsBy("draw_sprite", panel)) markers += a.at(0).real() == spr::spr_967;
    EXPECT_EQ(markers, 0) << "too few cores";
    // The target is the smaller of the two numbers, here min(1, 2) = 1. The counter approaches it
    // gradually, hence the tolerance.
    EXPECT_NEAR(Number(panel, "incKeys"), 1, 0.05) << "eased towards min(cores, keyReq)";
    SetCores(3);
    spy.Clear();
    Run(1);
    bool marker = false;
    for (const CallSpy::Args& a : spy.CallsBy("draw_sprite", panel))
        if (a.at(0).real() == spr::spr_967) {
            marker = true;
            EXPECT_EQ(a.at(3).real(), 150 - (52 + 16));
        }
    EXPECT_TRUE(marker);
    // This is 160 px from the panel at 200, beyond the 133 px limit, so the counter eases back
    // towards 0.
    MovePlayer(360);
    Run(60);
    EXPECT_LT(Number(panel, "incKeys"), 0.01) << "beyond 133 px it falls back";
}

// The switch sets flag 5 of stage 69 and then works through a start-up of 120 steps: twelve shake
// pulses ten steps apart, the message at step 60, and iActivated at the end.
TEST_F(KeysTest, TheReactorSwitchStartsUpWithFlashAndTwelveShakePulses) {
    EnterRoom(rm::rm_stage_ionSnake);
    SetGlobal("stage_id", 69);
    SetCores(1);
    ZMObjectBase* sw = Linked(obj::o_stage_edoor_open, 200, kStand - 63, 5);
    ASSERT_NE(Spawn(210), nullptr);
    CallSpy spy({"scr_sfx", "scr_dialog"});
    SetGlobal("move_up", 1);
    int on = 0;
    // The switch looks at the key once in ten steps. The loop stops at the step in which the flag
    // is set, so the counting below begins at the start-up itself; the limit of 12 ends it if
    // nothing happens.
    while (Flag(5, 69).real() == 0 && on < 12) {
        Run(1);
        ++on;
    }
    ASSERT_LT(on, 12) << "within one 10-step run";
    SetGlobal("move_up", 0);
    EXPECT_EQ(CountSound(spy, 36), 1);
    EXPECT_GT(GlobalValue("stage_flash").real(), 0.95);
    EXPECT_EQ(Number(sw, "iRumble"), 11) << "the first pulse in the same run";
    std::vector<double> rumble;
    for (int step = 1; step <= 120; ++step) {
        Run(1);
        // One of the twelve pulses is already used up at the start, so the samples fall from 10 at
        // step 10 to 0 at step 110. The second 0 shows that the count stops there.
        if (step % 10 == 0) rumble.push_back(Number(sw, "iRumble"));
        // Together with step 60 below, this narrows down the message: nothing after 58 steps,
        // exactly one dialog after 60, with entry 7 of player_relations at 8 by then.
        if (step == 58) {
            EXPECT_EQ(spy.Count("scr_dialog"), 0u);
        }
        if (step == 60) {
            ASSERT_EQ(spy.Count("scr_dialog"), 1u) << "the reactor message 60 steps after the start";
            const CValue relations = GlobalValue("player_relations");
            EXPECT_EQ(relations[7].real(), 8);
        }
        if (step == 119) {
            EXPECT_EQ(Number(sw, "iActivated"), 0);
        }
    }
    EXPECT_EQ(rumble, (std::vector<double>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(Number(sw, "iActivated"), 1) << "done at 120";
    EXPECT_EQ(CountSound(spy, 36), 1);
}

// Holding the key for 40 steps covers several runs of the switch, yet the refusal is spoken once
// and the flag stays 0.
TEST_F(KeysTest, WithoutACoreTheSwitchSaysSoOnceAndASetFlagStaysSilent) {
    ZMObjectBase* sw = Linked(obj::o_stage_edoor_open, 200, kStand - 63, kLink);
    ASSERT_NE(Spawn(210), nullptr);
    CallSpy spy({"scr_sfx", "scr_dialog"});
    SetGlobal("move_up", 1);
    Run(40);
    EXPECT_EQ(spy.Count("scr_dialog"), 1u);
    EXPECT_EQ(Flag(kLink).real(), 0);
    SetGlobal("move_up", 0);

    SetFlag(kLink, 1);
    SetCores(1);
    // This switch is placed when its flag is already set. It goes straight to its finished state
    // within 11 steps, with no key held and without sound 36, although a core is there.
    ZMObjectBase* done = Linked(obj::o_stage_edoor_open, 100, kStand - 63, kLink);
    Run(11);
    EXPECT_EQ(Number(done, "iActivated"), 1);
    EXPECT_EQ(CountSound(spy, 36), 0);
    (void)sw;
}

// Three triggers lie on the same spot, so the player meets them all in one step. The one whose
// flag is already 2 also goes, without writing, which leaves only the one without a link.
TEST_F(KeysTest, TriggersSetTheirFlagOnceAndGo) {
    SetFlag(kLink, 2);
    Linked(obj::o_stage_areaunlock, 190, kStand - 20, kLink);
    Linked(obj::o_stage_areaunlock, 190, kStand - 20, kLink + 1);
    Linked(obj::o_stage_areaunlock, 190, kStand - 20, 0);
    ASSERT_NE(Spawn(200), nullptr);
    Run(1);
    EXPECT_EQ(Flag(kLink).real(), 2) << "a set flag is left alone";
    EXPECT_EQ(Flag(kLink + 1).real(), 1);
    EXPECT_EQ(Live(obj::o_stage_areaunlock), 1) << "the one without a link stays";
}

// The flag is limited to 0 or 1 first and turned round afterwards. With reverse set, 2 becomes 1
// and shows frame 0, while -1 becomes 0 and shows frame 1.
TEST_F(KeysTest, LightsShowTheClampedFlag) {
    const struct {
        double flag;
        int reverse;
        double frame;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 1}, {-1, 0, 0}, {0, 1, 1}, {1, 1, 0}, {2, 1, 0}, {-1, 1, 1}};
    for (const auto& c : cases) {
        SetFlag(kLink, c.flag);
        ZMObjectBase* light = Linked(obj::o_stage_bit, 100, 100, kLink);
        SetInstanceValue(light, "reverse", c.reverse);
        Run(1);
        EXPECT_EQ(Get(light, "image_index"), c.frame) << c.flag << " " << c.reverse;
        CallBuiltin("instance_destroy", {obj::o_stage_bit});
    }
    ZMObjectBase* unlinked = Place(obj::o_stage_bit, 100, 100);
    // The animation is stopped, so only the light itself could change the frame. It stays at 1,
    // which shows that a light without a link leaves its frame alone.
    Set(unlinked, "image_speed", 0);
    Set(unlinked, "image_index", 1);
    Run(1);
    EXPECT_EQ(Get(unlinked, "image_index"), 1);
}

}  // namespace
