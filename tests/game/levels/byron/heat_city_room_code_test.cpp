// The Heat City room code on the real room: exactly one arrival kept by whether
// the player came from Harvester III, the dimmed, dry and quiet city on every
// start, and the settings every code gives: exits, the four plates of lock 6 and
// their doors, the stands' prices and the exchange, the city folk, the terminal,
// the one-way bridge, the switches, doors and displays of locks 1 to 5, the loot.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* HeatCityPlaced(int32_t n) { return RoomCode_Instance(n); }

class HeatCityRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_ionByCity);
    }
};

TEST_F(HeatCityRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartIsDimDryAndQuiet) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from Harvester III", rm::rm_stage_ionByronTrap, 18, 0},
        {"from the Underground", rm::rm_stage_dungeon, 0, 18},
        {"a load", rm::rm_saveslot, 0, 18},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        SetGlobal("thunder", 1);
        EnterFrom(a.from);
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(HeatCityPlaced(a.kept), nullptr);
        EXPECT_EQ(HeatCityPlaced(a.removed), nullptr);
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
        for (const char* global : {"rain", "snow", "thunder"}) EXPECT_EQ(GlobalValue(global).real(), 0) << global;
    }
}

TEST_F(HeatCityRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_dungeon);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {7, "destination", rm::rm_stage_dungeon},
        {17, "destination", rm::rm_stage_ionByronTrap},
        {1, "myid", 4},
        {2, "myid", 1},
        {21, "myid", 2},
        {22, "myid", 3},
        {5, "price", 790},
        {5, "object", 8},
        {12, "price", 420},
        {12, "object", 2},
        {13, "price", 1280},
        {13, "object", 3},
        {44, "price", 1360},
        {44, "object", 56},
        {6, "iExchange", 1},
        {6, "object", 13},
        {8, "lid", 1},
        {9, "lid", 2},
        {10, "lid", 8},
        {10, "hAdd", 33},
        {14, "lid", 3},
        {14, "sBig", 1},
        {15, "lid", 4},
        {15, "sBig", 1},
        {23, "lid", 5},
        {24, "lid", 6},
        {37, "lid", 7},
        {37, "myid", 52},
        {16, "dialogFirst", 447},
        {29, "tid", 1},
        {36, "iReverse", 1},
        {38, "iReverse", 1},
    };
    for (int32_t n : {1, 2, 21, 22}) settings.push_back({n, "elements", 4});
    const struct {
        int32_t lock;
        std::vector<int32_t> codes;
    } locks[] = {{1, {25, 30, 34}}, {2, {28, 31, 35}}, {3, {26, 32}},
                 {4, {27, 33, 36}}, {5, {38, 39, 40}}, {6, {1, 2, 3, 4, 21, 22}}};
    for (const auto& l : locks)
        for (int32_t n : l.codes) settings.push_back({n, "unlockid", double(l.lock)});
    for (int32_t n : {11, 19, 20, 41, 42, 43, 45, 46, 47, 48, 49}) settings.push_back({n, "platform", 1});
    for (const Setting& s : settings) {
        ZMObjectBase* it = HeatCityPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
