// Boss and area music: the boss trigger's fade and pause before the boss
// track, its early exits (already playing, boss beaten, unlock granted,
// loading), the end trigger's hand-back to the room's track, and the area
// trigger that swaps tracks.
#include "engine/object/event_dispatch.h"
#include "engine/object/object.h"
#include "tests/game/music_fixture.h"

namespace {

class BossMusicTest : public MusicTest {
protected:
    // A room whose own track plays, with the player standing at (200, 200).
    void Room(int32_t room) {
        EnterQuiet(room);
        SetGlobal("bgm_vol", 0.5);
        Bgm(1, room);
        for (double x = 0; x < 1024; x += 16) Make(obj::obj_184, x, 201);  // the player stands where it is put
        SetGlobal("mouselock", 0);  // the unfocused test window does not pause the game
        player = Make(obj::o_player, 200, 200);
        SetInstanceValue(player, "ground", 1);  // already standing: no landing sound
    }
    static void MovePlayerAway(ZMObjectBase* player) { Set(player, "x", 600); }
    static double Target(int32_t sound) { return Audio_GetSound(sound)->gain.Target(); }
    // Whether an instance of the object is live (a destroyed one stays
    // listed until the end of the event pass).
    static bool Live(int32_t object) {
        const CObject* record = Object_GetByIndex(object);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) return true;
        return false;
    }

    ZMObjectBase* player = nullptr;
};

// Touched in step 2 (its first music phase): the stage track fades over
// 60 ms at once, the boss track starts looping 120 steps later and the
// trigger goes in that step.
TEST_F(BossMusicTest, ATouchedBossTriggerFadesTheStageTrackThenStartsTheBossTrack) {
    Room(rm::rm_stage_cave);
    ZMObjectBase* trigger = Make(obj::o_bgm_boss, 200, 200);
    Run(1);
    EXPECT_EQ(Number(trigger, "start"), 0) << "the first step is a check";
    EXPECT_EQ(Number(trigger, "checkcd"), 19);
    Run(1);
    EXPECT_EQ(Number(trigger, "start"), 2);
    EXPECT_EQ(Number(trigger, "delay"), 59);
    EXPECT_EQ(Target(snd::snd_206), 0);
    for (int step = 3; step < 122; ++step) {
        Run(1);
        ASSERT_FALSE(Playing(snd::snd_197)) << "step " << step;
        ASSERT_TRUE(Live(obj::o_bgm_boss)) << "step " << step;
    }
    EXPECT_NEAR(Gain(snd::snd_206), 0, 1e-6);
    Run(1);  // step 122
    EXPECT_FALSE(Live(obj::o_bgm_boss));
    EXPECT_EQ(G("audio"), snd::snd_197);
    EXPECT_FALSE(Playing(snd::snd_206));
    const std::vector<CNoise*> voices = Voices(snd::snd_197);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(Looping(voices[0]));
    EXPECT_NEAR(Gain(snd::snd_197), 0.3, 1e-5);
}

// A creation code's boss track 195 comes in the same way.
TEST_F(BossMusicTest, TheBossTrackCanBeChangedByCreationCode) {
    Room(rm::rm_stage_cave);
    ZMObjectBase* trigger = Make(obj::o_bgm_boss, 200, 200);
    SetInstanceValue(trigger, "iBossAudio", snd::snd_195);
    Run(122);
    EXPECT_EQ(G("audio"), snd::snd_195);
    EXPECT_TRUE(Playing(snd::snd_195));
    EXPECT_FALSE(Playing(snd::snd_197));
}

TEST_F(BossMusicTest, TouchedWhileItsTrackIsTheCurrentOneItGoesAtOnce) {
    Room(rm::rm_stage_cave);
    CallBuiltin("audio_stop_all");
    CallBuiltin("audio_play_sound", {snd::snd_197, 1, true});
    CallBuiltin("audio_sound_gain", {snd::snd_197, 0.3, 0});
    SetGlobal("audio", snd::snd_197);
    Make(obj::o_bgm_boss, 200, 200);
    Run(1);
    EXPECT_TRUE(Live(obj::o_bgm_boss));
    Run(1);
    EXPECT_FALSE(Live(obj::o_bgm_boss));
    EXPECT_EQ(Voices(snd::snd_197).size(), 1u);
    EXPECT_EQ(Target(snd::snd_197), 0.3f);
}

