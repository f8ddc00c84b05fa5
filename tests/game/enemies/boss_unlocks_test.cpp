// The boss defeat rules: what a beaten boss (or its wreck) sets in the saved
// game per room, the dialogues, music and room clearing of the defeats, the
// boss-music end at the player on every run, and the removal at creation of
// a boss the saved game marks as beaten.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/enemies/boss_fixture.h"

namespace {

// Runs the unlock script from a boss or its wreck in a chosen room and reads back what it left in
// the saved game, then does the same through scr_boss_init and through the wreck's own alarm and
// destroy. Three stores matter: stage_boss flags by boss id, numbered stage slots of the current
// room, and stage_tutorial flags for hints already given. In has to come first in each test, since
// it enters the room, empties those stores and clears the spy. Calls are counted from that point
// on, so a second In or a spy clear starts a new count.
class BossUnlocksTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        ClearTable("stage_tutorial", 64);
        Spy({"scr_dialog", "scr_text", "audio_stop_all", "scr_bgm", "scr_achievements", "scr_enemy_bossunlocks",
             "scr_create_depth", "scr_debug_message", "scr_debugmsg"});
    }
    // Enters a room with a clean saved game and the player at a known point.
    void In(int32_t room) {
        // The room is entered first and the stores are cleared after it, so anything its creation
        // writes is wiped as well.
        Enter(room);
        ClearTable("stage_boss", 24);
        ClearRows("stage_unlock", 124, 16);
        ClearTable("stage_tutorial", 64);
        SetGlobal("killall", 0);
        SetGlobal("homerun", 0);
        SetGlobal("dialog", "");
        // The end-of-music object is expected at exactly this point.
        PlayerPoint(150, 120);
        // Comes last, so that calls made while entering the room and resetting are not counted.
        m_spy->Clear();
    }
    // The wreck a beaten boss leaves, with the boss's id and death sprite.
    static ZMObjectBase* Wreck(double boss, int32_t sprite) {
        ZMObjectBase* wreck = Make(obj::o_enemy_down, 100, 100);
        // Set after Make, so the wreck's Create still ran with its default id.
        SetInstanceValue(wreck, "iamboss", boss);
        Set(wreck, "sprite_index", sprite);
        return wreck;
    }
    // A caller of the object itself (its Create has run).
    static ZMObjectBase* Caller(int32_t object, double boss) {
        ZMObjectBase* caller = Make(object, -300, -300);
        SetInstanceValue(caller, "iamboss", boss);
        return caller;
    }
    std::vector<double> Texts() const {
        std::vector<double> ids;
        // The first argument is the text id, and the list keeps call order and repeats, so a text
        // shown twice would appear twice.
        for (const CallSpy::Args& a : m_spy->Calls("scr_text")) ids.push_back(a.at(0).real());
        return ids;
    }
};

