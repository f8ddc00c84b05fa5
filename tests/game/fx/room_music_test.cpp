// Room music: each room's track, the planets' lists for stages without one,
// keeping the previous track, restarting at every room start, the intro's
// single play, the music gain, the query mode and the volume ramp.
#include <algorithm>
#include <set>
#include <string>

#include "tests/game/music_fixture.h"

namespace {

// Negative, so it cannot be mistaken for a track of the table, where 0 is a real entry
// (rm_stage_ionCloud).
constexpr int kVr = -2;  // one of 209, 205, 204

// One row pairs a room with the answer expected from Bgm. The track is matched exactly unless it
// is kVr, which the loop below widens to three accepted values.
struct RoomTrack {
    int32_t room;
    int track;
};

// The rooms with a track of their own.
const RoomTrack kRoomTracks[] = {
    {rm::rm_intro, 117},          {rm::rm_saveslot, 237},          {rm::rm_stage_start, 31},
    {rm::rm_stage_cave, 206},     {rm::rm_stage_ionIntro, 206},    {rm::rm_menu, 229},
    {rm::rm_story, 222},          {rm::rm_outro, 199},             {rm::rm_stage_industrial, 204},
    {rm::rm_stage_production, 204}, {rm::rm_stage_sky, 200},       {rm::rm_stage_road, 196},
    {rm::rm_stage_roboss, 195},   {rm::rm_stage_underwater, 33},   {rm::rm_stage_desert, 210},
    {rm::rm_stage_ice, 36},       {rm::rm_stage_snow, 234},        {rm::rm_stage_factory, 43},
    {rm::rm_stage_fall, 219},     {rm::rm_stage_emperor, 201},     {rm::rm_stage_bossroom, 203},
    {rm::rm_stage_secret, 208},   {rm::rm_stage_garage, 208},      {rm::rm_stage_secret2, 202},
    {rm::rm_stage_secret3, 202},  {rm::rm_stage_minigame, 37},     {rm::rm_stage_ionStore, 37},
    {rm::rm_stage_ionArmory, 37}, {rm::rm_stage_ionTrader, 37},    {rm::rm_stage_cavehide, 24},
    {rm::rm_stage_starthide, 24}, {rm::rm_stage_casual, 24},       {rm::rm_stage_ionVantrap, 24},
    {rm::rm_stage_ionOutrap, 24}, {rm::rm_stage_ionPaxTrap, 24},   {rm::rm_stage_ionIcarTrap, 24},
    {rm::rm_stage_ionGaeaTrap, 24}, {rm::rm_stage_ionByronTrap, 24}, {rm::rm_stage_vr, kVr},
    {rm::rm_stage_vr2, kVr},      {rm::rm_stage_vrx, kVr},         {rm::rm_stage_vrxb, kVr},
    {rm::rm_stage_ionVr, kVr},    {rm::rm_stage_ionLab, 204},      {rm::rm_stage_ionCloud, 0},
    {rm::rm_stage_ionStart, 207}, {rm::rm_stage_ionSnake, 10},     {rm::rm_stage_ionBoss, 23},
    {rm::rm_stage_ionDark, 141},  {rm::rm_stage_ionBiomes, 247},   {rm::rm_stage_ionRoad, 3},
    {rm::rm_stage_ionPurple, 223}, {rm::rm_stage_ionRun, 223},     {rm::rm_stage_ionBrunnen, 218},
    {rm::rm_stage_ionBrun2, 218}, {rm::rm_stage_ionBrunMoon, 218}, {rm::rm_stage_ionPaxBrun, 218},
    {rm::rm_stage_ionBot, 224},   {rm::rm_stage_ionFall, 209},     {rm::rm_stage_ionLift, 245},
    {rm::rm_stage_ionLiftB, 245}, {rm::rm_stage_ionByron, 11},     {rm::rm_stage_ionWind, 29},
    {rm::rm_stage_ionCity, 257},  {rm::rm_stage_ionByCity, 257},   {rm::rm_stage_ionIcity, 257},
    {rm::rm_stage_ionFinale, 236}, {rm::rm_stage_ionIcar, 42},     {rm::rm_stage_ionCave, 40},
    {rm::rm_stage_ionLiftMoon, 13}, {rm::rm_stage_ionByBoss, 9},   {rm::rm_stage_ionIcebreaker, 9},
    {rm::rm_outro3, 212},         {rm::rm_stage_ionIcewater, 45},  {rm::rm_credits, 199},
    {rm::rm_stage_ionLaser, 248}, {rm::rm_stage_ionCorridor, 38},
};

// Tests start in rm_stats with nothing playing. That room has no row in the table, so it also
// serves as the room that falls back on the previous track.
class RoomMusicTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before the fixture is used.
        if (HasFatalFailure()) return;
        EnterQuiet(rm::rm_stats);
        StopAll();
        // The gains of 0.3 expected below are 0.6 x this 0.5.
        SetGlobal("bgm_vol", 0.5);
    }
    // The stage of a planet (its number as the registry answers it).
    static void InStageOfPlanet(int planet) {
        // The first id whose planet matches wins. Both globals are written, because a test may
        // have set stage to 0 before.
        for (int id = 0; id < 124; ++id) {
            if (CallScript("scrStageGetPlanet", {id}).real() == planet) {
                SetGlobal("stage_id", id);
                SetGlobal("stage", 1);
                return;
            }
        }
        // This failure does not end the test: the caller goes on with stage_id and stage as they
        // were.
        ADD_FAILURE() << "no stage on planet " << planet;
    }
};

