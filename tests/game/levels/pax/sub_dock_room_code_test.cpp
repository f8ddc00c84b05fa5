// The Sub Dock room code on the real room: one arrival kept by whether the
// player came from Scout Rift, the instances of each difficulty (the laser
// mines' fields set around their filter either way), the one-range laser mines,
// the cabin's frame, the shortcut's message, the cleared weather, and the
// settings every code gives (water, terminals, loot, links, platforms, exits).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

class SubDockRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(const CValue& from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_underwater);
    }
};

TEST_F(SubDockRoomCodeTest, TheArrivalAndEachDifficultyKeepTheirInstances) {
    const std::vector<int32_t> level1 = {36, 37, 38, 45, 46, 47, 48, 49, 50, 51, 52, 60, 61, 62, 63, 64, 67, 68};
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        bool fromRift;
    } cases[] = {
        {"from Production, normal mode", rm::rm_stage_industrial, 0, false},
        {"from Scout Rift, normal mode", rm::rm_stage_transit, 0, true},
        {"a load after Scout Rift (a room index), hard mode 1", double(rm::rm_stage_transit), 1, true},
        {"from the world map's teleport (Clone Center), hard mode 2", rm::rm_stage_start, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from, c.hardmode);
        ASSERT_TRUE(RoomCode_Placed(5));
        ASSERT_TRUE(RoomCode_Placed(58));
        EXPECT_EQ(RoomCode_Instance(5) != nullptr, !c.fromRift);
        EXPECT_EQ(RoomCode_Instance(58) != nullptr, c.fromRift);
        for (int32_t n : level1) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.hardmode > 0) << "code " << n;
        }
        ASSERT_TRUE(RoomCode_Placed(70));
        EXPECT_EQ(RoomCode_Instance(70) != nullptr, c.hardmode == 0) << "code 70";
    }
}

TEST_F(SubDockRoomCodeTest, TheLaserMinesTakeTheirFields) {
    // In hard mode the filtered mines stay, with the fields set before and after their filter.
    EnterFrom(rm::rm_stage_industrial, 1);
    const struct {
        int32_t n;
        double xdis, ydis;
    } mines[] = {{40, -160, -72}, {43, 56, 56},  {44, -56, -56}, {53, -56, -56}, {54, 56, 56},  {60, 48, -48},
                 {61, -48, 48},   {62, -48, 48}, {63, 48, -48},  {64, 48, -16}};
    for (const auto& m : mines) {
        ZMObjectBase* mine = RoomCode_Instance(m.n);
        ASSERT_NE(mine, nullptr) << "code " << m.n;
        EXPECT_EQ(Number(mine, "xdis"), m.xdis) << "code " << m.n;
        EXPECT_EQ(Number(mine, "ydis"), m.ydis) << "code " << m.n;
    }
    // 41 and 42 set one range and keep the mine's own other one.
    const double ownX = Number(Make(obj::o_stage_lasermin, 0, 0), "xdis");
    const double ownY = Number(Make(obj::o_stage_lasermin, 0, 0), "ydis");
    EXPECT_EQ(Number(RoomCode_Instance(41), "xdis"), ownX);
    EXPECT_EQ(Number(RoomCode_Instance(41), "ydis"), -72);
    EXPECT_EQ(Number(RoomCode_Instance(42), "xdis"), -160);
    EXPECT_EQ(Number(RoomCode_Instance(42), "ydis"), ownY);
}

TEST_F(SubDockRoomCodeTest, TheRoomClearsRainAndSnow) {
    SetGlobal("rain", 64);
    SetGlobal("snow", 12);
    EnterFrom(rm::rm_stage_industrial);
    Run(2);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

TEST_F(SubDockRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_industrial);
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0, 2, 3, 4}, "move", 0},
        {{7}, "tid", 1},
        {{9}, "tid", 2},
        {{6}, "tid", 3},
        {{19}, "tid", 4},
        {{28}, "lid", 1},
        {{18}, "lid", 2},
        {{24}, "lid", 3},
        {{26}, "lid", 4},
        {{25}, "lid", 5},
        {{8}, "lid", 6},
        {{27}, "lid", 7},
        {{66}, "lid", 8},
        {{24, 26}, "myid", 1},
        {{66}, "sBig", 1},
        {{10, 11, 12, 13, 14, 15, 16, 17, 69}, "platform", 1},
        {{23, 32}, "unlockid", 1},
        {{22, 31}, "unlockid", 2},
        {{33, 59}, "unlockid", 3},
        {{20, 21, 39}, "unlockid", 4},
        {{34}, "tarx", 1000},
        {{34}, "tary", 500},
        {{35}, "trigid", 42},
        {{29}, "destination", rm::rm_stage_transit},
        {{30}, "destination", rm::rm_stage_industrial},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    EXPECT_EQ(InstanceValue(RoomCode_Instance(39), "showMsg"), CallScript("scr_text", {367}));
    // The cabin's object picks a frame of its own; the code shows the first.
    EXPECT_EQ(Get(RoomCode_Instance(65), "image_index"), 0);
}

}  // namespace