TEST_F(BossUnlocksTest, EachRoomSetsItsSlotsFromTheCallerAndTheSlotsBefore) {
    struct Case {
        int32_t room;
        int32_t object;  // -1: a wreck showing `sprite`
        int32_t sprite;
        // Pairs of slot and value. Only the slots listed in after are checked, so a 0 there states
        // that the slot must stay empty.
        std::vector<std::pair<int32_t, double>> before, after;
    };
    // A slot that already holds a value keeps it: slot 7 at 2 stays 2 while the empty slot 8
    // becomes 1. In rm_stage_inside the caller decides too, as the eye boss or a wreck showing
    // spr_814 sets both slots, and a wreck with another sprite sets neither.
    const Case cases[] = {
        {rm::rm_stage_inside, obj::o_enemy_eyeboss, -1, {}, {{7, 1}, {8, 1}}},
        {rm::rm_stage_inside, obj::o_enemy_eyeboss, -1, {{7, 2}}, {{7, 2}, {8, 1}}},
        {rm::rm_stage_inside, -1, spr::spr_814, {{8, 3}}, {{7, 1}, {8, 3}}},
        {rm::rm_stage_inside, -1, spr::spr_block, {}, {{7, 0}, {8, 0}}},
        {rm::rm_stage_ionFinale, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_ionByron, -1, spr::spr_block, {}, {{3, 1}}},
        {rm::rm_stage_ionBot, -1, spr::spr_block, {}, {{1, 1}, {2, 1}}},
        {rm::rm_stage_ionPurple, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_sky, -1, spr::spr_block, {}, {{3, 1}}},
        {rm::rm_stage_roboss, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_industrial, -1, spr::spr_block, {}, {{3, 1}}},
        {rm::rm_stage_industrial, -1, spr::spr_706, {}, {{3, 1}, {4, 1}}},
        {rm::rm_stage_tech, obj::o_enemy_tboss, -1, {}, {{4, 1}, {7, 1}}},
        {rm::rm_stage_wasteland, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_underground, -1, spr::spr_block, {}, {{4, 1}}},
        {rm::rm_stage_emperor, obj::o_enemy_mirror_spawner, -1, {}, {{3, 1}, {7, 0}}},
        {rm::rm_stage_ionBoss, -1, spr::spr_block, {{1, 4}}, {{1, 4}}},
        {rm::rm_stage_ionSnake, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_ionByBoss, -1, spr::spr_block, {{1, 5}}, {{1, 5}}},
        {rm::rm_stage_ionByup, -1, spr::spr_block, {}, {{2, 1}}},
        {rm::rm_stage_ionRoad, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_ionIcebreaker, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_ionIcewater, -1, spr::spr_block, {}, {{1, 1}}},
        {rm::rm_stage_ionGaeaCity, -1, spr::spr_block, {}, {{5, 1}}},
        {rm::rm_stage_transit, -1, spr::spr_block, {}, {{4, 1}}},
    };
    for (const Case& c : cases) {
        In(c.room);
        for (const auto& [slot, value] : c.before) SetStageSlot(slot, value);
        // The id is 9 in both forms, so the stage_boss check below can use one index for the whole
        // table.
        ZMObjectBase* caller = c.object >= 0 ? Caller(c.object, 9) : Wreck(9, c.sprite);
        Call(caller, "scr_enemy_bossunlocks");
        for (const auto& [slot, value] : c.after)
            EXPECT_EQ(StageSlot(slot), value) << "room " << c.room << " slot " << slot;
        EXPECT_EQ(Created(obj::o_bgm_boss_end), 1) << c.room;
        const CallSpy::Args end = FirstCreated(obj::o_bgm_boss_end);
        EXPECT_EQ(end.at(0).real(), 150);
        EXPECT_EQ(end.at(1).real(), 120);
        EXPECT_EQ(end.at(2).real(), 0);
        // Outside the two slot-tracked rooms the boss is marked beaten.
        const bool slotTracked = c.room == rm::rm_stage_ionBoss || c.room == rm::rm_stage_ionByup;
        EXPECT_EQ(At("stage_boss", 9), slotTracked ? 0 : 1) << c.room;
        // Has to follow the checks, because destroying a boss wreck can run the unlocks again. The
        // next In wipes whatever that leaves behind.
        Kill(obj::o_enemy_down);
    }
}

TEST_F(BossUnlocksTest, TheReactorZoneMarksItsOwnBossWhateverBeatIt) {
    In(rm::rm_stage_ionSnake);
    // A value above 1 shows that the room's rule leaves a filled slot alone.
    SetStageSlot(1, 3);
    Call(Wreck(5, spr::spr_block), "scr_enemy_bossunlocks");
    // Two flags are set: 16 for the room and 5 for the id the wreck carries.
    EXPECT_EQ(At("stage_boss", 16), 1);
    EXPECT_EQ(At("stage_boss", 5), 1);
    EXPECT_EQ(StageSlot(1), 3);
}

