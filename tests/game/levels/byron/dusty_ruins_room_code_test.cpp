// The Dusty Ruins room code on the real room: the room's darkness on every start
// with the weather left as it was, the loot ids 1 to 8 each on exactly one
// instance, the ruin stones drawn 1780 nearer than placed, and the settings
// every other code gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Dusty Ruins from the room their exit leads back to and checks the state the codes
// leave there. Loot ids are compared through a map from code number to id, stone depths against a
// freshly made instance of the same object, and the rest through a table of variables. No test
// runs frames itself, so the values are those found right after entry.
ZMObjectBase* DustyRuinsPlaced(int32_t n) { return RoomCode_Instance(n); }

class DustyRuinsRoomCodeTest : public UtilityTest {
protected:
    void EnterRuins() {
        SetGlobal("stage_prev", rm::rm_stage_dungeon);
        Enter(rm::rm_stage_secret);
    }
};

TEST_F(DustyRuinsRoomCodeTest, EveryStartDarkensTheRoomAndLeavesTheWeather) {
    // Darkness starts away from the expected 0.6 to show that entry sets it, while rain starts at
    // a nonzero value that has to survive.
    SetGlobal("darkness", 0);
    SetGlobal("rain", 64);
    EnterRuins();
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.6);
    EXPECT_EQ(GlobalValue("rain").real(), 64);
    EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
}

TEST_F(DustyRuinsRoomCodeTest, EachLootIdIsOnExactlyOneInstance) {
    EnterRuins();
    // Keyed by code number, which often differs from the loot id: code 36 holds id 4, code 4 holds
    // id 6 and code 44 holds id 8.
    const std::map<int32_t, double> lids = {{1, 1}, {2, 2}, {3, 3}, {36, 4}, {5, 5}, {4, 6}, {7, 7}, {44, 8}};
    std::map<double, int> seen;
    for (int32_t n = 0; n <= 45; ++n) {
        ZMObjectBase* it = DustyRuinsPlaced(n);
        ASSERT_NE(it, nullptr) << n;
        const CValue lid = InstanceValue(it, "lid");
        if (lids.count(n) != 0) {
            EXPECT_EQ(lid.real(), lids.at(n)) << "code " << n;
            ++seen[lid.real()];
        }
    }
    // Indexing the map creates a zero for an id that was not found, so a missing one fails as 0
    // against 1.
    for (double lid = 1; lid <= 8; ++lid) EXPECT_EQ(seen[lid], 1) << "loot id " << lid;
    EXPECT_EQ(Number(DustyRuinsPlaced(7), "sBig"), 1);
    EXPECT_EQ(Number(DustyRuinsPlaced(36), "sBig"), 1);
}

TEST_F(DustyRuinsRoomCodeTest, TheRuinStonesAreDrawn1780Nearer) {
    EnterRuins();
    for (int32_t n = 8; n <= 33; ++n) {
        ZMObjectBase* stone = DustyRuinsPlaced(n);
        ASSERT_NE(stone, nullptr) << n;
        // Made outside the room's codes, this instance keeps the depth its own object gives it. If
        // that is 500, the stone must be at -1280; a lower depth is drawn nearer the front.
        const int32_t id =
            CallBuiltin("instance_create_depth", {-200, -200, 0, RoomCode_Record(n)->objectIndex}).toInt();
        ZMObjectBase* plain = Instance_Find(id);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(Get(stone, "depth"), Get(plain, "depth") - 1780) << "code " << n;
        // Removed on every pass, so that the 26 comparisons do not pile up extra stones in the
        // room.
        CallBuiltin("instance_destroy", {id});
    }
}

TEST_F(DustyRuinsRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterRuins();
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "light", 0},       {6, "bottom", 3},     {38, "bottom", 3},    {39, "bottom", 3},
        {40, "bottom", 3},     {37, "bottom", 2},    {34, "platform", 1},  {35, "tarx", 310},
        {35, "tary", 30},      {42, "tarx", 40},     {42, "tary", 100},    {43, "tarx", 128},
        {43, "tary", 400},     {41, "destination", rm::rm_stage_dungeon}, {44, "myid", 73},
        {44, "myStrength", 3}, {45, "iExchange", 1}, {45, "object", 38},   {45, "iRarity", 4},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = DustyRuinsPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