TEST_F(RoomMusicTest, EachListedRoomStartsItsTrackLoopingAtTheMusicGain) {
    // The row count here and the count of distinct rooms after the loop belong together. When a
    // room is added or removed, both have to change.
    ASSERT_EQ(sizeof(kRoomTracks) / sizeof(kRoomTracks[0]), 77u);
    std::set<int32_t> rooms;
    for (const RoomTrack& r : kRoomTracks) {
        SCOPED_TRACE("room " + std::to_string(r.room));
        rooms.insert(r.room);
        // Neighbouring rows can share a track, as rm_stage_cave and rm_stage_ionIntro share 206,
        // so a voice left from the row before would blur the counts below.
        StopAll();
        // No row lists track 7, so a room that wrongly kept the previous track would answer 7 and
        // fail.
        SetGlobal("audio", 7);
        const int track = Bgm(1, r.room).toInt();
        if (r.track == kVr)
            EXPECT_TRUE(track == 209 || track == 205 || track == 204) << track;
        else
            EXPECT_EQ(track, r.track);
        EXPECT_EQ(G("audio"), track);
        const std::vector<CNoise*> voices = Voices(track);
        // Has to be fatal, since the next lines index the first voice.
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(Looping(voices[0]), r.room != rm::rm_intro);
        EXPECT_EQ(voices[0]->priority, 1);
        EXPECT_NEAR(Gain(track), 0.3, 1e-5);
        EXPECT_EQ(PlayingCount(), 1);
    }
    EXPECT_EQ(rooms.size(), 77u) << "no room listed twice";
}

TEST_F(RoomMusicTest, TheVirtualRealityRoomsDrawAmongTheirThreeTracks) {
    std::set<int> seen;
    // Mode 0 answers without starting a voice. With even draws, the chance that 60 calls miss one
    // of three tracks is about 1 in 10 billion.
    for (int i = 0; i < 60; ++i) seen.insert(Bgm(0, rm::rm_stage_vr).toInt());
    EXPECT_EQ(seen, (std::set<int>{204, 205, 209}));
}

TEST_F(RoomMusicTest, AStageWithoutATrackDrawsFromItsPlanetsList) {
    struct Case {
        int planet;
        std::set<int> tracks;
    };
    const Case cases[] = {
        {1, {38, 0, 3, 224, 248}}, {2, {2, 4, 155, 141, 12}},   {3, {43, 11, 235, 219, 215}},
        {4, {31, 213, 33, 42, 217}}, {5, {40, 29, 36, 234, 45}}, {6, {1, 252, 256, 14}},
    };
    for (const Case& c : cases) {
        InStageOfPlanet(c.planet);
        std::set<int> seen;
        // With even draws from five tracks, 80 rounds miss one of them about once in ten million
        // runs.
        for (int i = 0; i < 80; ++i) {
            StopAll();
            // rm_stage_jump has no row in the table, so the choice falls to the planet of the
            // stage_id set above.
            seen.insert(Bgm(1, rm::rm_stage_jump).toInt());
            EXPECT_TRUE(Playing(int32_t(G("audio"))));
        }
        EXPECT_EQ(seen, c.tracks) << "planet " << c.planet;
    }
}

TEST_F(RoomMusicTest, ARoomWithoutATrackKeepsAndRestartsThePreviousTrack) {
    // Outside the stages, and in a stage of the planet without a list.
    for (int planet : {0, 7}) {
        if (planet == 0)
            SetGlobal("stage", 0);
        else
            InStageOfPlanet(planet);
        StopAll();
        Bgm(1, rm::rm_menu);
        // The id is kept instead of the pointer, because the next call replaces this voice. If
        // nothing plays, at(0) throws instead of reading past the end.
        const uint32_t first = Voices(snd::snd_229).at(0)->voiceId;
        EXPECT_EQ(Bgm(1, rm::rm_stats).real(), 229) << "planet " << planet;
        const std::vector<CNoise*> voices = Voices(snd::snd_229);
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NE(voices[0]->voiceId, first) << "started again from its beginning";
    }
}

TEST_F(RoomMusicTest, TheSameTrackInTwoRoomsRestartsFromItsBeginning) {
    Bgm(1, rm::rm_stage_industrial);
    const uint32_t first = Voices(snd::snd_204).at(0)->voiceId;
    // Both rooms list 204. A different voice id with still one voice shows that the old voice was
    // ended and a new one begun, not that the track simply played on.
    Bgm(1, rm::rm_stage_production);
    const std::vector<CNoise*> voices = Voices(snd::snd_204);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NE(voices[0]->voiceId, first);
}

