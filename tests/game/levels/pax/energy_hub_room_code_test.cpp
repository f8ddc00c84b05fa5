// The Energy Hub room code on the real room: the arrival kept by the way the
// player came, the key-insert hint kept only without a power core, the cleared
// darkness with rain and thunder left alone, and the settings of the stations,
// lifts, teleporters, scan spots, lasers, note and walker.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

class EnergyHubRoomCodeTest : public UtilityTest {
protected:
    // Enters the room and stops before its first step (the creators bring the player in
    // and go). The snow is the controller's: it clears it on every planet without snow.
    void EnterFrom(const CValue& from, double cores = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("player_key", cores);
        Enter(rm::rm_stage_bossroom);
    }
};

TEST_F(EnergyHubRoomCodeTest, TheArrivalAndTheKeyHintKeepTheirInstances) {
    const struct {
        const char* what;
        CValue from;
        double cores;
        bool fromHq;
    } cases[] = {
        {"from Dronetek HQ without a core", rm::rm_stage_emperor, 0, true},
        {"from Center Road with a core", rm::rm_stage_techroad, 1, false},
        {"a load after Dronetek HQ (a room index), four cores", double(rm::rm_stage_emperor), 4, true},
        {"from the world map without a core", rm::rm_stage_desert, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from, c.cores);
        for (int32_t n : {16, 60, 62}) ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
        EXPECT_EQ(RoomCode_Instance(16) != nullptr, c.fromHq);
        EXPECT_EQ(RoomCode_Instance(62) != nullptr, !c.fromHq);
        ZMObjectBase* hint = RoomCode_Instance(60);
        EXPECT_EQ(hint != nullptr, c.cores == 0);
        if (hint != nullptr) { EXPECT_EQ(Number(hint, "trigid"), 63); }
    }
}

TEST_F(EnergyHubRoomCodeTest, TheRoomClearsTheDarknessOnlyAndTheCodesGiveTheirSettings) {
    SetGlobal("rain", 100);
    SetGlobal("thunder", 1);
    SetGlobal("darkness", 0.7);
    EnterFrom(rm::rm_stage_techroad);
    EXPECT_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_EQ(GlobalValue("rain").real(), 100);
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0, 75}, "unlockid", 10},
        {{1, 25, 39, 28}, "unlockid", 1},
        {{2, 26, 38, 45, 18, 24}, "unlockid", 2},
        {{3, 27, 40, 33}, "unlockid", 3},
        {{5, 29, 41, 34}, "unlockid", 4},
        {{4, 30, 43, 36}, "unlockid", 5},
        {{31, 42, 69, 35}, "unlockid", 6},
        {{32, 44, 68, 37}, "unlockid", 7},
        {{46, 50, 53, 52, 48}, "unlockid", 8},
        {{47, 51, 54, 55, 49}, "unlockid", 9},
        {{59, 74}, "unlockid", 11},
        {{24, 28, 33, 34, 35, 36, 37, 48, 49}, "reverse", 1},
        {{6}, "guardians", 1},
        {{61}, "screenoff", 1},
        {{17}, "iamboss", 2},
        {{18}, "iamboss", 5},
        {{19}, "iamboss", 6},
        {{20}, "iamboss", 7},
        {{21}, "iamboss", 8},
        {{22}, "iamboss", 3},
        {{23}, "iamboss", 9},
        {{52}, "iamboss", 12},
        {{55}, "iamboss", 11},
        {{7, 12, 13, 57}, "dir", -1},
        {{8, 9, 10, 11, 56}, "dir", 1},
        {{7, 8, 9, 10, 11, 12, 13, 56, 57}, "platform", 1},
        {{7, 8, 9, 10, 11, 12, 13, 56, 57}, "mo_dist_max", 144},
        {{7, 8, 9, 10, 11, 12, 13, 56, 57}, "bottom", 1},
        {{7, 8, 9, 10, 11, 12, 13, 56, 57}, "move", 2},
        {{14}, "destination", rm::rm_stage_emperor},
        {{15}, "destination", rm::rm_stage_techroad},
        {{58}, "tarx", 1070},
        {{58, 66}, "tary", 616},
        {{66}, "tarx", 1170},
        {{67}, "tarx", 678},
        {{67}, "tary", 278},
        {{63}, "trigid", 62},
        {{68, 69}, "corrX", -32},
        {{68, 69}, "corrY", -32},
        {{68, 69}, "scanOb", obj::obj_311},
        {{70, 71, 72, 73}, "onOff", 1},
        {{74}, "keyReq", 1},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // The plain lights of the stations are not reversed; no station has two reversed lights.
    for (int32_t n : {25, 39, 26, 38, 45, 27, 40, 29, 41, 30, 43, 42, 44, 50, 53, 51, 54})
        EXPECT_EQ(Number(RoomCode_Instance(n), "reverse"), 0) << "code " << n;
    ZMObjectBase* note = RoomCode_Instance(64);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(InstanceValue(note, "noteText"), CallScript("scr_text", {97}));
    const RoomPlacedInstance* walker = RoomCode_Record(65);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(RoomCode_Instance(65), nullptr);
    EXPECT_EQ(Number(RoomCode_Instance(65), "waypoint_tx"), walker->x + 64);
}

}  // namespace