TEST_F(BossUnlocksTest, TheEmperorsSecondFormEndsWithItsDialogueAndMusicOutsideTheTimedMode) {
    In(rm::rm_stage_emperor);
    Call(Wreck(4, spr::spr_777), "scr_enemy_bossunlocks");
    EXPECT_EQ(Texts(), std::vector<double>{54});
    // ASSERT and not EXPECT, since the next line reads element 0 and an empty list must end the
    // test first.
    ASSERT_EQ(m_spy->Count("scr_dialog"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_dialog")[0].at(1).real(), 0);
    EXPECT_EQ(m_spy->Count("audio_stop_all"), 1u);
    ASSERT_EQ(m_spy->Count("scr_bgm"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_bgm")[0].at(0).real(), 1);
    EXPECT_EQ(m_spy->Calls("scr_bgm")[0].at(1).real(), rm::rm_stage_emperor);
    EXPECT_EQ(StageSlot(3), 1);
    // In the timed mode none of it, the slot included.
    In(rm::rm_stage_emperor);
    // In resets homerun to 0, so the flag can only be set after it.
    SetGlobal("homerun", 1);
    Call(Caller(obj::o_enemy_mirror2, 4), "scr_enemy_bossunlocks");
    EXPECT_EQ(m_spy->Count("scr_dialog"), 0u);
    EXPECT_EQ(m_spy->Count("audio_stop_all"), 0u);
    EXPECT_EQ(m_spy->Count("scr_bgm"), 0u);
    EXPECT_EQ(StageSlot(3), 0);
}

TEST_F(BossUnlocksTest, TheTankBossHintComesOncePerSaveItsSlotOnEveryRun) {
    In(rm::rm_stage_emperor);
    ZMObjectBase* wreck = Wreck(11, spr::spr_747);
    Call(wreck, "scr_enemy_bossunlocks");
    EXPECT_EQ(GlobalValue("dialog").text(), std::string(
        "Connection to A.C.U lost... Countermeasures active.#Copying V.3.4.E modifications.. creating prototype...#"
        "R.U.L.3 Protocol active. Emergency sequence initialized#Control Room Access granted.."));
    // This flag is what limits the hint to one showing: the first run sets it, and the second
    // finds it set and leaves the dialog empty.
    EXPECT_EQ(At("stage_tutorial", 59), 1);
    EXPECT_EQ(StageSlot(7), 1);
    EXPECT_TRUE(Logged("TANKBOSS UNLOCK 7: 1"));
    SetGlobal("dialog", "");
    // Emptied so that the 1 read after the second run must have been written by that run and not
    // left from the first.
    SetStageSlot(7, 0);
    Call(wreck, "scr_enemy_bossunlocks");
    EXPECT_EQ(GlobalValue("dialog").text(), std::string(""));
    EXPECT_EQ(StageSlot(7), 1);
    // The spy was not cleared between the two runs, so a single 59 covers both.
    EXPECT_EQ(Texts(), std::vector<double>{59});
}

TEST_F(BossUnlocksTest, TheCloneCenterDefeatClearsTheRoomWithItsDialogue) {
    In(rm::rm_stage_start);
    Call(Wreck(3, spr::spr_block), "scr_enemy_bossunlocks");
    EXPECT_EQ(Texts(), std::vector<double>{55});
    ASSERT_EQ(m_spy->Count("scr_dialog"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_dialog")[0].at(1).real(), 1);
    // In had set killall to 0, so the 1 comes from this defeat.
    EXPECT_EQ(GlobalValue("killall").real(), 1);
}

TEST_F(BossUnlocksTest, AchievementsOfTheTempleAndTheSim) {
    In(rm::rm_stage_ionFinale);
    Call(Wreck(19, spr::spr_block), "scr_enemy_bossunlocks");
    In(rm::rm_stage_ionPurple);
    Call(Wreck(14, spr::spr_block), "scr_enemy_bossunlocks");
    ASSERT_EQ(m_spy->Count("scr_achievements"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_achievements")[0].at(0).real(), 21);
    EXPECT_EQ(m_spy->Calls("scr_achievements")[0].at(1).real(), 100);
}

TEST_F(BossUnlocksTest, TheDebugLinesNameTheBossAndTheMusicEnd) {
    In(rm::rm_stage_ionByron);
    SetGlobal("zdebug", 1);
    Call(Wreck(17, spr::spr_block), "scr_enemy_bossunlocks");
    // The lines are already held by the spy, so the flag can go off before they are checked.
    SetGlobal("zdebug", 0);
    EXPECT_TRUE(Logged("!!! BOSS DESTROYED -> STARTING UNLOCK FOR BOSS ID: 17"));
    EXPECT_TRUE(Logged("BYRON BOSS UNLOCK!?!"));
    EXPECT_TRUE(Logged("*** BOSS SOUND END SPAWNED ON PLAYER!"));
    EXPECT_TRUE(Logged("*** BOSSUNLOCK!"));
}

TEST_F(BossUnlocksTest, TheSlotTrackedRoomsMarkTheSlotTheUnlockIdNames) {
    In(rm::rm_stage_ionBoss);
    ZMObjectBase* boss = Wreck(9, spr::spr_block);
    // Names a slot other than the room's own, so the two marks can be told apart: 6 from the
    // unlock id and 1 from the room.
    SetInstanceValue(boss, "unlockid", 6);
    Call(boss, "scr_enemy_bossunlocks");
    EXPECT_EQ(StageSlot(6), 1);
    EXPECT_EQ(StageSlot(1), 1);  // the room's own rule
    EXPECT_EQ(At("stage_boss", 9), 0);
}

// scr_boss_init removes a boss the saved game marks as beaten.
TEST_F(BossUnlocksTest, ABossWithoutAnIdIsNeverRemoved) {
    In(rm::rm_stage_ionBoss);
    SetStageSlot(2, 1);
    // With each of the 24 boss flags set and slot 2 named by the unlock id, the boss id of 0 is
    // the only thing left that keeps the part alive.
    for (int32_t boss = 0; boss < 24; ++boss) SetItem("stage_boss", boss, 1);
    ZMObjectBase* part = Boss(obj::objBossEnigmaBody, 200, 100);  // iamboss 0
    ASSERT_NE(part, nullptr);
    SetInstanceValue(part, "unlockid", 2);
    // The script returns 0 when the boss stays and 1 when it has removed it.
    EXPECT_EQ(Call(part, "scr_boss_init").real(), 0);
    EXPECT_TRUE(Exists(Id(part)));
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 0u);
}

TEST_F(BossUnlocksTest, InTheSlotTrackedRoomsOnlyASetSlotNamedByTheUnlockIdRemoves) {
    for (int32_t room : {rm::rm_stage_ionBoss, rm::rm_stage_ionByup}) {
        In(room);
        SetItem("stage_boss", 7, 1);  // the boss flag does not count here
        ZMObjectBase* boss = Placed(obj::objEnemyDummy, 200, 100);
        // The three calls add one condition at a time: first only the boss flag, then an unlock id
        // whose slot is empty, then that slot filled. Only the last removes the boss and runs the
        // unlocks.
        SetInstanceValue(boss, "iamboss", 7);
        EXPECT_EQ(Call(boss, "scr_boss_init").real(), 0) << room;
        SetInstanceValue(boss, "unlockid", 3);
        EXPECT_EQ(Call(boss, "scr_boss_init").real(), 0) << room;
        SetStageSlot(3, 1);
        EXPECT_EQ(Call(boss, "scr_boss_init").real(), 1) << room;
        EXPECT_FALSE(Exists(Id(boss))) << room;
        EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u) << room;
    }
}

TEST_F(BossUnlocksTest, ABossBeatenElsewhereGoesInItsCreateAfterTheUnlocksRanTwice) {
    In(rm::rm_stage_roboss);
    // The room's own boss goes first: the test makes its own.
    CallBuiltin("instance_destroy", {obj::o_enemy_rotaboss});
    // The removal gets a frame to finish before the spy and the slots are cleared, so nothing the
    // room's own boss does on its way out reaches the counts below.
    Run(1);
    m_spy->Clear();
    ClearRows("stage_unlock", 124, 16);
    SetItem("stage_boss", 2, 1);
    // Keeps the id and not the pointer, because the instance is already gone when Fresh returns.
    const double id = Id(Fresh(obj::o_enemy_rotaboss, 200, 100));
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 2u);
    // One end object per run, so two runs leave two.
    EXPECT_EQ(Created(obj::o_bgm_boss_end), 2);
    EXPECT_EQ(StageSlot(1), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_enemy_rotaboss), 0);
}

TEST_F(BossUnlocksTest, TheWreckOfACargoLiftBossMarksSlotOneThroughTheRoomRule) {
    In(rm::rm_stage_ionBoss);
    Wreck(12, spr::spr_block);  // its unlockid stays 0
    // Nothing calls the unlock script here: destroying the wreck runs it. With an unlock id of 0,
    // slot 1 can only come from the room's rule, and no boss flag is set in this room.
    Kill(obj::o_enemy_down);
    EXPECT_EQ(StageSlot(1), 1);
    EXPECT_EQ(At("stage_boss", 12), 0);
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u);
}

TEST_F(BossUnlocksTest, AWreckRunsTheUnlocksOnceFromItsAlarmOrItsDestroy) {
    In(rm::rm_stage_ionIcewater);
    // A death animation of eight frames is still playing when the alarm fires.
    ZMObjectBase* wreck = Wreck(23, spr::spr_774);
    const BuiltinName alarm("alarm");
    // An alarm of 1 runs out within the two frames below, while the wreck still exists and can be
    // read.
    Builtin(wreck, alarm, 0) = 1;
    Run(2);
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u);
    // doOnce records that the unlocks have run, so the destroy that follows does not run them a
    // second time.
    EXPECT_EQ(Number(wreck, "doOnce"), 1);
    Kill(obj::o_enemy_down);
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u);
    // A wreck of an ordinary enemy runs nothing.
    ZMObjectBase* plain = Make(obj::o_enemy_down, 100, 100);
    EXPECT_EQ(Number(plain, "iamboss"), 0);
    Kill(obj::o_enemy_down);
    // The count runs over the whole test, so it staying at 1 shows that the plain wreck, with its
    // id of 0, added nothing.
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u);
}

}  // namespace