// A track that is not playing keeps the touched trigger waiting.
TEST_F(BossMusicTest, ASilentStageTrackKeepsTheTriggerWaiting) {
    Room(rm::rm_stage_cave);
    StopAll();
    ZMObjectBase* trigger = Make(obj::o_bgm_boss, 200, 200);
    Run(10);
    EXPECT_EQ(Number(trigger, "start"), 1);
    MovePlayerAway(player);
    Bgm(1, rm::rm_stage_cave);
    Run(2);
    EXPECT_EQ(Number(trigger, "start"), 2);
}

// In the tower with its boss beaten the trigger goes in step 41, touched or
// not; a track it had faded stays silent.
TEST_F(BossMusicTest, ABeatenBossRemovesTheTriggerInStep41) {
    for (bool touched : {false, true}) {
        Room(rm::rm_stage_tower);
        CValue bosses = GlobalValue("stage_boss");
        bosses[5] = 1;
        SetGlobal("stage_boss", bosses);
        if (!touched) MovePlayerAway(player);
        Make(obj::o_bgm_boss, 200, 200);
        const int32_t track = int32_t(G("audio"));
        Run(40);
        EXPECT_TRUE(Live(obj::o_bgm_boss)) << "touched " << touched;
        Run(1);
        EXPECT_FALSE(Live(obj::o_bgm_boss)) << "touched " << touched;
        EXPECT_EQ(Target(track), touched ? 0 : 0.3f) << "touched " << touched;
        Run(200);
        EXPECT_FALSE(Playing(snd::snd_197));
        EXPECT_EQ(G("audio"), track);
        bosses[5] = 0;
        SetGlobal("stage_boss", bosses);
    }
}

// Only the unlock check runs while loading; a granted unlock removes the
// trigger at once, also while loading; an unlock beyond the table reads 0.
TEST_F(BossMusicTest, WhileLoadingOnlyTheUnlockCheckRuns) {
    Room(rm::rm_stage_cave);
    SetGlobal("loading", 1);
    ZMObjectBase* trigger = Make(obj::o_bgm_boss, 200, 200);
    for (int step = 0; step < 30; ++step) Event_Perform(trigger, trigger, EVENT_STEP, 0);
    EXPECT_EQ(Number(trigger, "start"), 0);
    EXPECT_EQ(Number(trigger, "checkcd"), 20);
    EXPECT_EQ(Target(snd::snd_206), 0.3f);
    // Unlock flag 3 of stage 1 set; the trigger's own step reads it.
    CValue unlocks = GlobalValue("stage_unlock");
    CValue row = unlocks[1];
    row[3] = 1;
    unlocks[1] = row;
    SetGlobal("stage_unlock", unlocks);
    struct Case {
        double stage;
        double unlock;
        bool goes;
    };
    // Beyond the row, beyond the table and before either, the flag reads 0.
    for (const Case& c : {Case{1, 50, false}, Case{500, 3, false}, Case{-1, 3, false}, Case{1, -2, false},
                          Case{1, 3, true}}) {
        SetGlobal("stage_id", c.stage);
        SetInstanceValue(trigger, "unlockid", c.unlock);
        Event_Perform(trigger, trigger, EVENT_STEP, 0);
        SetGlobal("stage_id", 1);
        EXPECT_EQ(Live(obj::o_bgm_boss), !c.goes) << c.stage << " " << c.unlock;
    }
}

// The end trigger fades a playing boss track and hands back the room's track
// 60 steps after the fade began.
TEST_F(BossMusicTest, TheEndTriggerHandsBackTheRoomsTrack) {
    Room(rm::rm_stage_cave);
    StopAll();
    CallBuiltin("audio_play_sound", {snd::snd_197, 1, true});
    SetGlobal("audio", snd::snd_197);
    Make(obj::o_bgm_boss_end, 0, 0);
    Run(1);
    EXPECT_EQ(Target(snd::snd_197), 0);
    for (int step = 2; step <= 60; ++step) {
        Run(1);
        ASSERT_TRUE(Live(obj::o_bgm_boss_end)) << "step " << step;
        ASSERT_FALSE(Playing(snd::snd_206)) << "step " << step;
    }
    Run(1);  // step 61
    EXPECT_FALSE(Live(obj::o_bgm_boss_end));
    EXPECT_FALSE(Playing(snd::snd_197));
    EXPECT_EQ(G("audio"), snd::snd_206);
    EXPECT_EQ(Voices(snd::snd_206).size(), 1u);
    EXPECT_NEAR(Gain(snd::snd_206), 0.3, 1e-5);
}