TEST_F(RoomMusicTest, NothingStartsWhenTheTrackIsToBeSilentOrNone) {
    SetGlobal("stage", 0);
    // With stage 0 and a room without a track, the answer is whatever audio already holds. These
    // two negative values must come back unchanged and start no voice.
    for (double audio : {-4.0, -1.0}) {
        StopAll();
        SetGlobal("audio", audio);
        EXPECT_EQ(Bgm(1, rm::rm_stats).real(), audio);
        EXPECT_EQ(G("audio"), audio);
        EXPECT_EQ(PlayingCount(), 0);
    }
}

TEST_F(RoomMusicTest, TheQueryModeAnswersWithoutTouchingTheMusic) {
    Bgm(1, rm::rm_menu);
    const uint32_t voice = Voices(snd::snd_229).at(0)->voiceId;
    struct Case {
        int32_t room;
        double track;
    };
    for (const Case& c : {Case{rm::rm_stage_start, 31}, Case{rm::rm_stats, 229}, Case{rm::rm_intro, 117}}) {
        // If a query wrote the gain, it would become 0.6 x 0.9 = 0.54. The 0.3 checked after the
        // loop shows that it stayed as the menu set it.
        SetGlobal("bgm_vol", 0.9);
        EXPECT_EQ(Bgm(0, c.room).real(), c.track);
        EXPECT_EQ(Bgm(-1, c.room).real(), c.track);
    }
    // The queries answered 31 and 117 along the way, yet the global still names the menu's track.
    EXPECT_EQ(G("audio"), 229);
    ASSERT_EQ(Voices(snd::snd_229).size(), 1u);
    EXPECT_EQ(Voices(snd::snd_229)[0]->voiceId, voice);
    EXPECT_NEAR(Gain(snd::snd_229), 0.3, 1e-5);
    EXPECT_EQ(PlayingCount(), 1);
}

// Only the random choices draw: a listed room's own track draws nothing.
TEST_F(RoomMusicTest, OnlyTheRandomChoicesDrawNumbers) {
    // Planet 3 has a list of five, so rm_stage_jump really has something to draw from.
    InStageOfPlanet(3);
    struct Case {
        double mode;
        int32_t room;
        int draws;
    };
    for (const Case& c : {Case{1, rm::rm_stage_cave, 0}, Case{0, rm::rm_stage_cave, 0}, Case{1, rm::rm_stage_vr, 1},
                          Case{0, rm::rm_stage_vr, 1}, Case{1, rm::rm_stage_jump, 1}, Case{0, rm::rm_stage_jump, 1}}) {
        // Seeding just before the call and drawing one number just after it shows how far the
        // sequence moved. Nothing else that draws may come between the two.
        CallBuiltin("random_set_seed", {77});
        Bgm(c.mode, c.room);
        EXPECT_EQ(DrawsSince(77, CallBuiltin("random", {1}).real()), c.draws) << c.mode << " " << c.room;
    }
}

TEST_F(RoomMusicTest, TheVolumeRampsAPlayingTrackOnly) {
    // The global names the track but no voice sounds, so the volume call must leave the gain at 1.
    SetGlobal("audio", snd::snd_229);
    CallScript("scr_bgm_volume", {0.8});
    EXPECT_NEAR(Gain(snd::snd_229), 1, 1e-5) << "silent: nothing set";
    Bgm(1, rm::rm_menu);
    // Now the track plays at 0.3, and the same call starts a ramp up to 0.8.
    CallScript("scr_bgm_volume", {0.8});
    // A ramp of 4 ms: not there at once, there once the ramp's time has passed.
    EXPECT_LT(Gain(snd::snd_229), 0.8 - 1e-3);
    Run(1);
    EXPECT_NEAR(Gain(snd::snd_229), 0.8, 1e-5);
    // The next room start sets 0.6 x the music volume again.
    Bgm(1, rm::rm_menu);
    EXPECT_NEAR(Gain(snd::snd_229), 0.3, 1e-5);
}

// The game itself: the intro plays its track once, the first stages theirs
// looping, and the listener waits at the view centre for a player.
TEST_F(RoomMusicTest, TheGamesRoomsStartTheirMusic) {
    // Has to precede Enter, whose room start reads the volume; the expected gain is then 0.6 x 1.
    SetGlobal("bgm_vol", 1);
    struct Case {
        int32_t room;
        int track;
        bool loops;
    };
    for (const Case& c : {Case{rm::rm_intro, 117, false}, Case{rm::rm_stage_start, 31, true},
                          Case{rm::rm_stage_cave, 206, true}}) {
        Enter(c.room);
        EXPECT_EQ(G("audio"), c.track);
        const std::vector<CNoise*> voices = Voices(c.track);
        ASSERT_EQ(voices.size(), 1u) << "room " << c.room;
        EXPECT_EQ(Looping(voices[0]), c.loops) << "room " << c.room;
        EXPECT_NEAR(Gain(c.track), 0.6, 1e-5) << "room " << c.room;
        EXPECT_FLOAT_EQ(Listener().x, G("view_xw2"));
        EXPECT_FLOAT_EQ(Listener().y, G("view_yh2"));
    }
}

}  // namespace
