// The Carbon Dunes room code on the real room: one arrival kept by whether the
// player came from the Descent, the room's light, rain and snow on every start,
// four enemies kept from the first hard mode up, and the settings every code
// gives: exits, chests and sale stands (the first stand shares chest 38's loot
// id), the roll from the stage's loot level, the ladders and their blocks, the
// flags of the lever, doors, charger, lava and reflection, the darkness
// switches, the ladder's message and the teleporters' targets.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* CarbonDunesPlaced(int32_t n) { return RoomCode_Instance(n); }

// The eight loot-id slots of a sale stand.
const char* const kCarbonDunesStandSlots[] = {"lid1", "lid2", "lid3", "lid4", "lid5", "lid6", "lid7", "lid8"};

class CarbonDunesRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_darkfire);
    }
};

TEST_F(CarbonDunesRoomCodeTest, OneArrivalStaysAndEveryStartSetsTheWeather) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from the Descent", rm::rm_stage_descent, 26, 0},
        {"from the Spike Canyon", rm::rm_stage_ionByup, 0, 26},
        {"from the Geo Notch", rm::rm_stage_transfer, 0, 26},
        {"a load", rm::rm_saveslot, 0, 26},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        EnterAs(a.from);
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(CarbonDunesPlaced(a.kept), nullptr);
        EXPECT_EQ(CarbonDunesPlaced(a.removed), nullptr);
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    }
}

TEST_F(CarbonDunesRoomCodeTest, FourEnemiesAreKeptFromTheFirstHardModeUp) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionByup, hardmode);
        for (int32_t n : {7, 27, 28, 29}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(CarbonDunesPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(CarbonDunesRoomCodeTest, TheCodesGiveTheirSettings) {
    CallSpy spy({"scr_inv_get_drop"});
    spy.Answer("scr_inv_get_drop", [](const CallSpy::Args&) { return CValue(52); });
    EnterAs(rm::rm_stage_ionByup, 1);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {13, "destination", rm::rm_stage_ionByup},
        {14, "destination", rm::rm_stage_descent},
        {1, "lid", 1}, {4, "lid", 2}, {25, "lid", 3}, {25, "myid", 52}, {32, "lid", 8},
        {33, "lid", 9}, {34, "lid", 10}, {38, "lid", 4},
        {2, "unlockid", 2}, {2, "unlockup", 48},
        {3, "unlockid", 5}, {3, "unlockid2", 2},
        {9, "lvlup", 1}, {9, "tid", 2}, {12, "tid", 3},
        {10, "dkn", 0.9}, {11, "dkn", 0.1},
        {15, "spawn", 1}, {15, "unlockid", 3},
        {16, "spawn", 2}, {16, "unlockid", 1}, {16, "noCam", 1},
        {17, "spawn", 3}, {17, "unlockid", 4},
        {18, "unlockid", 3}, {19, "unlockid", 5}, {20, "unlockid", 2}, {30, "unlockid", 5},
        {21, "tarx", 160}, {21, "tary", 664}, {22, "tarx", 112}, {22, "tary", 40},
        {23, "tarx", 1000}, {23, "tary", 472}, {24, "tarx", 1224}, {24, "tary", 760},
        {31, "object", 46}, {31, "lid1", 4}, {31, "lid2", 5}, {31, "lid3", 6}, {31, "lid4", 7},
        {35, "object", 16},
        {36, "xCutR", 830}, {36, "unlockid", 2}, {37, "iDebug", 1},
    };
    for (int32_t n : {5, 6, 8}) settings.push_back({n, "ladderkill", 1});
    for (int32_t i = 0; i < 8; ++i) settings.push_back({35, kCarbonDunesStandSlots[i], 11.0 + i});
    for (const Setting& s : settings) {
        ZMObjectBase* it = CarbonDunesPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The vault's chest rolls items or gear up to the stage's loot level.
    ASSERT_EQ(spy.Count("scr_inv_get_drop"), 1u);
    const CallSpy::Args& roll = spy.Calls("scr_inv_get_drop").front();
    ASSERT_EQ(roll.size(), 3u);
    EXPECT_EQ(roll[0].real(), 1);
    EXPECT_EQ(roll[1].real(), GlobalValue("stage_loot").real());
    EXPECT_EQ(roll[2].real(), 1);
    EXPECT_EQ(InstanceValue(CarbonDunesPlaced(16), "showMsg"), CallScript("scr_text", {367}));
}

}  // namespace
