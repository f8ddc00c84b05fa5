// The Desert Zone room code on the real room: which arrival each way in keeps,
// the enemies the harder modes keep, the cleared weather, and the settings the
// codes give (exits, loot slots, terminals, lever and door, sand platforms,
// breakable stones, the music switches that lead back to the room's track).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/music_fixture.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {


class DesertRoomCodeTest : public UtilityTest {
protected:
    // Enters the room; `frames` more frames run after its start (an arrival's
    // creator brings the player in on its first step and is gone after it).
    void EnterFrom(const CValue& from, double hardmode, int frames = 2) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_desert);
        Run(frames);
    }
};

TEST_F(DesertRoomCodeTest, EachArrivalAndModeKeepsItsOwnInstances) {
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        std::vector<int32_t> kept, removed;
    } arrivals[] = {
        {"from the Hallway", rm::rm_stage_run, 0, {17}, {0, 21, 31, 39}},
        {"from the Waste Slopes", rm::rm_stage_ladders, 0, {0}, {17, 21, 31, 39}},
        {"a load after the Hallway (a room index)", double(rm::rm_stage_run), 0, {17}, {0}},
        {"from the Factory, hard mode 1", rm::rm_stage_factory, 1, {0, 21, 31, 39}, {17}},
        {"from the Hallway, hard mode 2", rm::rm_stage_run, 2, {17, 21, 31, 39}, {0}},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterFrom(a.from, a.hardmode, 0);
        for (int32_t n : a.kept) {
            EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n << " is placed";
            EXPECT_NE(RoomCode_Instance(n), nullptr) << "code " << n << " stays";
        }
        for (int32_t n : a.removed) {
            EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n << " is placed";
            EXPECT_EQ(RoomCode_Instance(n), nullptr) << "code " << n << " goes";
        }
    }
}

TEST_F(DesertRoomCodeTest, TheRoomClearsTheWeatherThePreviousRoomLeft) {
    SetGlobal("rain", 80);
    SetGlobal("snow", 20);
    SetGlobal("thunder", 1);
    EnterFrom(rm::rm_stage_ladders, 0);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    EXPECT_EQ(GlobalValue("thunder").real(), 0);
}

TEST_F(DesertRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_ladders, 1);
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{19}, "destination", rm::rm_stage_ladders},
        {{20}, "destination", rm::rm_stage_run},
        {{1}, "lid", 1},
        {{18}, "lid", 2},
        {{29}, "lid", 3},
        {{24}, "lid", 4},
        {{38}, "lid", 5},
        {{41}, "lid", 6},
        {{18}, "myid", 15},
        {{29}, "myid", 14},
        {{38, 41}, "myid", 59},
        {{2, 16}, "unlockid", 1},
        {{12}, "tid", 1},
        {{3}, "tid", 2},
        {{22}, "tid", 3},
        {{23}, "tid", 4},
        {{4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 25, 26, 27, 28, 40}, "bottom", 1},
        {{4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 25, 26, 27, 28, 40}, "platform", 1},
        {{30}, "bottom", 1},
        {{32, 33, 34, 35}, "destroyable", 1},
        {{36, 37}, "sound_req", snd::snd_211},
        {{36, 37}, "sound_new", snd::snd_210},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
}

class DesertMusicSwitchTest : public MusicTest {};

// A switch touched while the room's own track plays only arms itself; once the
// second track plays, it brings the room's track back.
TEST_F(DesertMusicSwitchTest, ATouchWhileTheRoomsTrackPlaysOnlyArmsTheSwitch) {
    SetGlobal("stage_prev", rm::rm_stage_ladders);
    EnterQuiet(rm::rm_stage_desert);
    SetGlobal("mouselock", 0);
    SetGlobal("bgm_vol", 0.5);
    Bgm(1, rm::rm_stage_desert);
    ASSERT_TRUE(Playing(snd::snd_210));
    ZMObjectBase* music = RoomCode_Instance(36);
    ASSERT_NE(music, nullptr);
    ZMObjectBase* player = Make(obj::o_player, Get(music, "x"), Get(music, "y"));
    SetInstanceValue(player, "ground", 1);
    Run(2);
    EXPECT_EQ(Number(music, "start"), 1);
    EXPECT_TRUE(Playing(snd::snd_210));
    EXPECT_FALSE(Playing(snd::snd_211));
    StopAll();
    CallBuiltin("audio_play_sound", {snd::snd_211, 1, true});
    Run(1);
    EXPECT_EQ(Number(music, "start"), 2);
    EXPECT_EQ(G("audio"), snd::snd_210);
    EXPECT_TRUE(Playing(snd::snd_210));
    EXPECT_FALSE(Playing(snd::snd_211));
}

}  // namespace