TEST_F(BossMusicTest, TheEndTriggerWithoutABossTrackGoesInItsFirstStep) {
    Room(rm::rm_stage_cave);
    StopAll();
    SetGlobal("audio", 5);
    Make(obj::o_bgm_boss_end, 0, 0);
    Run(1);
    EXPECT_FALSE(Live(obj::o_bgm_boss_end));
    EXPECT_EQ(G("audio"), 5) << "the room's track is not restored";
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(BossMusicTest, TheEndTriggerOfTheSnakeAndBossRoomsWatchesTrack195) {
    struct Case {
        int32_t room;
        int track;
    };
    for (const Case& c : {Case{rm::rm_stage_ionSnake, 195}, Case{rm::rm_stage_ionBoss, 195},
                          Case{rm::rm_stage_cave, 197}}) {
        EnterQuiet(c.room);
        SetGlobal("loading", 1);  // keeps it from acting before it is read
        ZMObjectBase* end = Make(obj::o_bgm_boss_end, 0, 0);
        EXPECT_EQ(Number(end, "iBossAudio"), c.track) << "room " << c.room;
    }
}

class AreaMusicTest : public BossMusicTest {};

TEST_F(AreaMusicTest, TouchedWhileItsTrackPlaysItSwitchesToTheNewTrack) {
    Room(rm::rm_stage_desert);
    ASSERT_TRUE(Playing(snd::snd_210));
    ZMObjectBase* trigger = Make(obj::o_bgm_other, 200, 200);
    Run(1);
    EXPECT_EQ(Number(trigger, "start"), 2);
    EXPECT_FALSE(Playing(snd::snd_210));
    EXPECT_EQ(G("audio"), snd::snd_211);
    const std::vector<CNoise*> voices = Voices(snd::snd_211);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(Looping(voices[0]));
    EXPECT_EQ(voices[0]->priority, 1);
    EXPECT_NEAR(Gain(snd::snd_211), 0.3, 1e-5);
    // Touched again: nothing until 210 plays again.
    Run(5);
    EXPECT_EQ(Number(trigger, "start"), 2);
    EXPECT_EQ(Voices(snd::snd_211).size(), 1u);
}

TEST_F(AreaMusicTest, ItWaitsForItsTrackEvenAfterThePlayerHasLeft) {
    Room(rm::rm_stage_desert);
    StopAll();
    ZMObjectBase* trigger = Make(obj::o_bgm_other, 200, 200);
    Run(3);
    EXPECT_EQ(Number(trigger, "start"), 1);
    MovePlayerAway(player);
    Run(3);
    EXPECT_EQ(Number(trigger, "start"), 1);
    Bgm(1, rm::rm_stage_desert);
    Run(1);
    EXPECT_EQ(Number(trigger, "start"), 2);
    EXPECT_EQ(G("audio"), snd::snd_211);
    EXPECT_TRUE(Playing(snd::snd_211));
    // The room's track again (a room start) re-arms it; away from it, it stays armed.
    Bgm(1, rm::rm_stage_desert);
    Run(1);
    EXPECT_EQ(Number(trigger, "start"), 0);
    EXPECT_TRUE(Playing(snd::snd_210));
}

TEST_F(AreaMusicTest, APairWithSwappedTracksLetsTheMusicFollowThePlayer) {
    Room(rm::rm_stage_desert);
    MovePlayerAway(player);
    ZMObjectBase* there = Make(obj::o_bgm_other, 100, 200);
    ZMObjectBase* back = Make(obj::o_bgm_other, 300, 200);
    SetInstanceValue(back, "sound_req", snd::snd_211);
    SetInstanceValue(back, "sound_new", snd::snd_210);
    struct Case {
        double x;
        int track;
    };
    for (const Case& c : {Case{100, 211}, Case{300, 210}, Case{100, 211}, Case{300, 210}}) {
        Set(player, "x", c.x);
        Run(2);
        Set(player, "x", 200);
        Run(2);
        EXPECT_EQ(G("audio"), c.track) << "at " << c.x;
        EXPECT_TRUE(Playing(c.track)) << "at " << c.x;
        EXPECT_FALSE(Playing(c.track == 210 ? 211 : 210)) << "at " << c.x;
    }
    (void)there;
}

}  // namespace
